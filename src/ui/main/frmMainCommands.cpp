// Commands of the main window: the menu bar, the tree's pop-up menus and the toolbar, which
// command each entry runs, when entries are enabled, and the events of the tree and the list.
#include <QAction>
#include <QActionGroup>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QToolBar>
#include <algorithm>

#include "app/modHelp.h"
#include "app/modMain.h"
#include "app/modUtil.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/Translations.h"
#include "tree/modProfile.h"
#include "ui/main/frmMain.h"
#include "ui/widgets/ListViewWidget.h"
#include "ui/widgets/TreeItemModel.h"
#include "ui/widgets/TreeViewWidget.h"

namespace {

constexpr std::uint32_t kHelpTopicKeys = 1134;

const char* const kViewButtons[4] = {"ViewLarge", "ViewSmall", "ViewList", "ViewDetails"};

} // namespace

// ---- construction ----

QAction* frmMain::AddMenuItem(QMenu* menu, const char* name, const QString& caption, const QString& shortcut)
{
    auto* item = new QAction(caption, menu);
    item->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        item->setShortcut(QKeySequence(shortcut));
    menu->addAction(item);
    menuItems[name] = item;
    const std::string command = name;
    connect(item, &QAction::triggered, this, [this, command] { RunMenuCommand(command); });
    return item;
}

QMenu* frmMain::AddSubMenu(QMenu* parent, const char* name, const QString& caption)
{
    auto* menu = new QMenu(caption, parent ? static_cast<QWidget*>(parent) : this);
    menu->setObjectName(QLatin1String(name));
    QAction* entry = parent ? parent->addMenu(menu) : menuBar()->addMenu(menu);
    entry->setObjectName(QLatin1String(name));
    menus[name] = menu;
    menuItems[name] = entry;
    return menu;
}

void frmMain::AddSeparator(QMenu* menu, const char* name)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QLatin1String(name));
    menuItems[name] = separator;
}

