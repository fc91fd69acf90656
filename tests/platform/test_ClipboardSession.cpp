// The clipboard of the session model: formats and their names, opening, ownership, enumeration,
// delayed rendering and change notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SessionWindows.h"
#include "platform/Clipboard.h"
#include "platform/ClipboardStream.h"
#include "platform/Memory.h"
#include "platform/Window.h"

using namespace platform;
using session_test::BlockText;
using session_test::EnumeratedFormats;
using session_test::ScriptedWindow;
using session_test::TextBlock;

namespace
{

class ClipboardSession : public ::testing::Test
{
protected:
    void SetUp() override { StartNewLogon(); }
};

std::string FormatName(UINT id, int limit = CLIPBOARD_NAME_LIMIT)
{
    char buffer[CLIPBOARD_NAME_BUFFER + 64];
    std::memset(buffer, 'x', sizeof buffer);
    const int count = GetClipboardFormatName(id, buffer, limit);
    std::string name(buffer, static_cast<std::size_t>(count));
    EXPECT_EQ(buffer[count], '\0') << "not terminated after " << count << " characters";
    return name;
}

} // namespace

// ---- registered formats ----------------------------------------------------------------------

TEST_F(ClipboardSession, RegisteredNameKeepsItsIdForTheSessionAndGetsAnotherInANewLogon)
{
    const UINT rtf = RegisterClipboardFormat("Rich Text Format");
    const UINT html = RegisterClipboardFormat("HTML Format");
    ASSERT_GE(rtf, CF_FIRST_REGISTERED);
    ASSERT_GE(html, CF_FIRST_REGISTERED);
    EXPECT_NE(rtf, html);
    EXPECT_EQ(RegisterClipboardFormat("Rich Text Format"), rtf);
    EXPECT_EQ(RegisterClipboardFormat("rich text FORMAT"), rtf) << "names compare without regard to case";
    EXPECT_EQ(FormatName(rtf), "Rich Text Format") << "the first spelling is kept";

    StartNewLogon();
    const UINT rtfAgain = RegisterClipboardFormat("Rich Text Format");
    EXPECT_GE(rtfAgain, CF_FIRST_REGISTERED);
    EXPECT_NE(rtfAgain, rtf);
    EXPECT_EQ(FormatName(rtfAgain), "Rich Text Format");
    EXPECT_EQ(FormatName(html), "") << "a registration of the former log-on is forgotten";
}

TEST_F(ClipboardSession, CaseFoldingCoversGermanLetters)
{
    const UINT id = RegisterClipboardFormat("Übersicht Größe");
    EXPECT_EQ(RegisterClipboardFormat("übersicht GRÖßE"), id);
    EXPECT_NE(RegisterClipboardFormat("Ubersicht Grosse"), id);
}

TEST_F(ClipboardSession, EmptyNameIsNotRegistered)
{
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
}

TEST_F(ClipboardSession, PredefinedAndUnknownIdsHaveNoRegisteredName)
{
    RegisterClipboardFormat("Rich Text Format");
    for (UINT id : {CF_TEXT, CF_BITMAP, CF_METAFILEPICT, CF_OEMTEXT, CF_DIB, CF_UNICODETEXT, CF_ENHMETAFILE, CF_LOCALE,
                    UINT{0}, UINT{0xBFFF}, UINT{0xFFFF}}) {
        EXPECT_EQ(FormatName(id), "") << "id " << id;
    }
}

struct NameLimitCase {
    std::size_t nameLength;
    int limit;
    std::size_t expected;
};

class FormatNameLimit : public ::testing::TestWithParam<NameLimitCase>
{
protected:
    void SetUp() override { StartNewLogon(); }
};

