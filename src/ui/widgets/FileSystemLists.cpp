#include "ui/widgets/FileSystemLists.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QStyle>
#include <algorithm>
#include <unistd.h>

#include "platform/Desktop.h"
#include "platform/SyncEngineFiles.h"
#include "platform/Translate.h"
#include "platform/qt/shell/Translations.h"

std::function<FileSystemRoots()> gFileSystemRootsProvider;

namespace
{

constexpr int kPathRole = Qt::UserRole;

bool Below(const QString& path, const QString& root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// Mount points in /proc/self/mounts write blanks, tabs, line breaks and backslashes as octal.
QString DecodeMountPoint(const QByteArray& field)
{
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromUtf8(out);
}

constexpr int kLevelRole = Qt::UserRole + 1;

// Draws each entry moved right by its level, so that the directory chain reads as a tree.
class IndentDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem moved(option);
        moved.rect.adjust(Indent(option, index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, moved, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(Indent(option, index), 0);
    }

private:
    static int Indent(const QStyleOptionViewItem& option, const QModelIndex& index)
    {
        return index.data(kLevelRole).toInt() * option.fontMetrics.height();
    }
};

// Dot files, and a sync engine's conflict copies and temporaries: none is a file of the program's.
bool Hidden(const QString& name)
{
    return name.startsWith(QLatin1Char('.')) || platform::IsSyncEngineFile(name.toStdString());
}

} // namespace

QString CleanDirectory(const QString& path)
{
    QString cleaned = QDir::cleanPath(QDir(path).absolutePath());
    if (cleaned.isEmpty())
        cleaned = QStringLiteral("/");
    return cleaned;
}

QString TypedDirectory(const QString& typed, const QString& base)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return {};
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path.replace(0, 1, QDir::homePath());
    if (QDir::isRelativePath(path))
        path = base + QLatin1Char('/') + path;
    return CleanDirectory(path);
}

bool DirectoryAvailable(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && ::access(QFile::encodeName(path).constData(), R_OK | X_OK) == 0;
}

FileSystemRoots CurrentFileSystemRoots()
{
    if (gFileSystemRootsProvider)
        return gFileSystemRootsProvider();
    FileSystemRoots result;
    result.roots << QStringLiteral("/");
    const QString home = CleanDirectory(QDir::homePath());
    if (home != QLatin1String("/"))
        result.roots << home;
    const QString user = qEnvironmentVariable("USER", QFileInfo(QDir::homePath()).fileName());
    result.volumeBases << QStringLiteral("/media/") + user << QStringLiteral("/run/media/") + user
                       << QStringLiteral("/mnt");

    QStringList volumes;
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (mounts.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 2)
                continue;
            const QString point = CleanDirectory(DecodeMountPoint(fields[1]));
            const QString parent = QFileInfo(point).path();
            const bool volume = std::any_of(result.volumeBases.begin(), result.volumeBases.end(),
                                            [&](const QString& base) {
                                                return parent == base || (point == base && base == QLatin1String("/mnt"));
                                            });
            if (volume && !volumes.contains(point) && DirectoryAvailable(point))
                volumes << point;
        }
    }
    volumes.sort(Qt::CaseInsensitive);
    result.roots << volumes;
    return result;
}

// ---- DriveList ----

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("Drive1"));
    setToolTip(Tr("FileSystemLists", "Laufwerk (Dateisystem, persönlicher Ordner oder Datenträger)"));
}

void DriveList::SetRoots(const FileSystemRoots& value)
{
    roots = value;
    const bool blocked = blockSignals(true);
    clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_DriveHDIcon);
    for (const QString& root : roots.roots)
        addItem(icon, root, root);
    blockSignals(blocked);
}

QString DriveList::Drive() const
{
    return currentData(kPathRole).toString();
}

void DriveList::SetDriveQuietly(const QString& drive)
{
    const bool blocked = blockSignals(true);
    int index = findData(drive, kPathRole);
    if (index < 0) {
        addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), drive, drive);
        index = count() - 1;
    }
    setCurrentIndex(index);
    blockSignals(blocked);
}

QString DriveList::DriveOfPath(const QString& path) const
{
    QString best;
    for (const QString& root : roots.roots)
        if (Below(path, root) && root.size() > best.size())
            best = root;
    for (const QString& base : roots.volumeBases) {
        if (!path.startsWith(base + QLatin1Char('/')))
            continue;
        const QString rest = path.mid(base.size() + 1);
        const QString volume = base + QLatin1Char('/') + rest.section(QLatin1Char('/'), 0, 0);
        if (volume.size() > best.size())
            best = volume;
    }
    return best.isEmpty() ? QStringLiteral("/") : best;
}

