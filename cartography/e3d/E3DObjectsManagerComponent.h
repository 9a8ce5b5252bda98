#pragma once

#include "cartography/e3d/E3DCarriers.h"
#include "cartography/e3d/E3DInterfaces.h"
#include "core/common/IE3DLayers.h"
#include "system/registry/QZComponentBase.h"

#include <boost/optional.hpp>

#include <QMap>
#include <QString>

#include <mutex>

#include <string>
#include <vector>

namespace Carto {
class ICarto;
class ILayerProxy;
} // namespace Carto

namespace Cartography {

// The one way from application code to the open map's static layers, its dynamic objects and
// the selection of map objects. Every call reaches the engine afresh through the map data
// component; a missing map, layer or object gives an empty answer, never an exception. Found as
// `E3DObjectsManager`, by its interfaces or by its own class. GUI thread.
class E3DObjectsManagerComponent : public System::QZComponentBase,
                                   public E3DObjectsManager,
                                   public IE3DObjectsFactory,
                                   public IE3DLayersData,
                                   public IE3DLayersResolver,
                                   public IE3DSelectionManager
{
    Q_OBJECT

public:
    E3DObjectsManagerComponent();
    ~E3DObjectsManagerComponent() override;

    void Register() override;
    // Connects the data file's close signal when a data-file component exists.
    void Initialize() override;

    // IE3DLayersData: polylines of the objects of the layer of that code (one list per polyline,
    // one per part of a compound, none for other shapes); anchors of valid objects.
    QList<QList<Carto::Point2d<int>>> GetLayerPolylines(const std::wstring& code,
                                                       const QList<unsigned int>& ids) override;
    QMap<MapObjectRef, System::MapPoint> GetObjectPoints(const QList<MapObjectRef>& objects) override;
    System::MapPoint GetObjectPoint(const MapObjectRef& object) override;

    // IE3DLayersResolver: engine layer ids by code; 0 and empty codes for unknown layers.
    std::uint32_t GetBuildingLayerId() override;
    int GetLayerHandle(const std::wstring& code) override;
    std::wstring GetLayerCode(int handle) override;
    bool HasLayer(const std::wstring& code) override;
    // The engine layer of a row of the city's map-layer table, looked up once per row (also when
    // there is none: 0) until the city closes; 0 without an open city. Any thread.
    unsigned int GetLayerIdForMapLayer(unsigned int mapLayerId);

    // E3DObjectsManager
    QList<CarrierBaseOfE3DObjectOfLayerPtr> FindLayerObjects(int layer, std::int32_t left, std::int32_t top,
                                                             std::int32_t right, std::int32_t bottom) override;
    CarrierBaseOfE3DObjectOfLayerPtr FindLayerObject(int layer, int key) override;

    // IE3DObjectsFactory
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateObjectFromStaticObjects(const QList<E3DObjectId>& objects) override;
    boost::shared_ptr<CarrierOfE3DGeometry> CreatePolylineGeometry(const std::vector<Carto::Point2d<int>>& points) override;
    boost::shared_ptr<CarrierOfE3DGeometry> CreatePointGeometry(const AnchorPoint& point) override;
    boost::shared_ptr<ISelection> CreateSelection(const boost::optional<std::uint32_t>& colour) override;

    // IE3DSelectionManager
    void SelectObject(const E3DObjectId& object) override;
    void SelectObject(const E3DObjectRef& object) override;
    void SetSelection(const QList<E3DObjectId>& objects) override;
    void SetSelection(const QList<E3DObjectRef>& objects) override;
    QList<E3DObjectId> GetSelection() override;
    bool IsSelectionEmpty() override;
    void ClearSelection() override;

    // Dynamic objects, made with the id their layer keys them by; empty without an object.
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateDynamicObject(const int& objectId,
                                                                     const Carto::GeometryPtr& geometry);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateDynamicPoint(const int& objectId, const AnchorPoint& point);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateDynamicPolyline(const int& objectId,
                                                                       const std::vector<Carto::Point2d<int>>& points);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateDynamicPolygon(const int& objectId,
                                                                      const std::vector<Carto::Point2d<int>>& ring);
    boost::shared_ptr<CarrierOfE3DDynamicObject>
    CreateDynamicObjectFromGeometry(const int& objectId, const boost::shared_ptr<CarrierOfE3DGeometry>& geometry);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateDirectionalObject(const int& objectId,
                                                                         const Carto::Point2d<int>& point,
                                                                         const boost::optional<float>& direction);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateMultipoint(const int& objectId,
                                                                  const std::vector<Carto::Point2d<int>>& points);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateTextObject(const int& objectId,
                                                                  const std::vector<Carto::Point2d<int>>& points,
                                                                  const QString& text, int styleA, int styleB,
                                                                  unsigned short priority);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateEntranceArrow(const int& objectId,
                                                                     const std::vector<Carto::Point2d<int>>& points);
    boost::shared_ptr<CarrierOfE3DDynamicObject> CreateCircle(const int& objectId, const Carto::Point2d<int>& centre,
                                                              const int& radius);

    // An engine style layer named and styled as given, drawn with the priority when shown.
    boost::shared_ptr<CarrierOfE3DStyleDynamicLayer> CreateStyleDynamicLayer(const QString& layerName,
                                                                             const QString& styleName, float priority,
                                                                             bool flag);

    // Empty when either id is 0 or there is no such object.
    boost::shared_ptr<CarrierOfE3DObjectProxy> GetStaticObject(const unsigned int& layerId,
                                                               const unsigned int& objectId);
    // The objects of the layer that the rectangle meets, in the layer's order.
    QList<boost::shared_ptr<CarrierOfE3DObjectProxy>> GetStaticObjectsInRect(const unsigned int& layerId,
                                                                             const Carto::Rect<int>& rect);
    // The merged geometry of the objects; empty for no ids or an unknown layer.
    boost::shared_ptr<CarrierOfE3DGeometry> GetStaticObjectsGeometry(const unsigned int& layerId,
                                                                     const std::vector<unsigned int>& objectIds);

    static boost::shared_ptr<CarrierOfE3DDynamicObject>
    WrapDynamicObject(const boost::shared_ptr<Carto::IDynamicObject>& object);
    static boost::shared_ptr<CarrierOfE3DGeometry> WrapGeometry(const Carto::GeometryPtr& geometry);
    static boost::shared_ptr<CarrierOfE3DGeometry> MakePointGeometry(const AnchorPoint& point);
    static boost::shared_ptr<CarrierOfE3DGeometry> MakePolylineGeometry(const std::vector<Carto::Point2d<int>>& points);
    static boost::shared_ptr<CarrierOfE3DGeometry> MakePolygonGeometry(const std::vector<Carto::Point2d<int>>& ring);

signals:
    void SignalSelectionChanged();

public slots:
    // Forgets the map-layer lookups and the selection (telling its watchers once when there was one).
    void OnDataFileAboutToClose();

private:
    static boost::shared_ptr<Carto::ICarto> OpenMap();
    static boost::shared_ptr<Carto::ILayerProxy> LayerById(std::uint32_t id);
    static boost::shared_ptr<Carto::ILayerProxy> LayerByCode(const std::wstring& code);

    std::recursive_mutex layerCacheMutex_;          // guards layerCache_
    QMap<unsigned int, unsigned int> layerCache_;  // map-layer row -> engine layer id (0: none)
    boost::shared_ptr<ISelection> selection_;      // GUI thread only; empty until first needed
};

} // namespace Cartography
