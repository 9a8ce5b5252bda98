#pragma once

#include "core/datafiles/QueryCache.h"
#include "data/tables/base/srv_alias_table_impl.h"
#include "system/objects/ActiveObject.h"
#include "system/objects/ActiveObjectType.h"

#include <mutex>

namespace Core {

// The active object of one row of the alias table A: an alternative name found by a search. Its
// kind is "inf:" followed by A's table name; its caption is the name, read once found through the
// calling thread's query cache (null while no row gives one). It names no other object and has
// no stable string. Any thread.
template <class A>
class AliasActiveObject : public System::ActiveObject<System::IActiveObject>
{
public:
    explicit AliasActiveObject(std::int32_t id) : id_(id) {}

    static int ObjectType()
    {
        static const int type = System::GetActiveObjectClassId("inf:" + A::table_name());
        return type;
    }

    System::ActiveObjectType GetType() const override { return ObjectType(); }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return System::UIString::null; }
    QString GetStableString() const override { return QString(); }

    System::UIString GetCaption() const override
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (!caption_.isNull())
                return System::UIString(caption_);
        }
        const boost::shared_ptr<QueryCache> cache = GetQueryCache();
        using Query = VortData::srv_alias_table_impl::i_query_alias;
        auto* query = cache && id_ > 0 ? const_cast<Query*>(cache->template GetQuery<Query, A>(&A::get_alias_query)) : nullptr;
        const wchar_t* text = query != nullptr ? query->alias_text(static_cast<std::uint32_t>(id_)) : nullptr;
        if (text == nullptr)
            return System::UIString();
        const System::UIString caption(QString::fromWCharArray(text));
        std::lock_guard<std::mutex> lock(mutex_);
        caption_ = caption;
        return System::UIString(caption_);
    }

private:
    const std::int32_t id_;
    mutable std::mutex mutex_;          // guards caption_
    mutable System::UIString caption_;  // null until a name was found
};

} // namespace Core
