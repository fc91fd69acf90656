#include "ui/dialogs/frmQuickPick.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "platform/qt/shell/Translations.h"
#include "tree/ClipTextIndex.h"
#include "ui/widgets/ClipContentCache.h"

namespace {

constexpr int kNumberedRows = 9;
constexpr int kVisibleRows = 9;

// yyyymmddhhmmss as the German form the program writes dates in, without the seconds.
QString CaptureText(std::int64_t time)
{
    if (time <= 0) return {};
    const QString digits = QString::number(time).rightJustified(14, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3 %4:%5")
        .arg(digits.mid(6, 2), digits.mid(4, 2), digits.left(4), digits.mid(8, 2), digits.mid(10, 2));
}

} // namespace

// The rows: what Find gave for the search text, newest first.
class QuickPickModel final : public QAbstractListModel
{
public:
    QuickPickModel(ClipTextIndex& clips, ClipContentCache* thumbnails, QObject* parent)
        : QAbstractListModel(parent), clips(clips), thumbnails(thumbnails)
    {
    }

    void Filter(const QString& text)
    {
        const std::string query = text.toStdString();
        // A search that only grew needs to look at the clips the shorter one found, as long as
        // the index has not changed in between.
        const bool narrow = generation == clips.Generation() && !query.empty() && query.size() > shown.size() &&
                            query.compare(0, shown.size(), shown) == 0;
        std::vector<const ClipIndexEntry*> found = clips.Find(query, narrow ? &rows : nullptr);
        beginResetModel();
        rows = std::move(found);
        shown = query;
        generation = clips.Generation();
        endResetModel();
    }

    const ClipIndexEntry* Entry(int row) const
    {
        return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)] : nullptr;
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }

    QVariant data(const QModelIndex& at, int role) const override
    {
        const ClipIndexEntry* entry = Entry(at.row());
        if (!entry) return {};
        const QString name = QString::fromStdString(entry->name);
        switch (role) {
        case Qt::DisplayRole:
            if (!entry->text.firstLine.empty()) return QString::fromStdString(entry->text.firstLine);
            return entry->text.picture ? Tr("frmQuickPick", "Bild") : name;
        case Qt::ToolTipRole:
            return name;
        case Qt::UserRole: { // below the text: the clip's name (unless it is the row's text) and its capture
            const QString when = CaptureText(entry->age.time);
            if (entry->text.firstLine.empty() && !entry->text.picture) return when;
            return when.isEmpty() ? name : name + QStringLiteral("  ·  ") + when;
        }
        case Qt::DecorationRole: {
            if (!entry->text.picture || !thumbnails) return {};
            const ClipRef ref{QString::fromStdString(entry->file), QString::fromStdString(entry->stamp)};
            if (const ClipGlance* glance = thumbnails->Find(ref); glance && !glance->thumbnail.isNull())
                return glance->thumbnail;
            thumbnails->Request(ref);
            return {};
        }
        default:
            return {};
        }
    }

private:
    ClipTextIndex& clips;
    ClipContentCache* thumbnails;
    std::vector<const ClipIndexEntry*> rows;
    std::string shown;
    std::uint64_t generation = ~std::uint64_t(0);
};

