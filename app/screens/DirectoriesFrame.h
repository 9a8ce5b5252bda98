#pragma once

#include "ui/framework/ScreenFrame.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

class GraphicsTextButtonPrimitive;

// The list of the home, city and (where it may be customised) temporary directories, each a
// label over a button with the path; a tap opens a directory chooser whose choice replaces the
// shown path. Nothing is written until Apply. Without a settings component the rows are empty
// and Apply writes nothing. GUI thread only.
class DirsWidget : public GraphicsListWidget
{
    Q_OBJECT
public:
    explicit DirsWidget(QGraphicsItem* parent = nullptr);

    // Writes every shown directory to the settings (the temporary one only where customisable).
    virtual void Apply();

    QString HomeDir() const { return homeDir_; }
    QString CityDir() const { return cityDir_; }
    QString TempDir() const { return tempDir_; }

public slots:
    void OnHomeDir();
    void OnCityDir();
    void OnTempDir();
    void OnHomeDirSelected(QString path);
    void OnCityDirSelected(QString path);
    void OnTempDirSelected(QString path);

private:
    GraphicsTextButtonPrimitive* AddRow(const char* label, const QString& path);
    // Opens the chooser starting at `start`; its choice goes to `slot`.
    void Choose(const QString& start, const System::UIString& caption, void (DirsWidget::*slot)(QString));

    QString homeDir_;
    QString cityDir_;
    QString tempDir_;
    GraphicsTextButtonPrimitive* homeButton_ = nullptr;   // list items
    GraphicsTextButtonPrimitive* cityButton_ = nullptr;
    GraphicsTextButtonPrimitive* tempButton_ = nullptr;   // null where the temporary directory is fixed
};

// The directories screen, reached through its "Directories" button under "control_panel" and
// "choice_city_init". Each visit builds the list from the settings and writes it back when the
// screen has been left, whichever way ("OK" on the context panel). GUI thread only.
class DirectoriesFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    DirectoriesFrame();

    void Register() override;
    System::UIString GetCaption() override;
    System::UIString GetConfirmButtonText() override;
    QGraphicsWidget* GetWidget() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

private:
    DirsWidget* widget_ = nullptr;   // one visit's list
};
