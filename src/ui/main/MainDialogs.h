// The windows the main window opens that live in files of their own and are built step by step:
// the main window asks for them here, so each can be replaced (and answered in tests) without
// the main window knowing its class. The default implementation opens the real windows that
// exist; a window that does not exist yet is not offered (its command does nothing).
#pragma once

#include <memory>
#include <string>

class QWidget;

class MainDialogs {
public:
    virtual ~MainDialogs() = default;
    // "Profil importieren" with the single filter "Profile (zorvex.zvp)": the chosen file or "".
    virtual std::string SelectProfileFile(QWidget* owner);
    // The options dialog; true when it was closed with OK.
    virtual bool ShowOptions(QWidget* owner);
    virtual void ShowFormatSets(QWidget* owner);
    virtual void ShowFormatQueries(QWidget* owner); // modeless
    virtual void ShowDiagnosis(QWidget* owner);
    virtual void ShowFirstStart(QWidget* owner);
    virtual void ShowSplash(QWidget* owner);        // modeless ("&Informationen")
    virtual void ShowAbout(QWidget* owner);
    virtual void FindNode(QWidget* owner, bool withDialog); // "&Suchen" / "&Weitersuchen"
};

std::unique_ptr<MainDialogs> MakeMainDialogs();
