#include "ClipTestUtil.h"

#include <csignal>
#include <limits>
#include <sys/resource.h>

using namespace cliptest;

namespace {

class ClipFileTest : public ClipTest {
protected:
    std::string Capture(const std::vector<Placement>& formats, int expectedRecords)
    {
        FillClipboard(formats);
        EXPECT_EQ(CaptureTo(dir.file("c.zvc"), mainWindow), expectedRecords);
        return dir.read("c.zvc");
    }
    void SetUp() override
    {
        ClipTest::SetUp();
        mainWindow = platform::CreateWindow("Korbalo");
    }
    platform::HWND mainWindow = 0;
};

TEST_F(ClipFileTest, TextRecordIsCutAfterItsZeroByte)
{
    const std::string file = Capture({{platform::CF_TEXT, MakeBlock("Hallo", 32)}}, 1);
    EXPECT_EQ(file, Record(1, "Text", std::string("Hallo\0", 6)));
    EXPECT_EQ(file.size(), 20u);
}

TEST_F(ClipFileTest, TextWithoutZeroByteStoresTheWholeBlock)
{
    const std::string file = Capture({{platform::CF_TEXT, MakeBlock("12345678")}}, 1);
    EXPECT_EQ(file, Record(1, "Text", "12345678"));
}

TEST_F(ClipFileTest, NewTextModeFillsTextFromTheClipboard)
{
    FillClipboard({{platform::CF_TEXT, MakeBlock("Gr\xFC\xDF" "e aus Berlin", 64)}});
    ASSERT_TRUE(platform::OpenClipboard(mainWindow));
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), true, false);
    struct Case {
        std::int16_t mode;
        std::int32_t maxLen;
        std::string text;
    };
    for (const Case& c : {Case{0, 20, ""}, Case{1, 5, "Grüße"}, Case{1, 0, std::string("Grüße aus Berlin\0", 19)},
                          Case{1, 100, std::string("Grüße aus Berlin\0", 19)}}) {
        gOptions.NewTextMode = c.mode;
        gOptions.NewMaxLen = c.maxLen;
        CFormat text;
        text.Get_ID_Name(1);
        EXPECT_TRUE(text.LoadAndSaveFormat(f));
        EXPECT_EQ(text.Text, c.text) << c.mode << "/" << c.maxLen;
    }
    CloseClipFile(f);
    platform::CloseClipboard();
}

TEST_F(ClipFileTest, RegisteredFormatStoresItsIdAndName)
{
    const auto rtf = platform::RegisterClipboardFormat("Rich Text Format");
    const std::string rtfData = "{\\rtf1 Hallo}";
    const std::string file = Capture({{rtf, MakeBlock(rtfData)}}, 1);
    EXPECT_EQ(file, Record(rtf, "Rich Text Format", rtfData));
}

TEST_F(ClipFileTest, NameOutsideAsciiIsWrittenInWindows1252)
{
    const auto id = platform::RegisterClipboardFormat("Käse");
    const std::string file = Capture({{id, MakeBlock("x")}}, 1);
    EXPECT_EQ(file, Record(id, "K\xE4se", "x"));
}

struct LimitCase {
    std::int32_t maxClipSize;
    std::size_t blockSize;
    bool stored;
};

