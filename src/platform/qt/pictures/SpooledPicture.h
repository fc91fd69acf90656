// A desktop picture read whole, once, into an unnamed file instead of memory: its decoder reads
// it from there, and its own record is written from there, so the capture of a large picture
// holds its pixels and not its compressed bytes besides.
#pragma once

#include <QIODevice>
#include <cstddef>
#include <functional>
#include <memory>

#include "platform/FileSpan.h"

namespace platform
{

// Takes the picture's bytes piece by piece; false stops the read.
using SpoolSink = std::function<bool(const char* bytes, std::size_t size)>;
// Reads the picture whole into the sink; true when it arrived complete.
using SpoolRead = std::function<bool(const SpoolSink& sink)>;

// The bytes of one read in a file of their own (removed with the span); nullptr when the owner
// gave nothing, the read stopped or no such file could be made.
std::shared_ptr<const FileSpan> SpoolPicture(const SpoolRead& read);

// A span read as a device, for Qt's image readers.
class FileSpanDevice final : public QIODevice
{
public:
    explicit FileSpanDevice(std::shared_ptr<const FileSpan> span) : span(std::move(span)) {}
    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(span->Size()); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    std::shared_ptr<const FileSpan> span;
};

} // namespace platform