TEST_P(FormatNameLimit, CopiesAtMostOneLessThanTheLimit)
{
    const NameLimitCase c = GetParam();
    std::string name;
    for (std::size_t i = 0; i < c.nameLength; ++i)
        name += static_cast<char>('a' + i % 26);
    const UINT id = RegisterClipboardFormat(name);
    ASSERT_NE(id, 0u);
    const std::string got = FormatName(id, c.limit);
    EXPECT_EQ(got.size(), c.expected);
    EXPECT_EQ(got, name.substr(0, c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FormatNameLimit,
    ::testing::Values(NameLimitCase{300, CLIPBOARD_NAME_LIMIT, 239}, NameLimitCase{241, CLIPBOARD_NAME_LIMIT, 239},
                      NameLimitCase{240, CLIPBOARD_NAME_LIMIT, 239}, NameLimitCase{239, CLIPBOARD_NAME_LIMIT, 239},
                      NameLimitCase{238, CLIPBOARD_NAME_LIMIT, 238}, NameLimitCase{5, 1, 0}, NameLimitCase{5, 2, 1}));

TEST_F(ClipboardSession, CutNameNeverSplitsACharacter)
{
    // 238 ASCII letters and then "ü" (two bytes): byte 239 would be half of it.
    const std::string name = std::string(238, 'a') + "ü";
    const UINT id = RegisterClipboardFormat(name);
    EXPECT_EQ(FormatName(id), std::string(238, 'a'));
}

TEST_F(ClipboardSession, LongNamesAreKeptWholeUpToWhatAClipFileHolds)
{
    for (const std::size_t length : {std::size_t{290}, CLIPBOARD_NAME_MAX}) {
        std::string name;
        for (std::size_t i = 0; i < length; ++i)
            name += static_cast<char>('a' + i % 26);
        const UINT id = RegisterClipboardFormat(name);
        ASSERT_NE(id, 0u) << length;
        EXPECT_EQ(ClipboardFormatName(id), name) << length;
        EXPECT_EQ(RegisterClipboardFormat(name), id) << length;
        EXPECT_EQ(RegisterExactClipboardFormat(name), id) << length;
        EXPECT_EQ(FormatName(id), name.substr(0, 239)) << "the Windows call keeps its buffer limit";
    }
    const std::string tooLong(CLIPBOARD_NAME_MAX + 1, 'a');
    EXPECT_EQ(RegisterClipboardFormat(tooLong), 0u);
    EXPECT_EQ(RegisterExactClipboardFormat(tooLong), 0u);
    EXPECT_EQ(ClipboardFormatName(CF_TEXT), "");
}

TEST_F(ClipboardSession, ExactRegistrationKeepsNamesDifferingInCaseApart)
{
    const UINT lower = RegisterExactClipboardFormat("text/plain;charset=utf-8");
    const UINT upper = RegisterExactClipboardFormat("text/plain;charset=UTF-8");
    ASSERT_NE(lower, 0u);
    ASSERT_NE(upper, 0u);
    EXPECT_NE(lower, upper);
    EXPECT_EQ(ClipboardFormatName(lower), "text/plain;charset=utf-8");
    EXPECT_EQ(ClipboardFormatName(upper), "text/plain;charset=UTF-8");
    EXPECT_EQ(RegisterExactClipboardFormat("text/plain;charset=UTF-8"), upper);
    // A case-blind lookup finds the first spelling, whichever way it came.
    EXPECT_EQ(RegisterClipboardFormat("TEXT/PLAIN;CHARSET=UTF-8"), lower);

    // The program's own names keep matching without regard to case; an exact registration
    // of its exact spelling is the same format.
    const UINT own = RegisterClipboardFormat("Zorvex");
    EXPECT_EQ(RegisterClipboardFormat("ZORVEX"), own);
    EXPECT_EQ(RegisterExactClipboardFormat("Zorvex"), own);
    EXPECT_NE(RegisterExactClipboardFormat("zorvex"), own);
    EXPECT_EQ(RegisterClipboardFormat("zorvex"), own);
}

// ---- opening, owner, enumeration ----------------------------------------------------------------

TEST_F(ClipboardSession, WindowHoldingTheClipboardOpenKeepsOthersOut)
{
    ScriptedWindow holder("Halter");
    ScriptedWindow other("Anderer");
    ASSERT_TRUE(OpenClipboard(holder.hwnd));
    EXPECT_EQ(GetOpenClipboardWindow(), holder.hwnd);
    EXPECT_FALSE(OpenClipboard(other.hwnd));
    EXPECT_TRUE(OpenClipboard(holder.hwnd)) << "the same window may open again";
    EXPECT_EQ(GetOpenClipboardWindow(), holder.hwnd);

    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(other.hwnd));
    CloseClipboard();
}

TEST_F(ClipboardSession, DestroyedOrUnknownWindowCannotOpen)
{
    const HWND gone = CreateWindow("weg");
    DestroyWindow(gone);
    EXPECT_FALSE(OpenClipboard(gone));
    EXPECT_FALSE(OpenClipboard(0x7777));
}

TEST_F(ClipboardSession, CallsThatNeedTheClipboardOpenFailWhileItIsClosed)
{
    ScriptedWindow program("Programm");
    ASSERT_TRUE(OpenClipboard(program.hwnd));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("a"));
    CloseClipboard();

    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_DIB, TextBlock("b")), 0u);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    EXPECT_EQ(EnumClipboardFormats(0), 0u);
    // These two only look.
    EXPECT_EQ(CountClipboardFormats(), 1);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST_F(ClipboardSession, AnnouncedReadsHoldOnlyWhileTheOpenerKeepsTheClipboardOpen)
{
    ScriptedWindow reader("Leser");
    AnnounceClipboardReads({CF_DIB}); // closed: nobody to hold to it
    EXPECT_TRUE(ClipboardReadExpected(CF_TEXT));

    ASSERT_TRUE(OpenClipboard(reader.hwnd));
    EXPECT_TRUE(ClipboardReadExpected(CF_BITMAP)) << "nothing announced: anything may be asked for";
    AnnounceClipboardReads({CF_UNICODETEXT, CF_DIB});
    EXPECT_TRUE(ClipboardReadExpected(CF_DIB));
    EXPECT_FALSE(ClipboardReadExpected(CF_BITMAP));
    AnnounceClipboardReads({});
    EXPECT_FALSE(ClipboardReadExpected(CF_DIB)) << "an empty announcement asks for nothing";
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(reader.hwnd));
    EXPECT_TRUE(ClipboardReadExpected(CF_BITMAP)) << "the next opening starts without an announcement";
    CloseClipboard();
}

