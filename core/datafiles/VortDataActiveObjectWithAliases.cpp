#include "core/datafiles/VortDataActiveObjectWithAliases.h"

#include <QMutexLocker>

namespace System {

QRecursiveMutex Lazy<Core::Private::AliasLazyData>::tMutex;

void Lazy<Core::Private::AliasLazyData>::EnsureLoaded()
{
    if (loaded.loadAcquire() != 0)
        return;
    QMutexLocker lock(&tMutex);
    if (loaded.loadAcquire() != 0)
        return;
    struct Raise
    {
        QAtomicInt& flag;
        ~Raise() { flag.fetchAndAddOrdered(1); }
    } raise{loaded};
    Load();
}

void Lazy<Core::Private::AliasLazyData>::Load()
{
    if (!owner)
        return;
    const int key = owner->GetAliasKey();
    if (key <= 0)
        return;
    VortData::srv_alias_table_impl::i_query* query = owner->GetAliasQuery();
    if (!query || !query->first(static_cast<std::uint32_t>(key)))
        return;
    do {
        const wchar_t* alias = query->alias();
        const std::size_t length = alias ? std::wcslen(alias) : 0;
        aliases.append(QString::fromUcs4(reinterpret_cast<const uint*>(alias), static_cast<int>(length)));
    } while (query->next());
}

} // namespace System
