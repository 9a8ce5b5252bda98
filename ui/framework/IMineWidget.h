#pragma once

#include <boost/any.hpp>

class QGraphicsWidget;

// The bookmarks area's button screen as its frame sees it (made by the widget factory for the
// bookmarks-area frame). The state is the widget's own record kept by the frame between visits.
class IMineWidget
{
public:
    virtual ~IMineWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Builds the buttons on the first call, then places them.
    virtual void Refresh() = 0;
    // An empty state is first given the default record; a state of another type throws
    // boost::bad_any_cast.
    virtual void RestoreState(boost::any& state) = 0;
    virtual void SaveState(boost::any& state) = 0;
};