void frmMain::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));

    QMenu* file = AddSubMenu(nullptr, "mnuFile", Tr("frmMain", "&Datei"));
    AddMenuItem(file, "mnuFileNew", Tr("frmMain", "&Neues Profil"), QStringLiteral("Ctrl+N"));
    AddMenuItem(file, "m_importProfil", Tr("frmMain", "Prof&il einblenden"), QStringLiteral("Ctrl+I"));
    AddSeparator(file, "mnuFileBar4");
    AddMenuItem(file, "mnuFileClose", Tr("frmMain", "&Beenden"));

    QMenu* edit = AddSubMenu(nullptr, "mnuEdit", Tr("frmMain", "&Bearbeiten"));
    AddMenuItem(edit, "m_edit_insert", Tr("frmMain", "&Clip erfassen"), QStringLiteral("Ctrl+V"));
    AddMenuItem(edit, "m_edit_delete", Tr("frmMain", "&Löschen"), QStringLiteral("Del"));
    AddMenuItem(edit, "m_to_clipboard", Tr("frmMain", "&Kopieren in Zwischenablage"), QStringLiteral("Ctrl+C"));
    AddSeparator(edit, "mb1");
    AddMenuItem(edit, "m_search", Tr("frmMain", "&Suchen"), QStringLiteral("Ctrl+F3"));
    AddMenuItem(edit, "m_searcg_again", Tr("frmMain", "&Weitersuchen"), QStringLiteral("F3"));
    AddSeparator(edit, "me5");
    AddMenuItem(edit, "m_edit_newstruct", Tr("frmMain", "Neuer &Ordner"), QStringLiteral("Ctrl+O"));
    AddMenuItem(edit, "mnuFileProperties", Tr("frmMain", "&Eigenschaften"), QStringLiteral("Ctrl+E"));
    AddSeparator(edit, "m_b2");
    AddMenuItem(edit, "m_activate", Tr("frmMain", "&Aktive Ablage"), QStringLiteral("Ctrl+A"));

    QMenu* view = AddSubMenu(nullptr, "mnuView", Tr("frmMain", "&Ansicht"));
    for (const char* name : {"mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction* item = AddMenuItem(view, name,
                                    name == std::string("mnuViewToolbar") ? Tr("frmMain", "&Funktionsleiste")
                                                                          : Tr("frmMain", "&Statusleiste"));
        item->setCheckable(true);
        item->setChecked(true);
    }
    AddSeparator(view, "mnuViewBar2");
    const QString modeCaptions[4] = {Tr("frmMain", "&Große Symbole"), Tr("frmMain", "&Kleine Symbole"),
                                     Tr("frmMain", "&Liste"), Tr("frmMain", "&Detailliste")};
    static const char* const modeNames[4] = {"mnuListViewMode(0)", "mnuListViewMode(1)", "mnuListViewMode(2)",
                                             "mnuListViewMode(3)"};
    for (int i = 0; i < 4; ++i) {
        mnuListViewMode[i] = AddMenuItem(view, modeNames[i], modeCaptions[i]);
        mnuListViewMode[i]->setCheckable(true);
    }
    AddSeparator(view, "mnuViewBar3");
    AddMenuItem(view, "mnuListViewPreview", Tr("frmMain", "&Vorschau"))->setCheckable(true);
    AddMenuItem(view, "m_stretchmode", Tr("frmMain", "&Bilder anpassen"))->setCheckable(true);
    QMenu* arrange = AddSubMenu(view, "mnuViewArrangeIcons", Tr("frmMain", "&Ausrichten"));
    menuItems["mnuViewArrangeIcons"]->setEnabled(false);
    AddMenuItem(arrange, "mnuVAIByName", Tr("frmMain", "nach &Format"));
    AddMenuItem(arrange, "mnuVAIByType", Tr("frmMain", "nach &Typ"))->setEnabled(false);
    AddMenuItem(arrange, "mnuVAIBySize", Tr("frmMain", "nach &Datenlänge"));
    AddMenuItem(view, "mnuViewLineUpIcons", Tr("frmMain", "&Icons ausrichten"))->setEnabled(false);
    AddMenuItem(view, "mnuViewRefresh", Tr("frmMain", "&Aktualisieren"))->setEnabled(false);

    QMenu* extra = AddSubMenu(nullptr, "m_extra", Tr("frmMain", "&Extras"));
    AddMenuItem(extra, "m_extra_fs", Tr("frmMain", "&Formatsätze"));
    AddSeparator(extra, "m2");
    AddMenuItem(extra, "m_reconnect", Tr("frmMain", "&Clipboardverbindung initialisieren"));
    QMenu* diagnosis = AddSubMenu(extra, "m_ext_diag", Tr("frmMain", "&Diagnose"));
    AddMenuItem(diagnosis, "m_ext_fa", Tr("frmMain", "Reihenfolge der Formatabfragen"));
    AddMenuItem(diagnosis, "m_ext_act_format", Tr("frmMain", "Inhalte der Zwischenablage"));
    AddMenuItem(extra, "mnuViewOptions", Tr("frmMain", "&Optionen..."));

    QMenu* help = AddSubMenu(nullptr, "mnuHelp", Tr("frmMain", "&Hilfe"));
    AddMenuItem(help, "mnuHelpContents", Tr("frmMain", "&Inhalt"));
    AddMenuItem(help, "mnuHelpSearch", Tr("frmMain", "Inde&x ..."));
    AddMenuItem(help, "m_help_keys", Tr("frmMain", "&Funktionstasten"));
    AddSeparator(help, "mnuHelpBar1");
    AddMenuItem(help, "m_quickstart", Tr("frmMain", "&Schnellstart"));
    AddSeparator(help, "mh3");
    AddMenuItem(help, "m_copy_info", Tr("frmMain", "&Informationen"));
    AddMenuItem(help, "mnuHelpAbout", Tr("frmMain", "&Über ..."));

    QMenu* test = AddSubMenu(nullptr, "m_test", Tr("frmMain", "&Test"));
    AddMenuItem(test, "m_test_fdesc", Tr("frmMain", "Formatbeschreibung ermitteln"));
    AddMenuItem(test, "m_test_printprofile", Tr("frmMain", "Profileliste ausgeben"));
    AddSeparator(test, "m_t1");
    AddMenuItem(test, "m_test_pinfo", Tr("frmMain", "Profileinformationen"));
    AddMenuItem(test, "m_test_forall", QStringLiteral("ForAll"));
    AddSeparator(test, "m_t4");
    AddMenuItem(test, "m_test_nodecount", Tr("frmMain", "Anzahl Knoten im Baum"));
    AddMenuItem(test, "m_memo_test", QStringLiteral("MemoTest"));
    AddMenuItem(test, "m_prof_template", Tr("frmMain", "Profil-Vorlagen"));
    AddMenuItem(test, "m_test_exithook", QStringLiteral("ExitHook"));
    AddMenuItem(test, "m_test_askformat", Tr("frmMain", "Formatabfrage einblenden"));

    // The pop-ups belong to the menu bar by design but are never shown there.
    const std::pair<const char*, const char*> popups[4] = {
        {"m_poptree", "PopTree"}, {"m_popStruct", "popStruct"}, {"m_popProfile", "popProfile"}, {"m_popNoNode", "popNoNode"}};
    for (int i = 0; i < 4; ++i) {
        QMenu* popup = AddSubMenu(nullptr, popups[i].first, QString::fromLatin1(popups[i].second));
        menuPopupBar[i] = menuItems[popups[i].first];
        switch (i) {
        case 0:
            AddMenuItem(popup, "m_copyToClipboard", Tr("frmMain", "&Kopieren in Zwischenablage"));
            AddSeparator(popup, "m_pt3");
            AddMenuItem(popup, "m_replace_clip", Tr("frmMain", "Clip &ersetzen"))->setEnabled(false);
            AddMenuItem(popup, "m_delnode", Tr("frmMain", "Clip &löschen"));
            AddMenuItem(popup, "m_pop_newstruct", Tr("frmMain", "&Neuer Ordner"));
            AddSeparator(popup, "m_pt2");
            AddMenuItem(popup, "m_clip_prop", Tr("frmMain", "&Eigenschaften"));
            break;
        case 1:
            AddMenuItem(popup, "m_substruct_insert", Tr("frmMain", "Ordner a&nfügen"));
            AddMenuItem(popup, "m_structDelete", Tr("frmMain", "Ordner &löschen"));
            AddSeparator(popup, "m_s1");
            AddMenuItem(popup, "m_ps_prop", Tr("frmMain", "&Eigenschaften"));
            AddSeparator(popup, "m_ps1");
            AddMenuItem(popup, "m_struct_active", Tr("frmMain", "&Aktive Ablage"));
            break;
        case 2:
            AddMenuItem(popup, "m_PPNewProfil", Tr("frmMain", "&Neues Profil"));
            AddMenuItem(popup, "m_PP_ImportProfil", Tr("frmMain", "Profil &einbinden"));
            AddMenuItem(popup, "m_PP_UnlinkProfil", Tr("frmMain", "Profil aus&blenden"));
            AddMenuItem(popup, "m_del_profile", Tr("frmMain", "Profil &löschen (physikalisch)"));
            AddSeparator(popup, "m_pp_2");
            AddMenuItem(popup, "m_pp_substruct_insert", Tr("frmMain", "Ordner a&nfügen"));
            AddMenuItem(popup, "m_pp_prop", Tr("frmMain", "&Eigenschaften"));
            AddSeparator(popup, "m_pp3");
            AddMenuItem(popup, "m_profile_active", Tr("frmMain", "&Aktive Ablage"));
            break;
        default:
            AddMenuItem(popup, "m_pNN_NewProfil", Tr("frmMain", "&Neues Profil"));
            AddMenuItem(popup, "m_pNN_insert_profile", Tr("frmMain", "Pofil &einbinden"));
            AddSeparator(popup, "m_PNN1");
            menuItems["m_PNN1"]->setEnabled(false);
            AddMenuItem(popup, "m_pNN_update", Tr("frmMain", "&Aktualisieren"))->setEnabled(false);
            break;
        }
    }
}

