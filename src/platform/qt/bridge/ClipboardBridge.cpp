#include "platform/qt/bridge/ClipboardBridge.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QMimeData>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Clipboard.h"
#include "platform/ClipboardReadsVerdict.h"
#include "platform/Memory.h"
#include "platform/TextCodec.h"
#include "platform/Window.h"
#include "platform/qt/transfer/DesktopText.h"
#include "platform/qt/bridge/ForeignRepeats.h"
#include "platform/qt/transfer/ForeignTransfer.h"
#include "platform/qt/pictures/PackedDibPicture.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/pictures/SpooledPicture.h"
#include "platform/qt/pictures/PictureSignature.h"
#include "platform/qt/pictures/PictureTypeNames.h"
#include "platform/qt/session/DesktopSession.h"
#include "platform/qt/x11/X11Desktop.h"
#include "platform/qt/x11/X11SelectionReader.h"
#include "platform/qt/x11/X11SelectionServer.h"

namespace platform
{

namespace
{

const QString kZorvexMime = QStringLiteral("application/x-zorvex");
const QString kRtfMime = QStringLiteral("text/rtf");
const QString kRtfMimeAlias = QStringLiteral("application/rtf");
const QString kPpmMime = QStringLiteral("image/ppm");
constexpr const char* kZorvexName = "Zorvex";
constexpr const char* kRtfName = "Rich Text Format";

constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kFileHeaderSize = 14;

// Predefined formats by the names the program shows for them.
struct Predefined {
    const char* name;
    UINT id;
};
constexpr Predefined kPredefined[] = {{"Text", CF_TEXT},         {"Bitmap", CF_BITMAP},      {"OemText", CF_OEMTEXT},
                                      {"DIB", CF_DIB},           {"Unicode", CF_UNICODETEXT}, {"LOCALE", CF_LOCALE}};

UINT FormatOfName(const std::string& name)
{
    for (const Predefined& p : kPredefined)
        if (name == p.name) return p.id;
    // The program's own names match without regard to case; X targets are exact names.
    if (name == kZorvexName || name == kRtfName) return RegisterClipboardFormat(name);
    return RegisterExactClipboardFormat(name);
}

std::string RegisteredName(UINT format)
{
    return ClipboardFormatName(format);
}

std::uint32_t Read32(const char* p)
{
    std::uint32_t value;
    std::memcpy(&value, p, 4);
    return value;
}
std::int32_t ReadSigned32(const char* p)
{
    std::int32_t value;
    std::memcpy(&value, p, 4);
    return value;
}
std::uint16_t Read16(const char* p)
{
    std::uint16_t value;
    std::memcpy(&value, p, 2);
    return value;
}
void Write32(unsigned char* p, std::uint32_t value)
{
    std::memcpy(p, &value, 4);
}

// The text of a zero-terminated 8-bit format, up to its first zero.
std::string_view UntilZero(const QByteArray& bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    return std::string_view(bytes.constData(), static_cast<std::size_t>(zero < 0 ? bytes.size() : zero));
}

// Places bytes under a format of the clipboard someone holds open (or that a render request
// fills). False when no block could be had.
bool PlaceBytes(UINT format, const char* bytes, std::size_t size)
{
    const HGLOBAL block = GlobalAlloc(GHND, size);
    if (!block) return false;
    void* memory = GlobalLock(block);
    if (!memory) {
        GlobalFree(block);
        return false;
    }
    if (size) std::memcpy(memory, bytes, size);
    GlobalUnlock(block);
    if (SetClipboardData(format, block) == 0) {
        GlobalFree(block);
        return false;
    }
    return true;
}

// Places bytes fetched from the desktop as they are: the block keeps them (shared with the
// bridge's own cache), so a large image is held once, not once more for the session.
bool PlaceShared(UINT format, const SharedBytes& bytes)
{
    const HGLOBAL block = GlobalAllocOver(bytes.owner, const_cast<char*>(bytes.data), bytes.size);
    if (!block) return false;
    if (SetClipboardData(format, block) == 0) {
        GlobalFree(block);
        return false;
    }
    return true;
}

// The German locale identifiers and English, the program's languages; others as German.
std::uint32_t LocaleIdentifier()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::English) return locale.territory() == QLocale::UnitedKingdom ? 0x0809 : 0x0409;
    switch (locale.territory()) {
    case QLocale::Austria:
        return 0x0C07;
    case QLocale::Switzerland:
        return 0x0807;
    case QLocale::Luxembourg:
        return 0x1007;
    case QLocale::Liechtenstein:
        return 0x1407;
    default:
        return 0x0407;
    }
}

