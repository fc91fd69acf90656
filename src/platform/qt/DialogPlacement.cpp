#include "platform/qt/DialogPlacement.h"

#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <algorithm>

namespace platform
{

namespace
{

void Place(QDialog& dialog)
{
    QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible() || owner->isMinimized())
        return;
    const QScreen* screen = owner->screen();
    dialog.move(CentredOver(owner->frameGeometry(), dialog.frameGeometry().size(),
                            screen ? screen->availableGeometry() : QRect()));
}

// Many dialogs fill and size themselves when they are shown: placed once that has happened,
// and before the desktop maps the window, so it never jumps.
class PlaceWhenShown final : public QObject
{
public:
    explicit PlaceWhenShown(QDialog& dialog) : QObject(&dialog) { dialog.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        watched->removeEventFilter(this);
        watched->event(event); // the dialog's own show handling first
        Place(static_cast<QDialog&>(*watched));
        deleteLater();
        return true;
    }
};

} // namespace

QPoint CentredOver(const QRect& ownerFrame, const QSize& size, const QRect& available)
{
    QRect placed(QPoint(0, 0), size);
    placed.moveCenter(ownerFrame.center());
    if (available.isValid()) {
        placed.moveLeft(std::max(available.left(), std::min(placed.left(), available.right() + 1 - size.width())));
        placed.moveTop(std::max(available.top(), std::min(placed.top(), available.bottom() + 1 - size.height())));
    }
    return placed.topLeft();
}

void PlaceOverOwner(QDialog& dialog)
{
    if (!dialog.isVisible())
        new PlaceWhenShown(dialog);
}

} // namespace platform
