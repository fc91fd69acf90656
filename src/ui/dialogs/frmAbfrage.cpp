#include "ui/dialogs/frmAbfrage.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QVBoxLayout>
#include <utility>

#include "app/modMain.h"
#include "platform/qt/shell/Translations.h"

namespace
{

QPointer<frmAbfrage> gWindow;
std::function<QWidget*()> gOwner; // of a window the lookup creates

frmAbfrage* CreateWindow(QWidget* owner)
{
    auto* window = new frmAbfrage(owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
    gWindow = window;
    return window;
}

void InstallFactory()
{
    SetFormatQueryTraceFactory([]() -> FormatQueryTrace* {
        frmAbfrage* window = CreateWindow(gOwner ? gOwner() : nullptr);
        window->show();
        return window;
    });
}

} // namespace

frmAbfrage::frmAbfrage(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbfrage"));
    setWindowTitle(Tr("frmAbfrage", "Reihenfolge der Formatabfragen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(false);
    setSizeGripEnabled(true);

    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Text1);
    resize(420, 320);

    // Loaded: the lookup logs here from now on.
    loaded = true;
    gTraceFormatQueries = true;
    SetFormatQueryTrace(this);
    ClearList();
}

frmAbfrage::~frmAbfrage()
{
    Unload();
}

void frmAbfrage::Unload()
{
    if (!loaded) return;
    loaded = false;
    ClearList();
    gTraceFormatQueries = false;
    if (GetFormatQueryTrace() == this) SetFormatQueryTrace(nullptr);
    if (gWindow == this) gWindow = nullptr;
}

void frmAbfrage::ClearList()
{
    Text1->clear();
}

void frmAbfrage::AddItem(const std::string& line)
{
    QTextCursor cursor(Text1->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QString::fromStdString(line) + QLatin1Char('\n'));
    Text1->moveCursor(QTextCursor::End);
    Text1->ensureCursorVisible();
}

std::string frmAbfrage::Text() const
{
    return Text1->toPlainText().toStdString();
}

frmAbfrage* frmAbfrage::Instance()
{
    return gWindow.data();
}

void ShowFormatQueryWindow(QWidget* owner)
{
    InstallFactory();
    frmAbfrage* window = gWindow ? gWindow.data() : CreateWindow(owner);
    window->show();
    window->raise();
    window->activateWindow();
}

void CloseFormatQueryWindow()
{
    if (!gWindow) return;
    frmAbfrage* window = gWindow.data();
    // Unloaded now, not when the deferred deletion runs: the main window is going.
    window->close();
    delete window;
}

void InstallFormatQueryTraceFactory(std::function<QWidget*()> owner)
{
    gOwner = std::move(owner);
    InstallFactory();
}
