// The drive, directory and file lists of the directory and file selection dialogs.
//
// "Drives" on this desktop are the file-system roots the user has: "/", the home directory and
// the mounted volumes under /media/$USER, /run/media/$USER and /mnt that the user may read.
// Hidden entries (names starting with ".") are never listed.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <functional>

class QWidget;

struct FileSystemRoots {
    QStringList roots;       // "/", home, volumes; without trailing "/" (except "/")
    QStringList volumeBases; // where volumes are mounted: a path below one names its volume
};
// The real roots of this user. Tests replace the provider; an empty one gives the real roots.
FileSystemRoots CurrentFileSystemRoots();
extern std::function<FileSystemRoots()> gFileSystemRootsProvider;

// The directory as these lists write it: cleaned, absolute, no trailing "/" except for "/".
QString CleanDirectory(const QString& path);
// A directory the user can list.
bool DirectoryAvailable(const QString& path);
// A path as typed into a directory field: blanks around it dropped, "~" the home directory, a
// relative path taken from base; then as CleanDirectory writes it. "" for a blank text.
QString TypedDirectory(const QString& typed, const QString& base);

// Drive1: the roots.
class DriveList final : public QComboBox
{
public:
    explicit DriveList(QWidget* parent);
    void SetRoots(const FileSystemRoots& value);
    QString Drive() const;
    // Selects the drive (added to the list when missing) without reporting a change.
    void SetDriveQuietly(const QString& drive);
    // The root a path lies on: the listed root with the longest match, or the volume of a volume
    // base that the path names (also one that is not mounted); "/" otherwise.
    QString DriveOfPath(const QString& path) const;

private:
    FileSystemRoots roots;
};

// Dir1: the directory chain from the drive's root down to the opened directory, then its
// subdirectories. The path is the selected entry; a double click opens an entry.
class DirList final : public QListWidget
{
    Q_OBJECT

public:
    explicit DirList(QWidget* parent);
    QString Path() const;
    // Opens the directory under the drive root (the root itself when the path is not below it);
    // a missing directory opens its nearest existing ancestor. False when not even the root can
    // be listed.
    bool SetPath(const QString& root, const QString& path);
    QString Root() const { return root; }
    void Refresh();

signals:
    void PathChanged();

private:
    void Fill(const QString& opened);
    QString root;
    QString opened;
};

// File1: the files of a directory matching a pattern ("*.wav" or several separated by ";";
// letter case does not matter).
class FileList final : public QListWidget
{
    Q_OBJECT

public:
    explicit FileList(QWidget* parent);
    QString Path() const { return path; }
    QString Pattern() const { return pattern; }
    void SetPath(const QString& value);
    void SetPattern(const QString& value);
    QString FileName() const; // the selected file; "" when none is selected

signals:
    void FileChanged(); // selection, path or pattern changed

private:
    void Fill();
    QString path;
    QString pattern;
};

// Opens the path (the drive's root when empty) on the drive. A drive that cannot be listed is
// reported ("Laufwerk " + drive + " nicht verfügbar !!!", title "Laufwerksfehler") and the home
// directory is opened instead.
void OpenOnDrive(DriveList& drives, DirList& dirs, const QString& drive, const QString& path);