class SizeLimitTest : public ClipFileTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SizeLimitTest, BlockSizeIsTestedNotTextLength)
{
    gOptions.MaxClipSize = GetParam().maxClipSize;
    const std::string file = Capture({{platform::CF_TEXT, MakeBlock("0123456789", GetParam().blockSize)}},
                                     GetParam().stored ? 1 : 0);
    EXPECT_EQ(file.empty(), !GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Table, SizeLimitTest,
                         ::testing::Values(LimitCase{1000, 4096, false}, LimitCase{0, 4096, true},
                                           LimitCase{4096, 4096, true}, LimitCase{4095, 4096, false},
                                           LimitCase{11, 11, true}, LimitCase{-1, 11, false}));

TEST(DecodedPictureSizeTest, DibAndBitmapBeyondTheBoundAreRefusedEveryOtherFormatIsNot)
{
    const auto png = platform::RegisterClipboardFormat("image/png");
    const struct {
        std::uint32_t id;
        std::int64_t size;
        bool allowed;
    } cases[] = {
        {platform::CF_DIB, kMaxDecodedPictureSize, true},
        {platform::CF_DIB, kMaxDecodedPictureSize + 1, false},
        {platform::CF_BITMAP, kMaxDecodedPictureSize, true},
        {platform::CF_BITMAP, kMaxDecodedPictureSize + 1, false},
        {platform::CF_DIB, 41, true},
        {png, kMaxDecodedPictureSize * 4, true},
        {platform::CF_TEXT, kMaxDecodedPictureSize * 4, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDecodedPictureSizeAllowed(c.id, c.size), c.allowed) << c.id << " of " << c.size << " bytes";
}

// A block of pages never touched: the refusal comes before a byte of it is read.
TEST_F(ClipFileTest, DecodedPictureBeyondTheBoundGetsNoRecordAndSaysSo)
{
    const auto bound = static_cast<std::size_t>(kMaxDecodedPictureSize);
    const platform::HGLOBAL huge = platform::GlobalAlloc(platform::GHND, bound + 1);
    ASSERT_NE(huge, 0u);
    FillClipboard({{platform::CF_TEXT, MakeBlock("Bild", 5)},
                   {platform::CF_DIB, huge},
                   {platform::CF_BITMAP, MakeBlock(std::string(40, 'b'))}});
    ASSERT_TRUE(platform::OpenClipboard(mainWindow));
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), true, false);
    const struct {
        std::uint32_t id;
        bool written;
    } records[] = {{platform::CF_DIB, false}, {platform::CF_TEXT, true}, {platform::CF_BITMAP, true}};
    for (const auto& r : records) {
        CFormat record;
        record.Get_ID_Name(r.id);
        record.PictureTooLarge = r.written; // an earlier refusal is not carried over
        EXPECT_EQ(record.LoadAndSaveFormat(f), r.written) << record.Name;
        EXPECT_EQ(record.PictureTooLarge, !r.written) << record.Name;
    }
    CloseClipFile(f);
    platform::CloseClipboard();
    EXPECT_EQ(dir.read("c.zvc"), Record(platform::CF_TEXT, "Text", std::string("Bild\0", 5)) +
                                     Record(platform::CF_BITMAP, "Bitmap", std::string(40, 'b')));
}

TEST_F(ClipFileTest, FormatsWithoutStorableBlockGetNoRecord)
{
    const std::string bytes = "metafile bytes";
    const auto metafile = platform::SetMetaFileBitsEx(bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
    std::string header = Le32(8) + Le32(100) + Le32(50) + Le32(metafile) + "xxxx"; // 20 bytes, not 16
    const std::string file = Capture({{platform::CF_METAFILEPICT, MakeBlock(header)},
                                      {platform::CF_DIB, platform::GlobalAlloc(platform::GHND, 0)},
                                      {platform::CF_BITMAP, metafile}}, // a handle that is no memory block
                                     0);
    EXPECT_TRUE(file.empty());
}

TEST_F(ClipFileTest, MetafilesRoundTripThroughTheFile)
{
    const std::string meta = "WMF-Bytes";
    const std::string emf = "EMF-Bytes-longer";
    const auto metafile = platform::SetMetaFileBitsEx(meta.size(), reinterpret_cast<const std::uint8_t*>(meta.data()));
    const auto enhanced = platform::SetEnhMetaFileBits(emf.size(), reinterpret_cast<const std::uint8_t*>(emf.data()));
    const std::string header = Le32(8) + Le32(100) + Le32(50) + Le32(metafile);
    const std::string file = Capture({{platform::CF_METAFILEPICT, MakeBlock(header)},
                                      {platform::CF_ENHMETAFILE, enhanced}},
                                     2);
    EXPECT_EQ(file, Record(3, "Metafile", header + meta) + Record(14, "Enhanced Metafile", emf));

    // Back onto the clipboard: new objects made from the stored bytes.
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), false, true);
    auto formats = gClipBoard->LoadFormatsByHandle(f, 2);
    ASSERT_EQ(formats->Count(), 2);
    ASSERT_TRUE(platform::OpenClipboard(mainWindow));
    platform::EmptyClipboard();
    for (auto& record : *formats) {
        ASSERT_TRUE(record.LoadDataFromFile(f, true));
        EXPECT_TRUE(record.SetToClipboard());
        record.ReleaseGlobalData();
    }
    const auto picture = platform::GetClipboardData(3);
    const std::string placedHeader = BlockBytes(picture);
    ASSERT_EQ(placedHeader.size(), 16u);
    EXPECT_EQ(placedHeader.substr(0, 12), header.substr(0, 12));
    std::uint32_t newMetafile = 0;
    std::memcpy(&newMetafile, placedHeader.data() + 12, 4);
    std::string metaBack(meta.size(), '\0');
    EXPECT_EQ(platform::GetMetaFileBitsEx(newMetafile, metaBack.size(), reinterpret_cast<std::uint8_t*>(metaBack.data())),
              meta.size());
    EXPECT_EQ(metaBack, meta);
    const auto enhancedBack = platform::GetClipboardData(14);
    std::string emfBack(emf.size(), '\0');
    platform::GetEnhMetaFileBits(enhancedBack, emfBack.size(), reinterpret_cast<std::uint8_t*>(emfBack.data()));
    EXPECT_EQ(emfBack, emf);
    platform::CloseClipboard();
    CloseClipFile(f);
}

