#include "ui/dialogs/frmSelectTemplate.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/modHelp.h"
#include "app/modMain.h"
#include "platform/SyncEngineFiles.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"
#include "tree/modProfile.h"
#include "ui/dialogs/DialogButtons.h"
#include "ui/widgets/TreeViewWidget.h"

static void InitResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace
{

constexpr std::uint32_t kHelpContext = 1207;

bool IsTemplateName(const std::string& name)
{
    // Hidden files (and "." and "..") are no templates; the extension in any letter case is.
    if (name.size() <= 4 || name.front() == '.') return false;
    std::string extension = name.substr(name.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".zvp";
}

// The template files of the directory, sorted by name as a file list shows them; none when the
// directory is missing.
std::vector<std::string> TemplateNames(const std::string& directory)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (IsTemplateName(name) && !platform::IsSyncEngineFile(name) && it->is_regular_file(typeError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
    });
    return names;
}

} // namespace

frmSelectTemplate::frmSelectTemplate(QWidget* parent) : QDialog(parent)
{
    InitResources();
    setObjectName(QStringLiteral("frmSelectTemplate"));
    setWindowTitle(Tr("frmSelectTemplate", "Profil-Vorlagen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    lstTemplate = new QListWidget(this);
    lstTemplate->setObjectName(QStringLiteral("lstTemplate"));
    lstTemplate->setSelectionMode(QAbstractItemView::SingleSelection);

    for (const char* key : {kImageProfile, kImageStructure, kImageClip, kImageCamera})
        imlSmallIcons.insert(QString::fromLatin1(key), QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(key))));
    tvTreeView = new TreeViewWidget(this);
    tvTreeView->setObjectName(QStringLiteral("tvTreeView"));
    tvTreeView->setImages(imlSmallIcons);
    tvTreeView->setNodes(&nodes);
    tvTreeView->setFocusPolicy(Qt::ClickFocus);
    tree.Init(&nodes, tvTreeView);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    lbName = new QLabel(Frame1);
    lbName->setObjectName(QStringLiteral("lbName"));
    lbName->setTextFormat(Qt::PlainText); // the template file's own name for its profile
    QFont bold = lbName->font();
    bold.setBold(true);
    lbName->setFont(bold);
    lbInfo = new QLabel(Frame1);
    lbInfo->setObjectName(QStringLiteral("lbInfo"));
    lbInfo->setWordWrap(true);
    lbInfo->setTextFormat(Qt::PlainText);
    lbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbInfo->setMinimumHeight(lbInfo->fontMetrics().lineSpacing() * 3);
    auto* frameLayout = new QVBoxLayout(Frame1);
    frameLayout->addWidget(lbName);
    frameLayout->addWidget(lbInfo, 1);

    const DialogButtons buttons = DialogButtons::Create(this);
    cb_ok = buttons.ok;
    cb_cancel = buttons.cancel;
    cb_help = buttons.help;

    auto* listLabel = new QLabel(Tr("frmSelectTemplate", "&Vorlagen:"), this);
    listLabel->setBuddy(lstTemplate);
    auto* treeLabel = new QLabel(Tr("frmSelectTemplate", "Struktur der Vorlage:"), this);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(listLabel, 0, 0);
    grid->addWidget(treeLabel, 0, 1);
    grid->addWidget(lstTemplate, 1, 0);
    grid->addWidget(tvTreeView, 1, 1);
    grid->addWidget(Frame1, 2, 0, 1, 2);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 3);
    grid->setRowStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addSpacing(4);
    layout->addLayout(buttons.Row());

    connect(lstTemplate, &QListWidget::currentRowChanged, this, [this] { ShowPreview(); });
    connect(lstTemplate, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { Choose(); });
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_help, &QPushButton::clicked, this,
            [this] { ShowHelpContext(platform::HandleOf(this), kHelpContext); });
    resize(560, 420);
}

frmSelectTemplate::~frmSelectTemplate()
{
    // The view lets go of the collection before the collection goes.
    tvTreeView->setNodes(nullptr);
}

void frmSelectTemplate::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !dialogOpen.Loaded()) {
        dialogOpen.Load();
        Load();
    }
    QDialog::showEvent(event);
}

void frmSelectTemplate::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        cb_help->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSelectTemplate::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}

void frmSelectTemplate::Load()
{
    if (TemplateDir.empty()) TemplateDir = gResourcePath + "Templates/";
    TemplateDir = AddBackslash(TemplateDir);
    lstTemplate->blockSignals(true);
    lstTemplate->clear();
    lstTemplate->blockSignals(false);
    nodes.Clear();
    lbName->clear();
    lbInfo->clear();
    for (const std::string& name : TemplateNames(TemplateDir)) lstTemplate->addItem(QString::fromStdString(name));
    if (lstTemplate->count() > 0) lstTemplate->setCurrentRow(0);
    lstTemplate->setFocus();
}

void frmSelectTemplate::ShowPreview()
{
    nodes.Clear();
    lbName->clear();
    lbInfo->clear();
    const QListWidgetItem* item = lstTemplate->currentItem();
    if (!item) return;
    if (!tree.LoadDataFromFile(TemplateDir + item->text().toStdString())) return;
    const TreeNodePtr root = tree.BuildSubTreeFromData(nullptr);
    tree.ReleaseData();
    if (!root) return;
    std::int32_t clipCounter = 0;
    std::string directory;
    bool globalFree = false;
    std::string info;
    ParseProfileTag(root->Tag, clipCounter, directory, globalFree, info);
    lbInfo->setText(QString::fromStdString(info));
    lbName->setText(QString::fromStdString(root->Text()));
    root->SetExpanded(true);
}

void frmSelectTemplate::Choose()
{
    const QListWidgetItem* item = lstTemplate->currentItem();
    if (!item || !item->isSelected()) return;
    TemplateFile = TemplateDir + item->text().toStdString();
    accept();
}

std::string SelectTemplateFile(QWidget* owner)
{
    frmSelectTemplate dialog(owner);
    platform::ExecModal(dialog);
    return dialog.TemplateFile;
}
