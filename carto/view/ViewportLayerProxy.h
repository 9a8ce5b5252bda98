#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

namespace Carto {

class ILayerView;
class IObjectProxy;
class ISelectionView;

class IViewportLayerProxyPrivate
{
public:
    virtual ~IViewportLayerProxyPrivate() = default;
    virtual void add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object) = 0;
    virtual void remove_selection(const ISelectionView* view, unsigned object) = 0;
    virtual void remove_all_selections(const ISelectionView* view) = 0;
    virtual void update_selection(const ISelectionView* view) = 0;
};

// A layer as shown in one viewport, for application code. It does not keep the view alive: once
// the viewport drops the layer, queries answer false and setters do nothing.
class IViewportLayerProxy
{
public:
    virtual ~IViewportLayerProxy() = default;
    virtual bool is_valid() const = 0;
    virtual bool is_visible() const = 0;
    // Ignored for a layer whose visibility the viewport forces.
    virtual void set_visible(bool visible) = 0;
    virtual IViewportLayerProxyPrivate* impl() = 0;
};

class ViewportLayerProxy : public IViewportLayerProxy, private IViewportLayerProxyPrivate
{
public:
    explicit ViewportLayerProxy(const boost::shared_ptr<ILayerView>& view) : view_(view) {}

    bool is_valid() const override;
    bool is_visible() const override;
    void set_visible(bool visible) override;
    IViewportLayerProxyPrivate* impl() override { return this; }

private:
    void add_selection(const ISelectionView* view, const boost::shared_ptr<IObjectProxy>& object) override;
    void remove_selection(const ISelectionView* view, unsigned object) override;
    void remove_all_selections(const ISelectionView* view) override;
    void update_selection(const ISelectionView* view) override;

    boost::weak_ptr<ILayerView> view_;
};

} // namespace Carto