TEST_F(ClipFileTest, BrokenMetafilePictureIsReported)
{
    dir.write("c.zvc", Record(3, "Metafile", std::string(16, '\0') + "x"));
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), false, true);
    auto formats = gClipBoard->LoadFormatsByHandle(f, 1);
    ASSERT_TRUE(platform::OpenClipboard(mainWindow));
    platform::EmptyClipboard();
    CFormat& picture = *formats->Item(1);
    ASSERT_TRUE(picture.LoadDataFromFile(f, true));
    // A record that claims no metafile bytes beyond its header cannot be rebuilt.
    picture.Size = 16;
    EXPECT_FALSE(picture.SetToClipboard());
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"SetToClipboard: SetMetaFileBitsEx2 fehlgeschlagen"});
    EXPECT_EQ(platform::CountClipboardFormats(), 0);
    platform::CloseClipboard();
    CloseClipFile(f);
}

// A data write that fails half-way must not leave a partial record behind.
TEST_F(ClipFileTest, FailedDataWriteCutsTheFileBackToTheLastRecord)
{
    FillClipboard({{platform::CF_TEXT, MakeBlock("kurz")}, {platform::CF_DIB, MakeBlock(std::string(64 * 1024, 'd'))}});
    ASSERT_TRUE(platform::OpenClipboard(mainWindow));
    auto formats = gClipBoard->GetClipboardFormats();
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), true, false);

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool textWritten = formats->Item(1)->LoadAndSaveFormat(f);
    const bool dibWritten = formats->Item(2)->LoadAndSaveFormat(f);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(textWritten);
    EXPECT_FALSE(dibWritten);
    CloseClipFile(f);
    platform::CloseClipboard();
    EXPECT_EQ(dir.read("c.zvc"), Record(1, "Text", std::string("kurz")));
}

// Damaged files: what the reader makes of them.
struct ReadCase {
    const char* what;
    std::string bytes;
    std::int16_t count;
    int records;      // records returned
    int messages;     // "LoadFormatsByHandle" messages
    bool dataLoads;   // LoadDataFromFile on the first record
};

class ReaderTest : public ClipTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReaderTest, TrustsNothingFromTheFile)
{
    const ReadCase& c = GetParam();
    dir.write("c.zvc", c.bytes);
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), false, true);
    ASSERT_NE(f, 0);
    auto formats = gClipBoard->LoadFormatsByHandle(f, c.count);
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(formats->Count(), c.records);
    EXPECT_EQ(static_cast<int>(desktop.shown.size()), c.messages);
    for (const auto& shown : desktop.shown) {
        EXPECT_EQ(shown.text, "LoadFormatsByHandle: Schwerer Fehler beim Lesen der Formate aus der Datei");
        EXPECT_EQ(shown.title, "Zorvex");
    }
    if (formats->Count() > 0) {
        CFormat& first = *formats->Item(1);
        EXPECT_EQ(first.LoadDataFromFile(f, false), c.dataLoads);
        if (!c.dataLoads)
            EXPECT_EQ(first.Handle, 0u);
        else
            EXPECT_LE(first.MemoSize, static_cast<std::int32_t>(c.bytes.size()));
    }
    CloseClipFile(f);
}

