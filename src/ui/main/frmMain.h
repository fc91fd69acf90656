// The main window of the program: the structure tree on the left, on the right the contents of
// the selected node or the preview of a clip. One class; its code lives in several files by
// concern (frmMain*.cpp), the plain modules below ui/ do the work.
#pragma once

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clipboard/ClipWindowProc.h"
#include "options/cSysTray.h"
#include "platform/FileHandle.h"
#include "platform/Win32Types.h"
#include "tree/CTreeViewEx.h"
#include "tree/ClipTextIndex.h"
#include "tree/PendingClipFiles.h"
#include "tree/ProfileLeases.h"
#include "tree/TreeNodes.h"
#include "ui/Twips.h"
#include "ui/dialogs/frmQuickPick.h"
#include "ui/main/MainDialogs.h"
#include "ui/widgets/ClipIndexReader.h"
#include "ui/widgets/TreeItemModel.h"

class CFormat;
class CFormats;
class ClipContentCache;
class CProfile;
class InfoBar;
class ListViewWidget;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QStatusBar;
class QTabWidget;
class QTextEdit;
class QToolBar;
class SplitterHandle;
class TreeViewWidget;
struct ClipRef;
namespace platform { class DirectoryChanges; }

class frmMain final : public QMainWindow, public TreeViewExEvents, public ClipWindowHost {
    Q_OBJECT

public:
    // Initialize: the snapshot object, the tree model, cleared hook and viewer state.
    explicit frmMain(QWidget* parent = nullptr);
    // Terminate: the snapshot object is released.
    ~frmMain() override;

    // The load sequence; runs once, before the window is shown.
    void load();
    // The window's handle in the session (the clipboard owner, viewer and hotkey window).
    platform::HWND Hwnd() const;

    // ---- layout and persistent state (frmMainLayout.cpp, frmMain.cpp) ----
    void SizeControls(float& x);
    void SetListViewMode(int mode);
    static void ShowWindowInFront(QWidget* window);
    void FirstPaint();  // once, guarded by FirstPaintDone
    void Unload();      // the unload sequence; closing the window runs it
    bool Unloaded() const { return unloaded; }
    // Closing ends the program even while the tray icon is shown (the close button hides the
    // window then): "Beenden", a termination signal, the end of the session.
    void AllowClosing() { endAsked = true; }
    void EndProgram(); // AllowClosing, then close
    // What the unload writes: window state, options, active container, profile list, format
    // sets. Needs no X server (the geometry is the last one known), changes nothing in the
    // window; also for a session that ends without the unload.
    void SaveExitState();
    void FirstStartAction();

    // ---- commands (frmMainCommands.cpp) ----
    bool IsLocked() const;
    void UpdateMenuState();
    void ShowProperties();
    static std::string NodeImageKey(const TreeNodePtr& node);
    void ShowOptionsDialog();

    // ---- profiles and containers (frmMainProfiles.cpp) ----
    bool SaveAllProfiles(bool onlyChanged);
    // Other programs' versions of a tree file (frmMainTreeMerge.cpp).
    // The tree file on disk, changed since it was seen, merged into the profile's nodes (the
    // window shows the result; the profile still has to be saved); its record then is the file
    // merged with. False (and told) when the file cannot be read.
    bool MergeTreeFileFromDisk(CProfile& profile);
    // Each conflict copy of the profile's tree file a sync engine left is offered once: on yes
    // its clips whose files exist join the tree, which is saved; nothing is deleted. Answered,
    // the copy is renamed "<name>.erledigt" and not offered again, here or on another machine.
    void OfferTreeConflictCopies(CProfile& profile);
    // The trees a capture changed are saved a moment later (frmMainProfileSaves.cpp), once for
    // a burst of captures; SaveWaitingProfiles saves them at once, where a tree file has to be on
    // disk now: before the exit and before a profile leaves the tree.
    void SaveProfilesSoon();
    void SaveWaitingProfiles();
    bool ProfilesWaiting() const { return profileSaveTimer.isActive(); }
    void SetActiveContainer(const TreeNodePtr& node);
    TreeNodePtr ActiveContainer() const { return activeContainer; }
    void SetProfileChanged(const TreeNodePtr& node);
    CProfile* ImportProfileDirect(const std::string& directory);
    CProfile* BuildNewprofile(const std::string& name, const std::string& directory, const std::string& templatePath,
                              const std::string& tag);
    TreeNodePtr NewProfile();
    TreeNodePtr NewFolder();
    void ImportProfile();
    void UnlinkProfile();
    void DeleteProfile();
    void DeleteFolder();
    void DeleteClip();
    void DeleteSelected();
    std::string GetClipFileName(const TreeNodePtr& clipNode) const;
    // The clip file of a clip node with its tag as the stamp; none for other nodes.
    ClipRef ClipContentRef(const TreeNodePtr& node) const;
    void LoadAllProfiles();
    void RestoreActiveContainer();
    void StoreActiveContainer();

