#include "ui/dialogs/frmAbout.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStringList>
#include <QVBoxLayout>

#include "app/modMain.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/PlainText.h"
#include "platform/qt/shell/Translations.h"
#include "ui/dialogs/frmSplash.h"

namespace
{

// In order of preference: dedicated system-information programs first, then the system monitors
// of the desktops, which show the same data on a tab of their own.
const char* const kSystemInfoPrograms[] = {
    "hardinfo2",           "hardinfo",          "kinfocenter", "gnome-system-monitor",
    "mate-system-monitor", "xfce4-taskmanager", "lxtask"};

constexpr qint64 kMaxLinkFileSize = 64 * 1024;

QString UnescapeDesktopValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += QLatin1Char(' ');
            break;
        case 'n':
            out += QLatin1Char('\n');
            break;
        case 't':
            out += QLatin1Char('\t');
            break;
        case 'r':
            out += QLatin1Char('\r');
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Tr("frmAbout", "Info zu ") + QString::fromLatin1(kProductTitle));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(QIcon(QStringLiteral(":/icons/korbalo.svg")).pixmap(48, 48));
    picIcon->setFixedSize(56, 56);
    picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(QString::fromLatin1(kProductTitle), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);

    lblVersion = new QLabel(QString::fromStdString(VersionText()), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));

    lblDescription = new QLabel(Tr("frmAbout", "Clipboard-Manager für den Linux-Desktop: hält den ganzen Inhalt "
                                               "der Zwischenablage als Clip fest, ordnet die Clips in Profilen "
                                               "und Ordnern und legt sie bei Bedarf zurück."),
                                this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    lblDescription->setWordWrap(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(Tr("frmAbout", "&Systeminfo..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setToolTip(Tr("frmAbout", "Systeminformationen anzeigen"));
    cmdSysInfo->setAutoDefault(false);
    cmdHomepage = new QPushButton(Tr("frmAbout", "&Homepage"), this);
    cmdHomepage->setObjectName(QStringLiteral("cmdHomepage"));
    cmdHomepage->setAutoDefault(false);
    for (QPushButton* button : {cmdOK, cmdSysInfo, cmdHomepage})
        button->setMinimumWidth(110);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblTitle);
    texts->addWidget(lblVersion);
    texts->addSpacing(10);
    texts->addWidget(lblDescription);
    texts->addStretch(1);

    auto* body = new QHBoxLayout;
    body->setSpacing(14);
    body->addWidget(picIcon, 0, Qt::AlignTop);
    body->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addStretch(1);
    buttons->addWidget(cmdHomepage);
    buttons->addWidget(cmdSysInfo);

    auto* top = new QHBoxLayout;
    top->addLayout(body, 1);
    top->addSpacing(8);
    top->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSystemInfo(); });
    connect(cmdHomepage, &QPushButton::clicked, this, [this] { OpenHomepage(); });
    setMinimumWidth(500);
}

void frmAbout::showEvent(QShowEvent* event)
{
    if (!event->spontaneous() && !dialogOpen.Loaded()) {
        dialogOpen.Load();
        systemInfoProgram = FindSystemInfoProgram();
        cmdSysInfo->setVisible(!systemInfoProgram.isEmpty());
        homepage = ReadLinkFileUrl(QString::fromStdString(gResourcePath) + QString::fromLatin1(kLinkFile));
        cmdHomepage->setVisible(homepage.isValid() && !homepage.isEmpty());
        if (homepage.isValid()) cmdHomepage->setToolTip(platform::PlainToolTip(homepage.toDisplayString()));
        cmdOK->setFocus();
    }
    QDialog::showEvent(event);
}

QString frmAbout::FindSystemInfoProgram()
{
    for (const char* name : kSystemInfoPrograms) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty()) return path;
    }
    return {};
}

QUrl frmAbout::ReadLinkFileUrl(const QString& fileName)
{
    QFile file(fileName);
    if (!QFileInfo(fileName).isFile() || file.size() > kMaxLinkFileSize || !file.open(QIODevice::ReadOnly)) return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inEntry = false;
    QString type;
    QString url;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        if (line.startsWith(QLatin1Char('['))) {
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry) continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 1) continue;
        const QString key = line.left(equals).trimmed();
        const QString value = UnescapeDesktopValue(line.mid(equals + 1).trimmed());
        if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("URL"))
            url = value;
    }
    if (type != QLatin1String("Link")) return {};
    // Only web addresses: the file lies in a directory the user may write to, and any other
    // scheme (file:, a program's own handler) would open whatever it names.
    const QUrl address(url, QUrl::TolerantMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {};
    return address;
}

void frmAbout::StartSystemInfo()
{
    if (systemInfoProgram.isEmpty()) return;
    if (!QProcess::startDetached(systemInfoProgram, QStringList()))
        platform::MessageBox(TrText("frmAbout", "Das Programm \"") + QFileInfo(systemInfoProgram).fileName().toStdString() +
                             TrText("frmAbout", "\" konnte nicht gestartet werden."));
}

void frmAbout::OpenHomepage()
{
    if (!homepage.isValid() || homepage.isEmpty()) return;
    if (!QDesktopServices::openUrl(homepage))
        platform::MessageBox(TrText("frmAbout", "Die Internetseite ") + homepage.toDisplayString().toStdString() +
                             TrText("frmAbout", " konnte nicht geöffnet werden."));
}

void frmAbout::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}

void ShowAboutDialog(QWidget* owner)
{
    frmAbout dialog(owner);
    platform::ExecModal(dialog);
}
