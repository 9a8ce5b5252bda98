#pragma once

#include "carto/view/Painter.h"

#include <boost/function.hpp>
#include <boost/noncopyable.hpp>
#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>
#include <boost/unordered_map.hpp>
#include <boost/unordered_set.hpp>
#include <boost/weak_ptr.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <vector>

namespace Carto {

class ICartoPrivate;
class IDynamicLayer;
class ILayerProxy;
class IObjectProxy;
class ISelection;
class IViewportLayerProxy;

// A map object's identity across layers, ordered by layer id, then by object id.
struct ComplexId
{
    unsigned layer_id = 0;
    unsigned object_id = 0;
    bool operator<(const ComplexId& o) const
    {
        return layer_id != o.layer_id ? layer_id < o.layer_id : object_id < o.object_id;
    }
    bool operator==(const ComplexId& o) const { return layer_id == o.layer_id && object_id == o.object_id; }
};

// One selection as one viewport shows it. Layer views know it by its address and read its colour.
class ISelectionView : boost::noncopyable
{
public:
    virtual ~ISelectionView() = default;
    // Empty: the layers' default selection look.
    virtual const boost::optional<Color>& color() const = 0;
    virtual ISelection* selection() const = 0;
    virtual void on_object_added(const boost::shared_ptr<IObjectProxy>& object) = 0;
    virtual void on_object_removed(const ComplexId& id) = 0;
    virtual void on_cleared() = 0;
    virtual void on_color_changed(const boost::optional<Color>& color) = 0;
};

// What a selection view needs of its viewport: the viewport's handle on a layer's view (null when
// the viewport shows no such layer) and a redraw request.
struct SelectionViewHost
{
    boost::function<boost::shared_ptr<IViewportLayerProxy>(unsigned)> find_layer_proxy;
    boost::function<void()> redraw;
};

class ISelectionPrivate : boost::noncopyable
{
public:
    virtual ~ISelectionPrivate() = default;
    // The selection's view in a viewport, already showing what is selected.
    virtual boost::shared_ptr<ISelectionView> create_view(const SelectionViewHost& host) = 0;
    // A view that is not known is ignored.
    virtual void remove_view(const ISelectionView* view) = 0;
    // Drops the layer's objects; called before a dynamic layer leaves the map.
    virtual void on_layer_removed(const boost::shared_ptr<IDynamicLayer>& layer) = 0;
};

// A set of map objects, of any layers, that every viewport highlights in an optional colour.
// Objects leaving their dynamic layer leave the selection. Made by the facade; the facade forgets
// it when the last owner lets it go. Map view thread only.
class ISelection : boost::noncopyable
{
public:
    virtual ~ISelection() = default;
    // In the order they were added, each object once.
    virtual const std::vector<boost::shared_ptr<IObjectProxy>>& objects() const = 0;
    // An object already selected, or one without a layer, changes nothing.
    virtual void add(const boost::shared_ptr<IObjectProxy>& object) = 0;
    virtual void add(const std::vector<boost::shared_ptr<IObjectProxy>>& objects) = 0;
    // An object that is not selected changes nothing.
    virtual void remove(const boost::shared_ptr<IObjectProxy>& object) = 0;
    virtual const boost::optional<Color>& color() const = 0;
    virtual void set_color(const boost::optional<Color>& color) = 0;
    // Tells every view, even when nothing was selected.
    virtual void clear() = 0;
    virtual ISelectionPrivate* get_private() = 0;
    virtual const ISelectionPrivate* get_private() const = 0;
};

class Selection : public ISelection, private ISelectionPrivate
{
public:
    Selection(const boost::weak_ptr<ICartoPrivate>& owner, const boost::optional<Color>& color);
    ~Selection() override;

    const std::vector<boost::shared_ptr<IObjectProxy>>& objects() const override { return objects_; }
    void add(const boost::shared_ptr<IObjectProxy>& object) override;
    void add(const std::vector<boost::shared_ptr<IObjectProxy>>& objects) override;
    void remove(const boost::shared_ptr<IObjectProxy>& object) override;
    const boost::optional<Color>& color() const override { return color_; }
    void set_color(const boost::optional<Color>& color) override;
    void clear() override;
    ISelectionPrivate* get_private() override { return this; }
    const ISelectionPrivate* get_private() const override { return this; }

private:
    struct Subscription
    {
        boost::shared_ptr<ILayerProxy> layer;
        int connection = 0;
    };

    boost::shared_ptr<ISelectionView> create_view(const SelectionViewHost& host) override;
    void remove_view(const ISelectionView* view) override;
    void on_layer_removed(const boost::shared_ptr<IDynamicLayer>& layer) override;
    void remove_internal(const ComplexId& id);
    // Calls `tell` on every view, walking a copy: a view may go while it is told.
    void tell_views(const boost::function<void(ISelectionView&)>& tell) const;

    boost::weak_ptr<ICartoPrivate> owner_;
    boost::optional<Color> color_;
    boost::unordered_set<ISelectionView*> views_;
    std::vector<boost::shared_ptr<IObjectProxy>> objects_;
    std::map<ComplexId, Subscription> subscriptions_;
};

// A selection in one viewport: passes what is selected to the layers' views through the
// viewport's layer handles and asks for redraws. Layers the viewport does not show are left out.
class SelectionView : public ISelectionView
{
public:
    SelectionView(ISelection* selection, const SelectionViewHost& host, const boost::optional<Color>& color);
    // Leaves its selection and takes its marks off every layer, with at most one redraw.
    ~SelectionView() override;

    const boost::optional<Color>& color() const override;
    ISelection* selection() const override;
    void on_object_added(const boost::shared_ptr<IObjectProxy>& object) override;
    void on_object_removed(const ComplexId& id) override;
    void on_cleared() override;
    void on_color_changed(const boost::optional<Color>& color) override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Carto
