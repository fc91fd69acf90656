#include "ui/dialogs/frmStructProp.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/qt/shell/Translations.h"
#include "tree/modProfile.h"

frmStructProp::frmStructProp(QWidget* parent) : PropertyDialog(parent, "frmStructProp", 1176)
{
    setWindowTitle(Tr("frmStructProp", "Ordnereigenschaften"));

    tbName = new QLineEdit(this);
    tbName->setObjectName(QStringLiteral("tbName"));
    tbInfo = InfoBox("tbInfo");
    lbClipCount = new QLabel(this);
    lbClipCount->setObjectName(QStringLiteral("lbClipCount"));
    lbStructCount = new QLabel(this);
    lbStructCount->setObjectName(QStringLiteral("lbStructCount"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(1, 300);
    grid->setColumnStretch(1, 1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Name")), 0, 0);
    grid->addWidget(tbName, 0, 1);
    QLabel* infoCaption = Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Info"));
    infoCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(infoCaption, 1, 0, Qt::AlignTop);
    grid->addWidget(tbInfo, 1, 1);
    grid->setRowStretch(1, 1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Clips")), 2, 0);
    grid->addWidget(lbClipCount, 2, 1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Ordner")), 3, 0);
    grid->addWidget(lbStructCount, 3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(ButtonRow());

    connect(tbName, &QLineEdit::textChanged, this, [this] { Validate(); });
    resize(440, 270);
}

void frmStructProp::Load()
{
    Info = GetTagInfo(NodeTag);
    tbName->setText(QString::fromStdString(NodeName));
    SetInfoText(tbInfo, Info);
    lbClipCount->setText(ClipCount < 0 ? QString() : QString::number(ClipCount));
    lbStructCount->setText(StructCount < 0 ? QString() : QString::number(StructCount));
    Validate();
    tbName->setFocus();
    tbName->selectAll();
}

void frmStructProp::Validate()
{
    cb_ok->setEnabled(!Blank(tbName->text()));
}

void frmStructProp::Commit()
{
    NodeName = tbName->text().toStdString();
    Info = InfoText(tbInfo, Info);
    NodeTag = "S&" + Info;
    accept();
}
