#pragma once

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

namespace System {

class ComponentHolder;
class QZComponentBase;
class Module;

using ModuleList = std::list<Module*>;

// The process-wide module list, in construction order. Created by the first module constructed
// (so it outlives every module object) and never owning its modules.
ModuleList& GlobalModuleList();

// A group of components of one area of the system, owning their holders. Concrete modules are
// global objects: constructing one appends it to the global list (tests pass their own list).
// `Init` and `ReleaseComponents` run on the main thread; the module itself takes no lock.
class Module
{
public:
    explicit Module(const std::string& name);
    Module(const std::string& name, ModuleList& list);
    virtual ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Creates the module's components and puts each into the registry (AddComponent).
    // An exception leaves the holders added so far in place.
    virtual void Init() = 0;

    // Drops the holders, first added first, and leaves the list empty. Safe to call again.
    void ReleaseComponents();

    std::string GetName() const { return name_; }
    const std::list<boost::shared_ptr<ComponentHolder>>& Holders() const { return holders_; }

protected:
    // Registers a newly constructed component (MakeComponentHolder) and keeps its holder, also
    // an empty one; answers the component's id. Exceptions from the component's `Register`
    // pass to the caller.
    int AddComponent(QZComponentBase* component);

private:
    const std::string name_;
    std::list<boost::shared_ptr<ComponentHolder>> holders_;
};

// Calls every module's Init, first to last.
void InitModules(const ModuleList& modules);
// Lets every module release its components, last module first.
void ReleaseModules(const ModuleList& modules);

} // namespace System
