// Entry point of the fault tests: a mount namespace of their own (so that they can mount small or
// read-only file systems without touching the machine's), then one QApplication.
#include <QApplication>
#include <gtest/gtest.h>

#include "FaultMounts.h"
#include "platform/qt/session/SessionBus.h"

int main(int argc, char** argv)
{
    // Before any thread exists: a user namespace can only be entered by a single-threaded process.
    faults::EnterMountNamespace();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORBALO_APP_DIR"))
        qputenv("KORBALO_APP_DIR", KORBALO_TEST_APP_DIR);
    platform::SettleSessionBus(); // as the program does: no bus daemon of their own
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
