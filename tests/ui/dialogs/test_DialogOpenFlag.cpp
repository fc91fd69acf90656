#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ui/dialogs/DialogOpenFlag.h"

// A chooser inside a still loaded dialog clears the flag for a moment: what waits for the dialogs
// to close must not run then, and never from inside the closing call.
TEST(DialogsClosedHandler, RunsFromTheEventLoopOnlyOnceTheLastDialogHasClosed)
{
    gDialogOpen = false;
    int runs = 0;
    SetDialogsClosedHandler([&runs] { ++runs; });
    {
        DialogOpenFlag outer;
        outer.Load();
        ClearDialogOpen(); // the nested chooser closes
        outer.NestedDialogClosed();
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 0) << "the outer dialog is still open";

        outer.Unload();
        EXPECT_FALSE(gDialogOpen);
        EXPECT_EQ(runs, 0) << "not from inside the closing dialog";
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1);

        outer.Unload(); // closed already: clears nothing, tells nobody
        QCoreApplication::processEvents();
        EXPECT_EQ(runs, 1);
    }
    SetDialogsClosedHandler(nullptr);
    ClearDialogOpen();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "no handler, nothing runs";
}
