#pragma once

#include "directory/lists/ASyncOrganizationLoader.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

namespace Directory {

// The organization loader of the organization list, with its signals and slots.
class ASyncOrganizationLoaderImpl : public ASyncOrganizationLoader<GraphicsListPagedWidget>
{
    Q_OBJECT

public:
    explicit ASyncOrganizationLoaderImpl(IOrgList* list);
    // For holders that make loaders from the list widget; `widget` must be an IOrgList.
    explicit ASyncOrganizationLoaderImpl(QObject* widget);

signals:
    void SignalListToShowReady(QList<System::ActiveObjectId> ids) override;
    void SignalItemCount(int count) override;
    void SignalArrangedPrivate(int generation, QList<System::ActiveObjectId> ids, int itemCount, int total);

private slots:
    void OnArrangedPrivate(int generation, QList<System::ActiveObjectId> ids, int itemCount, int total);

protected:
    void PostArranged(int generation, const QList<System::ActiveObjectId>& ids, int itemCount, int total) override;
};

} // namespace Directory