void frmMain::CreateToolBar()
{
    tbToolBar = new QToolBar(clientArea ? clientArea : static_cast<QWidget*>(this));
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    viewButtons = new QActionGroup(this);
    viewButtons->setExclusive(true);

    struct Button {
        const char* key; // nullptr: a separator
        const char* tip;
        const char* image;
        bool twoState;
    };
    static const Button buttons[] = {
        {"Profil", QT_TRANSLATE_NOOP("frmMain", "Neues Profil"), "New", false},
        {"Import", QT_TRANSLATE_NOOP("frmMain", "Profil einbinden"), "Import", false},
        {nullptr, nullptr, nullptr, false},
        {"Copy", QT_TRANSLATE_NOOP("frmMain", "Kopieren in Zwischenablage"), "Copy", false},
        {"Delete", QT_TRANSLATE_NOOP("frmMain", "Löschen"), "Delete", false},
        {"Properties", QT_TRANSLATE_NOOP("frmMain", "Eigenschaften"), "Property", false},
        {nullptr, nullptr, nullptr, false},
        {"ViewLarge", QT_TRANSLATE_NOOP("frmMain", "Große Symbole"), "BigIcon", true},
        {"ViewSmall", QT_TRANSLATE_NOOP("frmMain", "Kleine Symbole"), "SmallIcon", true},
        {"ViewList", QT_TRANSLATE_NOOP("frmMain", "Liste"), "List", true},
        {"ViewDetails", QT_TRANSLATE_NOOP("frmMain", "Detailliste"), "DetailList", true},
        {nullptr, nullptr, nullptr, false},
        {"ViewPreview", QT_TRANSLATE_NOOP("frmMain", "Vorschau"), "Preview", true},
        {nullptr, nullptr, nullptr, false},
        {"Lock", QT_TRANSLATE_NOOP("frmMain", "Strukturaktionen sperren"), "Lock", true},
        {nullptr, nullptr, nullptr, false},
        {"Snap", QT_TRANSLATE_NOOP("frmMain", "Clip erfassen"), "Snap", false},
        {"AutoDetect", QT_TRANSLATE_NOOP("frmMain", "Automatisches Erfassen"), "AutoDetect", true},
    };
    int separators = 0;
    for (const Button& button : buttons) {
        if (!button.key) {
            tbToolBar->addSeparator()->setObjectName(QStringLiteral("tbSeparator%1").arg(++separators));
            continue;
        }
        const QString tip = Tr("frmMain", button.tip);
        QAction* action = tbToolBar->addAction(imlIcons.value(QLatin1String(button.image)), tip);
        action->setObjectName(QLatin1String(button.key));
        action->setToolTip(tip);
        action->setCheckable(button.twoState);
        if (std::string(button.key).rfind("View", 0) == 0 && std::string(button.key) != "ViewPreview")
            viewButtons->addAction(action);
        toolButtons[button.key] = action;
        const std::string key = button.key;
        connect(action, &QAction::triggered, this, [this, key] { ToolButtonClicked(key); });
    }
    tbToolBar->resize(tbToolBar->sizeHint());
}

