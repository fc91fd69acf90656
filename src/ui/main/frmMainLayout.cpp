// Layout of the main window: its controls, the image lists, the pane geometry in twips, the
// splitter drag, resizing, the bar toggles, the list view modes and column sorting.
//
// The panes are placed by hand on the client area rather than by Qt layouts, so that their
// geometry follows the twip arithmetic of SizeControls exactly (and tests can check it).
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <algorithm>

#include "platform/Window.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ClipContentCache.h"
#include "ui/widgets/ClipToolTips.h"
#include "ui/widgets/InfoBar.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/SplitterHandle.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

constexpr int kTitleStripHeight = 300; // twips
constexpr int kSplitterHandleWidth = 60;

// Negative sizes of a very small window are simply not applied; the window stays usable.
void Place(QWidget* widget, float left, float top, float width, float height)
{
    if (!widget)
        return;
    widget->setGeometry(frmMain::Pixels(left), frmMain::Pixels(top), std::max(0, frmMain::Pixels(width)),
                        std::max(0, frmMain::Pixels(height)));
}

QIcon Icon(const char* key)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(key)));
}

void Fill(QHash<QString, QIcon>& list, std::initializer_list<std::pair<const char*, const char*>> entries)
{
    for (const auto& [key, picture] : entries)
        list.insert(QLatin1String(key), Icon(picture));
}

} // namespace

void frmMain::CreateImageLists()
{
    Fill(ImageList1, {{"Structure", "Structure"}, {"Clip", "Clip"}, {"Profile", "Profile"}, {"Camera", "Camera"}});
    const std::initializer_list<std::pair<const char*, const char*>> listIcons = {
        {"Help", "Help"}, {"Structure", "Structure"}, {"Clip", "Clip"}, {"Paint", "Paint"},
        {"Text", "Text"}, {"Profile", "Profile"},     {"OLE", "OLE"}};
    Fill(imlLargeIcons, listIcons);
    Fill(imlSmallIcons, listIcons);
    Fill(imlIcons, {{"Copy", "Copy"},
                    {"Delete", "Delete"},
                    {"Property", "Property"},
                    {"BigIcon", "BigIcon"},
                    {"SmallIcon", "SmallIcon"},
                    {"List", "List"},
                    {"DetailList", "DetailList"},
                    {"Open", "Open"},
                    {"AutoDetect", "AutoDetect"},
                    {"Snap", "Camera"},
                    {"Info", "Info"},
                    {"Preview", "Preview"},
                    {"Lock", "Lock"},
                    {"Import", "Import"},
                    {"New", "New"},
                    {"Profil", "Profile"}});
}

