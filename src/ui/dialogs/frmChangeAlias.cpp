#include "ui/dialogs/frmChangeAlias.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/modHelp.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"

frmChangeAlias::frmChangeAlias(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChangeAlias"));
    setWindowTitle(Tr("frmChangeAlias", "Formatsatznamen ändern"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1 = new QLabel(Tr("frmChangeAlias", "Alter Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtOld = new QLineEdit(this);
    txtOld->setObjectName(QStringLiteral("txtOld"));
    txtOld->setReadOnly(true);
    txtOld->setFocusPolicy(Qt::ClickFocus);
    Label2 = new QLabel(Tr("frmChangeAlias", "Neuer Name"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtNew = new QLineEdit(this);
    txtNew->setObjectName(QStringLiteral("txtNew"));
    Label1->setBuddy(txtOld);
    Label2->setBuddy(txtNew);

    cbOk = new QPushButton(QStringLiteral("OK"), this);
    cbOk->setObjectName(QStringLiteral("cbOk"));
    cbOk->setDefault(true);
    cbCancel = new QPushButton(Tr("frmChangeAlias", "Abbruch"), this);
    cbCancel->setObjectName(QStringLiteral("cbCancel"));
    cbHilfe = new QPushButton(Tr("frmChangeAlias", "Hilfe"), this);
    cbHilfe->setObjectName(QStringLiteral("cbHilfe"));
    // Enter belongs to "OK" alone, and only while it is enabled (QDialog skips a disabled default).
    cbCancel->setAutoDefault(false);
    cbHilfe->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(txtOld, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(txtNew, 1, 1);
    grid->setColumnMinimumWidth(1, 280);
    grid->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cbOk, cbCancel, cbHilfe}) {
        button->setMinimumWidth(90);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    connect(txtNew, &QLineEdit::textChanged, this, [this] { Validate(); });
    connect(cbOk, &QPushButton::clicked, this, [this] {
        if (!cbOk->isEnabled()) return;
        AliasName = txtNew->text().toStdString();
        accept();
    });
    connect(cbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cbHilfe, &QPushButton::clicked, this, [this] { ShowHelpContext(platform::HandleOf(this), kHelpContext); });
    setFixedHeight(sizeHint().height());
}

void frmChangeAlias::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !dialogOpen.Loaded()) {
        dialogOpen.Load();
        const QString alias = QString::fromStdString(AliasName);
        txtOld->setText(alias);
        txtNew->setText(alias);
        txtNew->setFocus();
        txtNew->selectAll();
        Validate();
    }
    QDialog::showEvent(event);
}

void frmChangeAlias::Validate()
{
    // Only blanks count as empty; tabs and the like are characters of the name.
    const QString text = txtNew->text();
    bool named = false;
    for (const QChar c : text)
        named = named || c != QLatin1Char(' ');
    cbOk->setEnabled(named);
}

void frmChangeAlias::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}
