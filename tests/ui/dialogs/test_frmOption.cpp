#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <filesystem>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

#include "app/modMain.h"
#include "options/ModHotKey.h"
#include "options/OptionTable.h"
#include "options/modOption.h"
#include "platform/Settings.h"
#include "platform/qt/shell/ModalSeam.h"
#include "platform/qt/shell/WindowHandles.h"
#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "ui/dialogs/frmOption.h"

using platform::ScopedModalAnswerer;

// Test names and failures show a row by its key.
void PrintTo(const OptionRow& row, std::ostream* out)
{
    *out << row.key;
}

namespace
{

template <typename T> T* Child(QWidget& parent, const std::string& name)
{
    T* child = parent.findChild<T*>(QString::fromStdString(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

QCheckBox* Box(QWidget& dialog, const std::string& name)
{
    return Child<QCheckBox>(dialog, name);
}
QLineEdit* Edit(QWidget& dialog, const std::string& name)
{
    return Child<QLineEdit>(dialog, name);
}
// Brings the tab that holds the control to the front, so that the control can take the focus.
void ShowTabOf(QWidget& dialog, QWidget* control)
{
    auto* tabs = Child<QTabWidget>(dialog, "SSTab2");
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(control)) tabs->setCurrentIndex(i);
}

QCheckBox* SaveUnknown(QWidget& dialog, int k)
{
    return Box(dialog, "chkSaveUnknown_" + std::to_string(k));
}

// Every option as text, so that a difference names the option.
std::map<std::string, std::string> Describe(const Options& o, bool autoDetect)
{
    auto b = [](bool v) { return std::string(v ? "1" : "0"); };
    return {{"TopWindow", b(o.TopWindow)},
            {"SnapSound", b(o.SnapSound)},
            {"SoundFile", o.SoundFile},
            {"EditPropAfterSnap", b(o.EditPropAfterSnap)},
            {"IconAfterSnap", b(o.IconAfterSnap)},
            {"ShowInTray", b(o.ShowInTray)},
            {"StartAsIcon", b(o.StartAsIcon)},
            {"ShowTooltips", b(o.ShowTooltips)},
            {"LockEdit", b(o.LockEdit)},
            {"ShowSplash", b(o.ShowSplash)},
            {"UserInfo", o.UserInfo},
            {"NewTextMode", std::to_string(o.NewTextMode)},
            {"NewMaxLen", std::to_string(o.NewMaxLen)},
            {"SetClipByDblClick", b(o.SetClipByDblClick)},
            {"IconAfterSetClip", b(o.IconAfterSetClip)},
            {"SetBeep", b(o.SetBeep)},
            {"MaxClipSize", std::to_string(o.MaxClipSize)},
            {"ActionUnknownSet", std::to_string(o.ActionUnknownSet)},
            {"UnknownFormats", std::to_string(o.UnknownFormats)},
            {"UnknownSet", o.UnknownSet},
            {"KeyActivate", o.KeyActivate},
            {"AutoDetectOn", b(autoDetect)}};
}

std::map<std::string, std::string> Current()
{
    return Describe(gOptions, AutoDetectOn);
}

// Every value away from its initial one.
Options Changed()
{
    Options o;
    o.TopWindow = true;
    o.SnapSound = true;
    o.SoundFile = "/home/anna/Töne/ding.wav";
    o.EditPropAfterSnap = true;
    o.IconAfterSnap = true;
    o.ShowInTray = false;
    o.StartAsIcon = true;
    o.ShowTooltips = false;
    o.LockEdit = true;
    o.ShowSplash = false;
    o.UserInfo = "Erste Zeile\nZweite Zeile mit Ümlaut";
    o.NewTextMode = 1;
    o.NewMaxLen = 35;
    o.SetClipByDblClick = false;
    o.IconAfterSetClip = true;
    o.SetBeep = true;
    o.MaxClipSize = 4096;
    o.ActionUnknownSet = 0;
    o.UnknownFormats = 12;
    o.UnknownSet = "Neu_1";
    o.KeyActivate = "Q";
    return o;
}

class OptionsDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gOptions = Options{};
        AutoDetectOn = false;
        gDialogOpen = false;
    }
    void TearDown() override
    {
        frmOption::ChooseFile = nullptr;
        gOptions = Options{};
        AutoDetectOn = false;
        gDialogOpen = false;
    }

    // Shows the dialog as the main window does and runs the answer inside its modal loop.
    bool Run(const std::function<void(frmOption&)>& answer)
    {
        ScopedModalAnswerer scope([&](QDialog& shown) {
            if (auto* dialog = dynamic_cast<frmOption*>(&shown)) {
                EXPECT_TRUE(gDialogOpen);
                answer(*dialog);
            } else {
                ADD_FAILURE() << "unexpected dialog " << shown.objectName().toStdString();
            }
            return int(QDialog::Rejected);
        });
        return ShowOptionsDialog(nullptr);
    }

    testing_support::TestDesktop desktop;
};

// ---- captions ----

TEST_F(OptionsDialog, ShowsEveryCaptionAsWritten)
{
    frmOption dialog;
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Optionen");
    auto* tabs = Child<QTabWidget>(dialog, "SSTab2");
    ASSERT_EQ(tabs->count(), 3);
    const char* tabCaptions[] = {"Allgemein", "Clipboard", "Formatsätze"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tabs->tabText(i).toStdString(), tabCaptions[i]);
        EXPECT_EQ(Child<QLabel>(dialog, "Label6_" + std::to_string(i))->text().toStdString(), tabCaptions[i]);
    }
    const std::map<std::string, std::string> buttons{
        {"chkTopWindow", "Immer im Vordergrund"},
        {"chkTray", "Anzeige in der Tray-Bar"},
        {"chkIcon", "Bei Programmstart als Symbol darstellen"},
        {"chkTooltips", "Tooltips anzeigen"},
        {"chkLock", "Strukturaktionen sperren"},
        {"chkSplash", "Begrüßungsfenster bei Programmstart"},
        {"chkAutostart", "Beim Anmelden starten"},
        {"chkAutoSnap", "Automatische Erfassung"},
        {"chkAutoSnapAtStart", "Automatisches Erfassen beim Programmstart einschalten"},
        {"chkSound", "Signalton nach Erfassen"},
        {"chkSnapDialog", "Dialogbox nach  Erfassen eines Clips"},
        {"chkIconAfterSnap", "Symbol nach Erfassen und Dialog"},
        {"chkDblClick", "Übernahme durch Doppelklick"},
        {"chkSetBeep", "Signalton nach Übernahme in Zwischenablage"},
        {"chkIconAfterSet", "Symbol nach Übernahme"},
        {"optFormatTitle", "Formatname"},
        {"optTextTitle", "Text aus Clip mit"},
        {"OptFSet_1", "Anlegen mit Namen"},
        {"OptFSet_0", "Ignorieren"},
        {"chkSaveUnknown_1", "Text"},
        {"chkSaveUnknown_2", "RFT"},
        {"chkSaveUnknown_3", "DIB"},
        {"chkSaveUnknown_4", "Bitmap"},
        {"chkSaveUnknown_5", "Ole"},
        {"chkSaveUnknown_6", "Alles sichern"},
        {"cbFile", "..."},
        {"cb_ok", "OK"},
        {"cb_cancel", "Abbruch"},
        {"cb_help", "Hilfe"},
    };
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(Child<QAbstractButton>(dialog, name)->text().toStdString(), caption) << name;
    EXPECT_EQ(Child<QPushButton>(dialog, "cbFile")->toolTip().toStdString(), "Verzeichis ändern");

