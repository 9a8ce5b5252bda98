#pragma once

#include "system/registry/ComponentRegistry.h"
#include "ui/framework/ScreenFrame.h"

namespace System {
class ISimpleButton;
}

// The city deletion list as its frame drives it; made by the widget factory.
class ICityDeleteWidget
{
public:
    virtual ~ICityDeleteWidget() = default;
    virtual QGraphicsWidget* GetGraphicsWidget() = 0;
    // Rescans and lists every known city file, the unusable ones checked.
    virtual void Fill() = 0;
    // Removes the checked files in the background behind a dialog without buttons.
    virtual void DeleteChecked() = 0;
    virtual void SelectAll(bool on) = 0;
};

// The city deletion screen: lists the city data files with check marks and removes the checked
// ones without a further question. Publishes "Delete Cities" under
// "cat_city_choice_frame_button" and "choice_city_init" (key "500"; enabled while a city file is
// known), "Delete" as its context action and "Select All" / "Deselect All" in its overflow
// menu. After a deletion it goes back, or to "startup_screen" without a history. Each visit
// builds a fresh list. GUI thread only.
class CityDeleteFrame : public System::ScreenFrame
{
    Q_OBJECT
public:
    CityDeleteFrame();

    void Register() override;
    System::UIString GetCaption() override;
    System::UIString GetMenuButtonText() override;
    System::AnimationSettings GetAnimationSettings() override;
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;
    QGraphicsWidget* GetWidget() override;

    // The Delete button; null before registration.
    boost::shared_ptr<System::ISimpleButton> DeleteButton() const;

public slots:
    void OnButtonDelete();
    void OnDeletionEnded();
    void OnEnableDeleteButton(bool enable);
    void OnSelectAll();
    void OnDeselectAll();

private:
    ICityDeleteWidget* widget_ = nullptr;   // released each time the frame is hidden
    boost::shared_ptr<System::ComponentHolder> deleteButton_;
};
