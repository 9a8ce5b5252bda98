#pragma once

#include "directory/navigation/DirectoryScreens.h"
#include "system/objects/ActiveObjectId.h"

class QGraphicsWidget;

namespace Directory {

// The organization list screen's widget as the screen drives it: the paged list with its
// loader and the menu panel. GUI thread only.
class IOrganizationListWidget
{
public:
    virtual ~IOrganizationListWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Shows `content` from its start; `statValue` goes to the list's statistics.
    virtual void SetContent(IOrganizationListFrame::ContentData& content, int statValue) = 0;
    virtual void ResumeLoading() = 0;
    virtual void Clear() = 0;
    // Bit 0: "Show on map" shown; bit 1: "Specify result" shown.
    virtual void SetMenuButtons(int flags) = 0;
    virtual bool HasMapObjects() const = 0;
    virtual bool IsAdvertiser(const System::IActiveObjectPtr& object) const = 0;
    // The 1-based position of the object in the list; 0 when absent.
    virtual int PositionOf(const System::ActiveObjectId& id) const = 0;
};

} // namespace Directory