TEST_F(ClipboardSession, EmptyMakesTheOpenerTheOwnerAndTellsTheFormerOwner)
{
    ScriptedWindow first("Erster");
    ScriptedWindow second("Zweiter");

    ASSERT_TRUE(OpenClipboard(first.hwnd));
    EXPECT_EQ(GetClipboardOwner(), 0u) << "opening alone does not take the clipboard";
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), first.hwnd);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(first.count(WM_DESTROYCLIPBOARD), 0) << "emptying one's own clipboard tells nobody";

    ASSERT_TRUE(OpenClipboard(second.hwnd));
    ASSERT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), second.hwnd);
    EXPECT_EQ(first.count(WM_DESTROYCLIPBOARD), 1);
    EXPECT_EQ(second.count(WM_DESTROYCLIPBOARD), 0);
}

struct EnumerationCase {
    const char* name;
    std::vector<UINT> placed; // in this order; a repeated id replaces the earlier entry
    std::vector<UINT> expected;
};

class Enumeration : public ::testing::TestWithParam<EnumerationCase>
{
protected:
    void SetUp() override { StartNewLogon(); }
};

TEST_P(Enumeration, ListsEveryPresentFormatOnceInAnnouncementOrder)
{
    ScriptedWindow program("Programm");
    ASSERT_TRUE(OpenClipboard(program.hwnd));
    EmptyClipboard();
    for (std::size_t i = 0; i < GetParam().placed.size(); ++i) {
        // Announced and filled formats alternate; both kinds are present.
        SetClipboardData(GetParam().placed[i], i % 2 == 0 ? TextBlock("x") : 0);
    }
    EXPECT_EQ(EnumeratedFormats(), GetParam().expected);
    EXPECT_EQ(CountClipboardFormats(), static_cast<int>(GetParam().expected.size()));
    for (UINT id : GetParam().expected)
        EXPECT_TRUE(IsClipboardFormatAvailable(id)) << id;
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_LOCALE));
    EXPECT_EQ(EnumClipboardFormats(CF_LOCALE), 0u) << "after an absent format comes nothing";
    CloseClipboard();
}

