// The clipboard-viewer chain: the model tells only the head; each viewer passes messages on the
// way the program's own window procedure does.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SessionWindows.h"
#include "platform/Clipboard.h"
#include "platform/Window.h"

using namespace platform;
using session_test::ScriptedWindow;
using session_test::TextBlock;

namespace
{

struct Viewer {
    Viewer(const std::string& name, std::vector<std::string>& log)
        : name(name), window(name, [this, &log](UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
              if (message == WM_DRAWCLIPBOARD) {
                  log.push_back(this->name);
                  return passOn && next ? SendMessage(next, message, wParam, lParam) : 0;
              }
              if (message == WM_CHANGECBCHAIN) {
                  if (static_cast<HWND>(wParam) == next)
                      next = static_cast<HWND>(lParam);
                  else if (next)
                      return SendMessage(next, message, wParam, lParam);
              }
              return 0;
          })
    {
    }

    void join() { next = SetClipboardViewer(window.hwnd); }
    void leave() { ChangeClipboardChain(window.hwnd, next); }

    std::string name;
    HWND next = 0;
    bool passOn = true;
    ScriptedWindow window;
};

class ViewerChain : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartNewLogon();
        program = std::make_unique<ScriptedWindow>("Programm");
        // Joined in this order, so the chain runs C → B → A.
        for (const char* name : {"A", "B", "C"}) {
            viewers.push_back(std::make_unique<Viewer>(name, log));
            viewers.back()->join();
        }
        log.clear();
    }

    void changeClipboard()
    {
        OpenClipboard(program->hwnd);
        EmptyClipboard();
        SetClipboardData(CF_TEXT, TextBlock("neu"));
        CloseClipboard();
    }

    Viewer& viewer(const std::string& name)
    {
        for (auto& v : viewers) {
            if (v->name == name) return *v;
        }
        throw std::logic_error("no viewer " + name);
    }

    std::vector<std::string> log;
    std::unique_ptr<ScriptedWindow> program;
    std::vector<std::unique_ptr<Viewer>> viewers;
};

} // namespace

TEST_F(ViewerChain, JoiningReturnsTheFormerHeadAndTellsOnlyTheNewViewerAtOnce)
{
    EXPECT_EQ(viewer("A").next, 0u);
    EXPECT_EQ(viewer("B").next, viewer("A").window.hwnd);
    EXPECT_EQ(viewer("C").next, viewer("B").window.hwnd);
    EXPECT_EQ(GetClipboardViewer(), viewer("C").window.hwnd);

    std::vector<std::string> joinLog;
    Viewer d("D", joinLog);
    d.passOn = false;
    d.join();
    EXPECT_EQ(joinLog, std::vector<std::string>{"D"});
    EXPECT_EQ(d.next, viewer("C").window.hwnd);
    EXPECT_EQ(log, std::vector<std::string>{}) << "the others hear nothing when a viewer joins";
}

TEST_F(ViewerChain, ChangeReachesEachViewerInTurnWhenEveryViewerPassesItOn)
{
    changeClipboard();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(ViewerChain, ViewerThatDoesNotPassOnCutsOffTheRest)
{
    viewer("B").passOn = false;
    changeClipboard();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "B"}));
}

struct LeavingCase {
    const char* leaving;
    const char* head;                  // afterwards
    std::vector<std::string> notified; // by the next change
};

class ViewerLeaving : public ViewerChain, public ::testing::WithParamInterface<LeavingCase>
{
};

TEST_P(ViewerLeaving, ChainIsRepairedAsTheChainMessagesSay)
{
    const LeavingCase c = GetParam();
    viewer(c.leaving).leave();
    EXPECT_EQ(GetClipboardViewer(), viewer(c.head).window.hwnd);
    EXPECT_EQ(viewer(c.leaving).window.count(WM_CHANGECBCHAIN), 0) << "the leaving viewer is not asked";

    changeClipboard();
    EXPECT_EQ(log, c.notified);
}

INSTANTIATE_TEST_SUITE_P(Positions, ViewerLeaving,
                         ::testing::Values(LeavingCase{"C", "B", {"B", "A"}}, // the head
                                           LeavingCase{"B", "C", {"C", "A"}}, // in the middle
                                           LeavingCase{"A", "C", {"C", "B"}}  // the last
                                           ),
                         [](const auto& info) { return std::string("leaving") + info.param.leaving; });

TEST_F(ViewerChain, ChainMessageTravelsOnlyUpToTheLeaversPredecessor)
{
    viewer("A").leave();
    EXPECT_EQ(viewer("C").window.count(WM_CHANGECBCHAIN), 1);
    EXPECT_EQ(viewer("B").window.count(WM_CHANGECBCHAIN), 1);
    EXPECT_EQ(viewer("B").next, 0u) << "B took over A's successor";
    EXPECT_EQ(viewer("C").next, viewer("B").window.hwnd);
}

TEST_F(ViewerChain, AllViewersLeavingEmptiesTheChain)
{
    viewer("B").leave();
    viewer("C").leave();
    viewer("A").leave();
    EXPECT_EQ(GetClipboardViewer(), 0u);
    changeClipboard();
    EXPECT_EQ(log, std::vector<std::string>{});
}
