#include "platform/qt/ForeignRepeats.h"

#include <QCryptographicHash>
#include <QMimeData>

namespace platform
{

bool ForeignRepeats::Repeats(const QMimeData& data, const QStringList& types)
{
    if (types.isEmpty()) {
        Forget();
        return false;
    }
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const QString& type : types) {
        const QByteArray bytes = data.data(type);
        const QByteArray name = type.toUtf8();
        const qint64 sizes[] = {name.size(), bytes.size()};
        digest.addData(QByteArrayView(reinterpret_cast<const char*>(sizes), sizeof sizes));
        digest.addData(name);
        digest.addData(bytes);
    }
    const QByteArray result = digest.result();
    const bool same = types == lastTypes && result == lastDigest;
    lastTypes = types;
    lastDigest = result;
    return same;
}

void ForeignRepeats::Forget()
{
    lastTypes.clear();
    lastDigest.clear();
}

} // namespace platform
