#include "carto/layers/Selection.h"

#include "carto/view/Carto.h"
#include "carto/layers/SelectionViewRegistry.h"

#include <boost/make_shared.hpp>

namespace Carto {

Selection::Selection(const boost::shared_ptr<ICartoPrivate>& carto, const boost::optional<std::int32_t>& value)
    : carto_(carto), value_(value)
{
}

Selection::~Selection()
{
    if (const auto carto = carto_.lock())
        carto->unregister_selection(this);
}

// The selection holds no objects of its own yet: nothing to drop.
void Selection::remove_layer(const boost::shared_ptr<IDynamicLayer>&) {}

boost::shared_ptr<ISelectionView> Selection::create_view(IViewport&)
{
    return boost::make_shared<ISelectionView>();
}

} // namespace Carto
