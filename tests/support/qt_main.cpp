// Entry point of the window tests: one QApplication for the whole test program.
#include <QApplication>
#include <gtest/gtest.h>

#include "platform/qt/pictures/PictureLimits.h"
#include "platform/qt/session/SessionBus.h"

int main(int argc, char** argv)
{
    // Off-screen also when ctest lists the tests, which it does without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KORBALO_APP_DIR"))
        qputenv("KORBALO_APP_DIR", KORBALO_TEST_APP_DIR);
    platform::SettleSessionBus(); // as the program does: no bus daemon of their own
    QApplication app(argc, argv);
    platform::RaisePictureLimit(); // as the program does
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
