#include "ui/dialogs/frmOption.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStringList>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/modHelp.h"
#include "app/modMain.h"
#include "options/Autostart.h"
#include "options/ModHotKey.h"
#include "options/modOption.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/Translations.h"
#include "platform/qt/shell/WindowHandles.h"
#include "ui/dialogs/DialogButtons.h"
#include "ui/dialogs/OptionControls.h"

frmOption::FileChooser frmOption::ChooseFile;

namespace
{

constexpr std::uint32_t kHelpGeneral = 1189;
constexpr std::uint32_t kHelpClipboard = 1103;
constexpr std::uint32_t kHelpFormatSets = 1209;

// The bit of "UnknownFormats" behind each box of "Sicherung unbekannter Formatsätze".
constexpr std::array<int, 7> kUnknownFormatBits{0, 1, 2, 4, 8, 16, 255};

QLabel* Heading(const QString& text, QWidget* parent, int index)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("Label6_%1").arg(index));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    label->setFont(font);
    return label;
}

} // namespace

frmOption::frmOption(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(Tr("frmOption", "Optionen"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    SSTab2 = new QTabWidget(this);
    SSTab2->setObjectName(QStringLiteral("SSTab2"));
    SSTab2->addTab(BuildGeneralTab(), Tr("frmOption", "Allgemein"));
    SSTab2->addTab(BuildClipboardTab(), Tr("frmOption", "Clipboard"));
    SSTab2->addTab(BuildFormatSetTab(), Tr("frmOption", "Formatsätze"));

    const DialogButtons buttons = DialogButtons::Create(this);
    cb_ok = buttons.ok;
    cb_cancel = buttons.cancel;
    cb_help = buttons.help;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab2, 1);
    layout->addSpacing(4);
    layout->addLayout(buttons.Row());

    connect(SSTab2, &QTabWidget::currentChanged, this, [this](int index) { OnTabChanged(index); });
    connect(cb_ok, &QPushButton::clicked, this, [this] { OnOk(); });
    connect(cb_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cb_help, &QPushButton::clicked, this,
            [this] { ShowHelpContext(platform::HandleOf(this), helpContext); });
    connect(cbFile, &QPushButton::clicked, this, [this] { OnChooseSoundFile(); });
    connect(chkSaveUnknown[6], &QCheckBox::toggled, this, [this](bool checked) { OnSaveAll(checked); });

    BindOptions();
    LoadOptionsDialog();
}

frmOption::~frmOption() = default;

QCheckBox* frmOption::CheckBox(const char* objectName, const char* caption, const char* tip)
{
    auto* box = new QCheckBox(Tr("frmOption", caption), this);
    box->setObjectName(QString::fromLatin1(objectName));
    if (tip) box->setToolTip(Tr("frmOption", tip));
    return box;
}

QLineEdit* frmOption::TextBox(const char* objectName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(objectName));
    return box;
}

