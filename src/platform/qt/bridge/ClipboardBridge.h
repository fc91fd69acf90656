// Connects the session's clipboard with the desktop clipboard (QClipboard, the CLIPBOARD
// selection on X11).
//
// Foreign content: when another application changes the desktop clipboard, the bridge — a
// foreign owner window of the session — empties the session clipboard and announces the
// formats without data; a format is fetched from the desktop only when someone in the program
// asks for it (the render request to the bridge's window).
//
// Own content: when the program has filled the session clipboard, the bridge puts on the
// desktop a QMimeData whose data is produced on request; a paste in another application runs the
// program's own render request for exactly the format it asked for.
//
// Mapping: every target except the X11 bookkeeping targets is a registered format named by the
// target (on X11 the owner's own name: UTF8_STRING, STRING and TEXT as well), bytes unchanged.
// Text is also "Unicode", "LOCALE", "Text" and "OemText", from the best text target the owner
// gives; images also "DIB" and "Bitmap" (a packed DIB in a memory block). Going out, every
// format keeps its bytes, "Unicode" (else "Text", else "OemText") serves the text targets the
// clip holds no bytes of its own for, "DIB"/"Bitmap" become image/png where the clip holds no PNG
// (else a bitmap file does) and image/bmp where no MIME image is there; a picture kept under one
// of its format's names also goes out under the others (PictureTypeAliases); "Rich Text Format"
// is also text/rtf; the marker "Zorvex" is application/x-zorvex.
//
// On X11, large targets of the program's own content go out through X11SelectionServer,
// straight from the session's blocks (a restored large format piece by piece from its clip
// file), and so do the text targets Qt would answer from its text/plain; foreign targets come in
// through X11SelectionReader, straight into memory that becomes the session's block; everything
// else goes through Qt. The Wayland clipboard writes every target of the program's own content
// that goes out unchanged from the same place as the server does. A capture gets a large foreign target other than text streamed into its
// clip file instead, as the reader receives it (ClipboardStream), over X and from the Wayland
// clipboard alike; the picture is read once into an unnamed file and decoded from there into the
// packed DIB, which is let go once the capture is done.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ClipboardStream.h"
#include "platform/FileSpan.h"
#include "platform/Win32Types.h"
#include "platform/qt/transfer/DesktopClipboard.h"
#include "platform/qt/pictures/PngStreamDecoder.h"
#include "platform/qt/transfer/SharedBytes.h"
#include "platform/qt/x11/X11SelectionReader.h"
#include "platform/qt/x11/X11SelectionServer.h"

class QMimeData;

namespace platform
{
class ForeignRepeats;
}

namespace platform
{

inline constexpr const char* kBridgeWindowTitle = "Zwischenablage des Desktops";

// How one format of the session goes out to the desktop, or comes in from it.
enum class Conversion {
    Bytes,           // unchanged
    TextUtf16,       // "Unicode": UTF-16LE, zero-terminated
    TextWindows1252, // "Text"
    TextCp850,       // "OemText"
    Locale,          // "LOCALE": the 32-bit locale identifier of the text
    PackedDib,       // "DIB", "Bitmap"
    Png,             // image/png made from a packed DIB
    PngOfBitmapFile, // image/png made from a bitmap file (image/bmp)
    Bmp,             // image/bmp: a bitmap file made from a packed DIB
};

struct OutgoingFormat {
    QString mimeType;
    UINT format = 0;  // the session format the bytes come from
    Conversion conversion = Conversion::Bytes;
};

class ClipboardBridge final : public QObject
{
public:
    // Creates the bridge window, follows the desktop clipboard from now on and takes over what
    // it holds at this moment.
    explicit ClipboardBridge(QObject* parent = nullptr);
    ~ClipboardBridge() override;

    HWND Hwnd() const { return window; }

    // At exit, after the program rendered everything it owes: when the desktop clipboard still
    // shows the program's content, it is replaced by a complete copy, which the desktop's
    // clipboard manager (where one runs) takes over when the application ends.
    void HandOver();
    // Whether the desktop clipboard shows what the program put there (not foreign content).
    bool ShowsOwnContent() const { return showsOwnContent(); }
    // Visits every format the session's content goes out as that has data, with its block's
    // bytes; the blocks stay locked for the whole walk (formats sharing a block see the same
    // address). False when the session clipboard cannot be opened.
    using OutgoingVisitor = std::function<void(const OutgoingFormat&, const char* bytes, std::size_t size)>;
    bool VisitOutgoingData(const OutgoingVisitor& visit);

