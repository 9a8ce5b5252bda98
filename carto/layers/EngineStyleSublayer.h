#pragma once

#include "carto/layers/StyleDynamicLayerView.h"

namespace tme {
namespace tmrender {
class StyleDynamicSublayer;
}
} // namespace tme

namespace Carto {

// The engine's style dynamic sublayer seen as a style layer view uses it.
boost::shared_ptr<IStyleLayerSublayer>
make_engine_style_sublayer(const boost::shared_ptr<tme::tmrender::StyleDynamicSublayer>& sublayer);

} // namespace Carto