void frmMain::CreateControls()
{
    CreateImageLists();

    clientArea = new QWidget(this);
    clientArea->setObjectName(QStringLiteral("clientArea"));
    setCentralWidget(clientArea);
    clientArea->installEventFilter(this);

    CreateMenus();
    CreateToolBar();

    picTitles = new QWidget(clientArea);
    picTitles->setObjectName(QStringLiteral("picTitles"));
    const QString titleCaptions[2] = {Tr("frmMain", "Aktive Ablage"), Tr("frmMain", "Strukturposition als Pfad")};
    for (int i = 0; i < 2; ++i) {
        lblTitle[i] = new QLabel(titleCaptions[i], picTitles);
        lblTitle[i]->setObjectName(QStringLiteral("lblTitle%1").arg(i));
        lblTitle[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        lblTitle[i]->setIndent(4);
        lblTitle[i]->setTextFormat(Qt::PlainText);
        lblTitle[i]->setMinimumWidth(0);
        lblTitle[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    tvTreeView = new TreeViewWidget(clientArea);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setFont(QFont(QStringLiteral("Arial")));
    tvTreeView->setImages(ImageList1);
    tvTreeView->setNodes(&nodes);

    lvListView = new ListViewWidget(clientArea);
    lvListView->setObjectName(QStringLiteral("lvListView"));
    lvListView->SetImageLists(&imlLargeIcons, &imlSmallIcons);
    listViewMode = ListViewWidget::Details;
    lvListView->SetView(listViewMode);
    // One cache of clip contents for the list and the tree's tool tips.
    auto* contents = new ClipContentCache(this);
    lvListView->SetContentCache(contents);
    new ClipToolTips(tvTreeView, contents,
                     [this](const QModelIndex& index) { return ClipContentRef(tvTreeView->nodeAt(index)); });

    imgSplitter = new SplitterHandle(clientArea);
    imgSplitter->setObjectName(QStringLiteral("imgSplitter"));
    connect(imgSplitter, &SplitterHandle::mouseDown, this, [this](int) { SplitterMouseDown(); });
    connect(imgSplitter, &SplitterHandle::mouseMoved, this, [this](int x) { SplitterMouseMove(x); });
    connect(imgSplitter, &SplitterHandle::mouseUp, this, [this](int) { SplitterMouseUp(); });

    picSplitter = new QWidget(clientArea);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setAutoFillBackground(true);
    QPalette grey = picSplitter->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    picSplitter->setPalette(grey);
    picSplitter->move(Pixels(2010), 0);
    picSplitter->hide();

    tabFormat = new QTabWidget(clientArea);
    tabFormat->setObjectName(QStringLiteral("tabFormat"));
    // It lies over the list and the right title: the strip beside the tab captions must hide them.
    tabFormat->setAutoFillBackground(true);
    // The tabs carry no pages of their own: the preview controls lie on the tab control and the
    // one of the current tab is brought to the front.
    for (const char* caption : {"Text", "RTF", "Bitmap/Dib"}) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabPage_%1").arg(tabFormat->count()));
        tabFormat->addTab(page, QString::fromUtf8(caption));
    }
    tbPreviewText = new QPlainTextEdit(tabFormat);
    tbPreviewText->setObjectName(QStringLiteral("tbPreviewText"));
    tbPreviewText->setReadOnly(true);
    tbPreviewText->setFont(QFont(QStringLiteral("Arial")));
    tbPreviewRtf = new QTextEdit(tabFormat);
    tbPreviewRtf->setObjectName(QStringLiteral("tbPreviewRtf"));
    tbPreviewRtf->setReadOnly(true);
    picPreviewDIB = new QWidget(tabFormat);
    picPreviewDIB->setObjectName(QStringLiteral("picPreviewDIB"));
    picPreviewDIB->setAutoFillBackground(true);
    picPreviewDIB->installEventFilter(this);
    imgDIB = new QLabel(picPreviewDIB);
    imgDIB->setObjectName(QStringLiteral("imgDIB"));
    imgDIB->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgDIB->setScaledContents(false);
    picPreviewBMP_ = new QWidget(tabFormat);
    picPreviewBMP_->setObjectName(QStringLiteral("picPreviewBMP_"));
    picPreviewBMP_->setGeometry(0, 0, 0, 0);
    picPreviewBMP_->hide();
    tabFormat->hide();

    sbStatusBar = new QStatusBar(clientArea);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setSizeGripEnabled(false);
    const QString tips[2] = {Tr("frmMain", "Informationen über aktuellen Eintrag"),
                             Tr("frmMain", "Anzahl Einträge oder Erfassungszeitpunkt")};
    for (int i = 0; i < 2; ++i) {
        statusPanel[i] = new QLabel(sbStatusBar);
        statusPanel[i]->setObjectName(QStringLiteral("statusPanel%1").arg(i + 1));
        statusPanel[i]->setToolTip(tips[i]);
        statusPanel[i]->setTextFormat(Qt::PlainText);
        statusPanel[i]->setIndent(3);
        statusPanel[i]->setMinimumWidth(0);
        statusPanel[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The first panel takes the room, the second keeps a fixed share at the right.
        sbStatusBar->addWidget(statusPanel[i], i == 0 ? 3 : 1);
    }
    sbStatusBar->resize(sbStatusBar->sizeHint());

    infoBar = new InfoBar(clientArea);
    connect(infoBar, &InfoBar::closed, this, [this] {
        float x = static_cast<float>(Twips(imgSplitter->x()));
        SizeControls(x);
    });

    CreatePreview();
    connect(tabFormat, &QTabWidget::currentChanged, this, [this](int) { PreviewTabChanged(); });
    imgSplitter->raise();
    picSplitter->raise();

    ConnectTreeEvents();
    ConnectListEvents();
    AddKeys();
    AddRenameKey();
    AddUndoItem();
    AddEmptyItems();
}

void frmMain::SizeControls(float& x)
{
    const float width = static_cast<float>(Twips(clientArea->width()));
    const float innerHeight = static_cast<float>(Twips(clientArea->height()));

    // The lower bound first, so that a window narrower than 3000 gets an x below 1500.
    if (x < 1500)
        x = 1500;
    if (x > width - 1500)
        x = width - 1500;

    const float toolbarHeight =
        tbToolBar->isHidden() ? 0.0f : static_cast<float>(Twips(tbToolBar->sizeHint().height()));
    const float statusHeight =
        sbStatusBar->isHidden() ? 0.0f : static_cast<float>(Twips(sbStatusBar->sizeHint().height()));
    const float infoHeight =
        infoBar->isHidden() ? 0.0f : static_cast<float>(Twips(infoBar->HeightFor(clientArea->width())));
    const float titlesTop = toolbarHeight;
    const float titlesHeight = kTitleStripHeight;

    Place(tbToolBar, 0, 0, width, toolbarHeight);
    Place(picTitles, 0, titlesTop, width, titlesHeight);

    const float treeWidth = x;
    const float listLeft = x + 40;
    const float listWidth = width - (treeWidth + 140);
    const float treeTop = toolbarHeight + titlesHeight;
    const float treeHeight = innerHeight - (titlesTop + titlesHeight + infoHeight + statusHeight);

    Place(lblTitle[0], 0, 15, treeWidth, 270);
    Place(lblTitle[1], listLeft + 20, 15, listWidth - 40, 270);
    Place(tvTreeView, 0, treeTop, treeWidth, treeHeight);
    Place(imgSplitter, x, treeTop, kSplitterHandleWidth, treeHeight);
    Place(lvListView, listLeft, treeTop, listWidth, treeHeight);
    Place(tabFormat, listLeft, titlesTop + 15, listWidth, treeTop + treeHeight - titlesTop);
    PlacePreviewControls();
    Place(infoBar, 0, innerHeight - statusHeight - infoHeight, width, infoHeight);
    Place(sbStatusBar, 0, innerHeight - statusHeight, width, statusHeight);
}

void frmMain::ShowInfoBar(const QString& text)
{
    infoBar->ShowText(text);
    infoBar->raise();
    float x = static_cast<float>(Twips(imgSplitter->x()));
    SizeControls(x);
}

void frmMain::PlacePreviewControls()
{
    const float tabHeight = static_cast<float>(Twips(tabFormat->tabBar()->sizeHint().height()));
    const float width = static_cast<float>(Twips(tabFormat->width()));
    const float height = static_cast<float>(Twips(tabFormat->height()));
    for (QWidget* control : {static_cast<QWidget*>(tbPreviewText), static_cast<QWidget*>(tbPreviewRtf), picPreviewDIB})
        Place(control, 15, tabHeight + 15, width - 45, height - tabHeight - 30);
}

void frmMain::FitDibImage()
{
    imgDIB->setGeometry(picPreviewDIB->contentsRect());
}

void frmMain::SplitterMouseDown()
{
    picSplitter->setGeometry(imgSplitter->x(), imgSplitter->y(), Pixels(static_cast<float>(Twips(imgSplitter->width()) / 2)),
                             std::max(0, Pixels(static_cast<float>(Twips(imgSplitter->height()) - 20))));
    picSplitter->show();
    picSplitter->raise();
    SplitterMoving = true;
}

void frmMain::SplitterMouseMove(int mouseXTwips)
{
    if (!SplitterMoving)
        return;
    const int width = Twips(clientArea->width());
    const int position = Twips(imgSplitter->x()) + mouseXTwips;
    int left = position;
    if (position < 500)
        left = 500;
    else if (position > width - 500)
        left = width - 500;
    picSplitter->move(Pixels(static_cast<float>(left)), picSplitter->y());
}

void frmMain::SplitterMouseUp()
{
    float x = static_cast<float>(Twips(picSplitter->x()));
    SizeControls(x);
    picSplitter->hide();
    SplitterMoving = false;
}

void frmMain::ToggleToolbar()
{
    const bool show = tbToolBar->isHidden();
    tbToolBar->setVisible(show);
    if (QAction* item = MenuItem("mnuViewToolbar"))
        item->setChecked(show);
    float x = static_cast<float>(Twips(imgSplitter->x()));
    SizeControls(x);
}

void frmMain::ToggleStatusBar()
{
    const bool show = sbStatusBar->isHidden();
    sbStatusBar->setVisible(show);
    if (QAction* item = MenuItem("mnuViewStatusBar"))
        item->setChecked(show);
    float x = static_cast<float>(Twips(imgSplitter->x()));
    SizeControls(x);
}

void frmMain::MenuListViewMode(int mode)
{
    if (mode < 0 || mode > 3)
        return;
    const int current = lvListView->View();
    if (current >= 0 && current <= 3)
        mnuListViewMode[current]->setChecked(false);
    lvListView->SetView(mode);
    listViewMode = mode;
    mnuListViewMode[mode]->setChecked(true);
    static const char* const buttons[4] = {"ViewLarge", "ViewSmall", "ViewList", "ViewDetails"};
    if (QAction* button = ToolButton(buttons[mode]))
        button->setChecked(true);
}

void frmMain::SetListViewMode(int mode)
{
    MenuListViewMode(mode);
    RefreshPreview();
}

void frmMain::SortListByColumn(int column)
{
    lvListView->SetSortKey(column);
    lvListView->SetSortOrder(lvListView->SortOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder);
    lvListView->SetSorted(true);
}

void frmMain::ShowWindowInFront(QWidget* window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
    const platform::HWND handle = platform::HandleOf(window);
    platform::SetForegroundWindow(handle);
    platform::SetActiveWindow(handle);
}
