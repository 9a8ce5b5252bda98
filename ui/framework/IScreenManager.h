#pragma once

#include "ui/framework/FrameContext.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenFrame.h"

#include <QPointF>
#include <QRectF>
#include <QVariant>

#include <list>
#include <map>
#include <string>

class QGraphicsItem;
class QGraphicsScene;
class QGraphicsWidget;

namespace System {

class ISelector;
class ISimpleButton;

// The screen manager: shows one frame at a time, switches frames with an animation and a
// history for going back, and hosts the modal dialogs, menus and panels over the frames. Its
// implementation is a QObject with the signals SignalActionButtonClicked(),
// SignalActionOverflowMenuStateChanged(bool), SignalContextMenu(bool),
// SignalKeyboardToggled(bool), SignalStartedSwitchFrame(System::SwitchFrameContextPtr),
// SignalFinishedSwitchFrame(System::SwitchFrameContextPtr),
// SignalShowModal(System::IModalDialogPtr), SignalHideModal(System::IModalDialog*),
// SignalDialogAnimationFinished() and SignalVisibleRectChanged(). GUI thread only.
class IScreenManager
{
public:
    using UpdateProps = unsigned;

    virtual ~IScreenManager() = default;

    virtual QGraphicsScene* GetScene() = 0;
    // The current context's containers; null without a current context.
    virtual IFrameContextContainer<IFrameGlobalData>* GetGlobalData() = 0;
    virtual IFrameContextContainer<IFrameLocalData>* GetLocalData() = 0;
    virtual IScreenFramePtr GetCurrentFrame() = 0;
    virtual void LeaveSelection() = 0;
    virtual bool HasPreviousFrame() = 0;
    // Goes back to the index-th usable history entry (1: the previous frame); 0 does nothing.
    virtual void ShowPreviousFrame(uint index) = 0;
    // Asks for a switch to `frame`; returns before the switch is over. A null frame is ignored.
    virtual void ShowScreenFrame(const IScreenFramePtr& frame, const std::map<std::string, boost::any>& parameters,
                                 int animation, const QVariant& parameter) = 0;
    virtual void ShowScreenFrame(const IScreenFramePtr& frame, const IFrameContextPtr& context, int animation,
                                 const QVariant& parameter) = 0;
    virtual void SetButtonNameBlocked(const std::string& name, bool blocked) = 0;
    virtual void SetSelector(const boost::shared_ptr<ISelector>& selector) = 0;
    virtual boost::shared_ptr<ISelector> GetPropagatedSelector() = 0;
    virtual boost::shared_ptr<ISelector> GetSelector() = 0;
    // The duration of switch and dialog animations in ms; 0 until the first switch has finished.
    virtual int defaultAnimationPeriod() = 0;
    virtual int menuAnimationPeriod() = 0;
    virtual std::list<std::string> GetFrameCategories(IScreenFrame* frame) = 0;
    virtual bool IsButtonAllowed(ISimpleButton* button) = 0;
    virtual void ShowMainMenu(bool clear_history) = 0;
    virtual void OpenActionOverflowMenu() = 0;
    virtual void OpenContextMenu() = 0;
    virtual void AddFrameCategories(const IScreenFramePtr& frame, std::list<std::string>& categories) = 0;
    virtual void UpdateStyle(UpdateProps props) = 0;
    virtual QRectF GetFrameRect(const IScreenFramePtr& frame) = 0;
    virtual QPointF GetSceneCenter() = 0;
    virtual QRectF GetVisibleRect() = 0;
    virtual void ToggleKeyboard(bool show, QGraphicsItem* target) = 0;
    virtual void OpenModalDialog(IModalDialogPtr dialog) = 0;
    virtual void OnIntHint(int) {}
    virtual void UpdateModalDialog(IModalDialog* dialog, int flags) = 0;
    virtual bool IsInputBlocked() = 0;
    virtual bool IsModalDialogShown() = 0;
    // 3 while a modal dialog is open, 2 while a menu is shown, else the key-navigation mode.
    virtual int GetInputMode() = 0;
    virtual bool FocusFirstItem(QGraphicsWidget* widget) = 0;
    virtual bool FocusFrame(const IScreenFramePtr& frame) = 0;
    virtual void MinimizeApplication() = 0;
    // Stores the component name of the main menu frame; the text is copied.
    virtual void SetMainMenuFrameName(const char* name) = 0;
    virtual QGraphicsItem* FindLineEdit(const QList<QGraphicsItem*>& items, bool focus) = 0;
    virtual bool CanShowFrame(const IScreenFramePtr& frame) = 0;
};

} // namespace System
