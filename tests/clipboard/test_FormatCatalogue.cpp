#include "ClipTestUtil.h"

#include "clipboard/FormatQueryTrace.h"
#include "clipboard/modFormatDesc.h"

using namespace cliptest;

namespace {

struct NameCase {
    std::uint32_t id;
    const char* name;
};

class FormatNameTest : public ClipTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(FormatNameTest, NamesPredefinedAndUnknownIds)
{
    EXPECT_EQ(GetFormatName(GetParam().id), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatNameTest,
                         ::testing::Values(NameCase{1, "Text"}, NameCase{13, "Unicode"}, NameCase{14, "Enhanced Metafile"},
                                           NameCase{17, "MAX"}, NameCase{142, "DSPENHMETAFILE"},
                                           NameCase{132, "<unbekannt>"}, NameCase{0xC7FF, "<unbekannt>"}));

TEST_F(ClipTest, RegisteredIdIsNamedByThePlatform)
{
    const auto rtf = platform::RegisterClipboardFormat("Rich Text Format");
    EXPECT_EQ(GetFormatName(rtf), "Rich Text Format");

    const std::string longName(300, 'x');
    const auto longId = platform::RegisterClipboardFormat(longName);
    EXPECT_EQ(GetFormatName(longId), longName) << "a long desktop target name is shown whole";
}

class StandardFormatTest : public ::testing::TestWithParam<std::pair<std::uint32_t, bool>> {};

TEST_P(StandardFormatTest, PredefinedIds)
{
    EXPECT_EQ(IsStandardFormat(GetParam().first), GetParam().second) << GetParam().first;
}

INSTANTIATE_TEST_SUITE_P(Table, StandardFormatTest,
                         ::testing::Values(std::pair{0u, true}, std::pair{1u, true}, std::pair{16u, true},
                                           std::pair{17u, false}, std::pair{127u, false}, std::pair{128u, true},
                                           std::pair{131u, true}, std::pair{132u, false}, std::pair{141u, false},
                                           std::pair{142u, true}, std::pair{143u, false},
                                           std::pair{0xC000u, false}));

TEST(FormatDescs, FallbackBeforeLoadAndTableAfter)
{
    InitFormatDescs();
    EXPECT_EQ(gFormatDescCount, 0);
    ASSERT_EQ(gFormatDescs.size(), 1u);
    EXPECT_EQ(gFormatDescs[0].Icon, "Clip");
    EXPECT_EQ(FindFormatDesc("DIB"), 0);

    LoadFormatDescs();
    EXPECT_EQ(gFormatDescCount, 16);
    EXPECT_EQ(gFormatDescs[0].Icon, "Help");
    EXPECT_EQ(FindFormatDesc("DIB"), 2);
    EXPECT_EQ(gFormatDescs[2].Description, "Geräteunabhängige Bitmap");
    EXPECT_EQ(FindFormatDesc("dib"), 0);
    EXPECT_EQ(FindFormatDesc("Enhanced Metafile"), 0);
    EXPECT_EQ(FindFormatDesc("<unbekannt>"), 0);
    EXPECT_EQ(FindFormatDesc("Rich Text Format"), 16);
    EXPECT_EQ(gFormatDescs[16].Icon, "Text");
    InitFormatDescs();
}

TEST_F(ClipTest, RegisterGivesTheIdOfTheCurrentLogOn)
{
    CFormat predefined;
    predefined.ID = 14;
    predefined.Name = "Some Registered Name";
    const auto before = platform::RegisterClipboardFormat("Probe 1");
    EXPECT_EQ(predefined.Register(), 14u);
    EXPECT_EQ(platform::RegisterClipboardFormat("Probe 2"), before + 1) << "a predefined id registers nothing";

    CFormat rtf;
    rtf.Get_ID_Name(platform::RegisterClipboardFormat("Rich Text Format"));
    const auto oldId = rtf.ID;
    platform::StartNewLogon();
    platform::RegisterClipboardFormat("Something Else");
    const auto newId = rtf.Register();
    EXPECT_NE(newId, oldId);
    EXPECT_EQ(newId, platform::RegisterClipboardFormat("Rich Text Format"));

    for (const char* name : {"", "<unbekannt>"}) {
        CFormat unnamed;
        unnamed.ID = 0xC123;
        unnamed.Name = name;
        EXPECT_EQ(unnamed.Register(), 0xC123u) << name;
    }
}

class RecordingTrace : public FormatQueryTrace {
public:
    void ClearList() override { lines.clear(); }
    void AddItem(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

class SearchTest : public ClipTest {
protected:
    void SetUp() override
    {
        ClipTest::SetUp();
        for (std::uint32_t id : {platform::CF_TEXT, platform::RegisterClipboardFormat("Rich Text Format")}) {
            auto record = std::make_unique<CFormat>();
            record->Get_ID_Name(id);
            formats.Add(std::move(record));
        }
        SetFormatQueryTraceFactory([this] { return &trace; });
        gTraceFormatQueries = true;
    }
    void TearDown() override
    {
        gTraceFormatQueries = false;
        SetFormatQueryTrace(nullptr);
        SetFormatQueryTraceFactory(nullptr);
        ClipTest::TearDown();
    }

    CFormats formats;
    RecordingTrace trace;
};

TEST_F(SearchTest, FindsByNameAndTracesEachStep)
{
    EXPECT_EQ(formats.SearchFormatIdByName(1), formats.Item(1));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"   Text: Format vorhanden."});
    EXPECT_EQ(GetFormatQueryTrace(), &trace) << "the window is created on first use";

    // A new log-on: the same name under another id still finds the record.
    platform::StartNewLogon();
    platform::RegisterClipboardFormat("Filler");
    const auto rtf = platform::RegisterClipboardFormat("Rich Text Format");
    trace.lines.clear();
    EXPECT_EQ(formats.SearchFormatIdByName(rtf), formats.Item(2));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{std::to_string(rtf) + ": Rich Text Format",
                                                     "   Rich Text Format: Format vorhanden."}));
}

TEST_F(SearchTest, MissingAndUnknownFormats)
{
    const auto html = platform::RegisterClipboardFormat("HTML Format");
    EXPECT_EQ(formats.SearchFormatIdByName(html), nullptr);
    EXPECT_EQ(formats.SearchFormatIdByName(8), nullptr);
    EXPECT_EQ(formats.SearchFormatIdByName(0xC7FF), nullptr);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               std::to_string(html) + ": HTML Format", "   " + std::to_string(html) + ": Format nicht vorhanden.",
                               "   8: Format nicht vorhanden.", "51199: unbekanntes Format-ID"}));

    gTraceFormatQueries = false;
    trace.lines.clear();
    EXPECT_NE(formats.SearchFormatIdByName(1), nullptr);
    EXPECT_TRUE(trace.lines.empty());
}

} // namespace
