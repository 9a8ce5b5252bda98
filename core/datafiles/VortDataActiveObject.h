#pragma once

#include "core/datafiles/QueryCache.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/ActiveObjectType.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <string>

namespace Core {

// Binds an active-object class to the data table T: its kind is "inf:" followed by T's table
// name. The kind's class id is registered on the first call and kept for the process (a
// function-local static, safe against concurrent first calls).
template <class T, bool Unique = true>
class VortDataObjectType;

template <class T>
class VortDataObjectType<T, true>
{
public:
    virtual ~VortDataObjectType() = default;

    static int ObjectType()
    {
        static const int type = System::GetActiveObjectClassId("inf:" + T::table_name());
        return type;
    }
};

// An object with a global unique id: the 64-bit uid (0 when it has none) and its low word.
class IUniqueObject
{
public:
    virtual ~IUniqueObject() = default;
    virtual std::uint64_t GetUID() const = 0;
    virtual std::int32_t GetShortUID() const = 0;
};

// An active object bound to one row of table T (its GetId); Base is an ActiveObject<I>. The kind
// is T's; the stable string is the kind, "|" and the decimal uid, empty while the row has no
// valid uid (no city open, no uid columns, an invalid uid). The uid is read through the calling
// thread's query cache on first need and kept once found; the cache is atomic, so any thread
// may ask.
template <class Base, class T, bool Unique = true>
class VortDataActiveObject;

template <class Base, class T>
class VortDataActiveObject<Base, T, true> : public Base,
                                            public virtual VortDataObjectType<T, true>,
                                            public virtual IUniqueObject
{
public:
    System::ActiveObjectType GetType() const override { return VortDataObjectType<T, true>::ObjectType(); }

    QString GetStableString() const override
    {
        const std::uint64_t uid = GetUID();
        if (uid == 0)
            return QString();
        return QStringLiteral("%2%1%3")
            .arg(Base::StableStringSeparator,
                 QString::fromLatin1(System::GetActiveObjectClassName(this->GetType()).c_str()),
                 QString::number(uid));
    }

    std::uint64_t GetUID() const override
    {
        const std::uint64_t cached = uid_.load(std::memory_order_relaxed);
        if (cached != 0)
            return cached;
        const std::int32_t row = this->GetId();
        if (row < 1)
            return 0;
        const boost::shared_ptr<QueryCache> cache = GetQueryCache();
        VortData::table_with_uid::i_query_uid* query = cache ? cache->template GetUidQuery<T>() : nullptr;
        if (query == nullptr)
            return 0;
        const VortData::object_uid uid = query->uid(static_cast<std::uint32_t>(row));
        if (!uid.is_valid())
            return 0;
        uid_.store(uid.to_uint64(), std::memory_order_relaxed);
        return uid.to_uint64();
    }

    std::int32_t GetShortUID() const override
    {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetUID()));
    }

private:
    mutable std::atomic<std::uint64_t> uid_{0}; // 0 until a valid uid was read
};

} // namespace Core
