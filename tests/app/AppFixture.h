// A start-up environment for the application frame: recorded message boxes, a fresh settings
// store, the application directory in a temporary directory and a fixed protocol clock.
#pragma once

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/modMain.h"
#include "app/modProt.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"

namespace app_test
{

// 17.12.2026 10:45:03 local time.
inline std::tm FixedClock()
{
    std::tm stamp = {};
    stamp.tm_mday = 17;
    stamp.tm_mon = 11;
    stamp.tm_year = 2026 - 1900;
    stamp.tm_hour = 10;
    stamp.tm_min = 45;
    stamp.tm_sec = 3;
    return stamp;
}

// The messages of protokol.txt, each line checked for its quotes, stamp and CR LF.
inline std::vector<std::string> ProtocolMessages(const std::string& bytes)
{
    std::vector<std::string> messages;
    const std::string prefix = "\"17.12.2026 10:45:03: ";
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto end = bytes.find("\"\r\n", at);
        if (end == std::string::npos || bytes.compare(at, prefix.size(), prefix) != 0) {
            ADD_FAILURE() << "malformed protocol line at byte " << at;
            break;
        }
        messages.push_back(bytes.substr(at + prefix.size(), end - at - prefix.size()));
        at = end + 3;
    }
    return messages;
}

class AppFixture : public testing::Test
{
protected:
    AppFixture()
    {
        ::setenv("KORBALO_APP_DIR", dir.path().c_str(), 1);
        gAppPath = dir.str();
        SetProtocolClock(FixedClock);
    }
    ~AppFixture() override
    {
        ::unsetenv("KORBALO_APP_DIR");
        SetProtocolClock(nullptr);
        gDebugMode = false;
    }

    std::vector<std::string> protocol() const { return ProtocolMessages(dir.read("protokol.txt")); }

    testing_support::TestDesktop desktop;
    testing_support::TempDir dir;
};

} // namespace app_test
