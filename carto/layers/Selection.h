#pragma once

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>

namespace Carto {

class ICartoPrivate;
class IDynamicLayer;
class ISelectionView;
class IViewport;

class ISelectionPrivate
{
public:
    virtual ~ISelectionPrivate() = default;
    // Drops everything the selection holds of the layer.
    virtual void remove_layer(const boost::shared_ptr<IDynamicLayer>& layer) = 0;
    // The selection's look in that viewport.
    virtual boost::shared_ptr<ISelectionView> create_view(IViewport& viewport) = 0;
};

// A set of marked map objects that every viewport of the facade shows. Created registered by the
// facade; unregisters itself when the last owner lets it go, while the facade still exists.
class ISelection
{
public:
    virtual ~ISelection() = default;
    virtual const boost::optional<std::int32_t>& value() const = 0;
    virtual void set_value(const boost::optional<std::int32_t>& value) = 0;
    virtual ISelectionPrivate* private_impl() = 0;
};

class Selection : public ISelection, private ISelectionPrivate
{
public:
    Selection(const boost::shared_ptr<ICartoPrivate>& carto, const boost::optional<std::int32_t>& value);
    ~Selection() override;
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    const boost::optional<std::int32_t>& value() const override { return value_; }
    void set_value(const boost::optional<std::int32_t>& value) override { value_ = value; }
    ISelectionPrivate* private_impl() override { return this; }

private:
    void remove_layer(const boost::shared_ptr<IDynamicLayer>& layer) override;
    boost::shared_ptr<ISelectionView> create_view(IViewport& viewport) override;

    boost::weak_ptr<ICartoPrivate> carto_;
    boost::optional<std::int32_t> value_;
};

} // namespace Carto