    const std::map<std::string, std::string> labels{
        {"Label2", "Aktivieren durch Tastenkombination:"}, {"Label8", "ALT + CTRL +"}, {"Label1", "Info"},
        {"Label4", "Maximale Formatlänge"}, {"Label3", "Bytes"}, {"Label7", "(0 = unbegrenzt)"},
        {"Label5", "Zeichen"}};
    for (const auto& [name, caption] : labels)
        EXPECT_EQ(Child<QLabel>(dialog, name)->text().toStdString(), caption) << name;

    const std::map<std::string, std::string> frames{{"Frame5", "Cliplängen"},
                                                    {"Frame4", "Namensvorgaben für neue Clips"},
                                                    {"Frame1", "Unbekannte Formatsätze"},
                                                    {"Frame2", " Sicherung unbekannter Formatsätze  "}};
    for (const auto& [name, caption] : frames)
        EXPECT_EQ(Child<QGroupBox>(dialog, name)->title().toStdString(), caption) << name;
}

// ---- options into controls and back ----

struct BoolCase {
    const char* control;
    std::function<bool&()> option;
};

std::vector<BoolCase> BoolCases()
{
    return {
        {"chkTopWindow", []() -> bool& { return gOptions.TopWindow; }},
        {"chkTray", []() -> bool& { return gOptions.ShowInTray; }},
        {"chkIcon", []() -> bool& { return gOptions.StartAsIcon; }},
        {"chkTooltips", []() -> bool& { return gOptions.ShowTooltips; }},
        {"chkLock", []() -> bool& { return gOptions.LockEdit; }},
        {"chkSplash", []() -> bool& { return gOptions.ShowSplash; }},
        {"chkAutoSnap", []() -> bool& { return AutoDetectOn; }},
        {"chkAutoSnapAtStart", []() -> bool& { return gOptions.AutoDetectAtStart; }},
        {"chkSound", []() -> bool& { return gOptions.SnapSound; }},
        {"chkSnapDialog", []() -> bool& { return gOptions.EditPropAfterSnap; }},
        {"chkIconAfterSnap", []() -> bool& { return gOptions.IconAfterSnap; }},
        {"chkDblClick", []() -> bool& { return gOptions.SetClipByDblClick; }},
        {"chkSetBeep", []() -> bool& { return gOptions.SetBeep; }},
        {"chkIconAfterSet", []() -> bool& { return gOptions.IconAfterSetClip; }},
    };
}

