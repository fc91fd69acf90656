#include "platform/qt/shell/DirectoryChanges.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString DirectoryKey(const QString& directory)
{
    QString key = directory;
    while (key.size() > 1 && key.endsWith(QLatin1Char('/'))) key.chop(1);
    return key;
}

} // namespace

DirectoryChanges::DirectoryChanges(QObject* parent) : QObject(parent)
{
    settle.setSingleShot(true);
    longest.setSingleShot(true);
    connect(&settle, &QTimer::timeout, this, &DirectoryChanges::Settled);
    connect(&longest, &QTimer::timeout, this, &DirectoryChanges::Settled);
    connect(&watcher, &QFileSystemWatcher::directoryChanged, this,
            [this](const QString& path) { Noticed(path); });
    connect(&watcher, &QFileSystemWatcher::fileChanged, this,
            [this](const QString& path) { Noticed(QFileInfo(path).path()); });
}

void DirectoryChanges::Watch(const QString& directory, const QStringList& files)
{
    const QString key = DirectoryKey(directory);
    if (!QFileInfo(key).isDir()) return;
    QStringList paths;
    for (const QString& file : files) paths << key + QLatin1Char('/') + file;
    watched.insert(key, paths);
    if (!watcher.directories().contains(key)) watcher.addPath(key);
    for (const QString& path : paths)
        if (!watcher.files().contains(path) && QFileInfo::exists(path)) watcher.addPath(path);
}

void DirectoryChanges::Unwatch(const QString& directory)
{
    const QString key = DirectoryKey(directory);
    const auto found = watched.constFind(key);
    if (found == watched.constEnd()) return;
    for (const QString& path : *found)
        if (watcher.files().contains(path)) watcher.removePath(path);
    watcher.removePath(key);
    watched.erase(found);
    pending.remove(key);
}

void DirectoryChanges::Noticed(const QString& path)
{
    const QString key = DirectoryKey(path);
    if (!watched.contains(key)) return;
    pending.insert(key);
    settle.start(SettleMilliseconds);
    if (!longest.isActive()) longest.start(LongestWaitMilliseconds);
}

void DirectoryChanges::Settled()
{
    settle.stop();
    longest.stop();
    const QSet<QString> settled = std::exchange(pending, {});
    for (const QString& key : settled) {
        // The files come back into the watch once they are there again.
        if (const auto found = watched.constFind(key); found != watched.constEnd())
            for (const QString& path : *found)
                if (!watcher.files().contains(path) && QFileInfo::exists(path)) watcher.addPath(path);
        emit changed(key + QLatin1Char('/'));
    }
}

} // namespace platform
