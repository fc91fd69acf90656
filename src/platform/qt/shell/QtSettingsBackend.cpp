#include "platform/qt/shell/QtSettingsBackend.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Desktop.h"
#include "platform/UserDirectories.h"

namespace platform
{

namespace
{

QString FromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

// INI form in the user's configuration directory ($XDG_CONFIG_HOME, else ~/.config), named
// <config>/Zorvex/<application>.conf as the desktop's own settings files are.
QString StorePath(const std::string& application)
{
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return directory + QStringLiteral("/%1/%2.conf").arg(kApplicationTitle, FromUtf8(application));
}

QSettings OpenStore(const std::string& application)
{
    return QSettings(StorePath(application), QSettings::IniFormat);
}

// The settings name the user's profile directories. QSettings writes a new file beside the old one
// and renames it over, with the old file's mode or, for a first one, what the umask leaves: a
// private file in place before the first save gives every later one its mode.
QSettings OpenStoreForWriting(const std::string& application)
{
    const std::string file = QFile::encodeName(StorePath(application)).toStdString();
    MakePrivateDirectories(file.substr(0, file.rfind('/')));
    // When it cannot be opened, QSettings cannot write it either, and the save fails as before.
    if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0) {
        struct stat info;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07777) != 0600) ::fchmod(fd, 0600);
        ::close(fd);
    }
    return OpenStore(application);
}

// The names among candidates that equal name when letter case is ignored; the exact spelling first.
QStringList Matching(const QStringList& candidates, const QString& name)
{
    QStringList result;
    for (const QString& candidate : candidates) {
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        if (candidate == name)
            result.prepend(candidate);
        else
            result.append(candidate);
    }
    return result;
}

} // namespace

std::optional<std::string> QtSettingsBackend::get(const std::string& application, const std::string& section,
                                                  const std::string& key)
{
    QSettings store = OpenStore(application);
    for (const QString& group : Matching(store.childGroups(), FromUtf8(section))) {
        store.beginGroup(group);
        const QStringList keys = Matching(store.childKeys(), FromUtf8(key));
        if (!keys.isEmpty()) {
            const QVariant value = store.value(keys.first());
            // A hand-written "a, b" reads back as a list; the program only knows text.
            if (value.userType() == QMetaType::QStringList)
                return value.toStringList().join(QStringLiteral(", ")).toStdString();
            return value.toString().toStdString();
        }
        store.endGroup();
    }
    return std::nullopt;
}

void QtSettingsBackend::save(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& value)
{
    QSettings store = OpenStoreForWriting(application);
    const QStringList groups = Matching(store.childGroups(), FromUtf8(section));
    // Keep the section's spelling as it is in the file; replace every spelling of the key.
    store.beginGroup(groups.isEmpty() ? FromUtf8(section) : groups.first());
    for (const QString& existing : Matching(store.childKeys(), FromUtf8(key)))
        store.remove(existing);
    store.setValue(FromUtf8(key), FromUtf8(value));
    store.endGroup();
    store.sync();
}

void QtSettingsBackend::deleteSection(const std::string& application, const std::string& section)
{
    QSettings store = OpenStoreForWriting(application);
    for (const QString& group : Matching(store.childGroups(), FromUtf8(section)))
        store.remove(group);
    store.sync();
}

bool QtSettingsBackend::holdsNothing(const std::string& application)
{
    return OpenStore(application).allKeys().isEmpty();
}

} // namespace platform
