#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Platform {

// Holder of one platform service: the real implementation on this machine until a test
// installs another (a fake). Install returns the previous implementation so a test can put
// it back. Get and Install are safe from any thread; the service object itself must be.
template <class I, class Real>
class Service
{
public:
    static I& Get()
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto& current = Current();
        if (!current)
            current = std::make_shared<Real>();
        return *current;
    }

    static std::shared_ptr<I> Install(std::shared_ptr<I> service)
    {
        std::lock_guard<std::mutex> lock(Mutex());
        std::swap(Current(), service);
        return service;
    }

private:
    static std::shared_ptr<I>& Current()
    {
        static std::shared_ptr<I> current;   // guarded by Mutex()
        return current;
    }
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
};

// Installs a service for the lifetime of a scope (tests), then restores the previous one.
template <class S, class I>
class ScopedService
{
public:
    explicit ScopedService(std::shared_ptr<I> service) : previous_(S::Install(std::move(service))) {}
    ~ScopedService() { S::Install(std::move(previous_)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    std::shared_ptr<I> previous_;
};

} // namespace Platform
