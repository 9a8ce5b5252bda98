#pragma once

#include <QWidget>

#include <boost/shared_ptr.hpp>

namespace System {
class ComponentHolder;
}

// The one top-level window. It hosts the screen manager and the display-resolution component
// (both registered while the window lives) and, on its first show, runs the start sequence:
// the language question, the user agreement and then RunApplication, which opens the first
// screen. Every stage runs on the GUI thread; dialogs reach the next stage through queued
// connections.
class StartupCityOpener;

class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow();
    ~MainWindow() override;

    // Whether the start sequence asks for the interface language (no usable translation found).
    void SetAskLanguage(bool ask) { ask_language_ = ask; }

    // The settings key of the accepted agreement for the application language.
    static QString AgreementKey();
    // The length (UTF-16 code units) of the current agreement text; 0 when unreadable.
    static int AgreementLength();
    // Whether the agreement must be shown (the stored length differs from the text's).
    static bool IsAgreementNeeded();

    // Process-wide start flags, for tests: the first-show flag back to true, the city offer
    // back to not made.
    static void ResetStartFlags();

public slots:
    void SetLanguageStage();
    void CheckLicenseStage();
    void LicenseAccepted();
    void LicenseRejected();
    void RunApplication();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetOrientationProperty();
    bool OpenLastCity();
    void ShowFirstScreenWithoutCity();
    // With no last city: checks the found data files in the background and opens one.
    void OpenFoundCity();
    StartupCityOpener* cityOpener_ = nullptr;

    boost::shared_ptr<System::ComponentHolder> display_resolution_;
    boost::shared_ptr<System::ComponentHolder> screen_manager_;
    bool ask_language_ = false;
};