namespace {

// Two lines a row: the text (or "Bild" with its thumbnail) and, grey, the clip's name; the first
// nine rows show the digit that chooses them.
class QuickPickDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        const int line = option.fontMetrics.height();
        return QSize(option.rect.width(), 2 * line + line / 2 + 6);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& at) const override
    {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, at);
        base.text.clear();
        base.icon = QIcon();
        base.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, widget);

        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        const QColor text = palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        QColor dim = text;
        dim.setAlphaF(0.6);
        const QFontMetrics metrics = option.fontMetrics;
        const int line = metrics.height();
        QRect area = option.rect.adjusted(6, 3, -6, -3);

        painter->save();
        const int digitWidth = metrics.horizontalAdvance(QStringLiteral("9")) + 10;
        if (at.row() < kNumberedRows) {
            painter->setPen(dim);
            painter->drawText(QRect(area.left(), area.top(), digitWidth, area.height()), Qt::AlignLeft | Qt::AlignVCenter,
                              QString::number(at.row() + 1));
        }
        area.setLeft(area.left() + digitWidth);
        const QVariant decoration = at.data(Qt::DecorationRole);
        if (decoration.canConvert<QImage>()) {
            const QImage thumbnail = decoration.value<QImage>();
            const QSize side = thumbnail.size().scaled(QSize(area.height() * 2, area.height()), Qt::KeepAspectRatio);
            const QRect place(area.left(), area.top() + (area.height() - side.height()) / 2, side.width(), side.height());
            painter->drawImage(place, thumbnail);
            painter->setPen(dim);
            painter->drawRect(place.adjusted(0, 0, -1, -1));
            area.setLeft(place.right() + 10);
        }
        painter->setPen(text);
        const QString first = metrics.elidedText(at.data(Qt::DisplayRole).toString(), Qt::ElideRight, area.width());
        painter->drawText(QRect(area.left(), area.top(), area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, first);
        QFont small = option.font;
        small.setPointSizeF(small.pointSizeF() * 0.88);
        painter->setFont(small);
        painter->setPen(dim);
        const QString second =
            QFontMetrics(small).elidedText(at.data(Qt::UserRole).toString(), Qt::ElideRight, area.width());
        painter->drawText(QRect(area.left(), area.top() + line + line / 4, area.width(), line),
                          Qt::AlignLeft | Qt::AlignVCenter, second);
        painter->restore();
    }
};

} // namespace

