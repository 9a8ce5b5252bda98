#pragma once

#include "cartography/e3d/E3DObjectId.h"
#include "core/common/ICartoDynamics.h"

#include <boost/shared_ptr.hpp>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <map>

namespace Cartography {

class CarrierOfE3DDynamicObject;
class CarrierOfE3DStyleDynamicLayer;

// One object of an application dynamic layer: its style group (by style id), the engine layer it
// was put on (0 when none) and its engine object.
class DynamicObjectOfLayer
{
public:
    DynamicObjectOfLayer(const int& styleId, const boost::shared_ptr<CarrierOfE3DDynamicObject>& carrier);
    virtual ~DynamicObjectOfLayer();
    // The engine object's id; 0 once that object is gone.
    virtual unsigned int GetObjectId() const;

    int GetStyleId() const { return styleId_; }
    unsigned int GetLayerId() const { return layerId_; }
    void SetLayerId(const unsigned int& layerId) { layerId_ = layerId; }
    boost::shared_ptr<CarrierOfE3DDynamicObject> GetCarrier() const { return carrier_; }

private:
    int styleId_;
    unsigned int layerId_ = 0;
    boost::shared_ptr<CarrierOfE3DDynamicObject> carrier_;
};

// An object described by the caller (a point, a line, a circle, ...).
class DynamicObjectPrimitive : public DynamicObjectOfLayer
{
public:
    using DynamicObjectOfLayer::DynamicObjectOfLayer;
};

// A named container of dynamic objects drawn through one engine style layer per style group, all
// with the layer's priority and shown or hidden together. Additions and removals may be asked on
// any thread: they are posted to the layer and carried out on the layer's thread (that of the
// data-file component, else the constructing one), where every reading operation runs too. The
// layer empties and hides itself when the city data file is about to close.
class DynamicLayerBase : public QObject, public virtual IDynamicLayer
{
    Q_OBJECT

public:
    explicit DynamicLayerBase(const QString& name);
    ~DynamicLayerBase() override;

    QString GetName() const { return name_; }
    bool IsVisible() const { return visible_; }
    // Attaches every engine layer of the layer to the map, or detaches them; nothing when the
    // layer is in that state already.
    void Show() override;
    void Hide() override;
    void Activate() override { Show(); }
    // Posted; an id not on the layer changes nothing.
    void RemoveObject(unsigned int id) override;
    void RemoveAllObjects();
    QSet<unsigned int> GetObjectIds() override;
    // (engine layer id, object id) of the object held under the id; (0, 0) when none.
    E3DObjectId GetObjectKey(const unsigned int& id) const;
    bool HasObject(const unsigned int& id) const;
    // Whether the engine layer is one of this layer's.
    bool OwnsE3DLayer(unsigned int layerId) const;
    QSet<unsigned int> GetE3DLayerIds() const { return e3dLayerIds_; }
    boost::shared_ptr<DynamicObjectOfLayer> FindObject(const unsigned int& id) const;

    // The process-wide number of a style-group name, the first one met being 1; never forgotten.
    static int StyleIdForDvgName(const QString& name);
    // A null text for a number never handed out.
    static QString DvgNameForStyleId(int styleId);
    // The name of the engine layer of a style: "<layer name>:s<style id>".
    QString MakeE3DLayerName(int styleId) const;

public slots:
    void OnDataFileAboutToClose();

protected:
    void PostAddObject(const boost::shared_ptr<DynamicObjectOfLayer>& object);
    void PostAddObjects(const QList<boost::shared_ptr<DynamicObjectOfLayer>>& objects);

    // Whether the object is of the layer's kind.
    virtual bool IsOwnKind(const DynamicObjectOfLayer& object) const = 0;
    // The flag the engine style layers of the layer are made with.
    virtual bool StyleLayerFlag() const = 0;
    // Called when the engine layer of a style group has just been made, before it is shown; may
    // throw, leaving that engine layer detached.
    virtual void OnStyleLayerMade(const QString& dvgName) { (void)dvgName; }

    bool event(QEvent* event) override;

private:
    void AddObjectNow(const boost::shared_ptr<DynamicObjectOfLayer>& object);
    void RemoveObjectNow(const boost::shared_ptr<DynamicObjectOfLayer>& object);
    void RemoveAllObjectsNow();
    boost::shared_ptr<CarrierOfE3DStyleDynamicLayer> MakeStyleLayer(int styleId);

    // All below: the layer's thread only.
    std::map<unsigned int, boost::shared_ptr<DynamicObjectOfLayer>> objects_;
    QString name_;
    bool visible_ = false;
    QSet<unsigned int> e3dLayerIds_;
    std::map<int, boost::shared_ptr<CarrierOfE3DStyleDynamicLayer>> styleLayers_;
};

} // namespace Cartography