// ---- accessors ----

QAction* frmMain::ToolButton(const std::string& key) const
{
    const auto found = toolButtons.find(key);
    return found == toolButtons.end() ? nullptr : found->second;
}

QAction* frmMain::MenuItem(const std::string& name) const
{
    const auto found = menuItems.find(name);
    return found == menuItems.end() ? nullptr : found->second;
}

QMenu* frmMain::PopupMenu(const std::string& name) const
{
    const auto found = menus.find(name);
    return found == menus.end() ? nullptr : found->second;
}

QString frmMain::StatusText(int panel) const
{
    return panel >= 1 && panel <= 2 ? statusPanel[panel - 1]->text() : QString();
}

void frmMain::SetStatusText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 2)
        statusPanel[panel - 1]->setText(text);
}

// ---- routing ----

void frmMain::RunMenuCommand(const std::string& name)
{
    const TreeNodePtr selected = nodes.SelectedItem();
    if (name == "mnuFileNew" || name == "m_PPNewProfil" || name == "m_pNN_NewProfil")
        NewProfile();
    else if (name == "m_importProfil" || name == "m_PP_ImportProfil" || name == "m_pNN_insert_profile")
        ImportProfile();
    else if (name == "mnuFileClose")
        EndProgram();
    else if (name == "m_edit_insert")
        CaptureClip();
    else if (name == "m_edit_delete")
        DeleteSelected();
    else if (name == "m_undo_delete")
        UndoDelete();
    else if (name == "m_struct_empty" || name == "m_profile_empty")
        EmptyContainer();
    else if (name == "m_to_clipboard" || name == "m_copyToClipboard")
        CopyClipToClipboard();
    else if (name == "m_search")
        Dialogs().FindNode(this, true);
    else if (name == "m_searcg_again")
        Dialogs().FindNode(this, false);
    else if (name == "m_edit_newstruct" || name == "m_pop_newstruct" || name == "m_pp_substruct_insert" ||
             name == "m_substruct_insert")
        NewFolder();
    else if (name == "mnuFileProperties")
        ShowProperties();
    else if (name == "m_activate" || name == "m_profile_active" || name == "m_struct_active") {
        // Only a profile or a folder can receive clips.
        if (IsProfileNode(selected) || IsFolderNode(selected))
            SetActiveContainer(selected);
    } else if (name == "mnuViewToolbar")
        ToggleToolbar();
    else if (name == "mnuViewStatusBar")
        ToggleStatusBar();
    else if (name.rfind("mnuListViewMode(", 0) == 0)
        MenuListViewMode(name[16] - '0');
    else if (name == "mnuListViewPreview") {
        QAction* item = MenuItem(name);
        item->setChecked(!item->isChecked()); // undo Qt's own toggle: SetPreviewMode sets the mark
        SetPreviewMode(!item->isChecked());
    } else if (name == "m_stretchmode") {
        QAction* item = MenuItem(name);
        item->setChecked(!item->isChecked()); // the stretch command inverts the mark itself
        ToggleStretch();
    } else if (name == "mnuVAIByName")
        lvListView->SetSortKey(0);
    else if (name == "m_extra_fs")
        Dialogs().ShowFormatSets(this);
    else if (name == "m_reconnect")
        UpdateAutoDetect();
    else if (name == "m_ext_fa" || name == "m_test_askformat")
        Dialogs().ShowFormatQueries(this);
    else if (name == "m_ext_act_format")
        Dialogs().ShowDiagnosis(this);
    else if (name == "mnuViewOptions")
        ShowOptionsDialog();
    else if (name == "mnuHelpContents")
        ShowHelpIndex(Hwnd(), false);
    else if (name == "mnuHelpSearch")
        ShowHelpIndex(Hwnd(), true);
    else if (name == "m_help_keys")
        ShowHelpContext(Hwnd(), kHelpTopicKeys);
    else if (name == "m_quickstart")
        Dialogs().ShowFirstStart(this);
    else if (name == "m_copy_info")
        Dialogs().ShowSplash(this);
    else if (name == "mnuHelpAbout")
        Dialogs().ShowAbout(this);
    else if (name == "m_test_exithook") {
        DisconnectViewer();
        UnhookWindow();
    } else if (name == "m_delnode")
        DeleteClip();
    else if (name == "m_clip_prop")
        EditClipProperties();
    else if (name == "m_structDelete")
        DeleteFolder();
    else if (name == "m_ps_prop")
        EditFolderProperties();
    else if (name == "m_PP_UnlinkProfil")
        UnlinkProfile();
    else if (name == "m_del_profile")
        DeleteProfile();
    else if (name == "m_pp_prop")
        EditProfileProperties();
    // The remaining test entries and the disabled items have no command.
}

