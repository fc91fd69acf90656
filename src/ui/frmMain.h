// The main window of the program.
#pragma once

#include <QMainWindow>

class frmMain final : public QMainWindow
{
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The window's initialisation and load sequences; runs once, before the window is shown.
    void load();
};

// The one main window; nullptr before start-up has created it and after it has closed.
extern frmMain* gMainForm;
