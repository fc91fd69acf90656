#include "platform/qt/bridge/ForeignRepeats.h"

#include <QCryptographicHash>

namespace platform
{

bool ForeignRepeats::Repeats(const QStringList& types, const std::function<QByteArray(const QString& type)>& bytesOf)
{
    if (types.isEmpty()) {
        Forget();
        return false;
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& type : types) {
        const QByteArray bytes = bytesOf(type);
        const QByteArray name = type.toUtf8();
        const qint64 sizes[] = {name.size(), bytes.size()};
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(sizes), sizeof sizes));
        digest.addData(name);
        digest.addData(bytes);
    }
    const QByteArray result = digest.result();
    const bool same = types == lastTypes && result == lastDigest;
    newTypes = types;
    newDigest = result;
    return same;
}

void ForeignRepeats::Taken()
{
    if (newTypes.isEmpty()) return;
    lastTypes = newTypes;
    lastDigest = newDigest;
}

void ForeignRepeats::Forget()
{
    lastTypes.clear();
    lastDigest.clear();
    newTypes.clear();
    newDigest.clear();
}

} // namespace platform
