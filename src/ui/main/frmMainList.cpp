// The right pane: the contents of the selected node, the formats of a clip, and the preview of a
// clip's text, rich text or picture on the tab that is showing.
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "app/modFileIO.h"
#include "app/modMain.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/CFormat.h"
#include "clipboard/CFormats.h"
#include "clipboard/modClipboard.h"
#include "clipboard/modFormatDesc.h"
#include "platform/Desktop.h"
#include "platform/Memory.h"
#include "platform/Translate.h"
#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/shell/Translations.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"
#include "ui/preview/RtfReader.h"
#include "ui/preview/modGDI.h"
#include "ui/widgets/ClipContentCache.h"
#include "ui/widgets/ListViewWidget.h"

namespace {

constexpr const char* kRtfFormatName = "Rich Text Format";
constexpr int kTabText = 0;
constexpr int kTabRtf = 1;
constexpr int kTabBitmap = 2;
// Larger pictures are refused before a surface is allocated for them: sizes come from clip files.
constexpr std::int64_t kMaxPictureSide = 32767;
constexpr std::int64_t kMaxCompressedPixels = 16 * 1024 * 1024;

// Messages of the pane carry the application title, as every box without a title of its own.
std::string ApplicationTitle() { return platform::kApplicationTitle; }

// The texts of the node and its ancestors, joined with the tree's path separator.
std::string FullPath(const TreeNodePtr& node)
{
    std::string path;
    for (const TreeNode* n = node.get(); n != nullptr; n = n->parentRaw())
        path = path.empty() ? n->Text() : n->Text() + "\\" + path;
    return path;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Info of profile, folder and clip tags; "" for any other kind.
std::string NodeInfo(const TreeNodePtr& node)
{
    if (IsProfileNode(node)) {
        std::int32_t counter = 0;
        std::string directory, info;
        bool globalFree = false;
        ParseProfileTag(node->Tag, counter, directory, globalFree, info);
        return info;
    }
    if (IsFolderNode(node))
        return GetTagInfo(node->Tag);
    if (IsClipNode(node)) {
        std::int32_t number = 0;
        std::int16_t formats = 0;
        std::string captureTime, info;
        ParseClipTag(node->Tag, number, formats, captureTime, info);
        return info;
    }
    return {};
}

// The loaded block's bytes up to its first zero; the block never read past its end.
std::string BlockBytes(const CFormat& record)
{
    if (record.MemoPtr == nullptr || record.Handle == 0)
        return {};
    const auto size = static_cast<std::size_t>(
        std::clamp<std::int64_t>(record.Size, 0, static_cast<std::int64_t>(platform::GlobalSize(record.Handle))));
    const char* data = static_cast<const char*>(record.MemoPtr);
    const void* zero = std::memchr(data, 0, size);
    return std::string(data, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - data) : size);
}

// Bytes the pixel rows of an uncompressed bitmap need; -1 for compressed ones.
std::int64_t PixelBytes(const BITMAPINFOHEADER& header)
{
    if (header.biCompression != BI_RGB && header.biCompression != BI_BITFIELDS)
        return -1;
    const std::int64_t stride = ((static_cast<std::int64_t>(header.biWidth) * header.biBitCount + 31) / 32) * 4;
    return stride * std::llabs(static_cast<std::int64_t>(header.biHeight));
}

// The size a picture of this header is drawn at. Sizes come from clip files: a surface is only
// allocated when the block's bytes can back it — uncompressed rows must all be there (a truncated
// bitmap draws nothing anyway), compressed ones are capped.
QSize PictureSize(const BITMAPINFOHEADER& header, platform::HGLOBAL block)
{
    const std::int64_t width = header.biWidth;
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(header.biHeight));
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return {};
    const std::int64_t pixels = PixelBytes(header);
    if (pixels < 0) {
        if (width * height > kMaxCompressedPixels)
            return {};
    } else if (static_cast<std::int64_t>(header.biSize) + DibPaletteSize(header) + pixels >
               static_cast<std::int64_t>(platform::GlobalSize(block))) {
        return {};
    }
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// What the preview shows instead of a picture beyond what may be decoded; empty when it fits.
QString TooLargeForPreview(const BITMAPINFOHEADER& header)
{
    const std::int64_t width = header.biWidth;
    const std::int64_t height = std::llabs(static_cast<std::int64_t>(header.biHeight));
    if (width <= 0 || height <= 0 || platform::PictureFits(width, height))
        return {};
    const auto side = [](std::int64_t n) { return static_cast<int>(std::min<std::int64_t>(n, INT_MAX)); };
    return platform::PictureTooLargeForPreview(QSize(side(width), side(height)));
}

} // namespace