INSTANTIATE_TEST_SUITE_P(Orders, Enumeration,
                         ::testing::Values(EnumerationCase{"empty", {}, {}},
                                           EnumerationCase{"one", {CF_TEXT}, {CF_TEXT}},
                                           EnumerationCase{"notSorted",
                                                           {CF_UNICODETEXT, CF_TEXT, 0xC123, CF_DIB},
                                                           {CF_UNICODETEXT, CF_TEXT, 0xC123, CF_DIB}},
                                           EnumerationCase{"replacedKeepsItsPlace",
                                                           {CF_DIB, CF_TEXT, CF_OEMTEXT, CF_TEXT, CF_DIB},
                                                           {CF_DIB, CF_TEXT, CF_OEMTEXT}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardSession, SequenceNumberCountsOnlyClosingsThatChangedTheContent)
{
    const HWND writer = CreateWindow("Schreiber");
    const UINT before = GetClipboardSequenceNumber();
    ASSERT_TRUE(OpenClipboard(writer));
    CloseClipboard();
    EXPECT_EQ(GetClipboardSequenceNumber(), before) << "opened and closed without a change";
    ASSERT_TRUE(OpenClipboard(writer));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, 0);
    CloseClipboard();
    EXPECT_EQ(GetClipboardSequenceNumber(), before + 1) << "one change, however many calls";
    StartNewLogon();
    EXPECT_EQ(GetClipboardSequenceNumber(), before + 1) << "an old number never names new content";
}

TEST_F(ClipboardSession, EmptyingRemovesEveryFormat)
{
    ScriptedWindow program("Programm");
    OpenClipboard(program.hwnd);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("a"));
    SetClipboardData(CF_DIB, 0);
    EmptyClipboard();
    EXPECT_EQ(EnumeratedFormats(), std::vector<UINT>{});
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    CloseClipboard();
}

// ---- delayed rendering ----------------------------------------------------------------------------

namespace
{

// The program that put content on the clipboard without data and renders it on request.
struct DelayedOwner {
    explicit DelayedOwner(std::vector<UINT> formats)
        : window("Besitzer", [this](UINT message, WPARAM wParam, LPARAM) { return handle(message, wParam); }),
          announced(std::move(formats))
    {
        OpenClipboard(window.hwnd);
        EmptyClipboard();
        for (UINT id : announced)
            SetClipboardData(id, 0);
        CloseClipboard();
    }

    LRESULT handle(UINT message, WPARAM wParam)
    {
        if (message == WM_RENDERFORMAT) {
            const auto id = static_cast<UINT>(wParam);
            openDuringRender.push_back(GetOpenClipboardWindow());
            if (id != unrenderable) placed.push_back(SetClipboardData(id, TextBlock("Daten " + std::to_string(id))));
        } else if (message == WM_RENDERALLFORMATS && renderAllLikeTheProgram) {
            // What the program's RenderAllFormats does: open, ask every format, close.
            EXPECT_EQ(GetOpenClipboardWindow(), 0u) << "the render-all request comes with the clipboard closed";
            if (OpenClipboard(window.hwnd)) {
                for (UINT id : EnumeratedFormats())
                    GetClipboardData(id);
                CloseClipboard();
            }
        }
        return 0;
    }

    ScriptedWindow window;
    std::vector<UINT> announced;
    std::vector<HWND> openDuringRender;
    std::vector<HANDLE> placed;
    UINT unrenderable = 0;
    bool renderAllLikeTheProgram = true;
};

} // namespace

TEST_F(ClipboardSession, AnnouncedFormatIsRenderedOnRequestWhileTheRequesterHoldsTheClipboard)
{
    DelayedOwner owner({CF_TEXT, CF_DIB});
    ScriptedWindow paster("Einfüger");

    ASSERT_TRUE(OpenClipboard(paster.hwnd));
    EXPECT_EQ(EnumeratedFormats(), (std::vector<UINT>{CF_TEXT, CF_DIB})) << "announced formats are present";
    EXPECT_EQ(owner.window.count(WM_RENDERFORMAT), 0) << "nothing is rendered before it is asked for";

    const HANDLE text = GetClipboardData(CF_TEXT);
    // The request was answered inside the call: the owner ran while the paster held the clipboard.
    ASSERT_EQ(owner.window.count(WM_RENDERFORMAT), 1);
    EXPECT_EQ(owner.window.received.back().wParam, WPARAM{CF_TEXT});
    EXPECT_EQ(owner.openDuringRender, std::vector<HWND>{paster.hwnd});
    ASSERT_NE(text, 0u);
    EXPECT_EQ(text, owner.placed.front());
    EXPECT_EQ(BlockText(text), "Daten 1");

    EXPECT_EQ(GetClipboardData(CF_TEXT), text) << "rendered data is kept";
    EXPECT_EQ(owner.window.count(WM_RENDERFORMAT), 1);
    EXPECT_EQ(EnumeratedFormats(), (std::vector<UINT>{CF_TEXT, CF_DIB})) << "rendering keeps the order";
    EXPECT_EQ(GetClipboardOwner(), owner.window.hwnd);
    CloseClipboard();
}

