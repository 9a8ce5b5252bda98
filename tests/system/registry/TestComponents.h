#pragma once

#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace TestComponents {

// What happened to the test components, in order ("init:a", "deinit:a", "destroy:a", ...).
using Journal = std::vector<std::string>;

// A family of unrelated interfaces: each test takes its own N, so that the process-wide
// registry tables and lookup caches of one test never meet those of another.
template <int N>
class IService
{
public:
    virtual ~IService() = default;
    virtual std::string Label() const = 0;
};

// A component implementing IService<N> under `names`, journaling its life. Hooks run at the end
// of `Register` and inside `Initialize`.
template <int N>
class Service : public System::QZComponentBase, public IService<N>
{
public:
    explicit Service(const std::string& name, Journal* journal = nullptr,
                     std::set<std::string> names = {})
        : QZComponentBase(name), journal_(journal), names_(std::move(names))
    {
    }
    ~Service() override { Note("destroy"); }

    std::string Label() const override { return GetName(); }

    void Register() override
    {
        ++registerCount;
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<IService<N>>(this, names_);
        if (onRegister)
            onRegister(this);
    }
    void Initialize() override
    {
        ++initCount;
        Note("init");
        if (onInitialize)
            onInitialize(this);
    }
    void Deinitialize() override { Note("deinit"); }

    int registerCount = 0;
    int initCount = 0;
    std::function<void(Service*)> onRegister;
    std::function<void(Service*)> onInitialize;

private:
    void Note(const char* what)
    {
        if (journal_)
            journal_->push_back(std::string(what) + ":" + GetName());
    }

    Journal* journal_;
    std::set<std::string> names_;
};

class IPinger
{
public:
    virtual ~IPinger() = default;
};

// Implements IPinger; `Ping` emits its signal.
class Pinger : public System::QZComponentBase, public IPinger
{
    Q_OBJECT

public:
    explicit Pinger(const std::string& name, std::set<std::string> names = {})
        : QZComponentBase(name), names_(std::move(names))
    {
    }
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<IPinger>(this, names_);
    }
    void Initialize() override {}
    void Ping() { emit SignalPing(); }

signals:
    void SignalPing();

private:
    std::set<std::string> names_;
};

// Subscribes, in its Register, to the pings of every IPinger (optionally filtered by names).
class Listener : public System::QZComponentBase
{
    Q_OBJECT

public:
    explicit Listener(Qt::ConnectionType type = Qt::DirectConnection, std::set<std::string> names = {})
        : QZComponentBase("Listener"), type_(type), names_(std::move(names))
    {
    }
    void Register() override
    {
        RegisterComponent();
        System::Subscribe<IPinger>(SIGNAL(SignalPing()), this, SLOT(OnPing()), type_, names_);
    }
    void Initialize() override {}

    int pings = 0;

public slots:
    void OnPing() { ++pings; }

private:
    Qt::ConnectionType type_;
    std::set<std::string> names_;
};

} // namespace TestComponents
