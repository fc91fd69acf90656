#include "platform/qt/shell/HelpViewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/qt/shell/Translations.h"

namespace platform
{

namespace
{

constexpr qint64 kMaxTopicBytes = 1 << 20; // a topic is a page of text, never more

QString TitleOf(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    const QString html = QString::fromUtf8(in.read(kMaxTopicBytes));
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(html);
    return match.hasMatch() ? match.captured(1).simplified() : QFileInfo(file).completeBaseName();
}

} // namespace

// A dialog-type window: X11 names a transient parent only for those (see setOwner). It keeps the
// buttons of a main window.
HelpViewer::HelpViewer(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(Tr("HelpViewer", "Korbalo-Hilfe"));
    setAttribute(Qt::WA_QuitOnClose, false); // an open help window never keeps the program alive

    searchPane = new QWidget;
    auto* paneLayout = new QVBoxLayout(searchPane);
    paneLayout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Tr("HelpViewer", "&Suchbegriff:"));
    keyword = new QLineEdit;
    keyword->setObjectName(QStringLiteral("tbKeyword"));
    label->setBuddy(keyword);
    results = new QListWidget;
    results->setObjectName(QStringLiteral("lstTopics"));
    paneLayout->addWidget(label);
    paneLayout->addWidget(keyword);
    paneLayout->addWidget(results);

    view = new QTextBrowser;
    view->setObjectName(QStringLiteral("tbTopic"));
    view->setOpenExternalLinks(true);

    splitter = new QSplitter;
    splitter->addWidget(searchPane);
    splitter->addWidget(view);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 500});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(760, 540);
    searchPane->hide();

    connect(keyword, &QLineEdit::textChanged, this, &HelpViewer::refreshResults);
    connect(results, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item) openFile(item->data(Qt::UserRole).toString());
    });
    connect(keyword, &QLineEdit::returnPressed, this, [this] {
        if (results->count() > 0) results->setCurrentRow(0);
    });
}

std::vector<HelpViewer::Topic> HelpViewer::FindTopics(const QString& helpDirectory, const QString& keyword)
{
    std::vector<Topic> topics;
    const QDir dir(helpDirectory);
    const QStringList files = dir.entryList({QStringLiteral("*.html")}, QDir::Files | QDir::Readable, QDir::Name);
    const QString wanted = keyword.trimmed();
    for (const QString& name : files) {
        const QString path = dir.absoluteFilePath(name);
        QString title = TitleOf(path);
        if (title.isEmpty()) continue;
        if (wanted.isEmpty() || title.contains(wanted, Qt::CaseInsensitive)) topics.push_back({std::move(title), path});
    }
    std::sort(topics.begin(), topics.end(),
              [](const Topic& a, const Topic& b) { return QString::localeAwareCompare(a.title, b.title) < 0; });
    return topics;
}

bool HelpViewer::showContext(const QString& helpDirectory, std::uint32_t context)
{
    const QString file = QDir(helpDirectory).filePath(QString::number(context) + QStringLiteral(".html"));
    if (!QFileInfo(file).isFile()) return false;
    setDirectory(helpDirectory);
    searchPane->hide();
    if (!openFile(file)) return false;
    present();
    return true;
}

bool HelpViewer::showContents(const QString& helpDirectory)
{
    const QString file = QDir(helpDirectory).filePath(QStringLiteral("index.html"));
    if (!QFileInfo(file).isFile()) return false;
    setDirectory(helpDirectory);
    searchPane->hide();
    if (!openFile(file)) return false;
    present();
    return true;
}

bool HelpViewer::showSearch(const QString& helpDirectory)
{
    if (FindTopics(helpDirectory, {}).empty()) return false;
    setDirectory(helpDirectory);
    searchPane->show();
    if (view->source().isEmpty()) openFile(QDir(helpDirectory).filePath(QStringLiteral("index.html")));
    keyword->clear();
    refreshResults();
    present();
    keyword->setFocus();
    return true;
}

void HelpViewer::setOwner(QWidget* owner)
{
    QWidget* top = owner ? owner->window() : nullptr;
    if (top == this) top = nullptr;
    winId(); // the native window, whose transient parent is set below
    // Asked each time: the owner's native window is made anew when its stacking flags change.
    windowHandle()->setTransientParent(top ? top->windowHandle() : nullptr);
}

bool HelpViewer::openFile(const QString& file)
{
    if (!QFileInfo(file).isFile()) return false;
    view->setSource(QUrl::fromLocalFile(file));
    return true;
}

void HelpViewer::setDirectory(const QString& helpDirectory)
{
    directory = helpDirectory;
    view->setSearchPaths({helpDirectory});
}

void HelpViewer::refreshResults()
{
    results->blockSignals(true);
    results->clear();
    for (const Topic& topic : FindTopics(directory, keyword->text())) {
        auto* item = new QListWidgetItem(topic.title, results);
        item->setData(Qt::UserRole, topic.file);
    }
    results->blockSignals(false);
}

void HelpViewer::present()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

} // namespace platform
