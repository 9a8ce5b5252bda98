#include "system/registry/Module.h"

#include "system/registry/ComponentRegistry.h"

namespace System {

ModuleList& GlobalModuleList()
{
    static ModuleList modules;
    return modules;
}

Module::Module(const std::string& name)
    : Module(name, GlobalModuleList())
{
}

Module::Module(const std::string& name, ModuleList& list)
    : name_(name)
{
    list.push_back(this);
}

Module::~Module()
{
    ReleaseComponents();
}

void Module::ReleaseComponents()
{
    while (!holders_.empty())
        holders_.pop_front();
}

int Module::AddComponent(QZComponentBase* component)
{
    holders_.push_back(MakeComponentHolder(component));
    return component->GetId();
}

void InitModules(const ModuleList& modules)
{
    for (Module* module : modules)
        module->Init();
}

void ReleaseModules(const ModuleList& modules)
{
    for (auto it = modules.rbegin(); it != modules.rend(); ++it)
        (*it)->ReleaseComponents();
}

} // namespace System