    // ---- the mapping, for the bridge and for tests ----
    static bool IsBookkeepingTarget(const QString& mimeType);
    static bool IsTextType(const QString& mimeType);
    // Targets whose data is an id of an X resource, valid only while the owner keeps it.
    static bool IsServerReference(const QString& target);
    // Targets that only name the owner's process (the owner takes them to mean the clipboard is
    // its own).
    static bool IsProcessIdTarget(const QString& target);
    // Neither kept nor served: what the target says holds only for the owner that offered it.
    static bool IsOwnerBound(const QString& target);
    // The session formats (names) that foreign content with these MIME types is announced as.
    static std::vector<std::string> IncomingFormatNames(const QStringList& mimeTypes, bool hasImage);
    // What the session's current formats go out as.
    static std::vector<OutgoingFormat> OutgoingFormats(const std::vector<UINT>& formats);
    // Session bytes → desktop bytes; a text goes out in the encoding of the target it is for.
    static QByteArray Convert(const QByteArray& bytes, Conversion conversion, const QString& target = {});

    // Packed DIB (BITMAPINFOHEADER, 32 bits, BI_RGB, bottom-up) of an image.
    static QByteArray PackedDib(const QImage& image);
    // The image of a packed DIB (any the bitmap-file reader knows); null when it is not one.
    static QImage ImageOfDib(const QByteArray& dib);
    static QByteArray BitmapFileOf(const QByteArray& dib); // BITMAPFILEHEADER + the DIB; empty when invalid

private:
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void desktopChanged();
    void scheduleForeign();
    void takeForeign();
    void sessionChanged(HWND owner);
    void render(UINT format);
    void renderAll();
    SharedBytes fetch(const QString& mimeType);
    // The text targets the opener will read asked of the owner at once with `type` (one wait for
    // the owner instead of one per target), their answers in `fetched`; false when there is no
    // other to ask with it.
    bool fetchTextTogether(const QString& type);
    // Bytes read of a type: taken in for the repeats, kept for the conversions that need them
    // again (text and the picture); nothing where they do not fit the type.
    SharedBytes keep(const QString& mimeType, const std::optional<SharedBytes>& bytes);
    StreamResult streamForeign(UINT format, const ChunkSink& sink);
    // One foreign type piece by piece: over X by the bridge's own reader, else by the clipboard;
    // its bytes taken in for the repeats as they pass.
    StreamedRead readStreamed(const QString& type, const PieceSink& sink);
    StreamedRead readStreamedOnce(const QString& type, const PieceSink& sink);
    std::shared_ptr<const FileSpan> spooledPicture(); // the foreign picture's bytes, read once
    // The picture's record, its bytes checked for a picture first; a PNG decoded on the way
    // when `decode` (for its DIB).
    StreamResult streamPicture(const QString& type, const ChunkSink& sink, bool decode);
    void forgetPicture();
    std::optional<QString> foreignText(); // nothing when the owner gave no text
    HGLOBAL foreignDib(); // the picture's packed DIB, decoded straight into its block
    bool showsOwnContent() const;
    std::optional<X11SelectionServer::Bytes> ownBytes(const QString& mimeType);

    DesktopClipboard* clipboard = nullptr; // a child of the bridge
    HWND window = 0;
    bool foreignScheduled = false;
    bool waitingForClose = false;
    // The foreign content the session announces: its MIME types and what was fetched of it.
    QStringList foreignTypes;
    QString foreignImageType;
    QHash<QString, SharedBytes> fetched;
    bool textFetched = false;
    HGLOBAL sharedDib = 0; // the packed DIB being placed under "DIB" and "Bitmap"
    std::shared_ptr<const FileSpan> pictureSpool; // for one reader, as `fetched`
    std::unique_ptr<PngStreamDecoder> pictureDecoder; // the PNG its record was streamed through
    std::optional<QString> text;
    bool ownTargetNames = false; // foreignTypes are the owner's exact target names
    bool askTogether = true;     // the owner's text targets may be asked at once
    QPointer<QMimeData> own; // what the bridge put on the desktop
    std::unique_ptr<X11SelectionServer> server; // large targets of our own content, on X11
    std::unique_ptr<X11SelectionReader> reader; // the foreign content's bytes, on X11 (else null)
    std::unique_ptr<ForeignRepeats> repeats; // only on XWayland without data control, with its verdict on captures
};

} // namespace platform
