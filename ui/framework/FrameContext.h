#pragma once

#include <QPointer>
#include <QVariant>

#include <boost/any.hpp>
#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <type_traits>
#include <string>

class QObject;

namespace System {

class IScreenFrame;

// Base of a frame's private record carried by its context.
class IFrameInternalData
{
public:
    virtual ~IFrameInternalData() = default;
};

// Base of the records a frame switch carries for the next frame only.
class IFrameLocalData
{
public:
    virtual ~IFrameLocalData() = default;
};

// Base of the records a frame switch carries on along a chain of frames.
class IFrameGlobalData
{
public:
    virtual ~IFrameGlobalData() = default;
};

namespace Private {

// A number distinct for every type within one run: the address of a static object of the type.
template <class X>
struct IFrameContextTypeId
{
    static std::uintptr_t Get()
    {
        static const char marker = 0;
        return reinterpret_cast<std::uintptr_t>(&marker);
    }
};

} // namespace Private

// Records of a context keyed by their type: one record per type, a new one replaces the old.
// The records are shared, not copied, when the container is copied.
template <class Base>
class IFrameContextContainer
{
public:
    virtual ~IFrameContextContainer() = default;

    template <class X>
    void Set(const boost::shared_ptr<X>& record)
    {
        records_[Private::IFrameContextTypeId<X>::Get()] = record;
    }

    // The record of type X; null when there is none.
    template <class X>
    boost::shared_ptr<X> Get() const
    {
        auto it = records_.find(Private::IFrameContextTypeId<X>::Get());
        return it == records_.end() ? boost::shared_ptr<X>() : boost::dynamic_pointer_cast<X>(it->second);
    }

    template <class X>
    void Remove()
    {
        records_.erase(Private::IFrameContextTypeId<X>::Get());
    }

    bool IsEmpty() const { return records_.empty(); }
    // Puts every record of `other` over this container's record of the same type.
    void Merge(const IFrameContextContainer& other)
    {
        for (const auto& entry : other.records_)
            records_[entry.first] = entry.second;
    }

private:
    std::map<std::uintptr_t, boost::shared_ptr<Base>> records_;
};

class IFrameContext;
using IFrameContextPtr = boost::shared_ptr<IFrameContext>;

// What a frame switch hands to the frame it shows, and what the history keeps for the frame
// while it is not shown. Held by shared pointer; GUI thread only.
class IFrameContext
{
public:
    IFrameContext() = default;
    // A context whose internal data is its own copy of `data` (a type derived from
    // IFrameInternalData).
    template <class D, class = typename std::enable_if<std::is_base_of<IFrameInternalData, D>::value>::type>
    explicit IFrameContext(const D& data) : internalData(boost::make_shared<D>(data))
    {
    }
    virtual ~IFrameContext() = default;

    // A new context with this context's parameters, internal data and local data; its global
    // data are `current`'s (none for null) with this context's global records put over them.
    // The records themselves are shared.
    virtual IFrameContextPtr CloneWithGlobalData(const IFrameContextPtr& current) const;

    // The parameter under `key`, or `fallback` when there is none; a value of another type
    // throws boost::bad_any_cast.
    template <class T>
    T Parameter(const std::string& key, const T& fallback) const
    {
        auto it = parameters.find(key);
        return it == parameters.end() ? fallback : boost::any_cast<T>(it->second);
    }

    std::map<std::string, boost::any> parameters;
    boost::shared_ptr<IFrameInternalData> internalData;
    IFrameContextContainer<IFrameLocalData> localData;
    IFrameContextContainer<IFrameGlobalData> globalData;
};

// A new, empty frame context.
IFrameContextPtr MakeFrameContext();

// With its flag true in a switch's local data, the keyboard focus stays where it is during the
// switch.
class KeepFocusLocalData : public IFrameLocalData
{
public:
    explicit KeepFocusLocalData(bool keep) : keep(keep) {}
    bool keep;
};

// Local record telling the start-up installation screen that the application start opened it.
class StartupInstallLocalData : public IFrameLocalData
{
public:
    explicit StartupInstallLocalData(bool startup) : startup_(startup ? 1 : 0) {}
    bool IsStartup() const { return startup_ != 0; }

private:
    unsigned char startup_;
};

// One frame switch in progress: what the screen manager's switch signals carry. Its animation
// group is owned by the record and deleted with it. GUI thread only.
class SwitchFrameContext
{
public:
    SwitchFrameContext() = default;
    SwitchFrameContext(const SwitchFrameContext&) = delete;
    SwitchFrameContext& operator=(const SwitchFrameContext&) = delete;
    ~SwitchFrameContext();

    boost::shared_ptr<IScreenFrame> to;
    boost::shared_ptr<IScreenFrame> from;   // null for the first frame
    IFrameContextPtr context;
    int animation = 0;
    QVariant parameter;
    QPointer<QObject> animationGroup;   // owned; deleted with the record unless already gone
    bool backward = false;
};

using SwitchFrameContextPtr = boost::shared_ptr<SwitchFrameContext>;

} // namespace System

Q_DECLARE_METATYPE(System::SwitchFrameContextPtr)
