#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IScreenFrame.h"

#include <boost/weak_ptr.hpp>

#include <QString>

#include <list>
#include <map>
#include <string>

namespace System {

class IScreenManager;

// The run-time type name of a frame's most-derived class: the name its buttons and menu entries
// build their group names from ("Context:", "ActionOverflow:", "ActionButtons:" + the name).
std::string FrameTypeName(const IScreenFrame& frame);

// Base of every screen: the defaults of IScreenFrame, the frame's context and states, and its
// switch animation. Each concrete frame makes its widget (through the widget factory) in
// GetWidget. GUI thread only.
class ScreenFrame : public QZComponentBase, public IScreenFrame
{
    Q_OBJECT
public:
    explicit ScreenFrame(const std::string& componentName);

    void Initialize() override {}
    // Registers the component and the IScreenFrame interface, with "Context:" + type name as
    // its first category. Frames override it, call it first and then publish their names.
    void Register() override;

    QAbstractAnimation* CreateSwitchAnimation(int mode, int role) override;
    int GetId() override { return QZComponentBase::GetId(); }
    UIString GetCaption() override;
    void SetState(int state, const SwitchFrameContextPtr& record) override;
    bool SkipInHistory(const IFrameContextPtr&) override { return false; }
    std::list<std::string> GetCategories() override;
    const std::list<std::string>& GetActionOverflowNames() override;
    const std::list<std::string>& GetActionButtonNames() override;
    std::string GetContextCategory() override;
    UIString GetMenuButtonText() override { return UIString(); }
    UIString GetConfirmButtonText() override { return UIString(); }
    bool CanGoBack() override { return true; }
    void OnKeyPress(QKeyEvent*) override {}
    void OnKeyAction(QKeyEvent*) override {}
    bool OnBack() override { return false; }
    int GetState() override { return state_; }
    void SetSearchText(const QString&) override {}
    void OnSearchCommand(int) override {}
    AnimationSettings GetAnimationSettings() override { return AnimationSettings(); }
    void Enter(const SwitchFrameContextPtr& record) override;
    void TakeFrameContext(IFrameContextPtr& out) override;
    QGraphicsWidget* GetFocusItem() override { return nullptr; }
    bool HandleTabBarItem(const std::string&) override { return false; }
    bool TakeFocusRequest() override { return false; }
    ReservedArea GetReservedArea() override { return ReservedArea(); }

    virtual std::string GetActionOverflowCategory();
    virtual std::string GetActionButtonsCategory();
    virtual void OnEnterParameters(std::map<std::string, boost::any>&) {}
    virtual void SaveParameters(std::map<std::string, boost::any>&) {}
    virtual void PassGlobalData(IFrameContextContainer<IFrameGlobalData>&) {}
    virtual void PassLocalData(IFrameContextContainer<IFrameLocalData>&, IFrameContextContainer<IFrameLocalData>&) {}
    virtual boost::shared_ptr<IScreenFrame> GetPreviousFrame() { return previousFrame_; }
    virtual void OnContextSet() {}
    virtual void OnContextTaken() {}
    virtual void UpdateStyle(unsigned props);
    virtual void OnShowing(const SwitchFrameContextPtr&) {}
    virtual void OnShown(const SwitchFrameContextPtr&) {}
    virtual void OnHiding(const SwitchFrameContextPtr&) {}
    virtual void OnHidden(const SwitchFrameContextPtr&) {}

    // Appends a group name of the frame's action-overflow entries after the two defaults.
    void AddName(const std::string& name);
    void AddActionButtonName(const std::string& name);
    // The backward flag of the last switch into or out of this frame.
    bool IsActive() const { return active_; }
    bool IsOnScreen() const { return state_ == Showing || state_ == Shown || state_ == Hiding; }
    // The context of the last switch into this frame; null once handed out.
    IFrameContextPtr GetContext() const { return context_; }

protected:
    // Publishes the frame under the non-empty names.
    void RegisterNames(const std::string& name1, const std::string& name2 = {}, const std::string& name3 = {},
                       const std::string& name4 = {}, const std::string& name5 = {});

private:
    boost::shared_ptr<IScreenManager> ScreenManager();
    // This frame as the registry hands it out; null before registration.
    boost::shared_ptr<IScreenFrame> Self();
    void RecordShown();

    std::list<std::string> categories_;
    bool active_ = false;
    boost::shared_ptr<IScreenFrame> previousFrame_;
    IFrameContextPtr context_;
    int state_ = Hidden;
    boost::weak_ptr<IScreenManager> screenManager_;
    std::list<std::string> actionOverflowNames_;
    std::list<std::string> actionButtonNames_;
};

} // namespace System

namespace System {

// Whether the frame is published under `name`; false for a null frame.
bool ComponentHasName(IScreenFrame* frame, const std::string& name);
inline bool ComponentHasName(const boost::shared_ptr<IScreenFrame>& frame, const std::string& name)
{
    return ComponentHasName(frame.get(), name);
}

} // namespace System
