// The main window's life: initialise, load, first paint, unload and terminate, and the Qt events
// that drive them.
#include "ui/main/frmMain.h"
#include "ui/main/WindowFit.h"
#include "ui/dialogs/frmAbfrage.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QWindowStateChangeEvent>
#include <cmath>

#include "app/modMain.h"
#include "app/modUtil.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/modClipboard.h"
#include "clipboard/modFormatDesc.h"
#include "formatsets/modFormatSet.h"
#include "options/modOption.h"
#include "platform/Settings.h"
#include "platform/qt/shell/WindowHandles.h"
#include "tree/CProfiles.h"
#include "ui/main/CaptureProgress.h"
#include "ui/main/SessionNotice.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/widgets/TreeViewWidget.h"

frmMain* gMainForm = nullptr;

namespace {

constexpr int kHelpContext = 1156;
constexpr int kMinimumWidth = 5400;  // twips, normal state only
constexpr int kMinimumHeight = 650;

std::string Setting(const char* key, const char* fallback)
{
    return platform::GetSetting(kAppTitle, "Settings", key, fallback);
}

void PutSetting(const char* key, double value)
{
    // Whole numbers as integers, so the store reads like the window's twips.
    const double rounded = std::round(value);
    const std::string text = rounded == value ? std::to_string(static_cast<long long>(rounded)) : std::to_string(value);
    platform::SaveSetting(kAppTitle, "Settings", key, text);
}

// Pixels from a twip value; at least 1 where a size is meant.
int PixelsCeil(double twips)
{
    return static_cast<int>(std::ceil(twips / kTwipsPerPixel));
}

} // namespace

static void InitResources()
{
    Q_INIT_RESOURCE(resources);
}

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    InitResources();
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/korbalo.svg")));
    dialogs = MakeMainDialogs();

    gClipBoard = std::make_unique<CClipBoard>();
    activeContainer = nullptr;
    LastListedNode = nullptr;
    LastPreviewTab = -1;
    ClearHookState();
    ClearViewerState();
    CreateControls();
    cTV.Init(&nodes, tvTreeView);
    cTV.AutoScroll = true;
    cTV.SetEvents(this);
    tvTreeView->setTreeEx(&cTV);
    SetUpProfileSaves();
    gRenderFormats = nullptr;
    gRenderFile.clear();

    resize(Pixels(5000), Pixels(5000));
}

frmMain::~frmMain()
{
    SaveWaitingProfiles(); // also without the unload: no capture is lost from its tree
    if (!unloaded) {
        // Destroyed without the unload sequence (start-up failed, or a test): leave the viewer
        // chain and the window procedure as they were before this window.
        DisconnectViewer();
        UnhookWindow();
    }
    SetClipWindowHost(nullptr);
    gClipBoard.reset();
    tvTreeView->setNodes(nullptr);
    cTV.Init(nullptr, nullptr);
    // The panes refer to the image lists and the node collection, which are members: they go
    // first, before the members do.
    clientArea->removeEventFilter(this);
    delete takeCentralWidget();
    clientArea = nullptr;
    tvTreeView = nullptr;
    lvListView = nullptr;
    if (gMainForm == this)
        gMainForm = nullptr;
}

platform::HWND frmMain::Hwnd() const
{
    return platform::HandleOf(const_cast<frmMain*>(this));
}

void frmMain::SetDialogs(std::unique_ptr<MainDialogs> value)
{
    dialogs = value ? std::move(value) : MakeMainDialogs();
}

// ---- window state ----

void frmMain::ApplyWindowState(int state)
{
    switch (state) {
    case 1:
        setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized);
        break;
    case 2:
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        break;
    default:
        setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        break;
    }
}

int frmMain::CurrentWindowState() const
{
    if (windowState() & Qt::WindowMinimized)
        return 1;
    if (windowState() & Qt::WindowMaximized)
        return 2;
    return 0;
}

// ---- load ----

void frmMain::load()
{
    HelpContextID = kHelpContext;
    AttachTrayIcon();
    RegisterHotkeyForWindow();
    SetClipWindowHost(this);
    ConnectViewer(Hwnd());
    ClearPreview();

    for (QAction* popup : menuPopupBar)
        popup->setVisible(false);
    MenuItem("m_test")->setVisible(gDebugMode);
    MenuItem("m_reconnect")->setVisible(gDebugMode);
    MenuItem("m_ext_diag")->setVisible(true);

    // Stored values that are not numbers read as 0, like any other unreadable number.
    const int mainState = static_cast<std::int16_t>(Val(Setting("MainState", "0")));
    float splitter = static_cast<float>(Val(Setting("Splitter", "2010")));
    const bool firstWindow = !WindowStateStored();
    if (firstWindow)
        splitter = PlaceFirstWindow();
    else if (mainState == 2) {
        // The maximised size arrives with the first show; the splitter is laid out for it now.
        if (const QScreen* screen = this->screen())
            resize(screen->availableGeometry().size());
    }
    ApplyWindowState(mainState);
    if (mainState == 0 && !firstWindow) {
        const double left = Val(Setting("MainLeft", "1000"));
        const double top = Val(Setting("MainTop", "1000"));
        const double width = Val(Setting("MainWidth", "5000"));
        const double height = Val(Setting("MainHeight", "5000"));
        const QRect stored(Pixels(static_cast<float>(left)), Pixels(static_cast<float>(top)),
                           std::max(1, Pixels(static_cast<float>(width))), std::max(1, Pixels(static_cast<float>(height))));
        const QRect fitted = FitToScreen(stored, AvailableAreaFor(stored));
        move(fitted.topLeft());
        resize(fitted.size());
    }
    if (QLayout* frame = layout())
        frame->activate(); // the client area takes the window's size before the panes are laid out
    if (mainState != 1) {
        picSplitter->move(Pixels(splitter), picSplitter->y());
        SizeControls(splitter);
    }
    setWindowTitle(QString::fromStdString(gProductTitle.empty() ? std::string(kProductTitle) : gProductTitle));

    LoadFormatDescs();
    LoadFormatSets();

    nodes.Clear();
    LoadAllProfiles();
    if (nodes.Count() > 0)
        RestoreActiveContainer();
    bool adopted = false;
    for (const CProfilePtr& entry : std::vector<CProfilePtr>(gProfiles.begin(), gProfiles.end()))
        adopted = AdoptStrayClips(*entry) || adopted;
    if (adopted)
        SaveAllProfiles(true); // the files found are named by the tree on disk from now on
    UnindexGoneClips(); // the nodes of a tree read before
    for (TreeNodePtr profile = nodes.Root(); profile; profile = profile->Next())
        IndexClips(profile);
    for (const CProfilePtr& entry : std::vector<CProfilePtr>(gProfiles.begin(), gProfiles.end()))
        OfferTreeConflictCopies(*entry);

    if (gOptions.StartAsIcon)
        ApplyWindowState(1);
    ShowTrayIcon(gOptions.ShowInTray);
    SetOptions();
}

