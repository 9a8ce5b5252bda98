#pragma once

#include "ui/framework/FrameContext.h"

#include <boost/shared_ptr.hpp>

class QGraphicsWidget;

#include <QString>

namespace System {
class IScreenFrame;
}

namespace Search {

// The title bar's search edit box, one component. GUI thread only.
class ISearchEditBox
{
public:
    virtual ~ISearchEditBox() = default;
    // The edit box panel, made on the first call and kept.
    virtual QGraphicsWidget* GetWidget() = 0;
    virtual void SetFrame(const boost::shared_ptr<System::IScreenFrame>& frame) = 0;
    virtual bool IsVisible() = 0;
    // Clears the panel's line edit when the panel exists.
    virtual void Reset() = 0;
    virtual bool CanTakeFocus() = 0;
    virtual void SetFocus() = 0;
    // The field's text; a null string without a panel.
    virtual QString GetText() = 0;
};

// In a switch's local data: with focus true the search frame focuses its search box.
class FocusSearchBoxLocalData : public System::IFrameLocalData
{
public:
    explicit FocusSearchBoxLocalData(bool focus) : focus(focus) {}
    bool focus;
};

} // namespace Search
