// Chooses a file through a list of file-type filters.
//
// The caller sets Title, Path, Filters and FilterIndex, shows the window with
// platform::ExecModal and reads Dir, FileName and FullName back; FileName is "" when the window
// was closed without choosing.
#pragma once

#include <cstdint>
#include <string>

#include "ui/dialogs/CFilters.h"
#include "ui/dialogs/PropertyDialog.h"

class DirList;
class DriveList;
class FileList;
class QComboBox;
class QGroupBox;

class frmFileSel final : public PropertyDialog
{
public:
    explicit frmFileSel(QWidget* parent = nullptr);

    std::string Title = QT_TRANSLATE_NOOP("frmFileSel", "Dateiauswahl");
    std::string Path;     // the directory shown first (default: the current directory)
    std::string Dir;      // out: the directory of the chosen file
    std::string FileName; // out: the chosen file without directory
    std::string FullName; // out: AddBackslash(Dir) + FileName
    CFilters Filters;
    std::int16_t FilterIndex = -1; // 0-based filter selected first; -1: the last one

protected:
    void Load() override;
    void Commit() override;
    void Validate() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnDriveChanged();
    void OnFilterChanged();
    void OnDirChanged();

    QGroupBox* Frame1;
    DriveList* Drive1;
    DirList* Dir1;
    FileList* File1;
    QComboBox* cmb_filter;
    QLabel* lb_filename;
};

// The full path of the file chosen in frmFileSel; "" when none was chosen. An empty caption
// keeps "Dateiauswahl"; the last filter is selected first; an empty start is the current directory.
std::string SelectFile(QWidget* owner, const std::string& caption, const CFilters& filters,
                       const std::string& start = "");
