#include "ui/widgets/InfoBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "platform/qt/shell/Translations.h"

InfoBar::InfoBar(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("infoBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setFocusPolicy(Qt::NoFocus);

    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    icon->setAlignment(Qt::AlignTop);
    message = new QLabel(this);
    message->setObjectName(QStringLiteral("infoBarText"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setForegroundRole(QPalette::ToolTipText);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("infoBarClose"));
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(Tr("InfoBar", "Schließen"));
    // A click closes it; a key press in the tree or the list must not land here.
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 4, 2, 4);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(message, 1);
    layout->addWidget(close, 0, Qt::AlignTop);
    hide();
}

void InfoBar::ShowText(const QString& text)
{
    message->setText(text);
    show();
}

QString InfoBar::Text() const
{
    return message->text();
}

int InfoBar::HeightFor(int width) const
{
    return layout()->totalHeightForWidth(width);
}
