#pragma once

// A configurable frame and a recording screen manager for tests of screens and dialogs.
#include "core/services/Actions.h"
#include "location/device/IInputDevices.h"
#include "tests/core/datafiles/NullDataFile.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/framework/IScreenManager.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QGraphicsWidget>
#include <QPointer>

#include <string>
#include <vector>

namespace TestSupport {

// A frame published under its names, with a plain widget and a log of what the screen manager
// asked of it ("state 0", "enter", "take").
class TestFrame : public System::ScreenFrame
{
public:
    explicit TestFrame(std::vector<std::string> names, std::string componentName = "TestFrame")
        : ScreenFrame(componentName)
        , names_(std::move(names))
    {
    }
    ~TestFrame() override { delete widget_.data(); }

    void Register() override
    {
        ScreenFrame::Register();
        for (const std::string& name : names_)
            RegisterNames(name);
    }
    QGraphicsWidget* GetWidget() override
    {
        if (!widget_ && hasWidget)
            widget_ = new QGraphicsVortWidget;
        return widget_.data();
    }
    System::AnimationSettings GetAnimationSettings() override { return settings; }
    bool OnBack() override
    {
        log.push_back("back");
        return usesBack;
    }
    bool CanGoBack() override { return canGoBack; }
    bool SkipInHistory(const System::IFrameContextPtr&) override { return skipInHistory; }
    void Enter(const System::SwitchFrameContextPtr& record) override
    {
        log.push_back("enter");
        ScreenFrame::Enter(record);
    }
    void TakeFrameContext(System::IFrameContextPtr& out) override
    {
        log.push_back("take");
        ScreenFrame::TakeFrameContext(out);
    }
    void SetState(int state, const System::SwitchFrameContextPtr& record) override
    {
        log.push_back("state " + std::to_string(state));
        ScreenFrame::SetState(state, record);
    }

    System::AnimationSettings settings;
    bool hasWidget = true;
    bool usesBack = false;
    bool canGoBack = true;
    bool skipInHistory = false;
    std::vector<std::string> log;

private:
    std::vector<std::string> names_;
    QPointer<QGraphicsWidget> widget_;
};

// A screen manager that records the frame switches and dialogs asked of it.
class FakeScreenManager : public System::QZComponentBase, public System::IScreenManager
{
public:
    FakeScreenManager() : QZComponentBase("FakeScreenManager") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IScreenManager>(this);
    }

    QGraphicsScene* GetScene() override { return scene; }
    System::IFrameContextContainer<System::IFrameGlobalData>* GetGlobalData() override { return nullptr; }
    System::IFrameContextContainer<System::IFrameLocalData>* GetLocalData() override { return nullptr; }
    System::IScreenFramePtr GetCurrentFrame() override { return frame; }
    void LeaveSelection() override {}
    bool HasPreviousFrame() override { return false; }
    void ShowPreviousFrame(uint) override {}
    void ShowScreenFrame(const System::IScreenFramePtr& f, const std::map<std::string, boost::any>& parameters, int a,
                         const QVariant& p) override
    {
        auto c = System::MakeFrameContext();
        c->parameters = parameters;
        ShowScreenFrame(f, c, a, p);
    }
    void ShowScreenFrame(const System::IScreenFramePtr& f, const System::IFrameContextPtr& c, int a,
                         const QVariant& p) override
    {
        frame = f;
        context = c;
        animation = a;
        parameter = p;
        frames.push_back(f);
        ++switches;
    }
    void SetButtonNameBlocked(const std::string&, bool) override {}
    void SetSelector(const boost::shared_ptr<System::ISelector>& s) override { selector = s; }
    boost::shared_ptr<System::ISelector> GetPropagatedSelector() override { return {}; }
    boost::shared_ptr<System::ISelector> GetSelector() override { return selector; }
    int defaultAnimationPeriod() override { return animationPeriod; }
    int menuAnimationPeriod() override { return 0; }
    std::list<std::string> GetFrameCategories(System::IScreenFrame* f) override
    {
        return f ? f->GetCategories() : std::list<std::string>();
    }
    bool IsButtonAllowed(System::ISimpleButton*) override { return true; }
    void ShowMainMenu(bool) override {}
    void OpenActionOverflowMenu() override {}
    void OpenContextMenu() override {}
    void AddFrameCategories(const System::IScreenFramePtr&, std::list<std::string>&) override {}
    void UpdateStyle(UpdateProps) override {}
    QRectF GetFrameRect(const System::IScreenFramePtr&) override { return QRectF(0, 0, 480, 854); }
    QPointF GetSceneCenter() override { return QPointF(240, 427); }
    QRectF GetVisibleRect() override { return QRectF(0, 0, 480, 854); }
    void ToggleKeyboard(bool show, QGraphicsItem*) override { (show ? keyboardShows : keyboardHides) += 1; }
    void OpenModalDialog(System::IModalDialogPtr dialog) override { dialogs.push_back(dialog); }
    void UpdateModalDialog(System::IModalDialog*, int) override {}
    bool IsInputBlocked() override { return false; }
    bool IsModalDialogShown() override { return !dialogs.empty(); }
    int GetInputMode() override { return inputMode; }
    bool FocusFirstItem(QGraphicsWidget*) override { return false; }
    bool FocusFrame(const System::IScreenFramePtr&) override { return false; }
    void MinimizeApplication() override {}
    void SetMainMenuFrameName(const char*) override {}
    QGraphicsItem* FindLineEdit(const QList<QGraphicsItem*>&, bool) override { return nullptr; }
    bool CanShowFrame(const System::IScreenFramePtr&) override { return true; }

