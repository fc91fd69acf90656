#include "platform/qt/shell/ModalSeam.h"

#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace platform
{

namespace
{
ModalAnswerer gAnswerer;
std::vector<ShownModal> gShown;
int gOpenModals = 0;

struct OpenModal {
    OpenModal() { ++gOpenModals; }
    ~OpenModal() { --gOpenModals; }
};
} // namespace

int ExecModal(QDialog& dialog)
{
    ShownModal shown{dialog.objectName(), dialog.windowTitle(), {}};
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) shown.text = box->text();
    gShown.push_back(shown);

    if (gAnswerer) {
        // The answer runs inside the dialog's own modal loop, so the dialog is shown and loaded
        // exactly as for a user; a copy keeps a nested dialog from replacing it mid-call.
        const ModalAnswerer answerer = gAnswerer;
        QPointer<QDialog> guard(&dialog);
        QTimer::singleShot(0, &dialog, [answerer, guard] {
            if (!guard) return;
            const int result = answerer(*guard);
            if (guard && guard->isVisible()) guard->done(result);
        });
    }
    const OpenModal open;
    return dialog.exec();
}

int OpenModalCount()
{
    return gOpenModals;
}

void SetModalAnswerer(ModalAnswerer answerer)
{
    gAnswerer = std::move(answerer);
}

const std::vector<ShownModal>& ShownModals()
{
    return gShown;
}

void ClearShownModals()
{
    gShown.clear();
}

ScopedModalAnswerer::ScopedModalAnswerer(ModalAnswerer answerer)
{
    ClearShownModals();
    SetModalAnswerer(std::move(answerer));
}

ScopedModalAnswerer::~ScopedModalAnswerer()
{
    SetModalAnswerer({});
}

} // namespace platform
