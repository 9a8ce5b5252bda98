#pragma once

#include "carto/layers/DynamicLayerBase.h"
#include "carto/layers/DynamicObjects.h"

#include <map>
#include <memory>

namespace Carto {

// The application's layer of styled objects (circles, markers, arrows, texts, shapes), drawn in
// every viewport with one named style of the viewport's style library; a viewport whose library
// lacks the style, or that offers no style layer host, shows nothing of it. Objects are kept by
// id; re-adding an id replaces the object everywhere. Area enumerations walk the objects as they
// were when made. Made through boost::make_shared; map view thread only.
class StyleDynamicLayer : public IDynamicLayer
{
public:
    // A visibility mode of 0 shows new views' sublayers, any other value hides them.
    StyleDynamicLayer(const std::wstring& name, int visibility_mode, const std::wstring& style_name, bool styler_flag);
    ~StyleDynamicLayer() override;

    boost::shared_ptr<ILayerProxy> proxy() override;
    boost::shared_ptr<ILayerConstProxy> const_proxy() override;
    boost::optional<float> order_hint() const override { return boost::none; }
    // Passed to every view; nothing is kept.
    void set_scale_range(DeviceType device, const boost::optional<ScaleRange>& range) override;
    IDynamicLayerPrivate* private_part() override;

    void add_object(const boost::shared_ptr<IDynamicObject>& object);
    // The number of objects left; an unknown id changes nothing and tells nobody.
    unsigned remove_object(unsigned id);
    // Runs every removal listener, then empties the layer and its views.
    void clear();
    void set_device_scale_range(DeviceType device, const ScaleRange& range);
    // {0, 0} when none was set for the device.
    ScaleRange device_scale_range(DeviceType device) const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace Carto
