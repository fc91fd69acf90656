// Chooses a directory, optionally creating a new one in the selected directory ("Neu").
//
// The caller sets Title, Path and AllowNew, shows the window with platform::ExecModal and reads
// Path back: the chosen directory, or "" when the window was closed without "OK".
#pragma once

#include <string>

#include "ui/dialogs/PropertyDialog.h"

class DirList;
class DriveList;
class QGroupBox;

class frmDirSelect final : public PropertyDialog
{
public:
    explicit frmDirSelect(QWidget* parent = nullptr);

    std::string Title = QT_TRANSLATE_NOOP("frmDirSelect", "Verzeichnisauswahl");
    std::string Path; // in: shown first (default: the home directory); out: the choice or ""
    bool AllowNew = false;

protected:
    void Load() override;
    void Commit() override;
    void Validate() override;

private:
    void OnDriveChanged();
    void OnNew();

    QGroupBox* Frame1;
    DriveList* Drive1;
    DirList* Dir1;
    QLineEdit* tbPath;
    QPushButton* cbNew;
};

// The directory chosen in frmDirSelect (without trailing "/", except "/"); "" when cancelled.
// An empty caption keeps "Verzeichnisauswahl", an empty start the home directory.
std::string SelectDirectory(QWidget* owner, const std::string& caption, bool allowNew, const std::string& start = "");