class BooleanOption : public OptionsDialog, public ::testing::WithParamInterface<BoolCase>
{
};

TEST_P(BooleanOption, ShowsInItsOwnBoxAndComesBackFromIt)
{
    for (const BoolCase& c : BoolCases())
        c.option() = false;
    GetParam().option() = true;

    frmOption dialog;
    for (const BoolCase& c : BoolCases())
        EXPECT_EQ(Box(dialog, c.control)->isChecked(), std::string(c.control) == GetParam().control) << c.control;

    Box(dialog, GetParam().control)->click();
    dialog.StoreOptionsDialog();
    for (const BoolCase& c : BoolCases())
        EXPECT_FALSE(c.option()) << c.control;

    Box(dialog, GetParam().control)->click();
    dialog.StoreOptionsDialog();
    EXPECT_TRUE(GetParam().option());
}

INSTANTIATE_TEST_SUITE_P(All, BooleanOption, ::testing::ValuesIn(BoolCases()),
                         [](const auto& info) { return std::string(info.param.control); });

TEST_F(OptionsDialog, LoadsTextsAndNumbersIntoTheirBoxes)
{
    gOptions = Changed();
    frmOption dialog;
    EXPECT_EQ(Edit(dialog, "tbSoundFile")->text().toStdString(), "/home/anna/Töne/ding.wav");
    EXPECT_TRUE(Edit(dialog, "tbSoundFile")->isReadOnly());
    EXPECT_EQ(Edit(dialog, "tbKeyActivate")->text().toStdString(), "Q");
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "tbInfo")->toPlainText().toStdString(), gOptions.UserInfo);
    EXPECT_EQ(Edit(dialog, "tbUnknownFormatSet")->text().toStdString(), "Neu_1");
    EXPECT_EQ(Edit(dialog, "tbTextLen")->text().toStdString(), "35");
    EXPECT_EQ(Edit(dialog, "tbClipLen")->text().toStdString(), "4096");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "optTextTitle")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "optFormatTitle")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "OptFSet_0")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(dialog, "OptFSet_1")->isChecked());
}

struct RoundTrip {
    const char* name;
    Options loaded;
    bool autoDetect;
    Options overwritten; // what the options hold when the controls are stored back
};

class OptionsRoundTrip : public OptionsDialog, public ::testing::WithParamInterface<RoundTrip>
{
};

TEST_P(OptionsRoundTrip, StoresBackEveryOptionItLoaded)
{
    const RoundTrip& c = GetParam();
    gOptions = c.loaded;
    AutoDetectOn = c.autoDetect;
    frmOption dialog;
    gOptions = c.overwritten;
    AutoDetectOn = !c.autoDetect;
    dialog.StoreOptionsDialog();
    EXPECT_EQ(Current(), Describe(c.loaded, c.autoDetect));
}

INSTANTIATE_TEST_SUITE_P(All, OptionsRoundTrip,
                         ::testing::Values(RoundTrip{"Changed", Changed(), true, Options{}},
                                           RoundTrip{"Initial", Options{}, false, Changed()}),
                         [](const auto& info) { return std::string(info.param.name); });

// A value of the row's type other than its initial one, of a kind every control can show.
void SetOtherThanInitial(const OptionRow& row, Options& options)
{
    std::visit(
        [&](const auto& values) {
            using T = std::decay_t<decltype(values.initial)>;
            if constexpr (std::is_same_v<T, bool>)
                options.*values.member = !values.initial;
            else if constexpr (std::is_same_v<T, std::string>)
                options.*values.member = values.initial == "X" ? "Y" : "X";
            else
                options.*values.member = static_cast<T>(values.initial == 0 ? 1 : 0);
        },
        row.values);
}

// A row of the option table whose control was not bound fails here under its own key.
class EveryOptionOfTheTable : public OptionsDialog, public ::testing::WithParamInterface<OptionRow>
{
};

TEST_P(EveryOptionOfTheTable, ComesBackFromItsControl)
{
    const OptionRow& row = GetParam();
    SetOtherThanInitial(row, gOptions);
    const std::string loaded = StoredText(row, gOptions);
    frmOption dialog;
    gOptions = Options{};
    dialog.StoreOptionsDialog();
    EXPECT_EQ(StoredText(row, gOptions), loaded);
}

