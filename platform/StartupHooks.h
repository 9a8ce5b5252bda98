#pragma once

#include "platform/Service.h"

#include <atomic>
#include <functional>

namespace Platform {

// The phone platform's hooks around the application main's stages. Called on the main thread
// only; the pre/post-initialise hooks report failure by returning false.
class IStartupHooks
{
public:
    virtual ~IStartupHooks() = default;
    virtual bool PreInitialize() = 0;
    // Called once the application object exists.
    virtual bool PostInitialize() = 0;
    virtual void Deinitialize() = 0;
    virtual void PostFinalize() = 0;
    virtual void AbnormalTermination() = 0;
};

// This machine's hooks: post-initialise switches the automatic opening of the software input
// panel off on the application object; the others do nothing.
class StartupHooksReal : public IStartupHooks
{
public:
    bool PreInitialize() override;
    bool PostInitialize() override;
    void Deinitialize() override;
    void PostFinalize() override;
    void AbnormalTermination() override;
};

// Test stand-in: every hook counts its calls; the initialise hooks run the test's function
// when one is set (it may throw) and otherwise answer the test's result.
class FakeStartupHooks : public IStartupHooks
{
public:
    bool pre_initialize_result = true;
    bool post_initialize_result = true;
    std::function<bool()> on_pre_initialize;
    std::function<bool()> on_post_initialize;
    std::atomic<int> pre_initialize_calls{0};
    std::atomic<int> post_initialize_calls{0};
    std::atomic<int> deinitialize_calls{0};
    std::atomic<int> post_finalize_calls{0};
    std::atomic<int> abnormal_termination_calls{0};

    bool PreInitialize() override
    {
        ++pre_initialize_calls;
        return on_pre_initialize ? on_pre_initialize() : pre_initialize_result;
    }
    bool PostInitialize() override
    {
        ++post_initialize_calls;
        return on_post_initialize ? on_post_initialize() : post_initialize_result;
    }
    void Deinitialize() override { ++deinitialize_calls; }
    void PostFinalize() override { ++post_finalize_calls; }
    void AbnormalTermination() override { ++abnormal_termination_calls; }
};

using StartupHooks = Service<IStartupHooks, StartupHooksReal>;

} // namespace Platform

// The hook entry points the application main calls; each forwards to the installed hooks.
bool main_pre_initialize();
bool main_post_initialize();
void main_deinitialize();
void main_post_finalize();
void main_abnormal_termination();