QWidget* frmOption::BuildGeneralTab()
{
    auto* page = new QWidget(this);
    // First, before the program's own start: the keys from chkLock on reach the hotkey as before.
    chkAutostart = CheckBox("chkAutostart", QT_TRANSLATE_NOOP("frmOption", "Beim Anmelden starten"),
                            QT_TRANSLATE_NOOP("frmOption", "Nach dem Anmelden am Desktop starten, mit dem Fenster im Infobereich"));
    chkTopWindow = CheckBox("chkTopWindow", QT_TRANSLATE_NOOP("frmOption", "Immer im Vordergrund"), QT_TRANSLATE_NOOP("frmOption", "Hauptfenster über allen anderen Fenstern halten"));
    chkTray = CheckBox("chkTray", QT_TRANSLATE_NOOP("frmOption", "Anzeige in der Tray-Bar"), QT_TRANSLATE_NOOP("frmOption", "Symbol im Infobereich der Taskleiste anzeigen"));
    chkIcon = CheckBox("chkIcon", QT_TRANSLATE_NOOP("frmOption", "Bei Programmstart als Symbol darstellen"));
    chkTooltips = CheckBox("chkTooltips", QT_TRANSLATE_NOOP("frmOption", "Tooltips anzeigen"));
    chkLock = CheckBox("chkLock", QT_TRANSLATE_NOOP("frmOption", "Strukturaktionen sperren"), QT_TRANSLATE_NOOP("frmOption", "Profile, Ordner und Clips vor Änderungen schützen"));
    chkSplash = CheckBox("chkSplash", QT_TRANSLATE_NOOP("frmOption", "Begrüßungsfenster bei Programmstart"));

    auto* Label2 = new QLabel(Tr("frmOption", "Aktivieren durch Tastenkombination:"), page);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* Label8 = new QLabel(Tr("frmOption", "ALT + CTRL +"), page);
    Label8->setObjectName(QStringLiteral("Label8"));
    tbKeyActivate = TextBox("tbKeyActivate", this);
    tbKeyActivate->setToolTip(Tr("frmOption", "Buchstabe, der das Programm in den Vordergrund holt"));
    tbKeyActivate->setAlignment(Qt::AlignCenter);
    tbKeyActivate->setFixedWidth(tbKeyActivate->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    lblKeyTaken = new QLabel(QStringLiteral("belegt"), page);
    lblKeyTaken->setObjectName(QStringLiteral("lblKeyTaken"));
    lblKeyTaken->setStyleSheet(QStringLiteral("color: #b00000;"));
    lblKeyTaken->hide();
    connect(tbKeyActivate, &QLineEdit::textChanged, this, [this] { ShowKeyTaken(); });

    auto* Label1 = new QLabel(Tr("frmOption", "Info"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    tbInfo = new QPlainTextEdit(page);
    tbInfo->setObjectName(QStringLiteral("tbInfo"));
    tbInfo->setToolTip(Tr("frmOption", "Benutzerinformationen"));
    tbInfo->setTabChangesFocus(true);
    tbInfo->setMinimumHeight(70);
    tbInfo->installEventFilter(this);

    auto* checks = new QVBoxLayout;
    checks->setSpacing(6);
    for (QCheckBox* box : {chkAutostart, chkTopWindow, chkTray, chkIcon, chkTooltips, chkLock, chkSplash})
        checks->addWidget(box);

    auto* hotkey = new QHBoxLayout;
    hotkey->addWidget(Label2);
    hotkey->addSpacing(8);
    hotkey->addWidget(Label8);
    hotkey->addWidget(tbKeyActivate);
    hotkey->addSpacing(6);
    hotkey->addWidget(lblKeyTaken);
    hotkey->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading(Tr("frmOption", "Allgemein"), page, 0));
    layout->addSpacing(6);
    layout->addLayout(checks);
    layout->addSpacing(12);
    layout->addLayout(hotkey);
    layout->addSpacing(8);
    layout->addWidget(BuildQuickPickGroup(page));
    layout->addSpacing(8);
    layout->addLayout(BuildLanguageRow(page));
    layout->addSpacing(8);
    layout->addWidget(Label1);
    layout->addWidget(tbInfo, 1);
    return page;
}

QWidget* frmOption::BuildClipboardTab()
{
    auto* page = new QWidget(this);
    chkAutoSnap = CheckBox("chkAutoSnap", QT_TRANSLATE_NOOP("frmOption", "Automatische Erfassung"), QT_TRANSLATE_NOOP("frmOption", "Jede Änderung der Zwischenablage als Clip ablegen"));
    chkAutoSnapAtStart = CheckBox("chkAutoSnapAtStart", QT_TRANSLATE_NOOP("frmOption", "Automatisches Erfassen beim Programmstart einschalten"),
                                  QT_TRANSLATE_NOOP("frmOption", "Die automatische Erfassung ist nach jedem Start gleich eingeschaltet"));
    chkSound = CheckBox("chkSound", QT_TRANSLATE_NOOP("frmOption", "Signalton nach Erfassen"));
    tbSoundFile = TextBox("tbSoundFile", page);
    tbSoundFile->setReadOnly(true);
    tbSoundFile->setFocusPolicy(Qt::ClickFocus);
    cbFile = new QPushButton(QStringLiteral("..."), page);
    cbFile->setObjectName(QStringLiteral("cbFile"));
    cbFile->setToolTip(Tr("frmOption", "Verzeichis ändern"));
    cbFile->setAutoDefault(false);
    cbFile->setFixedWidth(32);
    chkSnapDialog = CheckBox("chkSnapDialog", QT_TRANSLATE_NOOP("frmOption", "Dialogbox nach  Erfassen eines Clips"));
    chkIconAfterSnap = CheckBox("chkIconAfterSnap", QT_TRANSLATE_NOOP("frmOption", "Symbol nach Erfassen und Dialog"));
    chkDblClick = CheckBox("chkDblClick", QT_TRANSLATE_NOOP("frmOption", "Übernahme durch Doppelklick"));
    chkSetBeep = CheckBox("chkSetBeep", QT_TRANSLATE_NOOP("frmOption", "Signalton nach Übernahme in Zwischenablage"));
    chkIconAfterSet = CheckBox("chkIconAfterSet", QT_TRANSLATE_NOOP("frmOption", "Symbol nach Übernahme"));
    chkPasteAfterChoice = CheckBox("chkPasteAfterChoice", QT_TRANSLATE_NOOP("frmOption", "Nach Auswahl in das vorherige Fenster einfügen"),
                                   QT_TRANSLATE_NOOP("frmOption", "Ein Clip, der durch Doppelklick, Enter oder das Tray-Menü in die Zwischenablage "
                                   "kommt, wird gleich in das Fenster eingefügt, das vorher den Fokus hatte"));

    auto* sound = new QHBoxLayout;
    sound->addWidget(chkSound);
    sound->addSpacing(8);
    sound->addWidget(tbSoundFile, 1);
    sound->addWidget(cbFile);

    auto* checks = new QVBoxLayout;
    checks->setSpacing(6);
    checks->addWidget(chkAutoSnap);
    checks->addWidget(chkAutoSnapAtStart);
    checks->addLayout(sound);
    for (QCheckBox* box : {chkSnapDialog, chkIconAfterSnap, chkDblClick, chkSetBeep, chkIconAfterSet})
        checks->addWidget(box);
    checks->addWidget(chkPasteAfterChoice);

    auto* Frame5 = new QGroupBox(Tr("frmOption", "Cliplängen"), page);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    auto* Label4 = new QLabel(Tr("frmOption", "Maximale Formatlänge"), Frame5);
    Label4->setObjectName(QStringLiteral("Label4"));
    tbClipLen = TextBox("tbClipLen", Frame5);
    tbClipLen->setToolTip(Tr("frmOption", "Größte Datenmenge eines Formats, die gesichert wird"));
    tbClipLen->setAlignment(Qt::AlignRight);
    tbClipLen->setFixedWidth(tbClipLen->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    auto* Label3 = new QLabel(Tr("frmOption", "Bytes"), Frame5);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* Label7 = new QLabel(Tr("frmOption", "(0 = unbegrenzt)"), Frame5);
    Label7->setObjectName(QStringLiteral("Label7"));
    auto* lengths = new QHBoxLayout(Frame5);
    lengths->addWidget(Label4);
    lengths->addSpacing(8);
    lengths->addWidget(tbClipLen);
    lengths->addWidget(Label3);
    lengths->addSpacing(12);
    lengths->addWidget(Label7);
    lengths->addStretch(1);

    auto* Frame4 = new QGroupBox(Tr("frmOption", "Namensvorgaben für neue Clips"), page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    optFormatTitle = new QRadioButton(Tr("frmOption", "Formatname"), Frame4);
    optFormatTitle->setObjectName(QStringLiteral("optFormatTitle"));
    optFormatTitle->setToolTip(Tr("frmOption", "Name des Formatsatzes"));
    optTextTitle = new QRadioButton(Tr("frmOption", "Text aus Clip mit"), Frame4);
    optTextTitle->setObjectName(QStringLiteral("optTextTitle"));
    optTextTitle->setToolTip(Tr("frmOption", "Anfang des Textes im Clip"));
    tbTextLen = TextBox("tbTextLen", Frame4);
    tbTextLen->setAlignment(Qt::AlignRight);
    tbTextLen->setFixedWidth(tbTextLen->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* Label5 = new QLabel(Tr("frmOption", "Zeichen"), Frame4);
    Label5->setObjectName(QStringLiteral("Label5"));
    auto* textTitle = new QHBoxLayout;
    textTitle->addWidget(optTextTitle);
    textTitle->addWidget(tbTextLen);
    textTitle->addWidget(Label5);
    textTitle->addStretch(1);
    auto* naming = new QVBoxLayout(Frame4);
    naming->addWidget(optFormatTitle);
    naming->addLayout(textTitle);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading(Tr("frmOption", "Clipboard"), page, 1));
    layout->addSpacing(6);
    layout->addLayout(checks);
    layout->addSpacing(8);
    layout->addWidget(Frame5);
    layout->addWidget(Frame4);
    layout->addStretch(1);
    return page;
}

QWidget* frmOption::BuildQuickPickGroup(QWidget* page)
{
    auto* Frame6 = new QGroupBox(Tr("frmOption", "Schnellauswahl"), page);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    auto* Label9 = new QLabel(Tr("frmOption", "Öffnen durch Tastenkombination:"), Frame6);
    Label9->setObjectName(QStringLiteral("Label9"));
    auto* Label10 = new QLabel(Tr("frmOption", "ALT + CTRL +"), Frame6);
    Label10->setObjectName(QStringLiteral("Label10"));
    tbKeyQuickPick = TextBox("tbKeyQuickPick", Frame6);
    tbKeyQuickPick->setToolTip(Tr("frmOption", "Buchstabe, der die Schnellauswahl öffnet (leer: keiner)"));
    tbKeyQuickPick->setAlignment(Qt::AlignCenter);
    tbKeyQuickPick->setFixedWidth(tbKeyActivate->width());
    lblQuickPickTaken = new QLabel(QStringLiteral("belegt"), Frame6);
    lblQuickPickTaken->setObjectName(QStringLiteral("lblQuickPickTaken"));
    lblQuickPickTaken->setStyleSheet(lblKeyTaken->styleSheet());
    lblQuickPickTaken->hide();
    connect(tbKeyQuickPick, &QLineEdit::textChanged, this, [this] { ShowQuickPickKeyTaken(); });
    chkTrayQuickPick = CheckBox("chkTrayQuickPick", QT_TRANSLATE_NOOP("frmOption", "Linksklick auf das Tray-Symbol öffnet die Schnellauswahl"));

    auto* Label12 = new QLabel(Tr("frmOption", "Einfügen durch"), Frame6);
    Label12->setObjectName(QStringLiteral("Label12"));
    optPasteCtrlV = new QRadioButton(Tr("frmOption", "Strg+V"), Frame6);
    optPasteCtrlV->setObjectName(QStringLiteral("optPasteCtrlV"));
    optPasteShiftInsert = new QRadioButton(Tr("frmOption", "Umschalt+Einfg"), Frame6);
    optPasteShiftInsert->setObjectName(QStringLiteral("optPasteShiftInsert"));
    auto* Label11 = new QLabel(Tr("frmOption", "Umschalt+Einfg in Terminals (Fensterklassen, durch Komma getrennt):"), Frame6);
    Label11->setObjectName(QStringLiteral("Label11"));
    tbPasteTerminals = TextBox("tbPasteTerminals", Frame6);
    tbPasteTerminals->setToolTip(Tr("frmOption", "Klassenname oder Instanzname aus WM_CLASS, etwa xterm"));
    tbPasteTerminals->setCursorPosition(0);

    auto* key = new QHBoxLayout;
    key->addWidget(Label9);
    key->addSpacing(8);
    key->addWidget(Label10);
    key->addWidget(tbKeyQuickPick);
    key->addSpacing(6);
    key->addWidget(lblQuickPickTaken);
    key->addStretch(1);
    auto* keys = new QHBoxLayout;
    keys->addWidget(Label12);
    keys->addSpacing(8);
    keys->addWidget(optPasteCtrlV);
    keys->addSpacing(12);
    keys->addWidget(optPasteShiftInsert);
    keys->addStretch(1);
    auto* group = new QVBoxLayout(Frame6);
    group->addLayout(key);
    group->addWidget(chkTrayQuickPick);
    group->addLayout(keys);
    group->addWidget(Label11);
    group->addWidget(tbPasteTerminals);
    return Frame6;
}

QLayout* frmOption::BuildLanguageRow(QWidget* page)
{
    auto* Label13 = new QLabel(Tr("frmOption", "Sprache"), page);
    Label13->setObjectName(QStringLiteral("Label13"));
    Label13->setToolTip(Tr("frmOption", "Gilt ab dem nächsten Programmstart"));
    optLanguageAuto = new QRadioButton(Tr("frmOption", "Automatisch"), page);
    optLanguageAuto->setObjectName(QStringLiteral("optLanguageAuto"));
    optLanguageAuto->setToolTip(Tr("frmOption", "Die Sprache der Anmeldung (LANGUAGE, LANG), sonst Deutsch"));
    // The names of the languages stand in their own language.
    optLanguageGerman = new QRadioButton(QStringLiteral("Deutsch"), page);
    optLanguageGerman->setObjectName(QStringLiteral("optLanguageGerman"));
    optLanguageEnglish = new QRadioButton(QStringLiteral("English"), page);
    optLanguageEnglish->setObjectName(QStringLiteral("optLanguageEnglish"));
    auto* group = new QButtonGroup(page);
    for (QRadioButton* button : {optLanguageAuto, optLanguageGerman, optLanguageEnglish})
        group->addButton(button);
    auto* row = new QHBoxLayout;
    row->addWidget(Label13);
    row->addSpacing(8);
    for (QRadioButton* button : {optLanguageAuto, optLanguageGerman, optLanguageEnglish}) {
        row->addWidget(button);
        row->addSpacing(12);
    }
    row->addStretch(1);
    return row;
}

QWidget* frmOption::BuildFormatSetTab()
{
    auto* page = new QWidget(this);

    auto* Frame1 = new QGroupBox(Tr("frmOption", "Unbekannte Formatsätze"), page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* create = new QRadioButton(Tr("frmOption", "Anlegen mit Namen"), Frame1);
    create->setObjectName(QStringLiteral("OptFSet_1"));
    create->setToolTip(Tr("frmOption", "Inhalt ohne passenden Formatsatz unter diesem Namen erfassen"));
    auto* ignore = new QRadioButton(Tr("frmOption", "Ignorieren"), Frame1);
    ignore->setObjectName(QStringLiteral("OptFSet_0"));
    ignore->setToolTip(Tr("frmOption", "Inhalt ohne passenden Formatsatz nicht erfassen"));
    OptFSet = new QButtonGroup(this);
    OptFSet->addButton(create, 1);
    OptFSet->addButton(ignore, 0);
    tbUnknownFormatSet = TextBox("tbUnknownFormatSet", Frame1);
    tbUnknownFormatSet->setToolTip(Tr("frmOption", "Buchstaben, Ziffern und \"_\""));
    auto* named = new QHBoxLayout;
    named->addWidget(create);
    named->addWidget(tbUnknownFormatSet, 1);
    auto* unknown = new QVBoxLayout(Frame1);
    unknown->addLayout(named);
    unknown->addWidget(ignore);

    auto* Frame2 = new QGroupBox(Tr("frmOption", " Sicherung unbekannter Formatsätze  "), page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    const std::array<const char*, 7> captions{"", "Text", "RFT", "DIB", "Bitmap", "Ole", QT_TRANSLATE_NOOP("frmOption", "Alles sichern")};
    auto* saves = new QGridLayout(Frame2);
    saves->setHorizontalSpacing(24);
    for (int k = 1; k <= 6; ++k) {
        auto* box = new QCheckBox(Tr("frmOption", captions[k]), Frame2);
        box->setObjectName(QStringLiteral("chkSaveUnknown_%1").arg(k));
        chkSaveUnknown[k] = box;
        // Three rows, two columns: the single formats, then "Alles sichern" bottom right.
        saves->addWidget(box, (k - 1) % 3, (k - 1) / 3);
    }
    chkSaveUnknown[6]->setToolTip(Tr("frmOption", "Alle Formate sichern"));
    saves->setColumnStretch(2, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Heading(Tr("frmOption", "Formatsätze"), page, 2));
    layout->addSpacing(6);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2);
    layout->addStretch(1);
    return page;
}

template <typename Control, typename... Arguments> void frmOption::Bind(Arguments&&... arguments)
{
    auto control = std::make_unique<Control>(std::forward<Arguments>(arguments)...);
    if (QWidget* watched = control->Watched()) watched->installEventFilter(this);
    options.push_back(std::move(control));
}

void frmOption::BindOptions()
{
    Bind<CheckBoxOption>(chkTopWindow, &Options::TopWindow);
    Bind<CheckBoxOption>(chkTray, &Options::ShowInTray);
    Bind<CheckBoxOption>(chkIcon, &Options::StartAsIcon);
    Bind<CheckBoxOption>(chkTooltips, &Options::ShowTooltips);
    Bind<CheckBoxOption>(chkLock, &Options::LockEdit);
    Bind<CheckBoxOption>(chkSplash, &Options::ShowSplash);
    Bind<AutostartOption>(chkAutostart, AutostartFile(), AutostartProgram(gProgramFile));
    Bind<LetterBoxOption>(tbKeyActivate, &Options::KeyActivate);
    Bind<PlainTextOption>(tbInfo, &Options::UserInfo);
    Bind<LetterOrNoneBoxOption>(tbKeyQuickPick, &Options::KeyQuickPick);
    Bind<CheckBoxOption>(chkPasteAfterChoice, &Options::PasteAfterChoice);
    Bind<CheckBoxOption>(chkTrayQuickPick, &Options::TrayQuickPick);
    Bind<ChoiceOption>(ChoiceOption::Buttons{{optPasteCtrlV, 0}, {optPasteShiftInsert, 1}}, &Options::PasteKey, 0, 0);
    Bind<TextBoxOption>(tbPasteTerminals, &Options::PasteTerminals);
    // An unknown stored value shows "Automatisch", as the start treats it.
    Bind<ChoiceOption>(ChoiceOption::Buttons{{optLanguageAuto, 0}, {optLanguageGerman, 1}, {optLanguageEnglish, 2}},
                       &Options::Language, 0, 0);

    Bind<CheckBoxOption>(chkAutoSnap, AutoDetectOn);
    Bind<CheckBoxOption>(chkAutoSnapAtStart, &Options::AutoDetectAtStart);
    Bind<CheckBoxOption>(chkSound, &Options::SnapSound);
    Bind<TextBoxOption>(tbSoundFile, &Options::SoundFile);
    Bind<CheckBoxOption>(chkSnapDialog, &Options::EditPropAfterSnap);
    Bind<CheckBoxOption>(chkIconAfterSnap, &Options::IconAfterSnap);
    Bind<CheckBoxOption>(chkDblClick, &Options::SetClipByDblClick);
    Bind<CheckBoxOption>(chkSetBeep, &Options::SetBeep);
    Bind<CheckBoxOption>(chkIconAfterSet, &Options::IconAfterSetClip);
    Bind<NumberBoxOption>(tbClipLen, &Options::MaxClipSize, NumberBoxOption::kAnyDigits);
    // Only 1 names new clips after their text; any other value shows "Formatname".
    Bind<ChoiceOption>(ChoiceOption::Buttons{{optFormatTitle, 0}, {optTextTitle, 1}}, &Options::NewTextMode, 0, 0);
    Bind<NumberBoxOption>(tbTextLen, &Options::NewMaxLen, 3);

    // Any value but 0 captures unknown content; -1 says that neither button was selected.
    Bind<ChoiceOption>(ChoiceOption::Buttons{{OptFSet->button(1), 1}, {OptFSet->button(0), 0}},
                       &Options::ActionUnknownSet, 1, -1);
    Bind<NameBoxOption>(tbUnknownFormatSet, &Options::UnknownSet);
    MaskOption::Boxes unknownFormats;
    for (int k = 1; k <= 6; ++k)
        unknownFormats.emplace_back(chkSaveUnknown[k], kUnknownFormatBits[k]);
    Bind<MaskOption>(std::move(unknownFormats), &Options::UnknownFormats,
                     [this](int mask) { SetUnknownFormatsMask(mask); });
}

void frmOption::LoadOptionsDialog()
{
    for (const auto& control : options)
        control->Load();
}

void frmOption::SetUnknownFormatsMask(int mask)
{
    for (int k = 1; k <= 5; ++k)
        chkSaveUnknown[k]->setChecked((mask & kUnknownFormatBits[k]) != 0);
    // Toggling "Alles sichern" checks and locks the single boxes (or frees them again).
    chkSaveUnknown[6]->setChecked(mask >= 255);
    OnSaveAll(chkSaveUnknown[6]->isChecked());
}

void frmOption::StoreOptionsDialog()
{
    for (const auto& control : options)
        control->Store();
}

void frmOption::OnSaveAll(bool checked)
{
    for (int k = 1; k <= 5; ++k) {
        if (checked) chkSaveUnknown[k]->setChecked(true);
        chkSaveUnknown[k]->setEnabled(!checked);
    }
}

void frmOption::OnTabChanged(int index)
{
    switch (index) {
    case 0:
        helpContext = kHelpGeneral;
        chkLock->setFocus();
        break;
    case 1:
        helpContext = kHelpClipboard;
        chkAutoSnap->setFocus();
        break;
    case 2:
        helpContext = kHelpFormatSets;
        tbUnknownFormatSet->setFocus();
        break;
    default:
        break;
    }
}

void frmOption::OnChooseSoundFile()
{
    const std::string caption = TrText("frmOption", "Sounddatei auswählen");
    const std::string filterName = TrText("frmOption", "Sounds (*.wav)");
    const std::string pattern = "*.wav";
    const std::string chosen =
        ChooseFile ? ChooseFile(this, caption, filterName, pattern) : DefaultChooseFile(this, caption, filterName, pattern);
    dialogOpen.NestedDialogClosed();
    if (!chosen.empty()) tbSoundFile->setText(QString::fromStdString(chosen));
}

std::string frmOption::DefaultChooseFile(QWidget* owner, const std::string& caption, const std::string& filterName,
                                         const std::string& pattern)
{
    QFileDialog dialog(owner, QString::fromStdString(caption));
    dialog.setObjectName(QStringLiteral("frmFileSel"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The description names the patterns for the user; Qt takes them from the parentheses.
    QString filter = QString::fromStdString(filterName);
    if (!filter.contains(QLatin1Char('(')))
        filter += QStringLiteral(" (%1)").arg(QString::fromStdString(pattern).replace(QLatin1Char(';'), QLatin1Char(' ')));
    dialog.setNameFilter(filter);
    if (platform::ExecModal(dialog) != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? std::string() : files.front().toStdString();
}

void frmOption::ShowKeyTaken()
{
    // The letter another program held at the last registration; a letter chosen now is tried at OK.
    const bool taken = !gHotkeyTaken.empty() &&
                       tbKeyActivate->text().toUpper() == QString::fromStdString(gHotkeyTaken);
    lblKeyTaken->setToolTip(taken ? QString::fromStdString(HotkeyTakenMessage(gHotkeyTaken)) : QString());
    lblKeyTaken->setVisible(taken);
}

void frmOption::ShowQuickPickKeyTaken()
{
    const bool taken = !gQuickPickTaken.empty() &&
                       tbKeyQuickPick->text().toUpper() == QString::fromStdString(gQuickPickTaken);
    lblQuickPickTaken->setToolTip(taken ? QString::fromStdString(HotkeyTakenMessage(gQuickPickTaken)) : QString());
    lblQuickPickTaken->setVisible(taken);
}

bool frmOption::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tbInfo && event->type() == QEvent::KeyPress) {
        // As in every box of the dialog, Enter presses "OK"; Ctrl+Enter or Shift+Enter break the line.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))
                tbInfo->insertPlainText(QStringLiteral("\n"));
            else
                cb_ok->click();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    const auto bound = std::find_if(options.begin(), options.end(),
                                    [watched](const auto& control) { return control->Watched() == watched; });
    if (bound == options.end()) return QDialog::eventFilter(watched, event);
    OptionControl& control = **bound;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (control.FilterKey(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::KeyRelease:
        control.KeyReleased();
        break;
    case QEvent::FocusOut: {
        // Only a move of the focus inside the dialog leaves the box, not a switch to another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) control.Leave();
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmOption::OnOk()
{
    // The focus may still be in one of the boxes whose text is checked when it is left.
    for (const auto& control : options)
        control->Leave();
    const std::int16_t language = gOptions.Language;
    StoreOptionsDialog();
    if (gOptions.Language != language)
        platform::MessageBox(TrText("frmOption", "Die neue Sprache gilt ab dem nächsten Programmstart."),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
    // Written at once: a run that ends without its exit save keeps what the user accepted.
    SaveOptions();
    OptionsAccepted = true;
    accept();
}

void frmOption::showEvent(QShowEvent* event)
{
    const bool first = !event->spontaneous() && dialogOpen.Load();
    QDialog::showEvent(event);
    if (first) OnTabChanged(SSTab2->currentIndex());
}

void frmOption::done(int result)
{
    dialogOpen.Unload();
    QDialog::done(result);
}

bool ShowOptionsDialog(QWidget* owner)
{
    frmOption dialog(owner);
    platform::ExecModal(dialog);
    return dialog.OptionsAccepted;
}
