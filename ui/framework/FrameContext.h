#pragma once

#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <map>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace System {

// Base of the data a frame receives on opening.
class IFrameInternalData
{
public:
    virtual ~IFrameInternalData() = default;
};

// Base of the records a frame switch carries for the opened frame only.
class IFrameLocalData
{
public:
    virtual ~IFrameLocalData() = default;
};

// Base of the records a frame switch carries on to every following frame.
class IFrameGlobalData
{
public:
    virtual ~IFrameGlobalData() = default;
};

namespace Private {
using IFrameContextTypeId = std::type_index;
}

// Records of a context keyed by their type: one record per type, a new one replaces the old.
template <class Base>
class IFrameContextContainer : public std::map<Private::IFrameContextTypeId, boost::shared_ptr<Base>>
{
public:
    template <class R>
    void Set(const boost::shared_ptr<R>& record)
    {
        (*this)[Private::IFrameContextTypeId(typeid(R))] = record;
    }

    // The record of type R; empty when there is none.
    template <class R>
    boost::shared_ptr<R> Get() const
    {
        auto it = this->find(Private::IFrameContextTypeId(typeid(R)));
        return it == this->end() ? boost::shared_ptr<R>() : boost::dynamic_pointer_cast<R>(it->second);
    }
};

// The context handed to a frame switch. Held by shared pointer; not thread-safe (GUI thread).
class IFrameContext
{
public:
    IFrameContext() = default;
    // A context that keeps its own shared copy of the frame's internal data.
    explicit IFrameContext(const boost::shared_ptr<IFrameInternalData>& internal) : internalData(internal) {}
    virtual ~IFrameContext() = default;

    // The context for a switch: a copy of this context's named values, internal data and
    // global data, whose local data are `local`'s (none when empty) with this context's local
    // entries put over them.
    virtual boost::shared_ptr<IFrameContext> MakeSwitchContext(const boost::shared_ptr<IFrameContext>& local) const;

    std::map<std::string, boost::any> values;
    boost::shared_ptr<IFrameInternalData> internalData;
    IFrameContextContainer<IFrameGlobalData> globalData;
    IFrameContextContainer<IFrameLocalData> localData;
};

using IFrameContextPtr = boost::shared_ptr<IFrameContext>;

// A new, empty frame context.
IFrameContextPtr MakeFrameContext();

// Local record telling the start-up installation screen that the application start opened it.
class StartupInstallLocalData : public IFrameLocalData
{
public:
    explicit StartupInstallLocalData(bool startup) : startup_(startup ? 1 : 0) {}
    bool IsStartup() const { return startup_ != 0; }

private:
    unsigned char startup_;
};

} // namespace System