    // ---- properties (frmMainProperties.cpp) ----
    void EditProfileProperties();
    void EditFolderProperties();
    void EditClipProperties();

    // ---- capture, restore, viewer chain, options (frmMainCapture.cpp) ----
    void CaptureClip(bool automatic = false); // automatic: from a clipboard change, not a command
    // False: content marked secret (`secret`) is not to be captured.
    bool AcceptSecretContent(bool automatic, bool secret);
    bool PrepareClipboard();
    void CopyClipToClipboard();
    void MarkClipboardAsOwn();
    void UpdateClipBoard() override; // ClipWindowHost: a clipboard change to capture
    void HotkeyPressed() override;   // ClipWindowHost: the activation hotkey
    platform::HWND MainWindowHandle() const override { return Hwnd(); }
    void UpdateAutoDetect();
    // Switches automatic capture as the toolbar button does (frmMainAutoDetect.cpp).
    void SetAutoDetect(bool on);
    // At start, once the clipboard is connected: on when the options ask for it.
    void StartAutoDetectIfWished();
    // After the load: shown, or hidden in the tray when the command line asked for that and the
    // icon is there to bring the window back (frmMainTray.cpp).
    void ShowAtStart();
    void SetOptions();
    std::shared_ptr<CFormats> LastSnapshot() const { return lastSnapshot; }

    // ---- copy, move, delete (frmMainCopyMove.cpp) ----
    TreeNodePtr CopyOrMoveNode(const TreeNodePtr& target, const TreeNodePtr& source, bool asChild, bool move);
    void MoveSelectedNode(bool up);
    void DeleteNode(const TreeNodePtr& node);
    bool CanDropNode(const TreeNodePtr& source, const TreeNodePtr& target, bool asChild, bool move) const;
    void BeforeNodeCopy(const TreeNodePtr& newParent, const TreeNodePtr& source, bool flag, bool& cancel) override;
    void AfterNodeCopy(const TreeNodePtr& newNode, const TreeNodePtr& source, bool flag) override;
    void DoAction(std::int16_t action, const TreeNodePtr& node, bool& cancel) override;

    // ---- format list and preview (frmMainList.cpp) ----
    void UpdateListview(bool force);
    void UpdateStatusBar(const TreeNodePtr& node);
    void ClearPreview();
    void UpdatePreviewVisibility();
    void BringPreviewToFront();
    // The preview's tab follows the clip's content (text, rich text, picture).
    void ShowPreviewTabOf(const CFormats& formats);
    void PreviewTabChanged();
    void RefreshPreview();
    void SetPreviewMode(bool on);
    void PreviewFormat(CFormat& record, platform::FILEHANDLE file);
    void ToggleStretch();

