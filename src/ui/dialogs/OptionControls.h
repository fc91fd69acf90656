// The controls of the options dialog, each bound to the value it shows. Loading, storing, the key
// filter and the check made when the focus leaves come with the kind of control, so a bound
// control has all of them.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "options/modOption.h"

class QAbstractButton;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

class OptionControl
{
public:
    virtual ~OptionControl() = default;
    virtual void Load() = 0;  // value into the control
    virtual void Store() = 0; // control into the value

    // The widget whose keys and focus the dialog passes on; nullptr for a control without rules.
    virtual QWidget* Watched() const { return nullptr; }
    // True swallows the key.
    virtual bool FilterKey(QKeyEvent*) { return false; }
    virtual void KeyReleased() {}
    // The focus moved on inside the dialog, or OK was pressed while it was still in the control.
    virtual void Leave() {}
};

class CheckBoxOption final : public OptionControl
{
public:
    CheckBoxOption(QCheckBox* box, bool& value) : box(box), value(value) {}
    CheckBoxOption(QCheckBox* box, bool Options::*member) : CheckBoxOption(box, gOptions.*member) {}
    void Load() override;
    void Store() override;

private:
    QCheckBox* box;
    bool& value;
};

// A check box whose value is no stored option but the autostart entry on disk (Autostart.h).
// The entry is written or removed only when the box was changed: whatever else is on disk stays.
class AutostartOption final : public OptionControl
{
public:
    AutostartOption(QCheckBox* box, std::string file, std::string program)
        : box(box), file(std::move(file)), program(std::move(program))
    {
    }
    void Load() override;
    void Store() override;

private:
    QCheckBox* box;
    std::string file;
    std::string program;
    bool loaded = false;
};

class TextBoxOption final : public OptionControl
{
public:
    TextBoxOption(QLineEdit* box, std::string Options::*member) : box(box), value(gOptions.*member) {}
    void Load() override;
    void Store() override;

private:
    QLineEdit* box;
    std::string& value;
};

class PlainTextOption final : public OptionControl
{
public:
    PlainTextOption(QPlainTextEdit* box, std::string Options::*member) : box(box), value(gOptions.*member) {}
    void Load() override;
    void Store() override;

private:
    QPlainTextEdit* box;
    std::string& value;
};

// Option buttons, one value each. A value no button has selects the button of `otherwise`; with
// no button selected the option becomes `none`.
class ChoiceOption final : public OptionControl
{
public:
    using Buttons = std::vector<std::pair<QAbstractButton*, int>>;
    ChoiceOption(Buttons buttons, std::int16_t Options::*member, int otherwise, int none)
        : buttons(std::move(buttons)), value(gOptions.*member), otherwise(otherwise), none(none)
    {
    }
    void Load() override;
    void Store() override;

private:
    Buttons buttons;
    std::int16_t& value;
    int otherwise;
    int none;
};

// Check boxes, one bit value each; the option is the OR of the checked ones. Showing a mask is
// left to the dialog, which knows how its boxes depend on each other.
class MaskOption final : public OptionControl
{
public:
    using Boxes = std::vector<std::pair<QCheckBox*, int>>;
    MaskOption(Boxes boxes, std::int16_t Options::*member, std::function<void(int)> show)
        : boxes(std::move(boxes)), value(gOptions.*member), show(std::move(show))
    {
    }
    void Load() override;
    void Store() override;

private:
    Boxes boxes;
    std::int16_t& value;
    std::function<void(int)> show;
};

// A box that takes only some typed keys. Text that would arrive other than typed (paste, drop,
// the context menu) is refused, since it would pass the filter.
class FilteredBoxOption : public OptionControl
{
public:
    QWidget* Watched() const final;
    bool FilterKey(QKeyEvent* key) final;

protected:
    explicit FilteredBoxOption(QLineEdit* box);
    // A printable character typed, or "" for backspace; true swallows it.
    virtual bool Refuses(const QString& typed) = 0;

    QLineEdit* const box;
};

// A filtered box whose text is the option.
class FilteredTextOption : public FilteredBoxOption
{
public:
    // Public, so that the kinds below can take it over as their own.
    FilteredTextOption(QLineEdit* box, std::string Options::*member) : FilteredBoxOption(box), value(gOptions.*member)
    {
    }
    void Load() override;
    void Store() override;

protected:
    std::string& value;
};

// One letter, shown in upper case; with no letter the box shows the option again.
class LetterBoxOption final : public FilteredTextOption
{
public:
    using FilteredTextOption::FilteredTextOption;
    void KeyReleased() override;
    void Leave() override;

private:
    bool Refuses(const QString& typed) override;
};

// One letter as above, or none: backspace empties the box (the quick pick's hotkey is off then).
class LetterOrNoneBoxOption final : public FilteredTextOption
{
public:
    using FilteredTextOption::FilteredTextOption;
    void Leave() override;

private:
    bool Refuses(const QString& typed) override;
};

// Letters, digits and "_".
class NameBoxOption final : public FilteredTextOption
{
public:
    using FilteredTextOption::FilteredTextOption;

private:
    bool Refuses(const QString& typed) override;
};

// Digits, at most maxDigits of them. A box that holds no number stands for the option's value
// when absent; a number beyond the option's width is cut to its largest value.
class NumberBoxOption final : public FilteredBoxOption
{
public:
    static constexpr int kAnyDigits = 0;
    NumberBoxOption(QLineEdit* box, std::int32_t Options::*member, int maxDigits);
    void Load() override;
    void Store() override;
    void Leave() override;

private:
    bool Refuses(const QString& typed) override;
    std::int32_t Value() const;

    std::int32_t& value;
    std::int32_t fallback;
    int maxDigits;
};
