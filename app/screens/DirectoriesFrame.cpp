#include "app/screens/DirectoriesFrame.h"

#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/framework/DeferredDeleter.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/SimpleButton.h"
#include "ui/manager/SelectFsDlg.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

DirsWidget::DirsWidget(QGraphicsItem* parent)
    : GraphicsListWidget(parent, Qt::Vertical, Qt::AlignTop)
{
    Core::Theme::ApplyWidgetStyle(this, false);
    const auto settings = Resolve<Core::ISettings>();
    homeDir_ = settings ? settings->HomeDir() : QString();
    homeButton_ = AddRow(QT_TRANSLATE_NOOP("DirsWidget", "Home directory"), homeDir_);
    connect(homeButton_, &GraphicsButtonPrimitive::SignalClicked, this, &DirsWidget::OnHomeDir);
    cityDir_ = settings ? settings->CityDir() : QString();
    cityButton_ = AddRow(QT_TRANSLATE_NOOP("DirsWidget", "City directory"), cityDir_);
    connect(cityButton_, &GraphicsButtonPrimitive::SignalClicked, this, &DirsWidget::OnCityDir);
    if (settings && settings->IsTempDirCustomizable()) {
        tempDir_ = settings->TempDir();
        tempButton_ = AddRow(QT_TRANSLATE_NOOP("DirsWidget", "Temp directory"), tempDir_);
        connect(tempButton_, &GraphicsButtonPrimitive::SignalClicked, this, &DirsWidget::OnTempDir);
    }
}

GraphicsTextButtonPrimitive* DirsWidget::AddRow(const char* label, const QString& path)
{
    AddItem(new GraphicsTextPrimitive(QStringLiteral("DirsWidget_lbl"), System::UIString("DirsWidget", label),
                                      int(Qt::AlignLeft)),
            0);
    auto* button = new GraphicsTextButtonPrimitive(QStringLiteral("DirsWidget_btn"), System::UIString(path));
    AddItem(button, 0);
    return button;
}

void DirsWidget::Apply()
{
    const auto settings = Resolve<Core::ISettings>();
    if (!settings)
        return;
    settings->SetHomeDir(homeDir_);
    settings->SetCityDir(cityDir_);
    if (settings->IsTempDirCustomizable())
        settings->SetTempDir(tempDir_);
}

void DirsWidget::Choose(const QString& start, const System::UIString& caption, void (DirsWidget::*slot)(QString))
{
    const auto manager = Resolve<System::IScreenManager>();
    if (!manager || manager->IsModalDialogShown())
        return;
    auto* dialog = new SelectFsDlg(start, caption, QStringList(), true, QString(), QString(),
                                   ModalDialogBase::CancelText(), ModalDialogBase::ApplyText());
    manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    connect(dialog, &SelectFsDlg::Selected, this, slot);
}

void DirsWidget::OnHomeDir()
{
    Choose(homeDir_, System::UIString("DirsWidget", "Select home directory"), &DirsWidget::OnHomeDirSelected);
}

void DirsWidget::OnCityDir()
{
    Choose(cityDir_, System::UIString("DirsWidget", "Select city directory"), &DirsWidget::OnCityDirSelected);
}

void DirsWidget::OnTempDir()
{
    const auto settings = Resolve<Core::ISettings>();
    if (!settings || !settings->IsTempDirCustomizable())
        return;
    Choose(tempDir_, System::UIString("DirsWidget", "Select temp directory"), &DirsWidget::OnTempDirSelected);
}

void DirsWidget::OnHomeDirSelected(QString path)
{
    homeDir_ = path;
    homeButton_->SetText(System::UIString(homeDir_));
}

void DirsWidget::OnCityDirSelected(QString path)
{
    cityDir_ = path;
    cityButton_->SetText(System::UIString(cityDir_));
}

void DirsWidget::OnTempDirSelected(QString path)
{
    tempDir_ = path;
    if (tempButton_)
        tempButton_->SetText(System::UIString(tempDir_));
}

DirectoriesFrame::DirectoriesFrame()
    : ScreenFrame("DirectoriesFrame")
{
}

void DirectoriesFrame::Register()
{
    ScreenFrame::Register();
    System::ScreenActivatorButton::Params button;
    button.componentName = "directories";
    button.caption = System::UIString("DirectoriesFrame", "Directories");
    button.groups = {"control_panel", "choice_city_init"};
    button.targetFrameId = GetId();
    AddOwnedComponent(new System::ScreenActivatorButton(button));
}

System::UIString DirectoriesFrame::GetCaption()
{
    return System::UIString("DirectoriesFrame", "Directories");
}

System::UIString DirectoriesFrame::GetConfirmButtonText()
{
    return System::UIString("DirectoriesFrame", "OK");
}

QGraphicsWidget* DirectoriesFrame::GetWidget()
{
    if (!widget_)
        widget_ = new DirsWidget;
    return widget_;
}

void DirectoriesFrame::OnShowing(const System::SwitchFrameContextPtr&)
{
    GetWidget();
}

void DirectoriesFrame::OnHidden(const System::SwitchFrameContextPtr&)
{
    if (!widget_)
        return;
    widget_->Apply();
    System::DisposeGraphicsItem(widget_);
    widget_ = nullptr;
}
