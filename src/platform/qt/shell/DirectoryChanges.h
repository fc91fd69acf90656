// Changes in watched directories, told once a burst has settled: a sync engine writes a temporary
// file and renames it over the target, a capture writes a clip file and then its tree, and each
// step is an event of its own.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

namespace platform {

class DirectoryChanges final : public QObject {
    Q_OBJECT

public:
    explicit DirectoryChanges(QObject* parent = nullptr);

    // Watches the directory and the named files in it (a file replaced by a rename loses its
    // watch; it is watched again after each change). Nothing for a directory not there.
    void Watch(const QString& directory, const QStringList& files);
    void Unwatch(const QString& directory);

    // Quiet time that ends a burst, and the longest a change waits while events keep coming.
    int SettleMilliseconds = 300;
    int LongestWaitMilliseconds = 1000;

signals:
    void changed(const QString& directory); // as given to Watch

private:
    void Noticed(const QString& directory);
    void Settled();

    QFileSystemWatcher watcher;
    QHash<QString, QStringList> watched; // directory → its files
    QSet<QString> pending;
    QTimer settle;
    QTimer longest;
};

} // namespace platform
