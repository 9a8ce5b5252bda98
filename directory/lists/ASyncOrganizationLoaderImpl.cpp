#include "directory/lists/ASyncOrganizationLoaderImpl.h"

namespace Directory {

ASyncOrganizationLoaderImpl::ASyncOrganizationLoaderImpl(IOrgList* list) : ASyncOrganizationLoader(list)
{
    connect(this, &ASyncOrganizationLoaderImpl::SignalArrangedPrivate, this,
            &ASyncOrganizationLoaderImpl::OnArrangedPrivate, Qt::QueuedConnection);
}

ASyncOrganizationLoaderImpl::ASyncOrganizationLoaderImpl(QObject* widget)
    : ASyncOrganizationLoaderImpl(dynamic_cast<IOrgList*>(widget))
{
}

void ASyncOrganizationLoaderImpl::PostArranged(int generation, const QList<System::ActiveObjectId>& ids, int itemCount,
                                               int total)
{
    emit SignalArrangedPrivate(generation, ids, itemCount, total);
}

void ASyncOrganizationLoaderImpl::OnArrangedPrivate(int generation, QList<System::ActiveObjectId> ids, int itemCount,
                                                    int total)
{
    OnArranged(generation, ids, itemCount, total);
}

} // namespace Directory
