#pragma once

#include "system/registry/IMemoryManagment.h"
#include "system/registry/QZComponentBase.h"
#include "ui/framework/ClassId.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <list>
#include <map>
#include <string>
#include <utility>

// The base of a module's factory of widgets for active objects: filed in the component registry
// under one key per pair of widget class id and object type it makes (any type: -1), it keeps the
// widgets handed back to it and gives them to the next request for the same pair, the
// longest-waiting first. Levels 2 (keep 50 per pair) and 5 (keep none) of low memory trim the
// cache. GUI thread only; the cache owns its widgets, detached from any parent and scene.
class GraphicsActiveObjectFactoryBase : public System::QZComponentBase,
                                        public IGraphicsActiveObjectFactory,
                                        public System::IMemoryManagment::LowMemoryHandler
{
    Q_OBJECT

public:
    using ClassId = IGraphicsActiveObject::ClassId;
    using Key = std::pair<ClassId, System::ActiveObjectType>;

    explicit GraphicsActiveObjectFactoryBase(const std::string& name);
    ~GraphicsActiveObjectFactoryBase() override;

    // "GAOF:" + type in decimal + ":" + the class id's text.
    static std::string FactoryKey(ClassId id, System::ActiveObjectType type);
    // The factory filed under (type, id), else, unless `exactOnly`, under (any type, id); empty
    // when none.
    static boost::shared_ptr<IGraphicsActiveObjectFactory> FindFactory(ClassId id, System::ActiveObjectType type,
                                                                       bool exactOnly);
    // A widget for `object` (not empty) from the factory FindFactory names; null without one.
    static IGraphicsActiveObject* CreateWidget(ClassId id, const System::IActiveObjectPtr& object,
                                               bool exactOnly = false);
    static void PrepareWidget(ClassId id, const System::IActiveObjectPtr& object);
    static boost::shared_ptr<IGraphicsActiveObjectFactory> FindFactoryById(int componentId);

    IGraphicsActiveObject* Create(ClassId id, const System::IActiveObjectPtr& object) override;
    void Prepare(ClassId, const System::IActiveObjectPtr&) override {}
    void Release(IGraphicsActiveObject* widget) override;
    bool OnLowMemory(int level) override;
    // Keeps the `keep` longest-waiting widgets of each pair and deletes the others at once;
    // true when one was deleted.
    bool TrimCache(int keep);
    // The widgets waiting for (type, id).
    int CachedCount(ClassId id, System::ActiveObjectType type) const;

    void Initialize() override;
    void Register() override;
    void Deinitialize() override;

protected:
    // The pairs the factory is filed under.
    virtual std::list<Key> GetSupportedKeys() const = 0;
    // A new widget for `id`, already showing `object`; null for a class id the factory does not
    // make.
    virtual IGraphicsActiveObject* DoCreate(ClassId id, const System::IActiveObjectPtr& object) = 0;

private:
    // type -> class id -> widgets, oldest first
    std::map<System::ActiveObjectType, std::map<ClassId, std::deque<IGraphicsActiveObject*>>> cache_;
};