    // ---- for the dialogs of later windows and for tests ----
    CTreeViewEx& TreeEx() { return cTV; }
    TreeNodes& Nodes() { return nodes; }
    MainDialogs& Dialogs() { return *dialogs; }
    void SetDialogs(std::unique_ptr<MainDialogs> value);
    QAction* ToolButton(const std::string& key) const; // the toolbar button with that key
    QAction* MenuItem(const std::string& name) const;  // a menu item by its control name
    QMenu* PopupMenu(const std::string& name) const;   // "m_poptree", "m_popStruct", …
    QLabel* TitleLabel(int index) const { return lblTitle[index]; }
    QString StatusText(int panel) const;               // panel 1 or 2
    void SetStatusText(int panel, const QString& text);
    // A notice too long for the status bar, in a bar above it until the user closes it.
    void ShowInfoBar(const QString& text);
    InfoBar* Notice() const { return infoBar; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // construction of the controls (frmMainLayout.cpp, frmMainCommands.cpp, frmMainList.cpp)
    void CreateControls();
    void CreateImageLists();
    void CreateMenus();
    void CreateToolBar();
    void CreatePreview();
    void ConnectTreeEvents();
    void ConnectListEvents();

    // splitter drag (frmMainLayout.cpp)
    void SplitterMouseDown();
    void SplitterMouseMove(int mouseXTwips);
    void SplitterMouseUp();
    // toggles of the view menu
    void ToggleToolbar();
    void ToggleStatusBar();
    void SortListByColumn(int column);

    // tree events (frmMainCommands.cpp)
    void TreeNodeClick(const TreeNodePtr& node);
    void TreeClick();
    void TreeDoubleClick();
    void TreeMousePress(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& position);
    void TreeKeyDown(int key, Qt::KeyboardModifiers shift);
    void ListDoubleClick();
    void ToolButtonClicked(const std::string& key);

    // profiles (frmMainProfiles.cpp, frmMainProfileSaves.cpp)
    void SetUpProfileSaves();
    bool SaveProfileTree(const TreeNodePtr& profileNode);
    bool LoadProfileTree(CProfile& profile);
    // The clip files of the profile that its tree does not name become clips at the end of the
    // active container (when it lies in the profile) or of the profile; those that do not read as
    // clips are told (frmMainStrayClips.cpp). True when the tree changed.
    bool AdoptStrayClips(CProfile& profile);
    void UpdateNodeImage(const TreeNodePtr& node);
    bool FillClipInfo(const TreeNodePtr& node);

    // capture (frmMainCapture.cpp)
    void ValidateActiveContainer();
    // A change another program made: captured without the keyboard or the window being taken.
    void CaptureAutomatically();
    // The change an open dialog kept from being captured, once the last dialog has closed.
    void CaptureMissedChange();
    std::optional<platform::UINT> missedChange; // clipboard sequence number of that change

    // drag and drop (frmMainCopyMove.cpp)
    bool TreeDragAllowed() const;
    void TreeDrop(const class QMimeData* data, const QPoint& positionPixels, Qt::KeyboardModifiers shift);

public:
    // The conversion of ui/Twips.h, under the names the window's rooms have always called.
    static int Twips(int pixels) { return ::Twips(pixels); }
    static int Pixels(float twips) { return ::Pixels(twips); }

    // ---- controls (object names are the control names) ----
    QToolBar* tbToolBar = nullptr;
    QWidget* picTitles = nullptr;
    QLabel* lblTitle[2] = {nullptr, nullptr};
    TreeViewWidget* tvTreeView = nullptr;
    SplitterHandle* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    ListViewWidget* lvListView = nullptr;
    QTabWidget* tabFormat = nullptr;
    QPlainTextEdit* tbPreviewText = nullptr;
    QTextEdit* tbPreviewRtf = nullptr;
    QWidget* picPreviewDIB = nullptr;
    QLabel* imgDIB = nullptr;
    QWidget* picPreviewBMP_ = nullptr;
    QImage picTemp; // off-screen drawing surface of device-independent bitmaps
    QStatusBar* sbStatusBar = nullptr;
    QLabel* statusPanel[2] = {nullptr, nullptr};
    QHash<QString, QIcon> ImageList1;     // tree: "Structure", "Clip", "Profile", "Camera"
    QHash<QString, QIcon> imlLargeIcons;  // list, large
    QHash<QString, QIcon> imlSmallIcons;  // list, small
    QHash<QString, QIcon> imlIcons;       // toolbar
    int HelpContextID = 0;

private:
    std::map<std::string, QAction*> toolButtons; // by key
    std::map<std::string, QAction*> menuItems;   // by control name
    std::map<std::string, QMenu*> menus;         // menus and pop-ups by control name
    QAction* mnuListViewMode[4] = {nullptr, nullptr, nullptr, nullptr};
    QActionGroup* viewButtons = nullptr;

    // ---- window-level state ----
    TreeNodes nodes;
    CTreeViewEx cTV;
    TreeNodePtr activeContainer;
    QTimer profileSaveTimer;          // runs while captures wait for the save of their trees
    PendingClipFiles pendingClipFiles; // their clip files, until the trees name them on disk
    bool SplitterMoving = false;
    Qt::KeyboardModifiers LastTreeShift;
    TreeNodePtr LastListedNode;
    platform::FILEHANDLE ClipFileHandle = 0;
    int LastPreviewTab = -1;
    bool FirstPaintDone = false;
    bool unloaded = false;
    bool endAsked = false;
    int listViewMode = 0;
    std::shared_ptr<CFormats> lastSnapshot;
    std::unique_ptr<MainDialogs> dialogs;
    platform::HWND hwnd = 0;

    // Further members of each room; each engineer adds only inside the block of his own files.
    // [window: frmMain.cpp, frmMainLayout.cpp, frmMainCommands.cpp]
    QWidget* clientArea = nullptr;   // the panes are placed on it by SizeControls, in twips
    InfoBar* infoBar = nullptr;      // between the panes and the status bar while shown
    QAction* menuPopupBar[4] = {nullptr, nullptr, nullptr, nullptr};
    void MenuListViewMode(int mode);  // the view menu's entry: mode, check mark, view button
    void PlacePreviewControls();
    void FitDibImage();               // imgDIB covers the inside of picPreviewDIB
    void ApplyWindowState(int state); // 0 normal, 1 minimised, 2 maximised
    // Without a stored window state (frmMainFirstWindow.cpp): centred on the screen at two thirds
    // of its size, no smaller than the toolbar and the menu bar; returns the splitter position
    // (twips) that gives the tree a third of the width. available: the screen's free area, by
    // default that of the window's screen.
    static bool WindowStateStored();
    float PlaceFirstWindow(QRect available = QRect());
    // Keys beside the menus' own (frmMainKeys.cpp): Enter on a clip, Ctrl+F for the search.
    void AddKeys();
    int CurrentWindowState() const;
    bool TreeOwnsDeleteKey(QEvent* event) const;
    void ShowDepthLimitNotice(); // the status text of a tree deeper than the view opens
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                         const QString& shortcut = QString());
    QMenu* AddSubMenu(QMenu* parent, const char* name, const QString& caption);
    void AddSeparator(QMenu* menu, const char* name);
    void RunMenuCommand(const std::string& name);
    // The tray icon and the activation hotkey (frmMainTray.cpp), called by the load and unload
    // sequences and by SetOptions.
    void AttachTrayIcon();
    void ShowTrayIcon(bool inTray);
    bool TrayIconShown() const;
    // A copy that no container takes, told once in the status bar and the icon's tip, never in a
    // box that would take the keyboard from the program the user types in; an active container
    // ends the notice (frmMainTray.cpp).
    void TellNoActiveContainer();
    void EndNoContainerNotice();
    bool noContainerTold = false;
    static bool (*trayAreaAvailable)(); // the desktop's notification area; tests set their own
    void RegisterHotkeyForWindow();
    void UnregisterHotkeyForWindow();
    friend struct FrmMainTestAccess; // window tests reach the private event handlers
    // [end window]
    // [profiles: frmMainProfiles.cpp, frmMainCopyMove.cpp, frmMainProperties.cpp]
    struct ClipInfoRecord {
        std::string Name;
        std::string Tag;
        std::int32_t ClipNumber = 0;
        std::int16_t FormatCount = 0;
        std::string CaptureTime;
        std::string Info;
        std::string FileName;
        std::int32_t FileSize = 0;
    };
    ClipInfoRecord ClipInfo; // filled by FillClipInfo
    // After a profile was moved among the profiles: the list follows the order of the tree.
    void SortProfileListByTree();
    // extra: what the dialog shows beyond name and tag, set before (after false) and taken after "OK".
    template <typename Dialog>
    void EditContainerProperties(const TreeNodePtr& node, const std::function<void(Dialog&, bool after)>& extra = {});
    // [end profiles]
    // [capture: frmMainCapture.cpp]
    // [end capture]
    // [list: frmMainList.cpp]
    QLabel* picPreviewDIBSurface = nullptr; // shows the persistent drawing of picPreviewDIB
    QImage previewDibSurface;               // that drawing ("Bitmap" previews)
    bool stretchMode = false;               // check mark of "&Bilder anpassen"
    bool settingPreviewMode = false;        // SetPreviewMode is running (the button may echo it)
    void ListRow(const TreeNodePtr& child);
    void ShowPreviewMessage(const char* text);
    // [end list]
    // [list habits: frmMainRename.cpp, frmMainUndoDelete.cpp, frmMainClipRules.cpp]
public:
    // The nodes of the rows marked in the list of a container's contents.
    std::vector<TreeNodePtr> MarkedListNodes() const;
    // One question for all of them, then DeleteUndoably.
    void DeleteMarked(const std::vector<TreeNodePtr>& marked);
    // As DeleteNode, keeping nodes and clip files for UndoDelete (profiles go for good).
    void DeleteUndoably(const std::vector<TreeNodePtr>& victims);
    void UndoDelete();
    bool CanUndoDelete() const { return !lastDelete.empty(); }
    // Deletes the selected folder's or profile's contents after one question, undoably.
    void EmptyContainer();

private:
    void AddRenameKey();
    void RenameNode(const TreeNodePtr& node, const std::string& text);
    struct DeletedNode {
        int depth = 0; // below the deleted node
        std::string text;
        std::string tag;
        TreeVariant image, selectedImage, expandedImage;
        bool expanded = false;
    };
    struct DeletedSubtree {
        std::weak_ptr<TreeNode> parent;
        std::weak_ptr<TreeNode> next;   // the sibling it stood before
        TreeNodePtr original;           // the node deleted: a later record may stand before it
        std::vector<DeletedNode> nodes; // pre-order
        std::vector<std::string> files; // clip files in the trash
    };
    std::vector<DeletedSubtree> lastDelete;           // what Ctrl+Z brings back
    std::vector<std::string>* trashedFiles = nullptr; // while set, deleted clip files go to the trash
    void DiscardUndo(); // the trashed files go for good
    // At load: what a crash left in the trash goes back or goes (ClipTrash.h).
    void SettleTrashOfProfile(const TreeNodePtr& profileNode, const std::string& directory);
    void AddUndoItem();
    void AddEmptyItems(); // "Ordner leeren", "Profil leeren" in the pop-ups
    // Rows of the list (their tags) dropped on the tree: each copied, or moved with Shift, as its
    // node would be dropped there (frmMainCopyMove.cpp).
    void DropListRows(const std::vector<QString>& tags, const TreeNodePtr& target, const QPoint& positionPixels,
                      bool move);
    // Where a dropped node goes: into the target, or before it.
    static bool DropAsChild(const TreeNodePtr& source, const TreeNodePtr& target, bool onText);
    // After a capture, before its save; true when clips went.
    bool ApplyClipRules(const TreeNodePtr& captured);
    void JoinEqualNewest(const TreeNodePtr& captured);
    void RemoveClipForGood(const TreeNodePtr& clip);
    // [end list habits]
    // [tray: frmMainTray.cpp]
    struct TrayEvents final : cSysTrayEvents {
        frmMain* owner = nullptr;
        void MouseDown(std::int16_t Button, std::int32_t Id) override;
    };
    TrayEvents trayEvents;
    std::unique_ptr<cSysTray> cSysTray1; // the icon in the notification area
    void cSysTray1_MouseDown(std::int16_t Button, std::int32_t Id);
    void ShowFromTray(); // the window back in front, from the icon
    // The icon's context menu: its entries as they are now, and the command chosen in it.
    std::vector<platform::TrayMenuEntry> TrayMenu();
    void TrayMenuChosen(platform::UINT command);
    std::vector<std::weak_ptr<TreeNode>> trayMenuClips; // the clips the menu showed last, in order
    // A hotkey another program holds: told once per letter, and shown in the status bar for as
    // long as it lasts.
    QLabel* lblHotkeyTaken = nullptr;
    std::string reportedHotkeyClash;
    void ShowHotkeyClash();
    // [end tray]
    // [quick pick: frmMainQuickPick.cpp]
public:
    void QuickPickPressed() override; // ClipWindowHost: the quick pick's hotkey
    // The popup near the mouse; the clip chosen in it is put on the clipboard and pasted into the
    // window that was in front (gPrevForeground).
    void ShowQuickPick();
    frmQuickPick* QuickPick() const { return quickPick; }
    ClipTextIndex& ClipIndex() { return *clipIndex; }
    ClipIndexReader& ClipIndexTexts() { return *clipIndexReader; }
    // Puts the clip on the clipboard as PrepareClipboard does for the selected one.
    bool PrepareClipboardFor(const TreeNodePtr& node);
    // The clip on the clipboard, and with "PasteAfterChoice" pasted into the window in front before
    // (double click, Enter, the tray menu).
    void RestoreChosenClip(const TreeNodePtr& node, platform::HWND target);
    // The paste key pressed in the target once it has the focus again; false when it is none or
    // one of ours.
    bool PasteIntoWindow(platform::HWND target);

private:
    void IndexClips(const TreeNodePtr& node);  // the subtree into the index, its texts read later
    void UnindexGoneClips();                   // clips no longer in the tree leave the index
    // The reader goes before the index it fills.
    std::unique_ptr<ClipTextIndex> clipIndex = std::make_unique<ClipTextIndex>();
    std::unique_ptr<ClipIndexReader> clipIndexReader = std::make_unique<ClipIndexReader>(*clipIndex);
    ClipContentCache* quickPickThumbnails = nullptr; // made with the first popup
    QPointer<frmQuickPick> quickPick;
    platform::HWND trayMenuTarget = 0; // the window in front when the tray menu opened
    // [end quick pick]
    // [following: frmMainFollow.cpp, frmMainReload.cpp]
public:
    // The profile the node lies in is written on another machine (its lease): nothing of it
    // changes here until it is taken over.
    bool ReadOnlyAt(const TreeNodePtr& node) const;
    LeaseStatus LeaseOf(const TreeNodePtr& node) const;
    // A profile's tree file, its directory and its lease are followed from its load on.
    void FollowProfile(CProfile& profile);
    void UnfollowProfile(const std::string& directory);
    // The tree file on disk in place of the profile's subtree, keeping what is selected, expanded
    // and active where those nodes are still there; false (nothing done) while the profile holds
    // changes of its own.
    bool ReloadProfile(CProfile& profile);
    // Where a capture puts its clip: the active container, or for automatic capture out of a
    // read-only profile this machine's own "Verlauf (<Rechner>)" beside it; none (told) otherwise.
    TreeNodePtr CaptureContainer(bool automatic);
    // "Verlauf: wird auf rechner-2 bearbeitet" for a read-only profile; "" otherwise.
    QString ReadOnlyNotice(const TreeNodePtr& node) const;
    // True, and the notice in the status bar, for a node of a read-only profile.
    bool RefusedReadOnly(const TreeNodePtr& node);
    // A clip the tree file names whose file the sync engine has not brought yet.
    bool ClipFileAwaited(const TreeNodePtr& clip);