// The program's content on the desktop: each format's bytes come from the session when an
// application asks for them (one render request to the program per paste).
class SessionMimeData final : public QMimeData
{
public:
    SessionMimeData(HWND bridge, std::vector<OutgoingFormat> formats) : bridge(bridge), outgoing(std::move(formats)) {}

    QStringList formats() const override
    {
        QStringList types;
        for (const OutgoingFormat& f : outgoing)
            types << f.mimeType;
        return types;
    }
    bool hasFormat(const QString& mimeType) const override { return find(mimeType) != nullptr; }

    const OutgoingFormat* find(const QString& mimeType) const
    {
        for (const OutgoingFormat& f : outgoing)
            if (f.mimeType == mimeType) return &f;
        return nullptr;
    }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override
    {
        const OutgoingFormat* format = find(mimeType);
        if (!format || !OpenClipboard(bridge)) return {};
        QByteArray bytes;
        if (const HANDLE data = GetClipboardData(format->format)) {
            const std::size_t size = GlobalSize(data);
            if (const void* memory = size ? GlobalLock(data) : nullptr) {
                bytes = QByteArray(static_cast<const char*>(memory), static_cast<qsizetype>(size));
                GlobalUnlock(data);
            }
        }
        CloseClipboard();
        if (bytes.isEmpty()) return {};
        return ClipboardBridge::Convert(bytes, format->conversion, mimeType);
    }

private:
    HWND bridge;
    std::vector<OutgoingFormat> outgoing;
};

} // namespace

// ---- mapping ----

bool ClipboardBridge::IsBookkeepingTarget(const QString& mimeType)
{
    // The targets of the X selection protocol (ICCCM) and Qt's own image stand-in name no data.
    static const QSet<QString> targets = {
        QStringLiteral("TARGETS"),        QStringLiteral("MULTIPLE"),         QStringLiteral("TIMESTAMP"),
        QStringLiteral("SAVE_TARGETS"),   QStringLiteral("DELETE"),           QStringLiteral("INSERT_PROPERTY"),
        QStringLiteral("INSERT_SELECTION"), QStringLiteral("LENGTH"),         QStringLiteral("CLIENT_WINDOW"),
        QStringLiteral("HOST_NAME"),      QStringLiteral("IP_ADDRESS"),       QStringLiteral("OWNER_OS"),
        QStringLiteral("PROCESS"),        QStringLiteral("TASK"),             QStringLiteral("USER"),
        QStringLiteral("NAME"),           QStringLiteral("CLASS"),            QStringLiteral("LIST_LENGTH"),
        QStringLiteral("SPAN"),           QStringLiteral("CHARACTER_POSITION"), QStringLiteral("LINE_NUMBER"),
        QStringLiteral("COLUMN_NUMBER"),  QStringLiteral("LENGTH"),           QStringLiteral("ATOM"),
        QStringLiteral("ATOM_PAIR"),      QStringLiteral("INTEGER"),          QStringLiteral("DRAWABLE"),
        QStringLiteral("application/x-qt-image")};
    return mimeType.isEmpty() || targets.contains(mimeType);
}

bool ClipboardBridge::IsServerReference(const QString& target)
{
    static const QSet<QString> references = {QStringLiteral("PIXMAP"), QStringLiteral("BITMAP"),
                                             QStringLiteral("DRAWABLE"), QStringLiteral("WINDOW"),
                                             QStringLiteral("COLORMAP")};
    return references.contains(target);
}