    QGraphicsScene* scene = nullptr;
    System::IScreenFramePtr frame;
    boost::shared_ptr<System::ISelector> selector;  // while set, an object is being picked
    System::IFrameContextPtr context;
    int animation = 0;
    QVariant parameter = 5;
    int switches = 0;
    std::vector<System::IScreenFramePtr> frames;
    int inputMode = 0;
    std::vector<System::IModalDialogPtr> dialogs;
    int keyboardHides = 0;
    int keyboardShows = 0;
    int animationPeriod = 0;
};

// Input devices with or without a touch screen.
class FakeInputDevices : public System::QZComponentBase, public Core::IInputDevices
{
public:
    FakeInputDevices() : QZComponentBase("FakeInputDevices") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IInputDevices>(this);
    }
    void SetForceNoPointingDevice(bool) override {}
    void SetKeyNavigation(bool on) override { keyNavigation = on; }
    bool IsNoPointingDevice() override { return !touch; }
    bool HasTouchScreen() override { return touch; }
    bool HasKeyboard() override { return false; }
    bool IsSystemKeyboardSupported() override { return systemKeyboard; }
    bool UseSystemKeyboard() override { return useSystemKeyboard; }
    void SetUseSystemKeyboard(bool use) override { useSystemKeyboard = use; }
    void RequestSipOpening() override { ++panelRequests; }
    void ClearSipOpeningRequest() override { --panelRequests; }
    void SetDisableSipOpening(bool) override {}

    bool touch = true;
    bool keyNavigation = true;
    bool systemKeyboard = false;
    bool useSystemKeyboard = true;
    int panelRequests = 0;
};

// A data file that says a city is open while `open` is set.
class OpenCityFile : public System::QZComponentBase, public NullDataFile
{
public:
    OpenCityFile() : QZComponentBase("OpenCityFile") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override
    {
        static char city;   // never read: the pointer only says that a city is open
        return open ? boost::shared_ptr<VortData::vort_data_file>(reinterpret_cast<VortData::vort_data_file*>(&city),
                                                                   [](VortData::vort_data_file*) {})
                    : boost::shared_ptr<VortData::vort_data_file>();
    }
    bool open = true;
};

// Keeps the usage actions it is given: group, name and parameters.
class RecordingCollector : public System::QZComponentBase, public Statistics::IStatisticsCollector
{
public:
    RecordingCollector() : QZComponentBase("RecordingCollector") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Statistics::IStatisticsCollector>(this);
    }
    bool RecordAction(int group, const QString& action, const QMap<QString, QString>& parameters, bool) override
    {
        records.push_back({group, action, parameters});
        return true;
    }
    struct Record
    {
        int group;
        QString action;
        QMap<QString, QString> parameters;
    };
    std::vector<Record> records;
};

} // namespace TestSupport
