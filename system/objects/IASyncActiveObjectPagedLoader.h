#pragma once

#include "system/objects/ASyncActiveObjectLoader.h"

#include <QPointer>

// Loader that stops after every page of its list widget W (a GraphicsListPagedWidget or
// derived; it needs `int pageItemCount() const`). A remainder of at most half a page is loaded
// without a stop. The widget is guarded: once it is gone nothing pauses.
template <class W>
class IASyncActiveObjectPagedLoader : public System::ASyncActiveObjectLoader
{
public:
    explicit IASyncActiveObjectPagedLoader(QObject* widget)
        : System::ASyncActiveObjectLoader(widget), widget_(dynamic_cast<W*>(widget))
    {
    }

protected:
    bool ShouldPauseAfter(const System::IActiveObjectPtr& object) override
    {
        if (!object)
            return false;
        QPointer<W> widget = widget_;
        if (!widget)
            return false;
        const int page = widget->pageItemCount();
        return PageRule(LoadedCount(), page, TotalCount());
    }

public:
    // n loaded, p per page, t in total. A page size below 1 never pauses.
    static bool PageRule(int n, int p, int t)
    {
        if (p <= 0 || n + p / 2 >= t)
            return false;
        return n % p == 0;
    }

private:
    QPointer<W> widget_;
};
