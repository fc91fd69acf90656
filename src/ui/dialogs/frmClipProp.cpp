#include "ui/dialogs/frmClipProp.h"
#include "platform/qt/shell/Translations.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <limits>

namespace
{

// A sign and the digits that follow, clamped to the type; 0 without digits.
template <typename T> T LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= std::numeric_limits<T>::max()) value = value * 10 + (text[i] - '0');
    if (negative) value = -value;
    if (value > std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
    if (value < std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

} // namespace

frmClipProp::frmClipProp(QWidget* parent) : PropertyDialog(parent, "frmClipProp", 1177)
{
    setWindowTitle(Tr("frmClipProp", "Clip-Eigenschaften"));

    tbName = new QLineEdit(this);
    tbName->setObjectName(QStringLiteral("tbName"));
    tbInfo = InfoBox("tbInfo");
    tbTime = ReadOnlyField("tbTime");
    lbFormatCount = new QLabel(this);
    lbFormatCount->setObjectName(QStringLiteral("lbFormatCount"));
    tbFile = ReadOnlyField("tbFile");

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnMinimumWidth(1, 300);
    grid->setColumnStretch(1, 1);
    int row = 0;
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Name")), row, 0);
    grid->addWidget(tbName, row++, 1);
    QLabel* infoCaption = Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Info"));
    infoCaption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(infoCaption, row, 0, Qt::AlignTop);
    grid->addWidget(tbInfo, row, 1);
    grid->setRowStretch(row++, 1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Erfasst")), row, 0);
    grid->addWidget(tbTime, row++, 1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Format(e)")), row, 0);
    grid->addWidget(lbFormatCount, row++, 1);
    grid->addWidget(Caption(QT_TRANSLATE_NOOP("PropertyDialog", "Datei")), row, 0);
    grid->addWidget(tbFile, row++, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(ButtonRow());

    connect(tbName, &QLineEdit::textChanged, this, [this] { Validate(); });
    resize(460, 300);
}

void frmClipProp::ParseTag()
{
    const std::size_t p1 = NodeTag.find('&', 2);
    if (NodeTag.size() < 2 || p1 == std::string::npos) return;
    NumberPart = NodeTag.substr(2, p1 - 2);
    const std::size_t comma = NumberPart.find(',');
    if (comma != std::string::npos) {
        ClipNumber = LeadingNumber<std::int32_t>(NumberPart.substr(0, comma));
        FormatCount = LeadingNumber<std::int16_t>(NumberPart.substr(comma + 1));
    }
    const std::size_t p2 = NodeTag.find('&', p1 + 1);
    if (p2 == std::string::npos) return;
    CaptureTime = NodeTag.substr(p1 + 1, p2 - p1 - 1);
    Info = NodeTag.substr(p2 + 1);
}

void frmClipProp::Load()
{
    ParseTag();
    tbName->setText(QString::fromStdString(NodeName));
    SetInfoText(tbInfo, Info);
    tbTime->setText(QString::fromStdString(CaptureTime));
    lbFormatCount->setText(QString::number(FormatCount));
    tbFile->setText(QString::fromStdString(FileText));
    Validate();
    tbName->setFocus();
    tbName->selectAll();
}

void frmClipProp::Validate()
{
    cb_ok->setEnabled(!Blank(tbName->text()));
}

void frmClipProp::Commit()
{
    NodeName = tbName->text().toStdString();
    Info = InfoText(tbInfo, Info);
    NodeTag = "C&" + NumberPart + "&" + CaptureTime + "&" + Info;
    accept();
}
