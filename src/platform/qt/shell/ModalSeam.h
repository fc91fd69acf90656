// Every modal dialog and message box of the program is shown through ExecModal, so that a test
// can answer it (look at it, fill it, choose a button) and see exactly what was shown.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QDialog;

namespace platform
{

// Called while the dialog is shown modally; its result closes the dialog unless the answerer
// already closed it (for example by clicking one of its buttons).
using ModalAnswerer = std::function<int(QDialog&)>;

struct ShownModal {
    QString objectName;
    QString title;
    QString text; // the text of a message box; empty for other dialogs
};

// Shows the dialog modally (exec) and returns its result.
int ExecModal(QDialog& dialog);
// How many ExecModal calls have not returned yet: their dialogs' loops are on the stack, also
// while a closed dialog's loop is unwinding.
int OpenModalCount();

// An empty answerer restores the real, interactive exec.
void SetModalAnswerer(ModalAnswerer answerer);
const std::vector<ShownModal>& ShownModals();
void ClearShownModals();

// Installs an answerer for the life of a scope and forgets what was shown before.
class ScopedModalAnswerer
{
public:
    explicit ScopedModalAnswerer(ModalAnswerer answerer);
    ~ScopedModalAnswerer();
    ScopedModalAnswerer(const ScopedModalAnswerer&) = delete;
    ScopedModalAnswerer& operator=(const ScopedModalAnswerer&) = delete;
};

} // namespace platform
