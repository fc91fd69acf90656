// Bytes that stay alive as long as somebody holds them, without being copied from one holder to
// the next: a reply of the X server, a block of the session, an array of Qt.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <memory>

namespace platform
{

struct SharedBytes {
    std::shared_ptr<const void> owner;
    const char* data = nullptr;
    std::size_t size = 0;

    static SharedBytes Of(QByteArray bytes)
    {
        auto array = std::make_shared<QByteArray>(std::move(bytes));
        const char* data = array->constData();
        const auto size = static_cast<std::size_t>(array->size());
        return SharedBytes{std::move(array), data, size};
    }
    bool empty() const { return size == 0; }
    // A view for Qt's readers; valid while this object (or another holder) lives.
    QByteArray View() const { return QByteArray::fromRawData(data, static_cast<qsizetype>(size)); }
};

} // namespace platform
