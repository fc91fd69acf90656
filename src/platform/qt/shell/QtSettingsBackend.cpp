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

std::unique_ptr<QSettings> OpenStore(const std::string& application)
{
    return std::make_unique<QSettings>(StorePath(application), QSettings::IniFormat);
}

// The settings name the user's profile directories. QSettings writes a new file beside the old one
// and renames it over, with the old file's mode or, for a first one, what the umask leaves: a
// private file in place before the first save gives every later one its mode.
std::unique_ptr<QSettings> OpenStoreForWriting(const std::string& application)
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
    // In a batch the held store has what was saved and is not yet in the file.
    const auto kept = held.find(application);
    std::unique_ptr<QSettings> own = kept == held.end() ? OpenStore(application) : nullptr;
    QSettings& store = own ? *own : *kept->second;
    for (const QString& group : Matching(store.childGroups(), FromUtf8(section))) {
        store.beginGroup(group);
        const QStringList keys = Matching(store.childKeys(), FromUtf8(key));
        if (!keys.isEmpty()) {
            const QVariant value = store.value(keys.first());
            store.endGroup();
            // A hand-written "a, b" reads back as a list; the program only knows text.
            if (value.userType() == QMetaType::QStringList)
                return value.toStringList().join(QStringLiteral(", ")).toStdString();
            return value.toString().toStdString();
        }
        store.endGroup();
    }
    return std::nullopt;
}

QSettings& QtSettingsBackend::Writable(const std::string& application, std::unique_ptr<QSettings>& own)
{
    if (batchDepth == 0) {
        own = OpenStoreForWriting(application);
        return *own;
    }
    std::unique_ptr<QSettings>& kept = held[application];
    if (!kept) kept = OpenStoreForWriting(application);
    return *kept;
}

void QtSettingsBackend::Written(const std::string& application, QSettings& store)
{
    const auto kept = held.find(application);
    if (kept == held.end() || kept->second.get() != &store) store.sync();
}

void QtSettingsBackend::save(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& value)
{
    std::unique_ptr<QSettings> own;
    QSettings& store = Writable(application, own);
    const QStringList groups = Matching(store.childGroups(), FromUtf8(section));
    // Keep the section's spelling as it is in the file; replace every spelling of the key.
    store.beginGroup(groups.isEmpty() ? FromUtf8(section) : groups.first());
    for (const QString& existing : Matching(store.childKeys(), FromUtf8(key)))
        store.remove(existing);
    store.setValue(FromUtf8(key), FromUtf8(value));
    store.endGroup();
    Written(application, store);
}

void QtSettingsBackend::deleteSection(const std::string& application, const std::string& section)
{
    std::unique_ptr<QSettings> own;
    QSettings& store = Writable(application, own);
    for (const QString& group : Matching(store.childGroups(), FromUtf8(section)))
        store.remove(group);
    Written(application, store);
}

bool QtSettingsBackend::holdsNothing(const std::string& application)
{
    const auto kept = held.find(application);
    return (kept == held.end() ? *OpenStore(application) : *kept->second).allKeys().isEmpty();
}

void QtSettingsBackend::beginBatch()
{
    ++batchDepth;
}

void QtSettingsBackend::endBatch()
{
    if (batchDepth == 0 || --batchDepth > 0) return;
    for (auto& [application, store] : held)
        store->sync();
    held.clear();
}

QtSettingsBackend::QtSettingsBackend() = default;

QtSettingsBackend::~QtSettingsBackend()
{
    batchDepth = 1;
    endBatch();
}

} // namespace platform
