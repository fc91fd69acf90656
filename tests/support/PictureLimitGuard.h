// Sets Qt's decoding limit for one test and puts the previous one back afterwards.
#pragma once

#include <QImageReader>

namespace testing_support {

class PictureLimitGuard {
public:
    explicit PictureLimitGuard(int megabytes) : previous(QImageReader::allocationLimit())
    {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~PictureLimitGuard() { QImageReader::setAllocationLimit(previous); }
    PictureLimitGuard(const PictureLimitGuard&) = delete;
    PictureLimitGuard& operator=(const PictureLimitGuard&) = delete;

private:
    int previous;
};

} // namespace testing_support
