#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"

#include "system/logging/Logger.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"

#include <QGraphicsScene>
#include <QGraphicsWidget>

#include <algorithm>
#include <exception>

namespace {

const char* const kFactoryId = "GAOF::FactoryId";
const char* const kClassId = "GAOF::ClassId";
const char* const kObjectType = "GAOF::ActiveObjectType";

boost::shared_ptr<IGraphicsActiveObjectFactory> FirstFiledUnder(const std::string& name, int componentId)
{
    try {
        const auto found = ResolveList<IGraphicsActiveObjectFactory>(name, 1, componentId);
        return found.empty() ? boost::shared_ptr<IGraphicsActiveObjectFactory>() : found.front();
    } catch (const std::exception& e) {
        QZ_LOG(0, "GraphicsActiveObjectFactoryBase", QString("Unhandled exception: %1").arg(e.what()));
        return {};
    }
}

// A widget no factory made: disposed of as any graphics item.
void Dispose(QGraphicsWidget* widget)
{
    if (auto* deferred = dynamic_cast<System::DeferredDeleter*>(static_cast<QGraphicsItem*>(widget));
        deferred && !dynamic_cast<IGraphicsActiveObject*>(deferred)) {
        deferred->DeferredDelete(false);
        return;
    }
    if (widget->scene())
        widget->scene()->removeItem(widget);
    widget->setParent(nullptr);
    widget->deleteLater();
}

} // namespace

GraphicsActiveObjectFactoryBase::GraphicsActiveObjectFactoryBase(const std::string& name) : QZComponentBase(name) {}

GraphicsActiveObjectFactoryBase::~GraphicsActiveObjectFactoryBase()
{
    TrimCache(0);
}

std::string GraphicsActiveObjectFactoryBase::FactoryKey(ClassId id, System::ActiveObjectType type)
{
    return "GAOF:" + std::to_string(type) + ":" + (id ? id->text : std::string());
}

boost::shared_ptr<IGraphicsActiveObjectFactory> GraphicsActiveObjectFactoryBase::FindFactory(
    ClassId id, System::ActiveObjectType type, bool exactOnly)
{
    if (auto exact = FirstFiledUnder(FactoryKey(id, type), 0))
        return exact;
    if (exactOnly)
        return {};
    return FirstFiledUnder(FactoryKey(id, System::IActiveObject::AnyType), 0);
}

IGraphicsActiveObject* GraphicsActiveObjectFactoryBase::CreateWidget(ClassId id, const System::IActiveObjectPtr& object,
                                                                      bool exactOnly)
{
    if (!object)
        return nullptr;
    const auto factory = FindFactory(id, object->GetType(), exactOnly);
    return factory ? factory->Create(id, object) : nullptr;
}

void GraphicsActiveObjectFactoryBase::PrepareWidget(ClassId id, const System::IActiveObjectPtr& object)
{
    if (!object)
        return;
    if (const auto factory = FindFactory(id, object->GetType(), false))
        factory->Prepare(id, object);
}

boost::shared_ptr<IGraphicsActiveObjectFactory> GraphicsActiveObjectFactoryBase::FindFactoryById(int componentId)
{
    return componentId == 0 ? boost::shared_ptr<IGraphicsActiveObjectFactory>() : FirstFiledUnder({}, componentId);
}

IGraphicsActiveObject* GraphicsActiveObjectFactoryBase::Create(ClassId id, const System::IActiveObjectPtr& object)
{
    const System::ActiveObjectType type = object ? object->GetType() : System::IActiveObject::UnknownType;
    const auto byType = cache_.find(type);
    if (byType != cache_.end()) {
        const auto waiting = byType->second.find(id);
        if (waiting != byType->second.end() && !waiting->second.empty()) {
            IGraphicsActiveObject* widget = waiting->second.front();
            waiting->second.pop_front();
            widget->SetActiveObject(object);
            return widget;
        }
    }
    IGraphicsActiveObject* widget = DoCreate(id, object);
    if (QGraphicsWidget* graphics = widget ? widget->GetWidget() : nullptr) {
        graphics->setProperty(kFactoryId, GetId());
        graphics->setProperty(kClassId, QVariant::fromValue(id));
        graphics->setProperty(kObjectType, int(object ? object->GetType() : System::IActiveObject::UnknownType));
    }
    return widget;
}

void GraphicsActiveObjectFactoryBase::Release(IGraphicsActiveObject* widget)
{
    QGraphicsWidget* graphics = widget ? widget->GetWidget() : nullptr;
    if (!graphics)
        return;
    const QVariant classMark = graphics->property(kClassId);
    const QVariant typeMark = graphics->property(kObjectType);
    if (!classMark.isValid() || !typeMark.isValid()) {
        Dispose(graphics);
        return;
    }
    if (graphics->scene())
        graphics->scene()->removeItem(graphics);
    graphics->setCacheMode(QGraphicsItem::NoCache, QSize(-1, -1));
    graphics->setParentItem(nullptr);
    QObject::disconnect(graphics, nullptr, nullptr, nullptr);
    graphics->setParent(nullptr);
    widget->SetActiveObject(System::IActiveObjectPtr());
    widget->OnReturnedToFactory();
    const ClassId id = classMark.canConvert<ClassId>() ? classMark.value<ClassId>() : nullptr;
    bool isInt = false;
    int type = typeMark.toInt(&isInt);
    if (!isInt)
        type = 0;
    cache_[type][id].push_back(widget);
}

bool GraphicsActiveObjectFactoryBase::TrimCache(int keep)
{
    keep = std::max(keep, 0);
    bool deleted = false;
    for (auto& [type, byClass] : cache_) {
        for (auto& [id, waiting] : byClass) {
            while (int(waiting.size()) > keep) {
                delete waiting.back();
                waiting.pop_back();
                deleted = true;
            }
        }
    }
    if (keep == 0)
        cache_.clear();
    return deleted;
}

int GraphicsActiveObjectFactoryBase::CachedCount(ClassId id, System::ActiveObjectType type) const
{
    const auto byType = cache_.find(type);
    if (byType == cache_.end())
        return 0;
    const auto waiting = byType->second.find(id);
    return waiting == byType->second.end() ? 0 : int(waiting->second.size());
}

bool GraphicsActiveObjectFactoryBase::OnLowMemory(int level)
{
    if (level == 2)
        return TrimCache(50);
    if (level == 5)
        return TrimCache(0);
    return false;
}

void GraphicsActiveObjectFactoryBase::Initialize()
{
    auto& handlers = System::IMemoryManagment::GetLowMemoryHandlers();
    handlers[2].insert(this);
    handlers[5].insert(this);
}

void GraphicsActiveObjectFactoryBase::Deinitialize()
{
    auto& handlers = System::IMemoryManagment::GetLowMemoryHandlers();
    handlers[2].erase(this);
    handlers[5].erase(this);
    QZComponentBase::Deinitialize();
}

void GraphicsActiveObjectFactoryBase::Register()
{
    RegisterComponent();
    for (const Key& key : GetSupportedKeys())
        System::ComponentPrivate::RegisterInterface<IGraphicsActiveObjectFactory>(this, FactoryKey(key.first, key.second));
}