void frmMain::CreatePreview()
{
    if (picPreviewDIB == nullptr || picPreviewDIBSurface != nullptr)
        return;
    // picPreviewDIB keeps what was drawn on it; the drawing lies under imgDIB.
    picPreviewDIBSurface = new QLabel(picPreviewDIB);
    picPreviewDIBSurface->setObjectName(QStringLiteral("picPreviewDIBSurface"));
    picPreviewDIBSurface->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picPreviewDIBSurface->move(0, 0);
    picPreviewDIBSurface->lower();
    picPreviewDIBSurface->show();
    if (imgDIB != nullptr) {
        imgDIB->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        imgDIB->setScaledContents(stretchMode);
        imgDIB->raise();
    }
}

void frmMain::ShowPreviewMessage(const char* text)
{
    platform::MessageBox(TrText("frmMain", text), platform::MB_OK, ApplicationTitle());
}

void frmMain::ListRow(const TreeNodePtr& child)
{
    // Profile children carry no info column.
    const std::string info = IsFolderNode(child) || IsClipNode(child) ? NodeInfo(child) : std::string();
    const QString key = QString::fromStdString(NodeImageKey(child));
    lvListView->AddItem(QString::fromStdString(child->Text()), QString::fromStdString(info), key,
                        QString::number(child->Index()), ClipContentRef(child));
}

ClipRef frmMain::ClipContentRef(const TreeNodePtr& node) const
{
    if (!IsClipNode(node))
        return {};
    return {QString::fromStdString(GetClipFileName(node)), QString::fromStdString(node->Tag)};
}

void frmMain::UpdateListview(bool force)
{
    if (lvListView == nullptr)
        return;
    try {
        const TreeNodePtr listedBefore = LastListedNode; // a tab chosen for it stays on a refresh
        if (force) {
            lvListView->Clear();
            LastListedNode = nullptr;
        }
        const TreeNodePtr node = nodes.SelectedItem();
        if (node && node == LastListedNode)
            return;

        lvListView->Clear();
        ClearPreview();
        UpdatePreviewVisibility();
        SetStatusText(1, QString());
        SetStatusText(2, QString());
        if (lblTitle[1] != nullptr)
            lblTitle[1]->clear();
        if (!node) {
            // The pane shows nothing now; the next selection lists again, even the same node.
            LastListedNode = nullptr;
            return;
        }

        platform::BusyCursor busy;
        LastListedNode = node;

        if (IsClipNode(node)) {
            if (lblTitle[1] != nullptr)
                lblTitle[1]->setText(QString::fromStdString(TrText("frmMain", "Formate von ") + Quoted(FullPath(node))));
            std::int32_t clipNumber = 0;
            std::int16_t formatCount = 0;
            std::string captureTime, info;
            ParseClipTag(node->Tag, clipNumber, formatCount, captureTime, info);
            const std::string file = GetClipFileName(node);

            ClipFileHandle = file.empty() ? 0 : OpenClipFile(file, false, true);
            if (ClipFileHandle == 0) {
                SetStatusText(1, QString::fromStdString(TrText("frmMain", "Datei ") + file + TrText("frmMain", " nicht verfügbar !!!")));
                return;
            }
            // The file is open only while the formats are listed and previewed.
            struct CloseFile {
                platform::FILEHANDLE& handle;
                ~CloseFile() { CloseClipFile(handle); }
            } closeFile{ClipFileHandle};

            const std::shared_ptr<CFormats> formats =
                gClipBoard ? gClipBoard->LoadFormatsByHandle(ClipFileHandle, formatCount) : nullptr;
            if (!formats) {
                platform::MessageBox(TrText("frmMain", "Keine Formate ermittelt"), platform::MB_OK, ApplicationTitle());
            } else {
                // The "Unicode" record is the exact text: a "Text" record beside it, before or
                // after it in the file, is listed but not previewed.
                bool exactText = false;
                for (const CFormat& record : *formats)
                    exactText = exactText || record.ID == platform::CF_UNICODETEXT;
                if (node != listedBefore)
                    ShowPreviewTabOf(*formats);
                for (CFormat& record : *formats) {
                    const std::int16_t desc = FindFormatDesc(record.Name);
                    const std::size_t entry =
                        desc >= 0 && static_cast<std::size_t>(desc) < gFormatDescs.size() ? desc : 0;
                    const QString icon =
                        gFormatDescs.empty() ? QString() : QString::fromStdString(gFormatDescs[entry].Icon);
                    lvListView->AddItem(QString::fromStdString(record.Name), QString(), icon, QStringLiteral("0"));
                    if (!exactText || record.ID != platform::CF_TEXT)
                        PreviewFormat(record, ClipFileHandle);
                }
            }
            CloseClipFile(ClipFileHandle);
            UpdateStatusBar(node);
            return;
        }

        if (IsProfileNode(node)) {
            if (lblTitle[1] != nullptr)
                lblTitle[1]->setText(QString::fromStdString(TrText("frmMain", "Profil ") + Quoted(node->Text())));
        } else if (IsFolderNode(node)) {
            if (lblTitle[1] != nullptr)
                lblTitle[1]->setText(QString::fromStdString(TrText("frmMain", "Ordner ") + Quoted(FullPath(node))));
        } else {
            return;
        }
        UpdateStatusBar(node);
        for (TreeNodePtr child = node->Child(); child; child = child->Next())
            ListRow(child);
    } catch (...) {
        CloseClipFile(ClipFileHandle);
    }
}

