#pragma once

#include "location/position/ISatelliteLocatorInformation.h"
#include "tests/location/position/FakeSources.h"
#include "ui/framework/IScreenManager.h"

#include <vector>

namespace TestSupport {

// A screen manager that keeps the dialogs it is asked to open and the frames it switches to.
class FakeScreenManager : public FakeComponent<System::IScreenManager>
{
public:
    FakeScreenManager() : FakeComponent("ScreenManager") {}
    void ShowScreenFrame(System::IScreenFramePtr frame, System::IFrameContextPtr, int, const QVariant&) override
    {
        frames.push_back(frame);
    }
    void SetMainMenuFrameId(const char*) override {}
    void ShowMainMenu(bool) override {}
    void OpenModalDialog(boost::shared_ptr<System::IModalDialog> dialog) override { dialogs.push_back(dialog); }
    System::IScreenFramePtr GetCurrentFrame() override { return {}; }
    QGraphicsScene* GetScene() override { return nullptr; }
    int GetInteractionState() override { return 0; }
    int defaultAnimationPeriod() override { return 0; }

    std::vector<boost::shared_ptr<System::IModalDialog>> dialogs;
    std::vector<System::IScreenFramePtr> frames;
};

// A screen published under one name.
class FakeScreenFrame : public FakeComponent<System::IScreenFrame>
{
public:
    explicit FakeScreenFrame(const char* name) : FakeComponent(name), name_(name) {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IScreenFrame>(this, name_);
    }
    int GetFrameState() const override { return 3; }
    QGraphicsWidget* GetFrameWidget() override { return nullptr; }
    void Activate(const System::IFrameContextPtr&, int, const QVariant&) override {}

private:
    std::string name_;
};

// The satellite locator's states, as the test sets them.
class FakeLocator : public FakeComponent<Location::ISatelliteLocatorInformation>
{
public:
    FakeLocator() : FakeComponent("SatelliteLocator") {}
    int GetSettingsMode() override { return settingsMode; }
    int GetSystemGpsState() override { return systemState; }
    int GetLocatorState() override { return locatorState; }
    int GetAuxiliaryState() override { return auxiliary; }
    bool OpenSystemSettings(int mode) override
    {
        openedWith = mode;
        return true;
    }
    int settingsMode = 2;
    int systemState = 2;
    int locatorState = 1;
    int auxiliary = 0;
    int openedWith = -1;
};

} // namespace TestSupport