void frmMain::ToolButtonClicked(const std::string& key)
{
    if (key == "Profil")
        NewProfile();
    else if (key == "Import")
        ImportProfile();
    else if (key == "Copy")
        CopyClipToClipboard();
    else if (key == "Delete")
        DeleteSelected();
    else if (key == "Properties")
        ShowProperties();
    else if (key == "ViewPreview")
        SetPreviewMode(ToolButton(key)->isChecked());
    else if (key == "Lock")
        UpdateMenuState();
    else if (key == "Snap")
        CaptureClip();
    else if (key == "AutoDetect")
        UpdateAutoDetect();
    else if (key == "ViewProperties")
        platform::MessageBox(TrText("frmMain", "Noch nicht implementiert"), platform::MB_OK);
    else
        for (int mode = 0; mode < 4; ++mode)
            if (key == kViewButtons[mode])
                SetListViewMode(mode);
}

bool frmMain::IsLocked() const
{
    const QAction* lock = ToolButton("Lock");
    return lock && lock->isChecked();
}

void frmMain::UpdateMenuState()
{
    const bool unlocked = !IsLocked();
    const TreeNodePtr selected = nodes.SelectedItem();
    for (const char* name : {"m_edit_insert", "m_edit_delete", "m_edit_newstruct", "m_delnode", "m_pop_newstruct",
                             "m_PPNewProfil", "m_PP_ImportProfil", "m_PP_UnlinkProfil", "m_del_profile",
                             "m_pp_substruct_insert", "m_structDelete", "m_substruct_insert", "m_pNN_NewProfil",
                             "m_pNN_insert_profile"})
        MenuItem(name)->setEnabled(unlocked);
    // A profile another machine writes takes no change of structure here.
    const bool writable = unlocked && !ReadOnlyAt(selected);
    for (const char* name : {"m_edit_delete", "m_edit_newstruct", "m_delnode", "m_pop_newstruct", "m_del_profile",
                             "m_pp_substruct_insert", "m_structDelete", "m_substruct_insert"})
        MenuItem(name)->setEnabled(writable);
    for (const char* name : {"mnuFileProperties", "m_clip_prop", "m_ps_prop", "m_pp_prop"})
        MenuItem(name)->setEnabled(!ReadOnlyAt(selected));
    // An empty tree has nothing a clip could go into.
    MenuItem("m_edit_insert")->setEnabled(unlocked && nodes.Count() > 0 && !ReadOnlyAt(activeContainer));
    MenuItem("m_to_clipboard")->setEnabled(IsClipNode(selected));
    MenuItem("m_activate")->setEnabled(IsProfileNode(selected) || IsFolderNode(selected));
    ToolButton("Delete")->setEnabled(writable);
    ToolButton("Properties")->setEnabled(!ReadOnlyAt(selected));
    ToolButton("Copy")->setEnabled(unlocked && IsClipNode(selected));
    ToolButton("Snap")->setEnabled(unlocked && activeContainer != nullptr && !ReadOnlyAt(activeContainer));
    if (QAction* undo = MenuItem("m_undo_delete"))
        undo->setEnabled(unlocked && CanUndoDelete());
    for (const char* name : {"m_struct_empty", "m_profile_empty"})
        if (QAction* empty = MenuItem(name))
            empty->setEnabled(writable);
}

