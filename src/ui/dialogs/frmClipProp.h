// Properties of a clip: name and information text can be changed; number, format count and capture
// time are shown and written back into the tag exactly as they came.
//
// The caller sets NodeName, NodeTag and FileText, shows the dialog with platform::ExecModal and
// reads NodeName and NodeTag back. The tag is parsed and the controls are filled when the dialog is
// shown (see PropertyDialog).
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/PropertyDialog.h"

class frmClipProp final : public PropertyDialog
{
public:
    explicit frmClipProp(QWidget* parent = nullptr);

    std::string NodeName;
    std::string NodeTag;
    std::string FileText; // the file line: "C" + number + ".zvc, " + size + " Bytes"

    // Parsed from NodeTag when the dialog is shown.
    std::int32_t ClipNumber = 0;
    std::int16_t FormatCount = 0;
    std::string CaptureTime;
    std::string Info;
    std::string NumberPart; // ClipNumber "," FormatCount, as it stands in the tag

protected:
    void Load() override;
    void Commit() override;
    void Validate() override;

private:
    void ParseTag();

    QLineEdit* tbName;
    QPlainTextEdit* tbInfo;
    QLineEdit* tbTime;
    QLabel* lbFormatCount;
    QLineEdit* tbFile;
};
