#include "ui/dialogs/frmDiagnose.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <memory>

#include "app/modUtil.h"
#include "clipboard/CClipBoard.h"
#include "clipboard/ClipWindowProc.h"
#include "platform/Clipboard.h"
#include "platform/Translate.h"
#include "platform/Window.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"

namespace
{

constexpr std::size_t kTitleLimit = 240;

std::string Hex(std::uintmax_t value)
{
    return QString::number(static_cast<qulonglong>(value), 16).toUpper().toStdString();
}

// The title as the lookup with its 240-character limit gives it; a cut never splits a character.
std::string WindowTitle(platform::HWND window)
{
    std::string title = StripNull(platform::GetWindowText(window));
    if (title.size() > kTitleLimit) {
        std::size_t end = kTitleLimit;
        while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80)
            --end;
        title.resize(end);
    }
    return title;
}

QLabel* ValueLabel(QWidget* parent, const char* objectName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextFormat(Qt::PlainText); // window titles of other programs
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(260);
    return label;
}

QFormLayout* FieldLayout(QGroupBox* group)
{
    auto* form = new QFormLayout(group);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setHorizontalSpacing(12);
    return form;
}

} // namespace

frmDiagnose::frmDiagnose(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDiagnose"));
    setWindowTitle(Tr("frmDiagnose", "Clipboard Diagnose"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);

    auto* Frame1 = new QGroupBox(Tr("frmDiagnose", "Clipboardviewer-Adressen"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lbFirstViewer = ValueLabel(Frame1, "lbFirstViewer");
    lbMyViewer = ValueLabel(Frame1, "lbMyViewer");
    lbNextViewer = ValueLabel(Frame1, "lbNextViewer");
    lbHookedWindow = ValueLabel(Frame1, "lbHookedWindow");
    lbOriginalProc = ValueLabel(Frame1, "lbOriginalProc");
    QFormLayout* viewers = FieldLayout(Frame1);
    viewers->addRow(Tr("frmDiagnose", "Erster Viewer"), lbFirstViewer);
    viewers->addRow(Tr("frmDiagnose", "Eigener Viewer"), lbMyViewer);
    viewers->addRow(Tr("frmDiagnose", "Nächster Viewer"), lbNextViewer);
    viewers->addRow(Tr("frmDiagnose", "Hooked Window"), lbHookedWindow);
    viewers->addRow(Tr("frmDiagnose", "Original-Adresse"), lbOriginalProc);

    auto* Frame2 = new QGroupBox(Tr("frmDiagnose", "Clipboard"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    lbClipOwner = ValueLabel(Frame2, "lbClipOwner");
    lbLastUpdated = ValueLabel(Frame2, "lbLastUpdated");
    QFormLayout* clipboard = FieldLayout(Frame2);
    clipboard->addRow(Tr("frmDiagnose", "Clipboardbesitzer"), lbClipOwner);
    clipboard->addRow(Tr("frmDiagnose", "Letzte Aktualisierung"), lbLastUpdated);

    // The captions of both groups line up.
    int labelWidth = 0;
    for (QFormLayout* form : {viewers, clipboard})
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole))
                labelWidth = std::max(labelWidth, item->widget()->sizeHint().width());
    for (QFormLayout* form : {viewers, clipboard})
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem* item = form->itemAt(row, QFormLayout::LabelRole))
                item->widget()->setMinimumWidth(labelWidth);

    auto* Frame3 = new QGroupBox(Tr("frmDiagnose", "Aktuelle Clipboardformate"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    lstFormat = new QListWidget(Frame3);
    lstFormat->setObjectName(QStringLiteral("lstFormat"));
    auto* formats = new QVBoxLayout(Frame3);
    formats->addWidget(lstFormat);

    Command1 = new QPushButton(Tr("frmDiagnose", "Aktualisieren"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setAutoDefault(false);
    Command1->setMinimumWidth(110);

    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame2);
    left->addStretch(1);

    auto* panes = new QHBoxLayout;
    panes->addLayout(left, 3);
    panes->addWidget(Frame3, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Command1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(panes, 1);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, [this] { Update(); });
    resize(720, 340);
}

void frmDiagnose::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !dialogOpen.Loaded()) {
        dialogOpen.Load();
        Update();
    }
    QDialog::showEvent(event);
}

std::string frmDiagnose::WindowLine(platform::HWND window, const char* noHandle)
{
    std::string name;
    if (window == 0) {
        name = noHandle;
    } else {
        name = WindowTitle(window);
        if (name.empty()) name = "<unbekannt>";
    }
    return name + " (" + Hex(window) + ")";
}

void frmDiagnose::Update()
{
    const auto line = [](platform::HWND window, const std::string& noHandle) {
        return QString::fromStdString(WindowLine(window, noHandle.c_str()));
    };
    lbFirstViewer->setText(line(platform::GetClipboardViewer(), TrText("frmDiagnose", "<kein Viewer>")));
    lbMyViewer->setText(line(gViewerWnd, TrText("frmDiagnose", "<kein Viewer>")));
    lbNextViewer->setText(line(gNextViewer, TrText("frmDiagnose", "<kein Viewer>")));
    lbHookedWindow->setText(line(gHookedWnd, "<unhooked>"));
    lbOriginalProc->setText(QString::fromStdString(Hex(reinterpret_cast<std::uintptr_t>(gOldWndProc))));
    lbClipOwner->setText(line(platform::GetClipboardOwner(), "<unbekannt>"));

    lstFormat->clear();
    // A clipboard that another program holds open gives no snapshot: the list stays empty.
    if (!platform::OpenClipboard(platform::HandleOf(this))) return;
    std::shared_ptr<CFormats> snapshot;
    if (gClipBoard) {
        snapshot = gClipBoard->GetClipboardFormats();
    } else {
        CClipBoard local;
        snapshot = local.GetClipboardFormats();
    }
    platform::CloseClipboard();
    for (const CFormat& record : *snapshot)
        lstFormat->addItem(QString::fromStdString(record.Name + " (" + std::to_string(record.ID) + ")"));
}

void frmDiagnose::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}

void ShowDiagnoseDialog(QWidget* owner)
{
    frmDiagnose dialog(owner);
    platform::ExecModal(dialog);
}
