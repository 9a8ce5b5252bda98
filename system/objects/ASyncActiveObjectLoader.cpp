#include "system/objects/ASyncActiveObjectLoader.h"

#include "system/objects/IActiveObjectFactory.h"

#include <QCoreApplication>
#include <QEvent>

namespace System {
namespace {

// Carries one loaded object from the worker to the GUI thread.
class DeferredActiveObjectActionEvent : public QEvent
{
public:
    DeferredActiveObjectActionEvent(int type, const IActiveObjectPtr& object)
        : QEvent(QEvent::Type(type)), object_(object)
    {
    }
    const IActiveObjectPtr& Object() const { return object_; }

private:
    IActiveObjectPtr object_;
};

} // namespace

ASyncActiveObjectLoader::ASyncActiveObjectLoader(QObject* parent) : ASyncLoader(parent) {}

ASyncActiveObjectLoader::~ASyncActiveObjectLoader() = default;

void ASyncActiveObjectLoader::Reset()
{
    ASyncLoader::Reset();
    QCoreApplication::removePostedEvents(this, NewObjectEventType());
    QCoreApplication::removePostedEvents(this, EndOfListEventType());
    QCoreApplication::removePostedEvents(this, PausedEventType());
}

void ASyncActiveObjectLoader::NotifyEOL()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(EndOfListEventType())), 0);
}

void ASyncActiveObjectLoader::NotifyPaused()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(PausedEventType())), 0);
}

void ASyncActiveObjectLoader::NotifyTotalCount(int count)
{
    emit SignalTotalCount(count);
}

void ASyncActiveObjectLoader::ProcessItem(const ASyncId& item)
{
    const IActiveObjectPtr object = LoadObject(item);
    loaded_count_.fetchAndAddOrdered(1);
    if (object)
        PostNewObject(object);
    if (ShouldPauseAfter(object))
        Pause();
}

void ASyncActiveObjectLoader::PostNewObject(const IActiveObjectPtr& object)
{
    QCoreApplication::postEvent(this, new DeferredActiveObjectActionEvent(NewObjectEventType(), object), 0);
}

bool ASyncActiveObjectLoader::ShouldPauseAfter(const IActiveObjectPtr&)
{
    return false;
}

IActiveObjectPtr ASyncActiveObjectLoader::LoadObject(const ASyncId& item)
{
    if (const IActiveObjectPtr* existing = boost::any_cast<IActiveObjectPtr>(&item.payload))
        return *existing;
    return CreateActiveObject(item.type, item.id, std::string());
}

bool ASyncActiveObjectLoader::event(QEvent* e)
{
    const int type = e->type();
    if (type == NewObjectEventType()) {
        emit SignalNewObject(static_cast<DeferredActiveObjectActionEvent*>(e)->Object());
        return true;
    }
    if (type == EndOfListEventType()) {
        emit SignalEOL();
        return true;
    }
    if (type == PausedEventType()) {
        emit SignalPaused();
        return true;
    }
    return ASyncLoader::event(e);
}

} // namespace System