TEST_F(ClipboardSession, OwnerThatPlacesNothingYieldsNoData)
{
    DelayedOwner owner({CF_TEXT});
    owner.unrenderable = CF_TEXT;
    ScriptedWindow paster("Einfüger");
    OpenClipboard(paster.hwnd);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    EXPECT_EQ(owner.window.count(WM_RENDERFORMAT), 2) << "each request asks again";
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    CloseClipboard();
}

TEST_F(ClipboardSession, RenderRequestIsNotRepeatedFromWithinItself)
{
    ScriptedWindow paster("Einfüger");
    int depth = 0;
    HANDLE inner = 1;
    ScriptedWindow owner("Besitzer", [&](UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        if (message == WM_RENDERFORMAT && ++depth < 5) inner = GetClipboardData(static_cast<UINT>(wParam));
        return 0;
    });
    OpenClipboard(owner.hwnd);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, 0);
    CloseClipboard();

    OpenClipboard(paster.hwnd);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0u);
    CloseClipboard();
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(inner, 0u);
}

TEST_F(ClipboardSession, OwnerLeavingRendersAllAndTheDataStaysForTheNextReader)
{
    std::vector<HWND> changes;
    auto owner = std::make_unique<DelayedOwner>(std::vector<UINT>{CF_TEXT, CF_DIB, CF_OEMTEXT});
    owner->unrenderable = CF_DIB;
    const HWND ownerWindow = owner->window.hwnd;
    SetClipboardChangeHook([&](HWND by) { changes.push_back(by); });

    ASSERT_TRUE(DestroyWindow(ownerWindow));
    EXPECT_EQ(owner->window.count(WM_RENDERALLFORMATS), 1);
    EXPECT_EQ(owner->window.count(WM_RENDERFORMAT), 3);
    ASSERT_FALSE(owner->window.received.empty());
    EXPECT_EQ(owner->window.received.back().message, WM_DESTROY) << "render-all comes before WM_DESTROY";
    EXPECT_FALSE(IsWindow(ownerWindow));
    EXPECT_EQ(GetClipboardOwner(), 0u);
    EXPECT_EQ(changes, std::vector<HWND>{}) << "rendering is no change of content";
    owner.reset();

    ScriptedWindow paster("Einfüger");
    ASSERT_TRUE(OpenClipboard(paster.hwnd));
    EXPECT_EQ(EnumeratedFormats(), (std::vector<UINT>{CF_TEXT, CF_OEMTEXT})) << "what stayed without data is gone";
    EXPECT_EQ(BlockText(GetClipboardData(CF_TEXT)), "Daten 1");
    EXPECT_EQ(BlockText(GetClipboardData(CF_OEMTEXT)), "Daten 7");
    CloseClipboard();
}

TEST_F(ClipboardSession, OwnerWithNothingOwedIsNotAskedToRenderWhenLeaving)
{
    ScriptedWindow owner("Besitzer");
    OpenClipboard(owner.hwnd);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("fertig"));
    CloseClipboard();
    DestroyWindow(owner.hwnd);
    EXPECT_EQ(owner.count(WM_RENDERALLFORMATS), 0);
    EXPECT_EQ(owner.count(WM_DESTROY), 1);
    EXPECT_EQ(GetClipboardOwner(), 0u);
    EXPECT_EQ(CountClipboardFormats(), 1);
}

