// The end of a run from outside (a signal, the session's end) against the real main window, where
// a test can hold what the desktop tests cannot: a dialog's loop that is slow to return once its
// dialog has been closed. Signals, the logout and the real program's end are the desktop tests'.
#include <QDialog>
#include <QEventLoop>
#include <QTimer>
#include <QtTest/QTest>

#include "ui/MainWindowFixture.h"
#include "platform/qt/shell/ModalSeam.h"
#include "ui/main/SessionEnd.h"

using testing_support::MainWindowFixture;

namespace {

class SessionEndTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        gMainForm = nullptr;
        MainWindowFixture::TearDown();
    }
};

TEST_F(SessionEndTest, TheWindowUnloadsOnlyOnceTheClosedDialogsLoopHasReturned)
{
    frmMain& w = ShownWindow();
    gMainForm = &w;
    SessionEnd end;
    QDialog dialog(&w);
    bool closedAtOnce = false;
    bool unloadedBeneathTheLoop = false;
    const platform::ScopedModalAnswerer answerer([&](QDialog& shown) {
        end.RequestClose();
        closedAtOnce = !shown.isVisible();
        // The loop goes on a while after its dialog has gone, long enough for the end to look
        // again (it looks every 20 ms, and its timer was started first).
        QEventLoop unwinding;
        QTimer::singleShot(100, &unwinding, &QEventLoop::quit);
        unwinding.exec();
        unloadedBeneathTheLoop = w.Unloaded();
        return QDialog::Rejected;
    });

    platform::ExecModal(dialog);

    EXPECT_TRUE(closedAtOnce) << "the end closed the open dialog";
    EXPECT_FALSE(unloadedBeneathTheLoop) << "the window was unloaded beneath a dialog loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.Unloaded(); }, 20000)) << "the end did not go on once the loop returned";
    EXPECT_NE(Setting("TopWindow", "<none>"), "<none>") << "the options were not written";
    EXPECT_NE(Setting("MainLeft", "<none>"), "<none>") << "the window state was not written";
}

} // namespace
