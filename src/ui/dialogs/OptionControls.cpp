#include "ui/dialogs/OptionControls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <limits>

#include "options/Autostart.h"
#include "options/OptionTable.h"
#include "platform/Desktop.h"
#include "platform/Translate.h"

namespace
{

bool IsAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

bool IsAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The value of a box that may hold only digits; a number beyond the option's width is cut to
// its largest value (the user asked for "very large"). False for an empty or non-numeric text.
bool DigitsValue(const QString& text, std::int64_t maxValue, std::int64_t& value)
{
    const QString digits = text.trimmed();
    if (digits.isEmpty()) return false;
    std::int64_t result = 0;
    for (QChar c : digits) {
        if (!IsAsciiDigit(c)) return false;
        result = result * 10 + (c.unicode() - '0');
        if (result > maxValue) result = maxValue + 1; // keeps the sum from overflowing
    }
    value = result > maxValue ? maxValue : result;
    return true;
}

} // namespace

void CheckBoxOption::Load()
{
    box->setChecked(value);
}

void CheckBoxOption::Store()
{
    value = box->isChecked();
}

void AutostartOption::Load()
{
    loaded = AutostartIsOn(file);
    box->setChecked(loaded);
}

void AutostartOption::Store()
{
    const bool on = box->isChecked();
    if (on == loaded) return;
    std::string problem;
    if (SetAutostart(file, on, program, problem)) {
        loaded = on;
        return;
    }
    platform::MessageBox(TrText("OptionControls", "Der Autostart-Eintrag ") + file +
                             (on ? TrText("OptionControls", " konnte nicht geschrieben werden: ") : TrText("OptionControls", " konnte nicht entfernt werden: ")) + problem,
                         platform::MB_OK | platform::MB_ICONEXCLAMATION);
}

void TextBoxOption::Load()
{
    box->setText(QString::fromStdString(value));
}

void TextBoxOption::Store()
{
    value = box->text().toStdString();
}

void PlainTextOption::Load()
{
    box->setPlainText(QString::fromStdString(value));
}

void PlainTextOption::Store()
{
    value = box->toPlainText().toStdString();
}

void ChoiceOption::Load()
{
    auto buttonOf = [this](int wanted) -> QAbstractButton* {
        for (const auto& [button, buttonValue] : buttons)
            if (buttonValue == wanted) return button;
        return nullptr;
    };
    QAbstractButton* shown = buttonOf(value);
    if (!shown) shown = buttonOf(otherwise);
    if (shown) shown->setChecked(true);
}

void ChoiceOption::Store()
{
    value = static_cast<std::int16_t>(none);
    for (const auto& [button, buttonValue] : buttons)
        if (button->isChecked()) value = static_cast<std::int16_t>(buttonValue);
}

void MaskOption::Load()
{
    show(value);
}

void MaskOption::Store()
{
    int mask = 0;
    for (const auto& [box, bit] : boxes)
        if (box->isChecked()) mask |= bit;
    value = static_cast<std::int16_t>(mask);
}

FilteredBoxOption::FilteredBoxOption(QLineEdit* box) : box(box)
{
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
}

QWidget* FilteredBoxOption::Watched() const
{
    return box;
}

bool FilteredBoxOption::FilterKey(QKeyEvent* key)
{
    // Keys of the window (Enter, Escape, Tab) and keys that type nothing (arrows, Delete) pass.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    default:
        break;
    }
    // Pasting would bring in what typing may not; undo could bring back a refused state.
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo))
        return true;

    const bool backspace = key->key() == Qt::Key_Backspace;
    const QString text = key->text();
    const bool typed = !text.isEmpty() && text.front().isPrint();
    if (!typed && !backspace) return false;
    return Refuses(typed ? text : QString());
}

void FilteredTextOption::Load()
{
    box->setText(QString::fromStdString(value));
}

void FilteredTextOption::Store()
{
    value = box->text().toStdString();
}

bool LetterBoxOption::Refuses(const QString& typed)
{
    // The letter replaces the content itself; nothing is typed in the usual way, backspace neither.
    if (!typed.isEmpty() && IsAsciiLetter(typed.front())) box->setText(QString(typed.front()).toUpper());
    return true;
}

void LetterBoxOption::KeyReleased()
{
    if (box->text().isEmpty()) box->setText(QString::fromStdString(value));
}

void LetterBoxOption::Leave()
{
    const QString text = box->text();
    if (!text.isEmpty() && IsAsciiLetter(text.front()))
        box->setText(text.left(1).toUpper());
    else
        box->setText(QString::fromStdString(value));
}

bool LetterOrNoneBoxOption::Refuses(const QString& typed)
{
    if (typed.isEmpty()) box->clear();
    else if (IsAsciiLetter(typed.front())) box->setText(QString(typed.front()).toUpper());
    return true;
}

void LetterOrNoneBoxOption::Leave()
{
    const QString text = box->text();
    box->setText(!text.isEmpty() && IsAsciiLetter(text.front()) ? text.left(1).toUpper() : QString());
}

bool NameBoxOption::Refuses(const QString& typed)
{
    if (typed.isEmpty()) return false;
    const QChar c = typed.front();
    return typed.size() != 1 || !(IsAsciiLetter(c) || IsAsciiDigit(c) || c == QLatin1Char('_'));
}

NumberBoxOption::NumberBoxOption(QLineEdit* box, std::int32_t Options::*member, int maxDigits)
    : FilteredBoxOption(box), value(gOptions.*member), fallback(OptionValuesOf(member).absent), maxDigits(maxDigits)
{
}

std::int32_t NumberBoxOption::Value() const
{
    std::int64_t number = 0;
    if (!DigitsValue(box->text(), std::numeric_limits<std::int32_t>::max(), number)) return fallback;
    return static_cast<std::int32_t>(number);
}

void NumberBoxOption::Load()
{
    box->setText(QString::number(value));
}

void NumberBoxOption::Store()
{
    value = Value();
}

void NumberBoxOption::Leave()
{
    box->setText(QString::number(Value()));
}

bool NumberBoxOption::Refuses(const QString& typed)
{
    if (typed.isEmpty()) return false;
    if (typed.size() != 1 || !IsAsciiDigit(typed.front())) return true;
    // A digit typed over a selection replaces it.
    return maxDigits != kAnyDigits && box->text().size() - box->selectedText().size() >= maxDigits;
}