TEST_F(ClipboardSession, WindowDestroyedWhileHoldingTheClipboardOpenReleasesIt)
{
    ScriptedWindow holder("Halter");
    ScriptedWindow other("Anderer");
    ASSERT_TRUE(OpenClipboard(holder.hwnd));
    DestroyWindow(holder.hwnd);
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
    EXPECT_TRUE(OpenClipboard(other.hwnd));
    CloseClipboard();
}

// ---- change notification ----------------------------------------------------------------------------

struct ChangeCase {
    const char* name;
    std::function<void(HWND)> inOpening; // runs between open and close of the given window
    bool changes;
};

void PrintTo(const ChangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ChangeNotification : public ::testing::TestWithParam<ChangeCase>
{
protected:
    void SetUp() override { StartNewLogon(); }
};

TEST_P(ChangeNotification, ClosingAnOpeningThatChangedTheContentTellsViewerAndHook)
{
    ScriptedWindow program("Programm");
    OpenClipboard(program.hwnd);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("alt"));
    SetClipboardData(CF_DIB, 0);
    CloseClipboard();

    ScriptedWindow viewer("Betrachter");
    std::vector<HWND> hookCalls;
    // What a viewer sees when told: the clipboard already closed, so it can look.
    std::vector<HWND> openWhenTold;
    viewer.onMessage = [&](UINT message, WPARAM, LPARAM) -> LRESULT {
        if (message == WM_DRAWCLIPBOARD) openWhenTold.push_back(GetOpenClipboardWindow());
        return 0;
    };
    SetClipboardViewer(viewer.hwnd);
    SetClipboardChangeHook([&](HWND owner) { hookCalls.push_back(owner); });
    viewer.received.clear();
    openWhenTold.clear();

    ASSERT_TRUE(OpenClipboard(program.hwnd));
    GetParam().inOpening(program.hwnd);
    EXPECT_EQ(viewer.count(WM_DRAWCLIPBOARD), 0) << "nobody is told before the clipboard is closed";
    CloseClipboard();

    const int expected = GetParam().changes ? 1 : 0;
    EXPECT_EQ(viewer.count(WM_DRAWCLIPBOARD), expected);
    EXPECT_EQ(hookCalls.size(), static_cast<std::size_t>(expected));
    if (GetParam().changes) {
        EXPECT_EQ(hookCalls.front(), program.hwnd);
        EXPECT_EQ(openWhenTold, std::vector<HWND>{0u});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Openings, ChangeNotification,
    ::testing::Values(ChangeCase{"onlyLooking",
                                 [](HWND) {
                                     EnumeratedFormats();
                                     GetClipboardData(CF_TEXT);
                                 },
                                 false},
                      ChangeCase{"emptying", [](HWND) { EmptyClipboard(); }, true},
                      ChangeCase{"replacingData", [](HWND) { SetClipboardData(CF_TEXT, TextBlock("neu")); }, true},
                      ChangeCase{"addingAFormat", [](HWND) { SetClipboardData(CF_OEMTEXT, TextBlock("neu")); }, true},
                      ChangeCase{"announcingAFormat", [](HWND) { SetClipboardData(CF_LOCALE, 0); }, true},
                      ChangeCase{"fillingAnAnnouncedFormat", [](HWND) { SetClipboardData(CF_DIB, TextBlock("bild")); },
                                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipboardSession, RenderingForAPasterIsNoChange)
{
    DelayedOwner owner({CF_TEXT});
    ScriptedWindow paster("Einfüger");
    int changes = 0;
    SetClipboardChangeHook([&](HWND) { ++changes; });
    OpenClipboard(paster.hwnd);
    ASSERT_NE(GetClipboardData(CF_TEXT), 0u);
    CloseClipboard();
    EXPECT_EQ(changes, 0);
}

TEST_F(ClipboardSession, NewLogonForgetsContentOwnerAndHook)
{
    ScriptedWindow program("Programm");
    int changes = 0;
    SetClipboardChangeHook([&](HWND) { ++changes; });
    OpenClipboard(program.hwnd);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, TextBlock("a"));

    StartNewLogon();
    EXPECT_EQ(GetOpenClipboardWindow(), 0u);
    EXPECT_EQ(GetClipboardOwner(), 0u);
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_FALSE(IsWindow(program.hwnd));
    ScriptedWindow next("Nächster");
    OpenClipboard(next.hwnd);
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(changes, 0);
}