void frmMain::UpdateStatusBar(const TreeNodePtr& node)
{
    const TreeNodePtr n = node ? node : activeContainer;
    if (!n)
        return;
    SetStatusText(1, QString::fromStdString(NodeInfo(n)));
    QString count;
    if (IsClipNode(n)) {
        std::int32_t number = 0;
        std::int16_t formats = 0;
        std::string captureTime, info;
        ParseClipTag(n->Tag, number, formats, captureTime, info);
        count = QString::fromStdString(captureTime);
    } else if (IsProfileNode(n) || IsFolderNode(n)) {
        count = QString::number(n->Children()) + Tr("frmMain", " Element(e)");
    }
    SetStatusText(2, count);
}

void frmMain::ClearPreview()
{
    CreatePreview();
    if (tbPreviewText != nullptr)
        tbPreviewText->clear();
    if (tbPreviewRtf != nullptr)
        tbPreviewRtf->clear();
    picTemp = QImage();
    if (imgDIB != nullptr)
        imgDIB->clear();
    previewDibSurface = QImage();
    if (picPreviewDIBSurface != nullptr) {
        picPreviewDIBSurface->clear();
        picPreviewDIBSurface->resize(0, 0);
    }
    if (picPreviewDIB != nullptr)
        picPreviewDIB->update();
}

void frmMain::UpdatePreviewVisibility()
{
    if (tabFormat == nullptr)
        return;
    const QAction* button = ToolButton("ViewPreview");
    const bool show = button != nullptr && button->isChecked() && IsClipNode(nodes.SelectedItem());
    // Whether the window itself is shown does not matter, only the pane's own state.
    if (tabFormat->isHidden() != show)
        return;
    tabFormat->setVisible(show);
    if (show) {
        tabFormat->raise();
        BringPreviewToFront();
    }
}

void frmMain::BringPreviewToFront()
{
    if (tabFormat == nullptr)
        return;
    QWidget* front = nullptr;
    switch (tabFormat->currentIndex()) {
    case kTabText: front = tbPreviewText; break;
    case kTabRtf: front = tbPreviewRtf; break;
    case kTabBitmap: front = picPreviewDIB; break;
    default: break;
    }
    if (front != nullptr)
        front->raise();
}