    // The exit: the leases go back, nothing is followed any more.
    void GiveBackLeases() { StopFollowing(); }

private:
    void StartFollowing();
    void StopFollowing();
    void LookAtProfileDirectory(const std::string& directory, bool renewLease = false);
    void CheckLeases();
    void ApplyLease(CProfile& profile, const LeaseStatus& status, bool wasReadOnly);
    void FindMissingClipFiles(const CProfile& profile);
    void CheckLeaseBeforeFirstSave(const std::string& directory);
    TreeItemModel::NodeLook LookOf(const TreeNode& node) const;
    std::unique_ptr<ProfileLeases> leases;
    platform::DirectoryChanges* directoryChanges = nullptr;
    QTimer leaseTimer;
    QTimer retryLook;                                         // a look put off by a capture or a dialog
    std::set<std::string> lookPutOff;                         // directories of those
    std::set<std::string> followedProfiles;                   // by profile key
    std::map<std::string, std::set<std::int32_t>> missingClips; // clip numbers without a file yet, by profile key
    // [end following]
    // [session bus: frmMainBus.cpp]
public:
    // The program's service for scripts and its own command line; nothing where there is no bus.
    void StartBusService();
    // [end session bus]
};

// The one main window; nullptr before start-up has created it and after it has closed.
extern frmMain* gMainForm;