// ---- first paint ----

void frmMain::FirstPaint()
{
    if (FirstPaintDone)
        return;
    FirstPaintDone = true;
    QCoreApplication::processEvents();
    tvTreeView->setFocus(Qt::OtherFocusReason);
    if (nodes.Count() > 0) {
        nodes.SetSelectedItem(nodes.Root());
        UpdateListview(true);
    }
    if (tvTreeView->ExpansionLimited())
        ShowDepthLimitNotice();
    TellSessionLimits(*this);
    FirstStartAction();
}

void frmMain::FirstStartAction()
{
    if (gFirstStart)
        Dialogs().ShowFirstStart(this);
}

// ---- unload ----

void frmMain::Unload()
{
    if (unloaded)
        return;
    unloaded = true;

    if (gTraceFormatQueries)
        CloseFormatQueryWindow();
    RenderAllFormats(Hwnd());
    gRenderFormats = nullptr;
    ClearPreview();
    UnregisterHotkeyForWindow();
    DisconnectViewer();
    UnhookWindow();
    DiscardUndo();

    SaveExitState();
    StopFollowing(); // the leases go back: the profiles are free for the other machines
    gProfiles.Clear();
    cTV.ReleaseData();
}

void frmMain::EndProgram()
{
    AllowClosing();
    close();
}

void frmMain::SaveExitState()
{
    SaveWaitingProfiles();
    const platform::SettingsBatch batch; // one write of the settings file, not one per key
    if (!isMinimized()) {
        PutSetting("MainLeft", Twips(x()));
        PutSetting("MainTop", Twips(y()));
        PutSetting("MainWidth", Twips(width()));
        PutSetting("MainHeight", Twips(height()));
        PutSetting("MainState", CurrentWindowState());
    }
    PutSetting("Splitter", Twips(picSplitter->x()));
    SaveOptions();
    StoreActiveContainer();
    gProfiles.SaveRegistry();
    SaveFormatSets();
}

// ---- Qt events ----

void frmMain::closeEvent(QCloseEvent* event)
{
    // The close button keeps the program in the tray while its icon is there to bring it back;
    // "Beenden", a signal and the session's end ask for the end first.
    if (!endAsked && TrayIconShown()) {
        hide();
        event->ignore();
        return;
    }
    // Not from inside a capture, whose caller still uses the window: the capture stops at once
    // and the window closes when it has ended.
    if (CaptureProgress* capture = CaptureProgress::Running()) {
        capture->RequestClose();
        event->ignore();
        return;
    }
    Unload();
    event->accept();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        const int minWidth = PixelsCeil(kMinimumWidth);
        const int minHeight = PixelsCeil(kMinimumHeight);
        if (width() < minWidth || height() < minHeight) {
            resize(std::max(width(), minWidth), std::max(height(), minHeight));
            return; // the resize to the minimum lays the panes out
        }
    }
    float x = static_cast<float>(Twips(imgSplitter->x()));
    SizeControls(x);
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMinimized()) {
        if (gOptions.ShowInTray && TrayIconShown())
            hide();
        return;
    }
    float x = static_cast<float>(Twips(imgSplitter->x()));
    SizeControls(x);
}

void frmMain::paintEvent(QPaintEvent* event)
{
    QMainWindow::paintEvent(event);
    // Its work can open dialogs, which must not run inside a paint event.
    if (!FirstPaintDone)
        QMetaObject::invokeMethod(this, &frmMain::FirstPaint, Qt::QueuedConnection);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tvTreeView && TreeOwnsDeleteKey(event)) {
        event->accept();
        return true;
    }
    if (watched == picPreviewDIB && event->type() == QEvent::Resize)
        FitDibImage();
    // The client area gets its size from the main window's layout after the window's own resize
    // event; the panes follow it here.
    if (watched == clientArea && event->type() == QEvent::Resize && !isMinimized()) {
        float x = static_cast<float>(Twips(imgSplitter->x()));
        SizeControls(x);
    }
    return QMainWindow::eventFilter(watched, event);
}
