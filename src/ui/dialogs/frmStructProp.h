// Properties of a folder; also asks for the name of a new folder.
//
// The caller sets the public fields, shows the dialog with platform::ExecModal and reads the fields
// back. The fields are copied into the controls when the dialog is shown (see PropertyDialog).
// After "OK" NodeName, Info and NodeTag ("S&" + Info) hold the input; after "Abbruch" the fields are
// as they were set.
#pragma once

#include <string>

#include "ui/dialogs/PropertyDialog.h"

class frmStructProp final : public PropertyDialog
{
public:
    explicit frmStructProp(QWidget* parent = nullptr);

    bool IsNew = true;
    std::string NodeName;
    std::string Info;
    std::string NodeTag;
    // Shown next to "Clips" and "Ordner" when the caller knows them; -1 leaves the labels empty.
    int ClipCount = -1;
    int StructCount = -1;

protected:
    void Load() override;
    void Commit() override;
    void Validate() override;

private:
    QLineEdit* tbName;
    QPlainTextEdit* tbInfo;
    QLabel* lbClipCount;
    QLabel* lbStructCount;
};
