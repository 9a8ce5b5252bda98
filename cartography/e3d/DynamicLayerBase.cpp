#include "cartography/e3d/DynamicLayerBase.h"

#include "cartography/e3d/DataFileClose.h"
#include "cartography/e3d/DynamicLayerPriorityManager.h"
#include "cartography/e3d/E3DCarriers.h"
#include "cartography/e3d/E3DObjectsManagerComponent.h"
#include "system/registry/Resolve.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <atomic>
#include <mutex>

namespace Cartography {

namespace {

// The layer's own events, registered once in this order: add one, add many, remove one, remove all.
struct EventTypes
{
    const QEvent::Type addOne = QEvent::Type(QEvent::registerEventType());
    const QEvent::Type addMany = QEvent::Type(QEvent::registerEventType());
    const QEvent::Type removeOne = QEvent::Type(QEvent::registerEventType());
    const QEvent::Type removeAll = QEvent::Type(QEvent::registerEventType());
};

const EventTypes& Types()
{
    static const EventTypes types;
    return types;
}

struct AddObjectEvent : QEvent
{
    explicit AddObjectEvent(const boost::shared_ptr<DynamicObjectOfLayer>& o) : QEvent(Types().addOne), object(o) {}
    boost::shared_ptr<DynamicObjectOfLayer> object;
};

struct AddObjectsEvent : QEvent
{
    explicit AddObjectsEvent(const QList<boost::shared_ptr<DynamicObjectOfLayer>>& o)
        : QEvent(Types().addMany), objects(o)
    {
    }
    QList<boost::shared_ptr<DynamicObjectOfLayer>> objects;
};

struct RemoveObjectEvent : QEvent
{
    explicit RemoveObjectEvent(unsigned int i) : QEvent(Types().removeOne), id(i) {}
    unsigned int id;
};

// The style-group names met by any layer of the process.
struct StyleRegistry
{
    std::recursive_mutex mutex;  // guards both maps
    QMap<QString, int> idOfName;
    QMap<int, QString> nameOfId;
    std::atomic<int> nextId{1};
};

StyleRegistry& Styles()
{
    static StyleRegistry registry;
    return registry;
}

} // namespace

DynamicObjectOfLayer::DynamicObjectOfLayer(const int& styleId, const boost::shared_ptr<CarrierOfE3DDynamicObject>& carrier)
    : styleId_(styleId), carrier_(carrier)
{
}

DynamicObjectOfLayer::~DynamicObjectOfLayer() = default;

unsigned int DynamicObjectOfLayer::GetObjectId() const
{
    const auto object = carrier_ ? carrier_->GetObject() : boost::shared_ptr<Carto::IDynamicObject>();
    return object ? unsigned(carrier_->GetObjectKey()) : 0u;
}

DynamicLayerBase::DynamicLayerBase(const QString& name) : name_(name)
{
    Types();
    const auto files = ResolveList<Core::IDataFile>(std::string(), 1);
    auto* file = files.empty() ? nullptr : dynamic_cast<QObject*>(files.front().get());
    if (!file)
        return;
    ConnectDataFileAboutToClose(this);
    if (file->thread() != thread())
        moveToThread(file->thread());
}

DynamicLayerBase::~DynamicLayerBase() = default;

int DynamicLayerBase::StyleIdForDvgName(const QString& name)
{
    StyleRegistry& styles = Styles();
    std::lock_guard<std::recursive_mutex> lock(styles.mutex);
    const auto found = styles.idOfName.constFind(name);
    if (found != styles.idOfName.constEnd())
        return found.value();
    const int id = styles.nextId++;
    styles.idOfName.insert(name, id);
    styles.nameOfId.insert(id, name);
    return id;
}

QString DynamicLayerBase::DvgNameForStyleId(int styleId)
{
    StyleRegistry& styles = Styles();
    std::lock_guard<std::recursive_mutex> lock(styles.mutex);
    return styles.nameOfId.value(styleId, QString());
}

QString DynamicLayerBase::MakeE3DLayerName(int styleId) const
{
    return QStringLiteral("%1:s%2").arg(name_).arg(styleId);
}

void DynamicLayerBase::PostAddObject(const boost::shared_ptr<DynamicObjectOfLayer>& object)
{
    QCoreApplication::postEvent(this, new AddObjectEvent(object));
}

void DynamicLayerBase::PostAddObjects(const QList<boost::shared_ptr<DynamicObjectOfLayer>>& objects)
{
    QCoreApplication::postEvent(this, new AddObjectsEvent(objects));
}

void DynamicLayerBase::RemoveObject(unsigned int id)
{
    QCoreApplication::postEvent(this, new RemoveObjectEvent(id));
}

void DynamicLayerBase::RemoveAllObjects()
{
    QCoreApplication::postEvent(this, new QEvent(Types().removeAll));
}

bool DynamicLayerBase::event(QEvent* event)
{
    const EventTypes& types = Types();
    if (event->type() == types.addOne) {
        const auto& object = static_cast<AddObjectEvent*>(event)->object;
        if (object && object->GetLayerId() == 0 && objects_.count(object->GetObjectId()) == 0)
            AddObjectNow(object);
        return true;
    }
    if (event->type() == types.addMany) {
        for (const auto& object : static_cast<AddObjectsEvent*>(event)->objects)
            AddObjectNow(object);
        return true;
    }
    if (event->type() == types.removeOne) {
        const auto found = objects_.find(static_cast<RemoveObjectEvent*>(event)->id);
        if (found != objects_.end())
            RemoveObjectNow(found->second);
        return true;
    }
    if (event->type() == types.removeAll) {
        RemoveAllObjectsNow();
        return true;
    }
    return QObject::event(event);
}

boost::shared_ptr<CarrierOfE3DStyleDynamicLayer> DynamicLayerBase::MakeStyleLayer(int styleId)
{
    const auto manager = Resolve<E3DObjectsManagerComponent>();
    if (!manager)
        return {};
    const auto priorities = Resolve<DynamicLayerPriorityManager>();
    const float priority = priorities ? priorities->GetPriority(name_) : 0.0f;
    const QString dvgName = DvgNameForStyleId(styleId);
    auto layer = manager->CreateStyleDynamicLayer(MakeE3DLayerName(styleId), dvgName, priority, StyleLayerFlag());
    styleLayers_[styleId] = layer;
    e3dLayerIds_.insert(layer->GetLayerId());
    OnStyleLayerMade(dvgName);
    if (visible_)
        layer->Show();
    return layer;
}

void DynamicLayerBase::AddObjectNow(const boost::shared_ptr<DynamicObjectOfLayer>& object)
{
    if (!object || !IsOwnKind(*object))
        return;
    const int styleId = object->GetStyleId();
    const auto found = styleLayers_.find(styleId);
    const auto layer = found != styleLayers_.end() ? found->second : MakeStyleLayer(styleId);
    if (!layer)
        return;
    layer->AddObject(object->GetCarrier());
    object->SetLayerId(layer->GetLayerId());
    objects_[object->GetObjectId()] = object;
}

void DynamicLayerBase::RemoveObjectNow(const boost::shared_ptr<DynamicObjectOfLayer>& object)
{
    const unsigned int id = object->GetObjectId();
    const auto found = objects_.find(id);
    if (found == objects_.end())
        return;
    const auto layer = styleLayers_.find(object->GetStyleId());
    if (layer != styleLayers_.end()) {
        layer->second->RemoveObject(id);
        object->SetLayerId(0);
    }
    objects_.erase(found);
}

void DynamicLayerBase::RemoveAllObjectsNow()
{
    for (const auto& entry : objects_) {
        const auto layer = styleLayers_.find(entry.second->GetStyleId());
        if (layer == styleLayers_.end())
            continue;
        layer->second->RemoveObject(entry.second->GetObjectId());
        entry.second->SetLayerId(0);
    }
    objects_.clear();
}

void DynamicLayerBase::Show()
{
    if (visible_)
        return;
    for (const auto& layer : styleLayers_)
        layer.second->Show();
    visible_ = true;
}

void DynamicLayerBase::Hide()
{
    if (!visible_)
        return;
    for (const auto& layer : styleLayers_)
        layer.second->Hide();
    visible_ = false;
}

QSet<unsigned int> DynamicLayerBase::GetObjectIds()
{
    QSet<unsigned int> ids;
    for (const auto& entry : objects_)
        ids.insert(entry.first);
    return ids;
}

E3DObjectId DynamicLayerBase::GetObjectKey(const unsigned int& id) const
{
    const auto object = FindObject(id);
    return object ? E3DObjectId{object->GetLayerId(), object->GetObjectId()} : E3DObjectId{};
}

bool DynamicLayerBase::HasObject(const unsigned int& id) const
{
    return objects_.count(id) != 0;
}

bool DynamicLayerBase::OwnsE3DLayer(unsigned int layerId) const
{
    return e3dLayerIds_.contains(layerId);
}

boost::shared_ptr<DynamicObjectOfLayer> DynamicLayerBase::FindObject(const unsigned int& id) const
{
    const auto found = objects_.find(id);
    return found != objects_.end() ? found->second : boost::shared_ptr<DynamicObjectOfLayer>();
}

void DynamicLayerBase::OnDataFileAboutToClose()
{
    RemoveAllObjectsNow();
    Hide();
}

} // namespace Cartography