frmQuickPick::frmQuickPick(ClipTextIndex& index, ClipContentCache* thumbnails, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), index(index)
{
    setObjectName(QStringLiteral("frmQuickPick"));
    setWindowTitle(Tr("frmQuickPick", "Schnellauswahl"));
    setAttribute(Qt::WA_DeleteOnClose);

    tbSearch = new QLineEdit(this);
    tbSearch->setObjectName(QStringLiteral("tbQuickSearch"));
    tbSearch->setPlaceholderText(Tr("frmQuickPick", "Suchen in Namen und Texten"));
    tbSearch->setClearButtonEnabled(true);
    tbSearch->installEventFilter(this);

    model = new QuickPickModel(index, thumbnails, this);
    lvClips = new QListView(this);
    lvClips->setObjectName(QStringLiteral("lvQuickPick"));
    lvClips->setModel(model);
    lvClips->setItemDelegate(new QuickPickDelegate(lvClips));
    lvClips->setUniformItemSizes(true);
    lvClips->setFocusPolicy(Qt::NoFocus); // the keys stay in the search field
    lvClips->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lvClips->setMouseTracking(true);
    connect(lvClips, &QListView::clicked, this, [this](const QModelIndex& at) { Choose(at.row()); });
    if (thumbnails)
        connect(thumbnails, &ClipContentCache::ready, lvClips->viewport(), [this] { lvClips->viewport()->update(); });

    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblQuickCount"));
    QFont small = lblCount->font();
    small.setPointSizeF(small.pointSizeF() * 0.88);
    lblCount->setFont(small);
    lblCount->setForegroundRole(QPalette::PlaceholderText);
    auto* hint = new QLabel(Tr("frmQuickPick", "Enter fügt ein · Esc schließt"), this);
    hint->setObjectName(QStringLiteral("lblQuickHint"));
    hint->setFont(small);
    hint->setForegroundRole(QPalette::PlaceholderText);

    auto* footer = new QHBoxLayout;
    footer->addWidget(lblCount);
    footer->addStretch(1);
    footer->addWidget(hint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(tbSearch);
    layout->addWidget(lvClips, 1);
    layout->addLayout(footer);

    const QFontMetrics metrics(font());
    rowHeight = 2 * metrics.height() + metrics.height() / 2 + 6;
    lvClips->setFixedHeight(rowHeight * kVisibleRows + 2 * lvClips->frameWidth());
    setFixedWidth(metrics.horizontalAdvance(QLatin1Char('n')) * 60);

    connect(tbSearch, &QLineEdit::textChanged, this, [this] { filter(); });
    filter();
}

frmQuickPick::~frmQuickPick()
{
    finish(nullptr);
}

void frmQuickPick::ShowNear(const QPoint& globalPoint)
{
    tbSearch->clear();
    filter();
    QScreen* screen = QGuiApplication::screenAt(globalPoint);
    if (!screen) screen = QGuiApplication::primaryScreen();
    lvClips->setFixedHeight(rowHeight * kVisibleRows + 2 * lvClips->frameWidth());
    adjustSize();
    // A small screen (or a large scale) shows fewer rows, never a popup beyond its edge.
    if (screen && height() > screen->availableGeometry().height()) {
        const int over = height() - screen->availableGeometry().height();
        lvClips->setFixedHeight(std::max(rowHeight + 2 * lvClips->frameWidth(), lvClips->height() - over));
        adjustSize();
    }
    QRect place(globalPoint + QPoint(-width() / 3, 12), size());
    if (screen) {
        const QRect free = screen->availableGeometry();
        // Below the pointer where it fits, else above it; never beyond the screen's edges.
        if (place.bottom() > free.bottom()) place.moveBottom(globalPoint.y() - 12);
        place.moveLeft(std::clamp(place.left(), free.left(), std::max(free.left(), free.right() - place.width() + 1)));
        place.moveTop(std::clamp(place.top(), free.top(), std::max(free.top(), free.bottom() - place.height() + 1)));
    }
    move(place.topLeft());
    show();
    raise();
    activateWindow();
    tbSearch->setFocus(Qt::PopupFocusReason);
}

void frmQuickPick::IndexChanged()
{
    const TreeNodePtr current = ClipAt(lvClips->currentIndex().row());
    filter();
    for (int row = 0; current && row < RowCount(); ++row) {
        if (ClipAt(row) == current) {
            lvClips->setCurrentIndex(model->index(row));
            return;
        }
    }
}

int frmQuickPick::RowCount() const
{
    return model->rowCount();
}

TreeNodePtr frmQuickPick::ClipAt(int row) const
{
    const ClipIndexEntry* entry = model->Entry(row);
    return entry ? entry->node.lock() : nullptr;
}

void frmQuickPick::Choose(int row)
{
    const TreeNodePtr clip = ClipAt(row);
    if (!clip || !clip->InTree()) return; // a row of a clip that went meanwhile chooses nothing
    finish(clip);
    close();
}

void frmQuickPick::filter()
{
    model->Filter(tbSearch->text());
    if (RowCount() > 0) lvClips->setCurrentIndex(model->index(0));
    showCount();
}

void frmQuickPick::showCount()
{
    const int found = RowCount();
    const int all = static_cast<int>(index.Count());
    lblCount->setText(tbSearch->text().isEmpty() ? Tr("frmQuickPick", "%1 Clips").arg(all)
                                                 : Tr("frmQuickPick", "%1 von %2 Clips").arg(found).arg(all));
}

void frmQuickPick::finish(const TreeNodePtr& chosen)
{
    if (finished) return;
    finished = true;
    if (onClosed) onClosed(chosen);
}

void frmQuickPick::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A popup has no frame of the window manager's: its edge is drawn here.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void frmQuickPick::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A click elsewhere closes a popup: that is no choice.
    finish(nullptr);
    deleteLater();
}

bool frmQuickPick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != tbSearch || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int current = lvClips->currentIndex().row();
    const auto moveTo = [this](int row) {
        if (RowCount() == 0) return;
        lvClips->setCurrentIndex(model->index(std::clamp(row, 0, RowCount() - 1)));
    };
    switch (key->key()) {
    case Qt::Key_Escape:
        finish(nullptr);
        close();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Choose(current);
        return true;
    case Qt::Key_Down:
        moveTo(current + 1);
        return true;
    case Qt::Key_Up:
        moveTo(current - 1);
        return true;
    case Qt::Key_PageDown:
        moveTo(current + kVisibleRows);
        return true;
    case Qt::Key_PageUp:
        moveTo(current - kVisibleRows);
        return true;
    default:
        break;
    }
    // A digit chooses its row while nothing is typed; with Alt it always does.
    if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9 &&
        ((key->modifiers() & Qt::AltModifier) || tbSearch->text().isEmpty())) {
        Choose(key->key() - Qt::Key_1);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
