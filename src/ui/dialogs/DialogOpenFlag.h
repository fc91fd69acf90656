// gDialogOpen for as long as one dialog is loaded: set when the dialog is shown, cleared once when
// it is done (or destroyed without being done). A dialog keeps it as its last member, so it goes
// first and the flag is clear before the rest of the dialog is torn down.
#pragma once

#include <functional>

#include "app/modMain.h"

// Clears gDialogOpen. Once the event loop runs again with no dialog open (a nested chooser's
// parent sets the flag again at once), the handler runs: what waited for the dialogs to close.
void ClearDialogOpen();
void SetDialogsClosedHandler(std::function<void()> handler); // empty: none

class DialogOpenFlag
{
public:
    DialogOpenFlag() = default;
    DialogOpenFlag(const DialogOpenFlag&) = delete;
    DialogOpenFlag& operator=(const DialogOpenFlag&) = delete;
    ~DialogOpenFlag() { Unload(); }

    // Sets gDialogOpen; true when the dialog was not loaded yet, so the caller runs its one-time work.
    bool Load()
    {
        gDialogOpen = true;
        const bool first = !loaded;
        loaded = true;
        return first;
    }

    // Clears gDialogOpen only if this dialog set it, so a second close leaves another dialog's flag alone.
    void Unload()
    {
        if (!loaded) return;
        loaded = false;
        ClearDialogOpen();
    }

    // A nested dialog clears gDialogOpen when it closes; this dialog is still loaded.
    void NestedDialogClosed()
    {
        if (loaded) gDialogOpen = true;
    }

    bool Loaded() const { return loaded; }

private:
    bool loaded = false;
};