std::vector<OptionRow> RowsOfTheDialog()
{
    std::vector<OptionRow> rows;
    for (const OptionRow& row : OptionTable())
        if (row.inDialog) rows.push_back(row);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(All, EveryOptionOfTheTable, ::testing::ValuesIn(RowsOfTheDialog()),
                         [](const auto& info) { return std::string(info.param.key); });

// Values the dialog cannot show come back in the form it can.
struct Normalised {
    const char* name;
    std::function<void(Options&)> load;
    std::string key;
    std::string stored;
};

class NormalisedOption : public OptionsDialog, public ::testing::WithParamInterface<Normalised>
{
};

TEST_P(NormalisedOption, ComesBackFromOkInTheDialogsForm)
{
    GetParam().load(gOptions);
    EXPECT_TRUE(Run([](frmOption& dialog) { Child<QPushButton>(dialog, "cb_ok")->click(); }));
    EXPECT_EQ(Current().at(GetParam().key), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    All, NormalisedOption,
    ::testing::Values(Normalised{"TextModeTwo", [](Options& o) { o.NewTextMode = 2; }, "NewTextMode", "0"},
                      Normalised{"ActionSeven", [](Options& o) { o.ActionUnknownSet = 7; }, "ActionUnknownSet", "1"},
                      Normalised{"LowerCaseKey", [](Options& o) { o.KeyActivate = "k"; }, "KeyActivate", "K"},
                      Normalised{"EmptySetName", [](Options& o) { o.UnknownSet.clear(); }, "UnknownSet", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- key filters ----

// Keys typed into a box: characters as they are, "\b" backspace, "\x7f" Delete, "\x02" Home.
struct KeyCase {
    const char* name;
    const char* box;
    const char* before;
    const char* keys;
    const char* after;
};

class KeyFilter : public OptionsDialog, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyFilter, LetsThroughOnlyWhatTheBoxAccepts)
{
    const KeyCase& c = GetParam();
    gOptions.KeyActivate = "L";
    frmOption dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit* box = Edit(dialog, c.box);
    box->setText(QString::fromUtf8(c.before));
    for (QChar key : QString::fromUtf8(c.keys)) {
        if (key == QChar(0x7f))
            QTest::keyClick(box, Qt::Key_Delete);
        else if (key == QChar(0x02))
            QTest::keyClick(box, Qt::Key_Home);
        else if (key == QLatin1Char('\b'))
            QTest::keyClick(box, Qt::Key_Backspace);
        else // as a keyboard sends it: the key of the upper-case character, the typed text
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key(key.toUpper().unicode()), QString(key), Qt::NoModifier);
    }
    EXPECT_EQ(box->text().toStdString(), c.after);
    dialog.reject();
}

INSTANTIATE_TEST_SUITE_P(
    All, KeyFilter,
    ::testing::Values(KeyCase{"HotkeyLowerLetter", "tbKeyActivate", "L", "k", "K"},
                      KeyCase{"HotkeyDigit", "tbKeyActivate", "L", "7", "L"},
                      KeyCase{"HotkeyUmlaut", "tbKeyActivate", "L", "ä", "L"},
                      KeyCase{"HotkeyLastLetterWins", "tbKeyActivate", "L", "ab", "B"},
                      KeyCase{"HotkeyBackspace", "tbKeyActivate", "L", "\b", "L"},
                      KeyCase{"HotkeyDeletedRefilledFromOption", "tbKeyActivate", "L", "k\x02\x7f", "L"},
                      KeyCase{"TextLenDigits", "tbTextLen", "", "1a2 3", "123"},
                      KeyCase{"TextLenFourthDigit", "tbTextLen", "123", "4", "123"},
                      KeyCase{"TextLenBackspaceAtThree", "tbTextLen", "123", "\b4", "124"},
                      KeyCase{"TextLenUmlaut", "tbTextLen", "2", "ä-", "2"},
                      KeyCase{"ClipLenManyDigits", "tbClipLen", "", "12x345-678 9", "123456789"},
                      KeyCase{"ClipLenBackspace", "tbClipLen", "4096", "\b\b", "40"},
                      KeyCase{"SetNameAllowed", "tbUnknownFormatSet", "", "Neu_Set9", "Neu_Set9"},
                      KeyCase{"SetNameRefused", "tbUnknownFormatSet", "Ab", " ä.!-\b", "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionsDialog, PasteCannotBypassTheFilters)
{
    QApplication::clipboard()->setText(QStringLiteral("ä 12"));
    frmOption dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"tbKeyActivate", "tbTextLen", "tbClipLen", "tbUnknownFormatSet"}) {
        QLineEdit* box = Edit(dialog, name);
        const QString before = box->text();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), before) << name;
    }
    dialog.reject();
}

// Leaving a box corrects its text; OK does the same while the focus is still in it.
struct LeaveCase {
    const char* name;
    const char* box;
    const char* text;
    const char* after;
    std::string key;
    std::string stored;
};

class LeaveBox : public OptionsDialog, public ::testing::WithParamInterface<LeaveCase>
{
};

TEST_P(LeaveBox, CorrectsTheTextWhenTheFocusMovesOn)
{
    const LeaveCase& c = GetParam();
    gOptions = Changed(); // KeyActivate "Q"
    frmOption dialog;
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QLineEdit* box = Edit(dialog, c.box);
    ShowTabOf(dialog, box);
    box->setFocus();
    ASSERT_TRUE(box->hasFocus());
    box->setText(QString::fromUtf8(c.text));
    Child<QPushButton>(dialog, "cb_help")->setFocus();
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->text().toStdString(), c.after);
    dialog.reject();
}

TEST_P(LeaveBox, OkStoresTheCorrectedValueWithTheFocusStillInTheBox)
{
    const LeaveCase& c = GetParam();
    gOptions = Changed();
    EXPECT_TRUE(Run([&](frmOption& dialog) {
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QLineEdit* box = Edit(dialog, c.box);
        ShowTabOf(dialog, box);
        box->setFocus();
        EXPECT_TRUE(box->hasFocus());
        box->setText(QString::fromUtf8(c.text));
        QTest::keyClick(box, Qt::Key_Return);
    }));
    EXPECT_EQ(Current().at(c.key), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    All, LeaveBox,
    ::testing::Values(LeaveCase{"ClipLenEmpty", "tbClipLen", "", "0", "MaxClipSize", "0"},
                      LeaveCase{"ClipLenLeadingZeros", "tbClipLen", "0070", "70", "MaxClipSize", "70"},
                      LeaveCase{"ClipLenBeyond32Bit", "tbClipLen", "99999999999", "2147483647", "MaxClipSize",
                                "2147483647"},
                      LeaveCase{"TextLenEmpty", "tbTextLen", "", "20", "NewMaxLen", "20"},
                      LeaveCase{"HotkeyEmpty", "tbKeyActivate", "", "Q", "KeyActivate", "Q"},
                      LeaveCase{"HotkeyLowerCase", "tbKeyActivate", "m", "M", "KeyActivate", "M"},
                      LeaveCase{"HotkeyNoLetter", "tbKeyActivate", "5", "Q", "KeyActivate", "Q"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- unknown formats ----

struct MaskCase {
    int mask;
    std::array<bool, 7> checked; // boxes 1 … 6
    bool singlesEnabled;
};

class UnknownFormatsMask : public OptionsDialog, public ::testing::WithParamInterface<MaskCase>
{
};

TEST_P(UnknownFormatsMask, LoadsIntoTheBoxesAndStoresBackUnchanged)
{
    const MaskCase& c = GetParam();
    gOptions.UnknownFormats = static_cast<std::int16_t>(c.mask);
    frmOption dialog;
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(SaveUnknown(dialog, k)->isChecked(), c.checked[k]) << "box " << k;
        EXPECT_EQ(SaveUnknown(dialog, k)->isEnabled(), k == 6 || c.singlesEnabled) << "box " << k;
    }
    gOptions.UnknownFormats = -1;
    dialog.StoreOptionsDialog();
    EXPECT_EQ(gOptions.UnknownFormats, c.mask);
}

INSTANTIATE_TEST_SUITE_P(All, UnknownFormatsMask,
                         ::testing::Values(MaskCase{255, {false, true, true, true, true, true, true}, false},
                                           MaskCase{5, {false, true, false, true, false, false, false}, true},
                                           MaskCase{16, {false, false, false, false, false, true, false}, true},
                                           MaskCase{31, {false, true, true, true, true, true, false}, true},
                                           MaskCase{0, {}, true}),
                         [](const auto& info) { return "Mask" + std::to_string(info.param.mask); });

TEST_F(OptionsDialog, OleAloneStoresSixteen)
{
    gOptions.UnknownFormats = 5;
    EXPECT_TRUE(Run([](frmOption& dialog) {
        SaveUnknown(dialog, 1)->click();
        SaveUnknown(dialog, 3)->click();
        SaveUnknown(dialog, 5)->click();
        Child<QPushButton>(dialog, "cb_ok")->click();
    }));
    EXPECT_EQ(gOptions.UnknownFormats, 16);
}

TEST_F(OptionsDialog, SaveAllChecksAndLocksTheSingleBoxesAndUncheckingFreesThem)
{
    gOptions.UnknownFormats = 5;
    frmOption dialog;
    SaveUnknown(dialog, 6)->click();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(SaveUnknown(dialog, k)->isChecked()) << k;
        EXPECT_FALSE(SaveUnknown(dialog, k)->isEnabled()) << k;
    }
    dialog.StoreOptionsDialog();
    EXPECT_EQ(gOptions.UnknownFormats, 255);

    SaveUnknown(dialog, 6)->click();
    for (int k = 1; k <= 5; ++k) {
        EXPECT_TRUE(SaveUnknown(dialog, k)->isChecked()) << k;
        EXPECT_TRUE(SaveUnknown(dialog, k)->isEnabled()) << k;
    }
    SaveUnknown(dialog, 2)->click();
    dialog.StoreOptionsDialog();
    EXPECT_EQ(gOptions.UnknownFormats, 1 | 4 | 8 | 16);
}

// The letter another program held at the last registration is marked "belegt"; another letter
// typed in its place is not, the held one again is.
TEST_F(OptionsDialog, MarksTheLetterAnotherProgramHolds)
{
    struct Case {
        std::string held;
        std::string current;
        std::vector<std::pair<QString, bool>> typedAndMarked;
    };
    const std::vector<Case> cases = {
        {"L", "L", {{"", true}, {"k", false}, {"l", true}}},
        {"", "L", {{"", false}, {"k", false}}},
        {"L", "K", {{"", false}, {"l", true}}},
    };
    for (const Case& c : cases) {
        gHotkeyTaken = c.held;
        gOptions.KeyActivate = c.current;
        Run([&](frmOption& dialog) {
            auto* marked = Child<QLabel>(dialog, "lblKeyTaken");
            auto* box = Edit(dialog, "tbKeyActivate");
            for (const auto& [typed, expected] : c.typedAndMarked) {
                if (!typed.isEmpty()) QTest::keyClicks(box, typed);
                EXPECT_EQ(marked->isVisible(), expected) << c.held << "/" << c.current << " typed " << typed.toStdString();
                if (expected) {
                    EXPECT_EQ(marked->text().toStdString(), "belegt");
                    EXPECT_EQ(marked->toolTip().toStdString(),
                              "Die Tastenkombination ALT+STRG+L wird bereits von einem anderen Programm verwendet.");
                }
            }
        });
    }
    gHotkeyTaken.clear();
}

// ---- closing ----

TEST_F(OptionsDialog, OkAcceptsAndWritesTheEdits)
{
    EXPECT_FALSE(frmOption().OptionsAccepted);
    EXPECT_TRUE(Run([](frmOption& dialog) {
        Box(dialog, "chkTopWindow")->click();
        QTest::keyClicks(Edit(dialog, "tbUnknownFormatSet"), QStringLiteral("X"));
        Child<QPushButton>(dialog, "cb_ok")->click();
    }));
    EXPECT_FALSE(gDialogOpen);
    EXPECT_TRUE(gOptions.TopWindow);
    EXPECT_EQ(gOptions.UnknownSet, "ClipX");
    // In the settings store at once, not only at the exit: a crash later loses nothing.
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Settings", "TopWindow", "?"), "1");
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Settings", "UnknownSet", "?"), "ClipX");
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Settings", "KeyActivate", "?"), "C");
    ASSERT_EQ(platform::ShownModals().size(), 1u);
    EXPECT_EQ(platform::ShownModals()[0].objectName.toStdString(), "frmOption");
    EXPECT_EQ(platform::ShownModals()[0].title.toStdString(), "Optionen");
}

// The language changes at the next start: OK says so when the choice changed, and only then.
TEST_F(OptionsDialog, ChangedLanguageIsStoredAndToldToCountFromTheNextStart)
{
    frmOption shown;
    EXPECT_EQ(Child<QRadioButton>(shown, "optLanguageAuto")->text().toStdString(), "Automatisch");
    EXPECT_EQ(Child<QRadioButton>(shown, "optLanguageGerman")->text().toStdString(), "Deutsch");
    EXPECT_EQ(Child<QRadioButton>(shown, "optLanguageEnglish")->text().toStdString(), "English");
    EXPECT_TRUE(Child<QRadioButton>(shown, "optLanguageAuto")->isChecked());

    EXPECT_TRUE(Run([](frmOption& dialog) { Child<QPushButton>(dialog, "cb_ok")->click(); }));
    EXPECT_TRUE(desktop.shown.empty()) << "nothing to tell while the language stays";

    EXPECT_TRUE(Run([](frmOption& dialog) {
        Child<QRadioButton>(dialog, "optLanguageEnglish")->click();
        Child<QPushButton>(dialog, "cb_ok")->click();
    }));
    EXPECT_EQ(gOptions.Language, 2);
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Settings", "Language", "?"), "2");
    EXPECT_EQ(desktop.texts(), std::vector<std::string>{"Die neue Sprache gilt ab dem nächsten Programmstart."});
}

// Each way of closing other than OK leaves every option as it was.
class CloseWithoutOk : public OptionsDialog, public ::testing::WithParamInterface<std::function<void(frmOption&)>>
{
};

TEST_P(CloseWithoutOk, ChangesNoOption)
{
    gOptions = Changed();
    AutoDetectOn = true;
    const auto before = Current();
    EXPECT_FALSE(Run([&](frmOption& dialog) {
        for (const BoolCase& c : BoolCases())
            Box(dialog, c.control)->click();
        QTest::keyClicks(Edit(dialog, "tbUnknownFormatSet"), QStringLiteral("Anders"));
        QTest::keyClicks(Edit(dialog, "tbKeyActivate"), QStringLiteral("z"));
        SaveUnknown(dialog, 6)->click();
        Child<QRadioButton>(dialog, "optFormatTitle")->click();
        Child<QPlainTextEdit>(dialog, "tbInfo")->setPlainText(QStringLiteral("neu"));
        GetParam()(dialog);
    }));
    EXPECT_FALSE(gDialogOpen);
    EXPECT_EQ(Current(), before);
    EXPECT_EQ(platform::GetSetting(kAppTitle, "Settings", "TopWindow", "unwritten"), "unwritten");
}

INSTANTIATE_TEST_SUITE_P(
    All, CloseWithoutOk,
    ::testing::Values([](frmOption& d) { Child<QPushButton>(d, "cb_cancel")->click(); },
                      [](frmOption& d) { QTest::keyClick(Edit(d, "tbUnknownFormatSet"), Qt::Key_Escape); },
                      [](frmOption& d) { d.close(); }));

TEST_F(OptionsDialog, EnterInTheInfoBoxPressesOkAndCtrlEnterBreaksTheLine)
{
    EXPECT_TRUE(Run([](frmOption& dialog) {
        auto* info = Child<QPlainTextEdit>(dialog, "tbInfo");
        info->setFocus();
        QTest::keyClicks(info, QStringLiteral("eins"));
        QTest::keyClick(info, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(info, QStringLiteral("zwei"));
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(info, Qt::Key_Return);
    }));
    EXPECT_EQ(gOptions.UserInfo, "eins\nzwei");
}

// ---- tabs: focus and help ----

struct TabCase {
    int tab;
    std::uint32_t context;
    const char* focused;
};

class TabHelp : public OptionsDialog, public ::testing::WithParamInterface<TabCase>
{
};

TEST_P(TabHelp, FocusesTheTabsControlAndOpensItsTopic)
{
    const TabCase& c = GetParam();
    platform::HWND handle = 0;
    Run([&](frmOption& dialog) {
        auto* tabs = Child<QTabWidget>(dialog, "SSTab2");
        EXPECT_EQ(tabs->currentIndex(), 0);
        tabs->setCurrentIndex(2 - c.tab); // away first, so that the tab is really entered
        tabs->setCurrentIndex(c.tab);
        EXPECT_EQ(dialog.HelpContext(), c.context);
        if (QWidget* focus = dialog.focusWidget())
            EXPECT_EQ(focus->objectName().toStdString(), c.focused);
        else
            ADD_FAILURE() << "no focus";
        handle = platform::HandleOf(&dialog);
        Child<QPushButton>(dialog, "cb_help")->click();
        EXPECT_TRUE(dialog.isVisible());
    });
    ASSERT_EQ(desktop.helpRequests.size(), 1u);
    EXPECT_EQ(desktop.helpRequests[0].command, platform::HelpCommand::Context);
    EXPECT_EQ(desktop.helpRequests[0].context, c.context);
    EXPECT_NE(handle, platform::HWND(0));
    EXPECT_EQ(desktop.helpRequests[0].owner, handle);
}

INSTANTIATE_TEST_SUITE_P(All, TabHelp,
                         ::testing::Values(TabCase{0, 1189, "chkLock"}, TabCase{1, 1103, "chkAutoSnap"},
                                           TabCase{2, 1209, "tbUnknownFormatSet"}),
                         [](const auto& info) { return "Tab" + std::to_string(info.param.tab); });

TEST_F(OptionsDialog, OpensOnTheFirstTabWithTheLockBoxFocusedAndItsTopic)
{
    Run([](frmOption& dialog) {
        EXPECT_EQ(dialog.HelpContext(), 1189u);
        ASSERT_NE(dialog.focusWidget(), nullptr);
        EXPECT_EQ(dialog.focusWidget()->objectName().toStdString(), "chkLock");
    });
}

// ---- sound file ----

TEST_F(OptionsDialog, SoundFileComesFromTheFileSelection)
{
    gOptions.SoundFile = "/alt.wav";
    std::vector<std::string> asked;
    std::string answer = "/home/anna/klick.wav";
    frmOption::ChooseFile = [&](QWidget* owner, const std::string& caption, const std::string& filterName,
                                const std::string& pattern) {
        EXPECT_EQ(owner->objectName().toStdString(), "frmOption");
        asked = {caption, filterName, pattern};
        gDialogOpen = false; // as the file selection does when it closes
        return answer;
    };
    EXPECT_TRUE(Run([&](frmOption& dialog) {
        Child<QPushButton>(dialog, "cbFile")->click();
        EXPECT_TRUE(gDialogOpen);
        EXPECT_EQ(Edit(dialog, "tbSoundFile")->text().toStdString(), "/home/anna/klick.wav");
        answer.clear(); // nothing chosen: the box keeps its file
        Child<QPushButton>(dialog, "cbFile")->click();
        EXPECT_EQ(Edit(dialog, "tbSoundFile")->text().toStdString(), "/home/anna/klick.wav");
        Child<QPushButton>(dialog, "cb_ok")->click();
    }));
    EXPECT_EQ(asked, (std::vector<std::string>{"Sounddatei auswählen", "Sounds (*.wav)", "*.wav"}));
    EXPECT_EQ(gOptions.SoundFile, "/home/anna/klick.wav");
}

TEST_F(OptionsDialog, DefaultFileSelectionOffersOnlyTheSoundFilter)
{
    testing_support::TempDir dir;
    dir.write("ding.wav", "RIFF");
    ScopedModalAnswerer scope([&](QDialog& shown) {
        auto* files = qobject_cast<QFileDialog*>(&shown);
        EXPECT_NE(files, nullptr);
        if (!files) return int(QDialog::Rejected);
        EXPECT_EQ(files->nameFilters(), QStringList{QStringLiteral("Sounds (*.wav)")});
        files->setDirectory(QString::fromStdString(dir.path().string()));
        files->selectFile(QString::fromStdString(dir.file("ding.wav")));
        static_cast<QDialog*>(files)->accept();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(frmOption::DefaultChooseFile(nullptr, "Sounddatei auswählen", "Sounds (*.wav)", "*.wav"),
              dir.file("ding.wav"));
    ASSERT_EQ(platform::ShownModals().size(), 1u);
    EXPECT_EQ(platform::ShownModals()[0].objectName.toStdString(), "frmFileSel");
    EXPECT_EQ(platform::ShownModals()[0].title.toStdString(), "Sounddatei auswählen");
}

// ---- "Beim Anmelden starten": the autostart entry on disk ----

class AutostartBox : public OptionsDialog
{
protected:
    void SetUp() override
    {
        OptionsDialog::SetUp();
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir.file("konfig")));
        gProgramFile = dir.file("build/bin/korbalo");
    }
    void TearDown() override
    {
        gProgramFile.clear();
        OptionsDialog::TearDown();
    }
    // Ticks or unticks the box (when it is not as wanted) and closes with OK; the box as shown.
    bool Accept(bool on)
    {
        bool shown = false;
        EXPECT_TRUE(Run([&](frmOption& dialog) {
            QCheckBox* box = Box(dialog, "chkAutostart");
            shown = box->isChecked();
            if (shown != on) box->click();
            Child<QPushButton>(dialog, "cb_ok")->click();
        }));
        return shown;
    }
    bool Exists() const { return std::filesystem::exists(entry); }

    testing_support::TempDir dir;
    const std::string entry = dir.file("konfig/autostart/korbalo.desktop");
};

TEST_F(AutostartBox, OkWritesAValidEntryThatStartsTheProgramInTheTrayAndRemovesIt)
{
    EXPECT_FALSE(Accept(true));
    ASSERT_TRUE(Exists());
    const std::string text = dir.read("konfig/autostart/korbalo.desktop");
    const std::string program = std::filesystem::weakly_canonical(gProgramFile).string();
    EXPECT_NE(text.find("\nExec=" + program + " --tray\n"), std::string::npos) << text;

    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {QString::fromStdString(entry)});
    ASSERT_TRUE(validate.waitForFinished(60000)) << "desktop-file-validate (desktop-file-utils) did not run";
    EXPECT_EQ(validate.exitCode(), 0);
    EXPECT_EQ(validate.readAll().toStdString(), "") << text;

    EXPECT_TRUE(Accept(false));
    EXPECT_FALSE(Exists());
    EXPECT_FALSE(Accept(false));
}

TEST_F(AutostartBox, ShowsWhatIsOnDiskAndTouchesNothingItWasNotAskedTo)
{
    EXPECT_FALSE(Accept(true));
    // Removed behind the program's back (the desktop's own settings): the box follows the disk.
    std::filesystem::remove(entry);
    EXPECT_FALSE(Accept(false));
    EXPECT_FALSE(Exists());

    // A copy of the menu entry under that name is someone else's: shown off, left as it is by an
    // OK that did not change the box, and by a cancel that did.
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Korbalo\nExec=korbalo\n";
    dir.write("konfig/autostart/korbalo.desktop", foreign);
    EXPECT_FALSE(Accept(false));
    EXPECT_FALSE(Run([](frmOption& dialog) {
        Box(dialog, "chkAutostart")->click();
        Child<QPushButton>(dialog, "cb_cancel")->click();
    }));
    EXPECT_EQ(dir.read("konfig/autostart/korbalo.desktop"), foreign);
}

} // namespace