void frmMain::ShowProperties()
{
    const TreeNodePtr selected = nodes.SelectedItem();
    if (IsProfileNode(selected))
        EditProfileProperties();
    else if (IsFolderNode(selected))
        EditFolderProperties();
    else if (IsClipNode(selected))
        EditClipProperties();
}

std::string frmMain::NodeImageKey(const TreeNodePtr& node)
{
    if (IsProfileNode(node))
        return kImageProfile;
    if (IsFolderNode(node))
        return kImageStructure;
    if (IsClipNode(node))
        return kImageClip;
    return {};
}

void frmMain::ShowOptionsDialog()
{
    SetTopMost(Hwnd(), false);
    if (Dialogs().ShowOptions(this))
        SetOptions();
    SetTopMost(Hwnd(), gOptions.TopWindow);
}

// ---- tree events ----

void frmMain::ConnectTreeEvents()
{
    connect(tvTreeView, &TreeViewWidget::nodeClicked, this, [this](TreeNodePtr node) { TreeNodeClick(node); });
    connect(tvTreeView, &TreeViewWidget::clicked, this, [this] { TreeClick(); });
    connect(tvTreeView, &TreeViewWidget::doubleClicked, this, [this] { TreeDoubleClick(); });
    connect(tvTreeView, &TreeViewWidget::mousePressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position) {
                TreeMousePress(button, shift, position);
            });
    connect(tvTreeView, &TreeViewWidget::keyPressed, this,
            [this](int key, Qt::KeyboardModifiers shift) { TreeKeyDown(key, shift); });
    connect(tvTreeView, &TreeViewWidget::dropped, this,
            [this](const QMimeData* data, QPoint position, Qt::KeyboardModifiers shift) {
                TreeDrop(data, position, shift);
            });
    // Told at the first paint when loading ran into it; later, when it happens.
    connect(tvTreeView, &TreeViewWidget::expansionRefused, this, [this] {
        if (FirstPaintDone)
            ShowDepthLimitNotice();
    });
    tvTreeView->setDragStartAllowed([this] { return TreeDragAllowed(); });
    tvTreeView->installEventFilter(this);
    // A selection the program sets (a search hit, a new clip, a first start) is one the commands
    // follow as well, not only the clicks and keys of the user.
    if (TreeItemModel* model = tvTreeView->itemModel())
        connect(model, &TreeItemModel::selectionSet, this, [this] { UpdateMenuState(); });
}

