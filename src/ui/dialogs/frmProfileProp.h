// Properties of a profile; also asks for the name, directory and template of a new profile.
//
// The caller sets the public fields, shows the dialog with platform::ExecModal and reads the fields
// back. The fields are copied into the controls when the dialog is shown (see PropertyDialog).
// After "OK" NodeName, Directory, Info, GlobalFree, NodeTag and Template hold the input; an empty
// NodeName afterwards means the dialog was cancelled (a new profile was refused).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tree/ProfileClipRules.h"
#include "ui/dialogs/PropertyDialog.h"

class QCheckBox;
class QSpinBox;

class frmProfileProp final : public PropertyDialog
{
public:
    explicit frmProfileProp(QWidget* parent = nullptr);

    bool IsNew = true;
    std::string NodeName;
    std::string Directory; // ends in "/" once chosen
    std::string Info;
    bool Locked = false; // shown only
    std::string NodeTag;
    std::int32_t ClipCounter = 0;
    std::string Template; // full path of the chosen template tree file (new mode)
    bool GlobalFree = true;
    // Shown next to "Clips" and "Ordner" when the caller knows them; -1 leaves the labels empty.
    int ClipCount = -1;
    int StructCount = -1;
    // What the profile does with new clips; given back after "OK".
    ProfileClipRules Rules;

    // The choices behind the two "..." buttons; each returns "" when the user chose nothing.
    // Replaceable (tests, the program's own directory and template dialogs); empty = the default.
    using DirectoryChooser =
        std::function<std::string(QWidget* owner, const std::string& caption, const std::string& start)>;
    using TemplateChooser = std::function<std::string(QWidget* owner)>;
    static DirectoryChooser ChooseDirectory;
    static TemplateChooser ChooseTemplate;
    // A directory dialog that may create directories; the path comes back with its trailing "/".
    static std::string DefaultChooseDirectory(QWidget* owner, const std::string& caption, const std::string& start);
    // A file dialog on the delivered templates ("Templates/" beside the program).
    static std::string DefaultChooseTemplate(QWidget* owner);

protected:
    void Load() override;
    void Commit() override;
    void Validate() override;

private:
    void OnChooseDirectory();
    static bool AcceptableDirectory(const std::string& directory); // tells why not
    void OnChooseTemplate();

    QLineEdit* tbName;
    QLineEdit* tbDir;
    QPushButton* cbDir;
    QPlainTextEdit* tbInfo;
    QCheckBox* chkGlobalFree;
    QCheckBox* chkLocked;
    QLabel* lbTemplate;
    QLineEdit* tbTemplate;
    QPushButton* cb_template;
    QLabel* lbClipCount;
    QLabel* lbStructCount;
    QCheckBox* chkMaxClips;
    QSpinBox* tbMaxClips;
    QCheckBox* chkJoinEqual;
};
