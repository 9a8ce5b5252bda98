#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/FrameContext.h"

#include <QString>

#include <list>
#include <string>

class QAbstractAnimation;
class QGraphicsWidget;
class QKeyEvent;

namespace Core {

// What takes the text of the title bar's search box.
class ISearchTextHandler
{
public:
    virtual ~ISearchTextHandler() = default;
    virtual void SetSearchText(const QString& text) = 0;
    virtual void OnSearchCommand(int command) = 0;
    // The search box's placeholder; empty: the box's own.
    virtual QString GetSearchHint() { return QString(); }
};

} // namespace Core

namespace System {

// Something that takes part in a frame switch with an animation of its own.
class IScreenElement
{
public:
    virtual ~IScreenElement() = default;
    // The element's part of a switch: a new animation group (owned by the caller, may be null
    // or empty). mode: 2 slide in from the left, 3 from the right, 4 none, other a fade;
    // role: 2 coming in, 1 going out.
    virtual QAbstractAnimation* CreateSwitchAnimation(int mode, int role) = 0;
};

// How a frame wants the screen around it. A frame takes the defaults of ScreenFrame and
// changes single fields; a field of 0 keeps the default where settings are merged.
struct AnimationSettings
{
    int keepContextPanel = 0;   // 1: the bottom bar stays for this frame even when the user hid it
    int frameArea = 1;          // 2: the frame covers the whole scene
    int captionPanel = 1;       // 1: a caption panel above the frame; 2: none
    int contextMenu = 1;        // 1: the frame has the keypad's "Main Menu" entry; 2: neither
    int menuKey = 1;            // 2 or 3: the menu key opens the action overflow menu
    int searchPanel = 4;        // 1, 2, 3: a search box in the title bar; 4: none
    int confirmButton = 1;      // 2: the bottom bar's left button is hidden
    int menuButton = 1;         // 2: the bottom bar's right button is hidden; else bit 0 enables it
    int option8 = 1;
    int option9 = 0;
    int option10 = 0;
};

// Four widths a frame keeps free at its edges.
struct ReservedArea
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A screen of the application: a component the screen manager shows one at a time and moves
// through its states 0 showing, 1 shown, 2 hiding, 3 hidden (3 at construction). GUI thread
// only.
class IScreenFrame : public IScreenElement, public virtual Core::ISearchTextHandler
{
public:
    enum State { Showing = 0, Shown = 1, Hiding = 2, Hidden = 3 };

    virtual int GetId() = 0;
    virtual UIString GetCaption() = 0;
    virtual void SetState(int state, const SwitchFrameContextPtr& record) = 0;
    // True: the history entry with this saved context is passed over when going back.
    virtual bool SkipInHistory(const IFrameContextPtr& savedContext) = 0;
    virtual std::list<std::string> GetCategories() = 0;
    // The group names of the frame's action-overflow entries and action buttons.
    virtual const std::list<std::string>& GetActionOverflowNames() = 0;
    virtual const std::list<std::string>& GetActionButtonNames() = 0;
    virtual std::string GetContextCategory() = 0;
    // Texts of the bottom bar's right and left buttons; empty: the bar's own.
    virtual UIString GetMenuButtonText() = 0;
    virtual UIString GetConfirmButtonText() = 0;
    virtual bool CanGoBack() = 0;
    // The frame's widget, made on demand; null when no widget is registered for the frame.
    virtual QGraphicsWidget* GetWidget() = 0;
    virtual void OnKeyPress(QKeyEvent* event) = 0;
    virtual void OnKeyAction(QKeyEvent* release) = 0;
    // True when the frame used the back request itself.
    virtual bool OnBack() = 0;
    virtual int GetState() = 0;
    virtual AnimationSettings GetAnimationSettings() = 0;
    virtual void Enter(const SwitchFrameContextPtr& record) = 0;
    // Hands out the frame's context (with its saved parameters) and forgets it.
    virtual void TakeFrameContext(IFrameContextPtr& out) = 0;
    virtual QGraphicsWidget* GetFocusItem() = 0;
    virtual bool HandleTabBarItem(const std::string& item) = 0;
    virtual bool TakeFocusRequest() = 0;
    virtual ReservedArea GetReservedArea() = 0;
};

using IScreenFramePtr = boost::shared_ptr<IScreenFrame>;

} // namespace System