bool ClipboardBridge::IsProcessIdTarget(const QString& target)
{
    // LibreOffice offers its own process id as a target to tell that the clipboard is its own:
    // served back after a restore, the same process would paste its own last copy instead.
    static const QString prefixes[] = {QStringLiteral("application/x-libreoffice-internal-id-")};
    for (const QString& prefix : prefixes) {
        if (!target.startsWith(prefix) || target.size() == prefix.size()) continue;
        const QStringView id = QStringView(target).mid(prefix.size());
        return std::all_of(id.begin(), id.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    }
    return false;
}

bool ClipboardBridge::IsOwnerBound(const QString& target)
{
    return IsServerReference(target) || IsProcessIdTarget(target);
}

bool ClipboardBridge::IsTextType(const QString& mimeType)
{
    return IsDesktopTextTarget(mimeType);
}

std::vector<std::string> ClipboardBridge::IncomingFormatNames(const QStringList& mimeTypes, bool hasImage)
{
    std::vector<std::string> names;
    const auto add = [&names](const std::string& name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    };
    bool text = false;
    bool rtf = false;
    bool marker = false;
    for (const QString& type : mimeTypes) {
        // A stored resource or process id would name nothing, or something else, once the owner
        // is gone.
        if (IsBookkeepingTarget(type) || IsOwnerBound(type)) continue;
        add(type.toStdString());
        text = text || IsTextType(type);
        rtf = rtf || type == kRtfMime || type == kRtfMimeAlias;
        marker = marker || type == kZorvexMime;
    }
    if (text) {
        add("Unicode");
        add("LOCALE");
        add("Text");
        add("OemText");
    }
    if (rtf) add(kRtfName);
    if (hasImage) {
        add("DIB");
        add("Bitmap");
    }
    // Content the program put there itself (also after a clipboard manager kept it).
    if (marker) add(kZorvexName);
    return names;
}

std::vector<OutgoingFormat> ClipboardBridge::OutgoingFormats(const std::vector<UINT>& formats)
{
    std::vector<OutgoingFormat> outgoing;
    const auto add = [&outgoing](const QString& type, UINT format, Conversion conversion) {
        for (const OutgoingFormat& f : outgoing)
            if (f.mimeType == type) return;
        outgoing.push_back(OutgoingFormat{type, format, conversion});
    };
    const auto present = [&formats](UINT format) {
        return std::find(formats.begin(), formats.end(), format) != formats.end();
    };
    bool mimeImage = false;
    for (const UINT format : formats) {
        if (format < CF_FIRST_REGISTERED) continue;
        const QString name = QString::fromStdString(RegisteredName(format));
        if (name.isEmpty()) continue;
        mimeImage = mimeImage || name.startsWith(QStringLiteral("image/"));
    }
    for (const UINT format : formats) {
        if (format < CF_FIRST_REGISTERED) continue;
        const std::string name = RegisteredName(format);
        if (name.empty() || IsOwnerBound(QString::fromStdString(name))) continue;
        if (name == kZorvexName) {
            add(kZorvexMime, format, Conversion::Bytes);
            continue;
        }
        add(QString::fromStdString(name), format, Conversion::Bytes);
        if (name == kRtfName) add(kRtfMime, format, Conversion::Bytes);
    }
    // A picture kept under one of its format's names goes out under the others as well.
    for (const UINT format : formats) {
        if (format < CF_FIRST_REGISTERED) continue;
        for (const std::string_view alias : PictureTypeAliases(RegisteredName(format)))
            add(QString::fromLatin1(alias.data(), static_cast<qsizetype>(alias.size())), format, Conversion::Bytes);
    }
    // The text targets the owner's own bytes were not kept for come from the exact form of the
    // text, with its line ends as they are.
    const UINT source = present(CF_UNICODETEXT) ? CF_UNICODETEXT : present(CF_TEXT) ? CF_TEXT
                        : present(CF_OEMTEXT)   ? CF_OEMTEXT
                                                : 0;
    const Conversion conversion = source == CF_UNICODETEXT ? Conversion::TextUtf16
                                  : source == CF_TEXT      ? Conversion::TextWindows1252
                                                           : Conversion::TextCp850;
    if (source)
        for (const QString& target : kStandardTextTargets)
            add(target, source, conversion);
    // Browsers take a picture as image/png only: a clip without one serves it made from its DIB,
    // or from its bitmap file.
    const UINT dib = present(CF_DIB) ? CF_DIB : present(CF_BITMAP) ? CF_BITMAP : 0;
    if (dib) {
        add(QStringLiteral("image/png"), dib, Conversion::Png);
    } else {
        for (const UINT format : formats)
            if (format >= CF_FIRST_REGISTERED && IsBitmapFileType(RegisteredName(format)))
                add(QStringLiteral("image/png"), format, Conversion::PngOfBitmapFile);
    }
    if (!mimeImage && dib) add(QStringLiteral("image/bmp"), dib, Conversion::Bmp);
    return outgoing;
}

QByteArray ClipboardBridge::Convert(const QByteArray& bytes, Conversion conversion, const QString& target)
{
    const bool text = conversion == Conversion::TextUtf16 || conversion == Conversion::TextWindows1252 ||
                      conversion == Conversion::TextCp850;
    if (text && IsRederivedByQt(target) && target != QLatin1String("UTF8_STRING"))
        return EncodeTextTarget(target, QString::fromUtf8(Convert(bytes, conversion)));
    switch (conversion) {
    case Conversion::TextUtf16: {
        std::u16string text(static_cast<std::size_t>(bytes.size() / 2), u'\0');
        std::memcpy(text.data(), bytes.constData(), text.size() * 2);
        const std::size_t zero = text.find(u'\0');
        if (zero != std::u16string::npos) text.resize(zero);
        return QByteArray::fromStdString(Utf16ToUtf8(text));
    }
    case Conversion::TextWindows1252:
        return QByteArray::fromStdString(Windows1252ToUtf8(UntilZero(bytes)));
    case Conversion::TextCp850:
        return QByteArray::fromStdString(Cp850ToUtf8(UntilZero(bytes)));
    case Conversion::Png:
    case Conversion::PngOfBitmapFile: {
        const QImage image =
            conversion == Conversion::Png ? ImageOfDib(bytes) : QImage::fromData(bytes, "BMP");
        if (image.isNull()) return {};
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Fast compression: a paste must not wait for the smallest file.
        image.save(&buffer, "PNG", 80);
        return png;
    }
    case Conversion::Bmp:
        return BitmapFileOf(bytes);
    case Conversion::Bytes:
    case Conversion::Locale:
    case Conversion::PackedDib:
    default:
        return bytes;
    }
}

// ---- packed DIBs ----

QByteArray ClipboardBridge::PackedDib(const QImage& image)
{
    const HGLOBAL block = PackedDibBlock(image);
    if (!block) return {};
    QByteArray bytes(static_cast<const char*>(GlobalLock(block)), static_cast<qsizetype>(GlobalSize(block)));
    GlobalUnlock(block);
    GlobalFree(block);
    return bytes;
}

QByteArray ClipboardBridge::BitmapFileOf(const QByteArray& dib)
{
    if (dib.size() < static_cast<qsizetype>(kInfoHeaderSize)) return {};
    const char* p = dib.constData();
    const std::uint32_t headerSize = Read32(p);
    if (headerSize < kInfoHeaderSize || headerSize > static_cast<std::uint32_t>(dib.size())) return {};
    const std::uint16_t bits = Read16(p + 14);
    const std::uint32_t compression = Read32(p + 16);
    std::uint32_t colours = Read32(p + 32);
    if (colours == 0 && bits <= 8) colours = 1u << bits;
    if (colours > 256) return {};
    std::uint64_t offset = kFileHeaderSize + headerSize + std::uint64_t{colours} * 4;
    // BI_BITFIELDS behind a plain info header: three masks before the pixels.
    if (headerSize == kInfoHeaderSize && compression == 3) offset += 12;
    if (offset > kFileHeaderSize + static_cast<std::uint64_t>(dib.size())) return {};
    QByteArray file(static_cast<qsizetype>(kFileHeaderSize), '\0');
    auto* header = reinterpret_cast<unsigned char*>(file.data());
    header[0] = 'B';
    header[1] = 'M';
    Write32(header + 2, static_cast<std::uint32_t>(kFileHeaderSize + static_cast<std::size_t>(dib.size())));
    Write32(header + 10, static_cast<std::uint32_t>(offset));
    file.append(dib);
    return file;
}

QImage ClipboardBridge::ImageOfDib(const QByteArray& dib)
{
    if (dib.size() < static_cast<qsizetype>(kInfoHeaderSize)) return {};
    const char* p = dib.constData();
    // The common case, which the program itself writes, without a detour through a file.
    if (Read32(p) == kInfoHeaderSize && Read16(p + 14) == 32 && Read32(p + 16) == 0) {
        const std::int32_t width = ReadSigned32(p + 4);
        const std::int32_t height = ReadSigned32(p + 8);
        const std::int64_t rows = height < 0 ? -std::int64_t{height} : height;
        if (width <= 0 || rows == 0 || width > 0x8000 || rows > 0x8000) return {};
        const std::int64_t rowBytes = std::int64_t{width} * 4;
        if (dib.size() - static_cast<qsizetype>(kInfoHeaderSize) < rowBytes * rows) return {};
        QImage image(width, static_cast<int>(rows), QImage::Format_RGB32);
        if (image.isNull()) return {};
        const char* pixels = p + kInfoHeaderSize;
        for (std::int64_t y = 0; y < rows; ++y) {
            const std::int64_t from = height < 0 ? y : rows - 1 - y;
            std::memcpy(image.scanLine(static_cast<int>(y)), pixels + from * rowBytes, static_cast<std::size_t>(rowBytes));
        }
        return image;
    }
    const QByteArray file = BitmapFileOf(dib);
    if (file.isEmpty()) return {};
    return QImage::fromData(file, "BMP");
}

// ---- the bridge ----

ClipboardBridge::ClipboardBridge(QObject* parent)
    : QObject(parent), clipboard(OpenSessionClipboard(this).release())
{
    window = CreateWindow(kBridgeWindowTitle, &ClipboardBridge::WindowProc);
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetClipboardChangeHook([this](HWND owner) { sessionChanged(owner); });
    SetClipboardClosedHook([this] {
        // The reader that asked for the same source more than once (a capture: the image, then
        // its DIB and Bitmap) is done: a large image is not held twice, here and in its block.
        if (GetOpenClipboardWindow() == 0) {
            fetched.clear();
            forgetPicture();
        }
        // Nor are the picture's converted pixels kept while the content stays: a later
        // request converts it again.
        if (GetOpenClipboardWindow() == 0 && !foreignImageType.isEmpty()) {
            ForgetRenderedData(window, CF_DIB);
            ForgetRenderedData(window, CF_BITMAP);
        }
        if (waitingForClose && GetOpenClipboardWindow() == 0) {
            waitingForClose = false;
            scheduleForeign();
        }
    });
    connect(clipboard, &DesktopClipboard::changed, this, &ClipboardBridge::desktopChanged);
    if (clipboard->IsX11Selection()) {
        server = std::make_unique<X11SelectionServer>([this](const QString& type) { return ownBytes(type); });
        reader = std::make_unique<X11SelectionReader>();
    } else {
        clipboard->ServeOwnBytes([this](const QString& type) { return ownBytes(type); });
    }
    SetClipboardStreamer(window, [this](UINT format, const ChunkSink& sink) { return streamForeign(format, sink); });
    // A compositor's bridge to Wayland serves one request at a time: weston's ends with two.
    askTogether = CurrentClipboardSession() != ClipboardSession::XWaylandOnly;
    if (CurrentClipboardSession() == ClipboardSession::XWaylandOnly) {
        repeats = std::make_unique<ForeignRepeats>();
        SetClipboardReadsJudge(window, [this] { return repeats->Verdict(); });
    }
    takeForeign();
}

ClipboardBridge::~ClipboardBridge()
{
    SetClipboardChangeHook(nullptr);
    SetClipboardClosedHook(nullptr);
    SetClipboardStreamer(0, nullptr);
    SetClipboardReadsJudge(0, nullptr);
    SetWindowLongPtr(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

LRESULT ClipboardBridge::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* bridge = reinterpret_cast<ClipboardBridge*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (!bridge) return DefWindowProc(window, message, wParam, lParam);
    switch (message) {
    case WM_RENDERFORMAT:
        bridge->render(static_cast<UINT>(wParam));
        return 0;
    case WM_RENDERALLFORMATS:
        // Only at the end of the program: the desktop keeps its own content, nothing to fetch.
        return 0;
    case WM_DESTROYCLIPBOARD:
        // The program emptied the clipboard: the foreign content is no longer announced.
        bridge->foreignTypes.clear();
        bridge->fetched.clear();
        bridge->forgetPicture();
        bridge->textFetched = false;
        return 0;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

bool ClipboardBridge::showsOwnContent() const
{
    return own && clipboard->mimeData() == own.data();
}

void ClipboardBridge::desktopChanged()
{
    // Qt reports the bridge's own setMimeData as well.
    if (showsOwnContent() || clipboard->ownsClipboard()) return;
    // A capture reading the former content keeps what it has: the rest would be the new one's.
    // Not so on XWayland without data control: there every owner is the compositor's bridge, which
    // breaks (and takes XWayland with it) when a transfer it still serves is given up for the next
    // request. The transfer runs to its end; the reads after the change get nothing, and what the
    // capture read is torn (its verdict), no clip. The new content follows as a change of its own.
    if (ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && GetOpenClipboardWindow() != 0 && !repeats)
        transfer->Cancel();
    scheduleForeign();
}

void ClipboardBridge::scheduleForeign()
{
    if (foreignScheduled) return;
    foreignScheduled = true;
    // Not from inside Qt's selection handling or someone's CloseClipboard: the capture that
    // follows may run a while and show dialogs.
    QTimer::singleShot(0, this, &ClipboardBridge::takeForeign);
}

void ClipboardBridge::takeForeign()
{
    foreignScheduled = false;
    if (GetOpenClipboardWindow() != 0) {
        waitingForClose = true; // applied once the clipboard is closed
        return;
    }
    if (showsOwnContent() || clipboard->ownsClipboard()) return;

    // The application that copied is in front now: the program reacts to it.
    NoteActiveDesktopWindow();

    // On X11 the owner's targets by their own names: Qt merges UTF8_STRING, STRING and TEXT into
    // its text/plain and lists a PIXMAP as image/ppm, and would read converted bytes under them.
    const QMimeData* data = clipboard->mimeData();
    std::optional<QStringList> offered = reader && reader->Active() ? reader->Targets() : std::nullopt;
    ownTargetNames = offered.has_value();
    if (!offered && data) {
        offered = data->formats();
        if (reader && reader->Active()) offered->removeAll(kPpmMime);
    }
    // The first types only: each becomes a format of the session for good, and a read of its own.
    QStringList types;
    QSet<QString> taken;
    for (const QString& type : offered.value_or(QStringList())) {
        if (types.size() >= kMaxForeignTypes) break;
        if (IsBookkeepingTarget(type) || IsOwnerBound(type) || taken.contains(type)) continue;
        taken.insert(type);
        types << type;
    }
    if (repeats) repeats->Begin(types);
    foreignTypes = types;
    fetched.clear();
    forgetPicture();
    textFetched = false;
    text.reset();
    foreignImageType.clear();
    // Asked of Qt's plugins once: a few milliseconds every time, in the moment a fast owner may
    // already change its content again.
    static const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    if (types.contains(QStringLiteral("image/png"))) {
        foreignImageType = QStringLiteral("image/png");
    } else {
        for (const QString& type : types)
            if (type.startsWith(QStringLiteral("image/")) && readable.contains(type.toLatin1())) {
                foreignImageType = type;
                break;
            }
    }

    if (!OpenClipboard(window)) {
        waitingForClose = true;
        return;
    }
    EmptyClipboard();
    for (const std::string& name : IncomingFormatNames(types, !foreignImageType.isEmpty()))
        if (const UINT format = FormatOfName(name)) SetClipboardData(format, 0);
    CloseClipboard(); // tells the viewers; a capture asks for the formats from inside this call
}

SharedBytes ClipboardBridge::fetch(const QString& mimeType)
{
    if (const auto found = fetched.constFind(mimeType); found != fetched.constEnd()) return found.value();
    if (const ForeignTransfer* transfer = ForeignTransfer::Running(); transfer && transfer->Stopped()) return {};
    const QMimeData* data = clipboard->mimeData();
    if (!data || showsOwnContent()) return {};
    // On X11 the bytes come as they are, without Qt's second buffer, and without stopping the
    // program while a slow owner sends; an owner that did not answer is not asked again, nor
    // the one that took the clipboard since. Qt would answer a text target the owner refused
    // with its conversion of another one.
    if (reader && reader->Active() && askTogether && ownTargetNames && IsTextType(mimeType) &&
        fetchTextTogether(mimeType))
        return fetched.value(mimeType);
    std::optional<SharedBytes> bytes;
    bool waitedInVain = false;
    if (reader && reader->Active()) {
        bytes = reader->Read(mimeType);
        waitedInVain = !bytes && (reader->TimedOut() || reader->OwnerChanged());
        if (repeats && reader->OwnerChanged()) repeats->Overtaken();
    }
    if (!bytes && !waitedInVain && !(ownTargetNames && IsTextType(mimeType)))
        bytes = SharedBytes::Of(data->data(mimeType));
    return keep(mimeType, bytes);
}

SharedBytes ClipboardBridge::keep(const QString& mimeType, const std::optional<SharedBytes>& bytes)
{
    if (repeats && bytes) {
        ForeignRepeats::Digest digest;
        digest.Add(bytes->data, bytes->size);
        repeats->Read(mimeType, digest);
    }
    // What a compositor's bridge put under another type stays without data there.
    if (!bytes || !BytesFitType(std::string_view(bytes->data, bytes->size), mimeType.toStdString())) return {};
    // Kept for the conversions that need the same source again (text and the image).
    if (IsTextType(mimeType) || mimeType == foreignImageType) fetched.insert(mimeType, *bytes);
    return *bytes;
}

bool ClipboardBridge::fetchTextTogether(const QString& type)
{
    // With it: the text targets named for records of their own, and the one the text records
    // ("Unicode", "Text" …) are made from; not the others the text would fall back on.
    const QStringList ranked = TextTargetsByPreference(foreignTypes);
    const bool textRecords = ClipboardReadExpected(CF_UNICODETEXT) || ClipboardReadExpected(CF_TEXT) ||
                             ClipboardReadExpected(CF_OEMTEXT) || ClipboardReadExpected(CF_LOCALE);
    QStringList together{type};
    for (const QString& other : foreignTypes) {
        if (other == type || !IsTextType(other) || fetched.contains(other)) continue;
        const UINT format = FormatOfName(other.toStdString());
        if ((format && ClipboardReadExpected(format)) || (textRecords && other == ranked.value(0))) together << other;
    }
    if (together.size() < 2) return false;
    const std::vector<X11SelectionReader::Together> read = reader->ReadTogether(together);
    if (repeats && reader->OwnerChanged()) repeats->Overtaken();
    // Every answer is settled for this reader, the empty ones too: asking again gives no other.
    for (qsizetype i = 0; i < together.size(); ++i)
        if (keep(together[i], read[static_cast<std::size_t>(i)].bytes).empty()) fetched.insert(together[i], SharedBytes{});
    return true;
}

std::optional<QString> ClipboardBridge::foreignText()
{
    if (textFetched) return text;
    // A capture that stopped reads nothing more; a later reader may still ask.
    const ForeignTransfer* transfer = ForeignTransfer::Running();
    if (transfer && transfer->Stopped()) return std::nullopt;
    textFetched = true;
    text.reset();
    // The best target that gives a text; an owner that gave none leaves no text at all.
    for (const QString& target : TextTargetsByPreference(foreignTypes)) {
        const SharedBytes bytes = fetch(target);
        if (transfer && transfer->Stopped()) break;
        if (bytes.empty()) continue;
        QString decoded = DecodeTextTarget(target, bytes.View());
        if (decoded.isEmpty()) continue;
        text = std::move(decoded);
        break;
    }
    if (transfer && transfer->Stopped()) {
        textFetched = false;
        text.reset();
    }
    return text;
}

HGLOBAL ClipboardBridge::foreignDib()
{
    if (foreignImageType.isEmpty()) return 0;
    // Decoded while the capture wrote the picture's own record.
    if (const std::unique_ptr<PngStreamDecoder> decoder = std::move(pictureDecoder)) {
        PngStreamDecoder::Result decoded = decoder->Finish();
        if (decoded.outcome == PngStreamDecoder::Outcome::Decoded) {
            void* pixels = decoded.dib.get();
            return GlobalAllocOver(std::shared_ptr<const void>(std::move(decoded.dib), pixels), pixels, decoded.dibSize);
        }
        if (decoded.outcome == PngStreamDecoder::Outcome::Oversized) {
            NoteOversizedPicture(decoded.size);
            return 0;
        }
    }
    const QByteArray format = foreignImageType.mid(6).toLatin1().toUpper();
    if (std::shared_ptr<const FileSpan> spool = spooledPicture()) {
        FileSpanDevice device(std::move(spool));
        return device.open(QIODevice::ReadOnly) ? DecodePackedDib(device, format) : 0;
    }
    const SharedBytes bytes = fetch(foreignImageType);
    return DecodePackedDib(bytes.View(), format);
}

void ClipboardBridge::render(UINT format)
{
    if (foreignTypes.isEmpty()) return;
    // The text formats and the locale of a text are placed only when the owner gave a text.
    switch (format) {
    case CF_UNICODETEXT: {
        const std::optional<QString> value = foreignText();
        if (!value) return;
        PlaceBytes(format, reinterpret_cast<const char*>(value->constData()), (static_cast<std::size_t>(value->size()) + 1) * 2);
        return;
    }
    case CF_LOCALE: {
        if (!foreignText()) return;
        const std::uint32_t identifier = LocaleIdentifier();
        PlaceBytes(format, reinterpret_cast<const char*>(&identifier), 4);
        return;
    }
    case CF_TEXT:
    case CF_OEMTEXT: {
        const std::optional<QString> value = foreignText();
        if (!value) return;
        const std::string utf8 = value->toStdString();
        const std::string bytes = format == CF_TEXT ? Utf8ToWindows1252(utf8) : Utf8ToCp850(utf8);
        PlaceBytes(format, bytes.c_str(), bytes.size() + 1);
        return;
    }
    case CF_DIB:
    case CF_BITMAP: {
        // The other one is the same packed DIB: one conversion serves both. Asking for the
        // other one renders it (re-entrantly) with the block being placed, if it is still owed.
        if (sharedDib) {
            SetClipboardData(format, sharedDib);
            return;
        }
        const HGLOBAL block = foreignDib();
        if (!block) return;
        SetClipboardData(format, block);
        sharedDib = block;
        GetClipboardData(format == CF_DIB ? CF_BITMAP : CF_DIB);
        sharedDib = 0;
        return;
    }
    default:
        break;
    }
    if (format < CF_FIRST_REGISTERED) return;
    const std::string name = RegisteredName(format);
    QString type = QString::fromStdString(name);
    if (name == kZorvexName) type = kZorvexMime;
    if (name == kRtfName && !foreignTypes.contains(type))
        type = foreignTypes.contains(kRtfMime) ? kRtfMime : kRtfMimeAlias;
    if (!foreignTypes.contains(type)) return;
    const SharedBytes bytes = fetch(type);
    if (bytes.empty()) return; // the owner gave nothing: the format stays without data
    PlaceShared(format, bytes);
}

void ClipboardBridge::sessionChanged(HWND owner)
{
    if (owner == window) return; // foreign content the bridge announced itself
    std::vector<UINT> formats;
    if (OpenClipboard(window)) {
        for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
            formats.push_back(format);
        CloseClipboard();
    }
    foreignTypes.clear();
    fetched.clear();
    if (repeats) repeats->Forget();
    auto* data = new SessionMimeData(window, OutgoingFormats(formats));
    own = data;
    clipboard->setMimeData(data); // Qt owns it from now on
}

std::optional<X11SelectionServer::Bytes> ClipboardBridge::ownBytes(const QString& mimeType)
{
    if (!showsOwnContent() || !clipboard->ownsClipboard()) return std::nullopt;
    // At exit the complete copy of HandOver is on the desktop: its bytes are Qt's.
    const auto* session = dynamic_cast<SessionMimeData*>(own.data());
    const OutgoingFormat* format = session ? session->find(mimeType) : nullptr;
    if (format && format->conversion == Conversion::Bytes && OpenClipboard(window)) {
        std::optional<X11SelectionServer::Bytes> bytes;
        if (const HANDLE data = GetClipboardData(format->format)) {
            // A restored format still in its clip file is read from there piece by piece, every
            // time; otherwise the block's own bytes, without a copy. Both outlive the block if the
            // clipboard is emptied during the transfer.
            if (std::shared_ptr<const FileSpan> span = GlobalFileSpan(data)) {
                bytes = ChunkedBytes::Of(std::move(span));
            } else {
                std::shared_ptr<const std::uint8_t> shared = GlobalShare(data);
                const std::size_t size = GlobalSize(data);
                if (shared && size)
                    bytes = ChunkedBytes::Of(SharedBytes{shared, reinterpret_cast<const char*>(shared.get()), size});
            }
        }
        CloseClipboard();
        if (bytes) return bytes;
    }
    // Qt would answer these from text/plain, not with their own bytes.
    if (!IsRederivedByQt(mimeType) || !own->hasFormat(mimeType)) return std::nullopt;
    QByteArray bytes = own->data(mimeType);
    if (bytes.isEmpty()) return std::nullopt;
    return ChunkedBytes::Of(SharedBytes::Of(std::move(bytes)));
}

bool ClipboardBridge::VisitOutgoingData(const OutgoingVisitor& visit)
{
    if (!OpenClipboard(window)) return false;
    std::vector<UINT> formats;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format))
        formats.push_back(format);
    std::vector<HANDLE> locked;
    for (const OutgoingFormat& out : OutgoingFormats(formats)) {
        const HANDLE data = GetClipboardData(out.format);
        const std::size_t size = data ? GlobalSize(data) : 0;
        const void* memory = size ? GlobalLock(data) : nullptr;
        if (!memory) continue;
        locked.push_back(data);
        visit(out, static_cast<const char*>(memory), size);
    }
    for (const HANDLE data : locked)
        GlobalUnlock(data);
    CloseClipboard();
    return true;
}

void ClipboardBridge::HandOver()
{
    if (!showsOwnContent()) return;
    auto* complete = new QMimeData;
    const bool opened = VisitOutgoingData([complete](const OutgoingFormat& out, const char* bytes, std::size_t size) {
        // One copy: the complete data set must outlive the session's blocks.
        complete->setData(out.mimeType, out.conversion == Conversion::Bytes
                                             ? QByteArray(bytes, static_cast<qsizetype>(size))
                                             : Convert(QByteArray::fromRawData(bytes, static_cast<qsizetype>(size)),
                                                       out.conversion, out.mimeType));
    });
    if (!opened) {
        delete complete;
        return;
    }
    own = complete;
    clipboard->setMimeData(complete);
}

} // namespace platform