void frmMain::ShowDepthLimitNotice()
{
    SetStatusText(1, Tr("frmMain", "Der Baum ist tiefer als die Anzeige: Ordner unterhalb der Ebene %1 werden "
                                    "zugeklappt gezeigt.")
                         .arg(TreeViewWidget::kMaxExpandedDepth));
}

// While the tree has the focus, Delete is the tree's key (handled at its press), so the
// shortcut of "&Löschen" must not run as well: one press deletes once.
bool frmMain::TreeOwnsDeleteKey(QEvent* event) const
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return key->key() == Qt::Key_Delete;
}

void frmMain::TreeNodeClick(const TreeNodePtr&)
{
    UpdateMenuState();
    UpdateListview(false);
}

void frmMain::TreeClick()
{
    UpdateListview(false);
}

void frmMain::TreeDoubleClick()
{
    if (gOptions.SetClipByDblClick && IsClipNode(nodes.SelectedItem()))
        RestoreChosenClip(nodes.SelectedItem(), gPrevForeground);
}

void frmMain::TreeMousePress(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& position)
{
    LastTreeShift = shift;
    lvListView->SetSelectedIndex(-1); // a click in the tree points at the tree again
    const TreeNodePtr hit = tvTreeView->HitTest(position.x(), position.y());
    if (hit && hit != nodes.SelectedItem())
        nodes.SetSelectedItem(hit);
    UpdateMenuState();
    UpdateListview(false);
    if (button != Qt::RightButton)
        return;
    const QPoint where = tvTreeView->viewport()->mapToGlobal(position);
    if (!hit) {
        menus["m_popNoNode"]->popup(where);
        return;
    }
    nodes.SetSelectedItem(hit);
    QMenu* popup = IsProfileNode(hit) ? menus["m_popProfile"] : IsFolderNode(hit) ? menus["m_popStruct"] : menus["m_poptree"];
    popup->popup(where);
}

// On the press: by the release of a quick chord Shift may be up already, and Shift+Delete would
// then delete.
void frmMain::TreeKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (shift & Qt::ShiftModifier) {
        if (key == Qt::Key_F5)
            MoveSelectedNode(false);
        else if (key == Qt::Key_F6)
            MoveSelectedNode(true);
    } else if (key == Qt::Key_Delete) {
        DeleteSelected();
    }
}

// ---- list events ----

void frmMain::ConnectListEvents()
{
    // The list never keeps the focus: keys always reach the tree.
    connect(lvListView, &ListViewWidget::focusReceived, this, [this] { tvTreeView->setFocus(Qt::OtherFocusReason); });
    connect(lvListView, &ListViewWidget::mousePressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers shift, const QPoint& position) {
                // With Ctrl or Shift the view marks several rows itself; a press on a marked row
                // may start dragging all of them.
                const int row = lvListView->HitTest(position);
                const std::vector<int> marked = lvListView->SelectedRows();
                if (!(shift & (Qt::ControlModifier | Qt::ShiftModifier)) &&
                    std::find(marked.begin(), marked.end(), row) == marked.end())
                    lvListView->SetSelectedIndex(row);
            });
    connect(lvListView, &ListViewWidget::doubleClicked, this, [this] { ListDoubleClick(); });
    connect(lvListView, &ListViewWidget::columnClicked, this, [this](int column) { SortListByColumn(column); });
}

void frmMain::ListDoubleClick()
{
    const int row = lvListView->SelectedIndex();
    if (row < 0)
        return;
    const double index = Val(lvListView->ItemTag(row).toStdString());
    if (index <= 0 || index > nodes.SlotCount())
        return;
    const TreeNodePtr node = nodes.Item(static_cast<std::int32_t>(index));
    if (!node)
        return;
    // A clip is put on the clipboard as by its double click in the tree; its formats are one
    // click on it in the tree away.
    if (IsClipNode(node)) {
        if (gOptions.SetClipByDblClick)
            RestoreChosenClip(node, gPrevForeground);
        return;
    }
    nodes.SetSelectedItem(node);
    TreeNodeClick(node);
}
