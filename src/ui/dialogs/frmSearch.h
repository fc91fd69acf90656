// The search dialog: search text, the kinds of node and the fields searched, prefix or contains,
// up or down. Filled from gSearchOptions when shown; "OK" stores the entries there and sets Result.
#pragma once

#include "ui/dialogs/PropertyDialog.h"

class QCheckBox;
class QRadioButton;

class frmSearch final : public PropertyDialog
{
public:
    explicit frmSearch(QWidget* parent = nullptr);

    bool Result = false; // true only when closed with "OK"

protected:
    void Load() override;
    void Commit() override;
    void Validate() override;

private:
    QLineEdit* tbSearch;
    QCheckBox* chkProfile;
    QCheckBox* chkStruct;
    QCheckBox* chkClip;
    QCheckBox* chkName;
    QCheckBox* chkInfo;
    QCheckBox* chkValue;
    QRadioButton* optSearchPattern[2];
    QRadioButton* optUpDown[2];
    QCheckBox* chkWrap;
};