namespace {

bool TabShows(int tab, const CFormats& formats)
{
    for (const CFormat& record : formats) {
        const bool shown = tab == kTabText   ? record.ID == platform::CF_TEXT || record.ID == platform::CF_UNICODETEXT
                           : tab == kTabRtf  ? record.Name == kRtfFormatName
                           : tab == kTabBitmap ? record.ID == platform::CF_DIB || record.ID == platform::CF_BITMAP
                                               : false;
        if (shown)
            return true;
    }
    return false;
}

} // namespace

void frmMain::ShowPreviewTabOf(const CFormats& formats)
{
    if (tabFormat == nullptr)
        return;
    // The tab the user chose stays while it has something of this clip to show.
    int tab = tabFormat->currentIndex();
    if (TabShows(tab, formats))
        return;
    for (const int other : {kTabText, kTabRtf, kTabBitmap})
        if (TabShows(other, formats)) {
            tab = other;
            break;
        }
    if (tab == tabFormat->currentIndex())
        return;
    // Not as a change of the user's: the records are previewed right after this, once.
    const QSignalBlocker quiet(tabFormat);
    tabFormat->setCurrentIndex(tab);
    LastPreviewTab = tab;
    ClearPreview();
    BringPreviewToFront();
}

void frmMain::PreviewTabChanged()
{
    if (tabFormat == nullptr)
        return;
    const int current = tabFormat->currentIndex();
    if (current == LastPreviewTab)
        return;
    LastPreviewTab = current;
    ClearPreview();
    BringPreviewToFront();
    RefreshPreview();
}

void frmMain::RefreshPreview()
{
    UpdatePreviewVisibility();
    if (tabFormat != nullptr && !tabFormat->isHidden())
        UpdateListview(true);
}

void frmMain::SetPreviewMode(bool on)
{
    if (settingPreviewMode)
        return;
    settingPreviewMode = true;
    if (QAction* item = MenuItem("mnuListViewPreview"))
        item->setChecked(on);
    if (QAction* button = ToolButton("ViewPreview"))
        button->setChecked(on);
    settingPreviewMode = false;
    RefreshPreview();
}

