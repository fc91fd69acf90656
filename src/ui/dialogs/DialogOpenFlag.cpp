#include "ui/dialogs/DialogOpenFlag.h"

#include <QCoreApplication>
#include <QTimer>
#include <utility>

namespace {
std::function<void()> gDialogsClosed;
}

void SetDialogsClosedHandler(std::function<void()> handler)
{
    gDialogsClosed = std::move(handler);
}

void ClearDialogOpen()
{
    gDialogOpen = false;
    if (!gDialogsClosed || QCoreApplication::instance() == nullptr)
        return;
    // Not from inside the closing dialog: its caller finishes first, and a parent dialog that is
    // still loaded has set the flag again by then.
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (gDialogOpen || !gDialogsClosed)
            return;
        const std::function<void()> handler = gDialogsClosed; // copied: it may replace itself
        handler();
    });
}
