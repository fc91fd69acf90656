// The password managers' mark: which bytes count as "secret", and that telling it asks the owner
// for the mark alone.
#include "ClipTestUtil.h"
#include "clipboard/SecretHint.h"

using namespace cliptest;

namespace {

std::vector<platform::UINT> gAsked; // the formats the owner was asked to render
std::string gMark;                   // what the owner renders for the mark

// An owner that offers everything by delayed rendering and notes each request.
platform::LRESULT OwnerProc(platform::HWND window, platform::UINT message, platform::WPARAM wParam,
                            platform::LPARAM lParam)
{
    if (message != platform::WM_RENDERFORMAT)
        return platform::DefWindowProc(window, message, wParam, lParam);
    const auto format = static_cast<platform::UINT>(wParam);
    gAsked.push_back(format);
    const bool mark = format == platform::RegisterClipboardFormat(kPasswordManagerHintName);
    platform::SetClipboardData(format, MakeBlock(mark ? gMark : std::string("Geheim", 7)));
    return 0;
}

class SecretHintTest : public ClipTest {
protected:
    void SetUp() override
    {
        ClipTest::SetUp();
        gAsked.clear();
        hint = platform::RegisterClipboardFormat(kPasswordManagerHintName);
        owner = platform::CreateWindow("Passwortverwaltung", OwnerProc);
        reader = platform::CreateWindow("Korbalo");
    }

    void Offer(bool withMark, const std::string& mark)
    {
        gMark = mark;
        ASSERT_TRUE(platform::OpenClipboard(owner));
        platform::EmptyClipboard();
        platform::SetClipboardData(platform::CF_TEXT, 0);
        platform::SetClipboardData(platform::CF_UNICODETEXT, 0);
        if (withMark)
            platform::SetClipboardData(hint, 0);
        platform::CloseClipboard();
    }

    platform::UINT hint = 0;
    platform::HWND owner = 0, reader = 0;
};

TEST_F(SecretHintTest, OnlyTheMarkSecretCountsAndOnlyTheMarkIsAskedFor)
{
    const struct {
        bool withMark;
        std::string mark;
        bool secret;
    } cases[] = {
        {true, "secret", true},
        {true, std::string("secret\0", 7), true},
        {true, "secret\r\n", true},
        {true, "other", false},
        {true, "secrets", false},
        {true, "", false},
        {true, " secret", false},
        {false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("mark \"" + c.mark + "\"" + (c.withMark ? "" : " (none)"));
        Offer(c.withMark, c.mark);
        gAsked.clear();
        EXPECT_EQ(ClipboardHoldsSecret(reader), c.secret);
        EXPECT_EQ(gAsked, c.withMark ? std::vector<platform::UINT>{hint} : std::vector<platform::UINT>{})
            << "the content itself is never asked for";
        EXPECT_EQ(platform::GetOpenClipboardWindow(), 0u) << "the clipboard is closed again";
    }
}

TEST_F(SecretHintTest, ClipboardHeldOpenByAnotherProgramIsNoSecret)
{
    Offer(true, "secret");
    const platform::HWND holder = platform::CreateWindow("Halter");
    ASSERT_TRUE(platform::OpenClipboard(holder));
    gAsked.clear();
    EXPECT_FALSE(ClipboardHoldsSecret(reader));
    EXPECT_TRUE(gAsked.empty());
    EXPECT_EQ(platform::GetOpenClipboardWindow(), holder) << "the holder's clipboard stays open";
    platform::CloseClipboard();
}

} // namespace
