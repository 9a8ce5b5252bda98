#pragma once

#include "directory/navigation/DirectoryScreens.h"
#include "ui/framework/ScreenFrame.h"

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

namespace Core {
class FiltersWrapper;
}

namespace Directory {

// The screen on which the user refines the shown list: its filters (shared with the list) and
// its sort order. The list reads the outcome back from the Result of this screen's context when
// it becomes active again. GUI thread only.
class SpecifyFilterFrame : public System::ScreenFrame
{
    Q_OBJECT

public:
    // What a list hands to the screen and reads back.
    struct Result
    {
        boost::shared_ptr<Core::FiltersWrapper> filters;
        SortOrder sortOrder;
        boost::optional<bool> distanceSortAllowed;
    };
    // The frame context's record: one Result shared by everybody who reads the context.
    struct InternalData : public System::IFrameInternalData
    {
        boost::shared_ptr<Result> result;
    };

    SpecifyFilterFrame();

    void Register() override;
    System::UIString GetCaption() override;
    QGraphicsWidget* GetWidget() override { return nullptr; }

    // Opens the screen for a list with a copy of `result`.
    void Show(const Result& result);
    // The Result of the current context; null without a context or when the context holds none.
    boost::shared_ptr<Result> GetResult() const;
    // The fields of the current Result; empty and the default order without one, and the
    // setters then change nothing.
    boost::shared_ptr<Core::FiltersWrapper> GetFilters() const;
    void SetFilters(const boost::shared_ptr<Core::FiltersWrapper>& filters);
    SortOrder GetSortOrder() const;
    void SetSortOrder(const SortOrder& order);
};

} // namespace Directory