const std::string kHallo = Record(1, "Text", std::string("Hallo\0", 6));
constexpr auto kHalloFields = FieldsOf(4); // "Text"
constexpr auto kNameLengthMax = std::numeric_limits<testing_support::NameLength>::max();
constexpr auto kSizeMax = std::numeric_limits<testing_support::DataSize>::max();
constexpr auto kSizeMin = std::numeric_limits<testing_support::DataSize>::min();

INSTANTIATE_TEST_SUITE_P(
    Table, ReaderTest,
    ::testing::Values(
        ReadCase{"valid", kHallo, 1, 1, 0, true},
        ReadCase{"count beyond the file", kHallo, 3, 3, 0, true},
        ReadCase{"empty file", "", 2, 2, 0, true},
        ReadCase{"truncated id", kHallo.substr(0, kHalloFields.nameLength - 2), 1, 0, 1, false},
        ReadCase{"truncated name", kHallo.substr(0, kHalloFields.name + 2), 1, 0, 1, false},
        ReadCase{"truncated size field", kHallo.substr(0, kHalloFields.size + 2), 1, 0, 1, false},
        ReadCase{"truncated data", kHallo.substr(0, kHalloFields.data + 3), 1, 0, 1, false},
        ReadCase{"negative name length", HeadBytes({1, -1, "", 0}), 1, 0, 1, false},
        ReadCase{"name longer than the file", HeadBytes({1, kNameLengthMax, "Text", 0}), 1, 0, 1, false},
        ReadCase{"2 GB size field", HeadBytes({8, 3, "DIB", kSizeMax}) + "data", 1, 0, 1, false},
        ReadCase{"negative size field", HeadBytes({8, 3, "DIB", kSizeMin}) + "data", 1, 0, 1, false},
        ReadCase{"zero-length data", Record(8, "DIB", "") + kHallo, 2, 2, 0, true},
        ReadCase{"zero-length name", Record(0xC001, "", "x"), 1, 1, 0, true},
        ReadCase{"name above 0x7F", Record(0xC001, "K\xE4se", "x"), 1, 1, 0, true},
        ReadCase{"metafile picture shorter than its header", Record(3, "Metafile", std::string(16, 'h')), 1, 1, 0,
                 false},
        ReadCase{"good record then garbage", kHallo + "\x01\x02\x03", 2, 1, 1, true}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.what))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(ClipTest, RecordsBeyondTheFileAreEmpty)
{
    dir.write("c.zvc", Record(0xC001, "K\xE4se", "x"));
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), false, true);
    auto formats = gClipBoard->LoadFormatsByHandle(f, 2);
    CloseClipFile(f);
    ASSERT_EQ(formats->Count(), 2);
    EXPECT_EQ(formats->Item(1)->Name, "Käse");
    EXPECT_EQ(formats->Item(1)->FileOffset, 14);
    EXPECT_EQ(formats->Item(2)->ID, 0u);
    EXPECT_EQ(formats->Item(2)->Name, "");
    EXPECT_EQ(formats->Item(2)->Size, 0);
    EXPECT_EQ(gClipBoard->Formats(), formats);
    EXPECT_EQ(gClipBoard->LoadFormatsByHandle(0, 1), nullptr);
}

TEST_F(ClipTest, DataOfAFileThatShrankIsNotLoaded)
{
    dir.write("c.zvc", kHallo);
    FILEHANDLE f = OpenClipFile(dir.file("c.zvc"), false, true);
    auto formats = gClipBoard->LoadFormatsByHandle(f, 1);
    CloseClipFile(f);
    dir.write("c.zvc", kHallo.substr(0, kHalloFields.data + 1));
    f = OpenClipFile(dir.file("c.zvc"), false, true);
    EXPECT_FALSE(formats->Item(1)->LoadDataFromFile(f, true));
    EXPECT_EQ(formats->Item(1)->Handle, 0u);
    CloseClipFile(f);
}

} // namespace