void frmMain::PreviewFormat(CFormat& record, platform::FILEHANDLE file)
{
    UpdatePreviewVisibility();
    if (tabFormat == nullptr || tabFormat->isHidden())
        return;
    CreatePreview();
    switch (tabFormat->currentIndex()) {
    case kTabText:
        if ((record.ID != platform::CF_TEXT && record.ID != platform::CF_UNICODETEXT) || tbPreviewText == nullptr)
            return;
        if (!record.LoadDataFromFile(file, false)) {
            ShowPreviewMessage(QT_TRANSLATE_NOOP("frmMain", "Textdaten konnten nicht geladen werden"));
            tbPreviewText->setPlainText(QString());
            return;
        }
        {
            // The text ends at its terminating zero.
            std::string text;
            if (record.ID == platform::CF_UNICODETEXT) {
                text = GetUnicodeTextFromMemory(
                    record.MemoPtr,
                    std::min<std::int64_t>(record.Size, static_cast<std::int64_t>(platform::GlobalSize(record.Handle))), 0);
            } else {
                text = record.ConvertHandleToString(0);
                if (const auto zero = text.find('\0'); zero != std::string::npos)
                    text.resize(zero);
            }
            tbPreviewText->setPlainText(QString::fromStdString(text));
        }
        record.ReleaseGlobalData();
        return;

    case kTabRtf:
        if (record.Name != kRtfFormatName || tbPreviewRtf == nullptr)
            return;
        if (!record.LoadDataFromFile(file, false)) {
            ShowPreviewMessage(QT_TRANSLATE_NOOP("frmMain", "Textdaten (RTF) konnten nicht geladen werden"));
            tbPreviewRtf->setPlainText(QString());
            return;
        }
        // The reader takes the bytes as stored: RTF names its own code pages.
        RtfToDocument(BlockBytes(record), *tbPreviewRtf->document());
        record.ReleaseGlobalData();
        return;

    case kTabBitmap:
        if (record.ID == platform::CF_BITMAP) {
            if (!record.LoadDataFromFile(file, false)) {
                ShowPreviewMessage(QT_TRANSLATE_NOOP("frmMain", "Bitmap konnte nicht geladen werden"));
                previewDibSurface = QImage();
                if (picPreviewDIBSurface != nullptr)
                    picPreviewDIBSurface->clear();
                return;
            }
            if (record.Handle != 0 && picPreviewDIB != nullptr) {
                // The drawing persists: a later bitmap is drawn over the earlier one.
                BITMAPINFOHEADER header;
                if (platform::GlobalSize(record.Handle) >= sizeof header && record.MemoPtr != nullptr)
                    std::memcpy(&header, record.MemoPtr, sizeof header);
                if (const QString notice = TooLargeForPreview(header); !notice.isEmpty()) {
                    previewDibSurface = QImage();
                    if (picPreviewDIBSurface != nullptr) {
                        picPreviewDIBSurface->setText(notice);
                        picPreviewDIBSurface->adjustSize();
                    }
                    record.ReleaseGlobalData();
                    return;
                }
                const QSize picture = PictureSize(header, record.Handle);
                const QSize area = picPreviewDIB->contentsRect().size();
                const QSize size(std::max({picture.width(), area.width(), previewDibSurface.width()}),
                                 std::max({picture.height(), area.height(), previewDibSurface.height()}));
                if (size.width() > 0 && size.height() > 0) {
                    QImage surface(size, QImage::Format_ARGB32_Premultiplied);
                    surface.fill(picPreviewDIB->palette().color(picPreviewDIB->backgroundRole()));
                    if (!previewDibSurface.isNull()) {
                        QPainter copy(&surface);
                        copy.drawImage(0, 0, previewDibSurface);
                    }
                    previewDibSurface = surface;
                    DrawBitmap(previewDibSurface, record.Handle, 0, 0);
                    if (picPreviewDIBSurface != nullptr) {
                        picPreviewDIBSurface->setPixmap(QPixmap::fromImage(previewDibSurface));
                        picPreviewDIBSurface->resize(previewDibSurface.size());
                    }
                }
                picPreviewDIB->update();
            }
            record.ReleaseGlobalData();
        } else if (record.ID == platform::CF_DIB) {
            if (!record.LoadDataFromFile(file, false)) {
                ShowPreviewMessage(QT_TRANSLATE_NOOP("frmMain", "DIB konnte nicht geladen werden"));
                previewDibSurface = QImage();
                if (picPreviewDIBSurface != nullptr)
                    picPreviewDIBSurface->clear();
                return;
            }
            if (record.Handle != 0) {
                BITMAPINFOHEADER header;
                GetDibInfo(record.Handle, header);
                const QString notice = TooLargeForPreview(header);
                const QSize size = notice.isEmpty() ? PictureSize(header, record.Handle) : QSize();
                picTemp = size.isEmpty() ? QImage() : QImage(size, QImage::Format_ARGB32_Premultiplied);
                if (!picTemp.isNull()) {
                    picTemp.fill(Qt::white);
                    DrawDib(picTemp, record.Handle, 0, 0);
                }
                if (imgDIB != nullptr) {
                    imgDIB->setScaledContents(stretchMode);
                    if (!notice.isEmpty())
                        imgDIB->setText(notice);
                    else if (picTemp.isNull())
                        imgDIB->clear();
                    else
                        imgDIB->setPixmap(QPixmap::fromImage(picTemp));
                }
            }
            record.ReleaseGlobalData();
        }
        return;

    default:
        return;
    }
}

void frmMain::ToggleStretch()
{
    // The own flag, not the item's state: a checkable item may already have flipped itself.
    stretchMode = !stretchMode;
    if (QAction* item = MenuItem("m_stretchmode"))
        item->setChecked(stretchMode);
    if (imgDIB == nullptr)
        return;
    imgDIB->setScaledContents(stretchMode);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (picPreviewDIB != nullptr)
        imgDIB->setGeometry(picPreviewDIB->contentsRect());
}