// ---- DirList ----

DirList::DirList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setItemDelegate(new IndentDelegate(this));
    setToolTip(Tr("FileSystemLists", "Verzeichnisse; Doppelklick öffnet ein Verzeichnis"));
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this] { emit PathChanged(); });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item)
            Fill(item->data(kPathRole).toString());
    });
}

QString DirList::Path() const
{
    const QListWidgetItem* item = currentItem();
    return item ? item->data(kPathRole).toString() : QString();
}

bool DirList::SetPath(const QString& rootPath, const QString& path)
{
    const QString cleanRoot = CleanDirectory(rootPath);
    if (!DirectoryAvailable(cleanRoot))
        return false;
    root = cleanRoot;
    QString target = path.isEmpty() ? root : CleanDirectory(path);
    if (!Below(target, root))
        target = root;
    while (target != root && !QFileInfo(target).isDir())
        target = QFileInfo(target).path();
    Fill(target);
    return true;
}

void DirList::Refresh()
{
    if (!root.isEmpty())
        Fill(Path().isEmpty() ? opened : Path());
}

void DirList::Fill(const QString& openedPath)
{
    opened = openedPath;
    const bool blocked = blockSignals(true);
    clear();

    // The chain root … opened, one level deeper each.
    QStringList chain;
    for (QString p = opened; Below(p, root); p = QFileInfo(p).path()) {
        chain.prepend(p);
        if (p == root)
            break;
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirIcon);
    int level = 0;
    for (const QString& p : chain) {
        const QString name = p == root ? root : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(openIcon, name, this);
        item->setData(kPathRole, p);
        item->setData(kLevelRole, level);
        ++level;
    }
    const int openedRow = count() - 1;

    QDir dir(opened);
    dir.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& info : dir.entryInfoList()) {
        if (Hidden(info.fileName()))
            continue;
        auto* item = new QListWidgetItem(closedIcon, info.fileName(), this);
        item->setData(kLevelRole, level);
        item->setData(kPathRole, CleanDirectory(info.absoluteFilePath()));
    }
    setCurrentRow(openedRow);
    blockSignals(blocked);
    emit PathChanged();
}

// ---- FileList ----

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("File1"));
    setToolTip(Tr("FileSystemLists", "Dateien des Verzeichnisses, die zum Dateityp passen"));
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this] { emit FileChanged(); });
}

void FileList::SetPath(const QString& value)
{
    path = value;
    Fill();
}

void FileList::SetPattern(const QString& value)
{
    pattern = value;
    Fill();
}

QString FileList::FileName() const
{
    const QListWidgetItem* item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

void FileList::Fill()
{
    const bool blocked = blockSignals(true);
    clear();
    if (!path.isEmpty()) {
        QStringList patterns;
        for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << part.trimmed();
        QDir dir(path);
        dir.setFilter(QDir::Files);
        dir.setNameFilters(patterns.isEmpty() ? QStringList{QStringLiteral("*")} : patterns);
        dir.setSorting(QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
        const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
        for (const QFileInfo& info : dir.entryInfoList()) {
            if (!Hidden(info.fileName()))
                new QListWidgetItem(icon, info.fileName(), this);
        }
    }
    setCurrentRow(-1);
    blockSignals(blocked);
    emit FileChanged();
}

void OpenOnDrive(DriveList& drives, DirList& dirs, const QString& drive, const QString& path)
{
    if (dirs.SetPath(drive, path)) {
        drives.SetDriveQuietly(drive);
        return;
    }
    platform::MessageBox(TrText("FileSystemLists", "Laufwerk ") + drive.toStdString() + TrText("FileSystemLists", " nicht verfügbar !!!"),
                         platform::MB_OK | platform::MB_ICONERROR, TrText("FileSystemLists", "Laufwerksfehler"));
    const QString home = CleanDirectory(QDir::homePath());
    const QString homeDrive = drives.DriveOfPath(home);
    if (dirs.SetPath(homeDrive, home)) {
        drives.SetDriveQuietly(homeDrive);
    } else {
        drives.SetDriveQuietly(QStringLiteral("/"));
        dirs.SetPath(QStringLiteral("/"), QStringLiteral("/"));
    }
}
