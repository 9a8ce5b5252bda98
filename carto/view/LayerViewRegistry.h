#pragma once

#include "carto/layers/LayerViews.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Carto {

class IViewportLayerProxy;

// The layer views of one viewport, unique by layer id and by name, visited in id order. Views of
// layers named in the forced lists get their visibility override when added. Map view thread only.
class LayerViewRegistry
{
public:
    LayerViewRegistry(const std::vector<std::wstring>& shownLayers, const std::vector<std::wstring>& hiddenLayers);

    // Refused, leaving the registry as it was, when the id or the name is registered already.
    // Returns whether it was added.
    bool add_layer_view(std::uint32_t id, const std::wstring& name, const boost::shared_ptr<ILayerView>& view);
    // An id that is not registered is ignored.
    void remove_layer_view(std::uint32_t id);
    void clear_layer_views();

    // A new proxy over the registered view; empty when there is none.
    boost::shared_ptr<IViewportLayerProxy> layer_by_id(std::uint32_t id) const;
    boost::shared_ptr<IViewportLayerProxy> layer_by_name(const std::wstring& name) const;

    // Calls `visit` for every dynamic layer view in id order.
    void for_each_dynamic(const boost::function<void(IDynamicLayerView&)>& visit) const;
    void viewport_changed(ViewportChangeType change) const;

private:
    struct Entry
    {
        std::wstring name;
        boost::shared_ptr<ILayerView> view;
    };
    std::vector<std::wstring> shown_;
    std::vector<std::wstring> hidden_;
    std::map<std::uint32_t, Entry> byId_;
    std::unordered_map<std::wstring, std::uint32_t> idByName_;
};

} // namespace Carto
