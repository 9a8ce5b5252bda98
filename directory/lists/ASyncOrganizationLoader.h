#pragma once

#include "directory/lists/ASyncDirectoryLoader.h"
#include "directory/lists/IOrgList.h"
#include "directory/lists/OrganizationQueue.h"

#include <QSet>

#include <algorithm>

#include <boost/shared_ptr.hpp>

#include <atomic>
#include <mutex>

namespace Directory {

// The parts of the organization loader that do not depend on the list widget.
class OrganizationLoaderState
{
public:
    virtual ~OrganizationLoaderState() = default;

    // GUI thread: the filial of a filial or of a filial group's first item belongs to an
    // advertiser of the current list; false for other objects.
    bool IsAdvertiser(const System::IActiveObjectPtr& object) const;
    // Some filial of the current list has a place on the map.
    bool HasMapObjects() const { return hasMapObjects_.load(); }

protected:
    // GUI thread: the context of the next load; a sort by distance without a reference point
    // becomes the list's own order. The reference point is handed back to its component.
    static boost::shared_ptr<ASyncContext> MakeContext(const IOrganizationListFrame::ContentData& content,
                                                       const boost::shared_ptr<Core::FiltersWrapper>& filters);
    void SetPendingContext(const boost::shared_ptr<ASyncContext>& context);
    boost::shared_ptr<ASyncContext> TakePendingContext();
    void ClearResults();
    void Publish(const ArrangedList& arranged);
    static int Rubric3Type();
    static int FilialType();
    // The rubric the list shows; empty when it cannot be made.
    static System::IActiveObjectPtr MakeRubric(int id);

private:
    mutable std::mutex mutex_;                  // guards advertisers_ and pendingContext_
    QSet<int> advertisers_;
    boost::shared_ptr<ASyncContext> pendingContext_;
    std::atomic<bool> hasMapObjects_{false};
};

// The loader of an organization list: its content's entries are arranged on the worker (source,
// filials, filters, order, advertisers, groups), the shown filials are reported once per load,
// and the entries are delivered a page at a time. The end marker is appended to the arranged
// queue itself, so it neither outlives a reset nor resumes a paused list. Reports of a load that
// a reset dropped are never delivered: each carries the reset count it was made under.
template <class W>
class ASyncOrganizationLoader
    : public ASyncDirectoryLoader<W, IOrgList, IOrganizationListFrame::ContentData>,
      public OrganizationLoaderState
{
    using Base = ASyncDirectoryLoader<W, IOrgList, IOrganizationListFrame::ContentData>;

public:
    explicit ASyncOrganizationLoader(IOrgList* list) : Base(list) {}

    // Also stores a listed rubric as the content's parent object.
    void Load(IOrganizationListFrame::ContentData& content) override
    {
        ClearResults();
        Reset();
        SetPendingContext(MakeContext(content, this->list_ ? this->list_->GetFilters()
                                                           : boost::shared_ptr<Core::FiltersWrapper>()));
        if (!content.objects.isEmpty() && content.objects.first().type == Rubric3Type())
            content.parentObject = MakeRubric(content.objects.first().id);
        this->Enqueue(content.objects, true);
    }

    void Reset() override
    {
        // The framework's reset waits for the worker: nothing is published after the clearing.
        Base::Reset();
        ClearResults();
    }

    QList<int> ArrangeQueue(QList<System::ASyncId>& queue, const ASyncContext& context) override
    {
        const ArrangedList arranged = ArrangeOrganizationQueue(queue, context);
        Publish(arranged);
        return arranged.filialIds;
    }

protected:
    // Worker thread: hands the arranged list of the load made under `generation` to the GUI
    // thread, where OnArranged takes it.
    virtual void PostArranged(int generation, const QList<System::ActiveObjectId>& ids, int itemCount,
                              int total) = 0;

    // GUI thread: reports the arranged list, unless a reset dropped its load.
    void OnArranged(int generation, const QList<System::ActiveObjectId>& ids, int itemCount, int total)
    {
        if (generation != this->reset_count_.loadAcquire())
            return;
        this->NotifyTotalCount(total);
        this->SignalItemCount(itemCount);
        this->SignalListToShowReady(ids);
    }

    void PrepareQueue(QList<System::ASyncId>& queue) override
    {
        const boost::shared_ptr<ASyncContext> context = TakePendingContext();
        if (!context)
            return;
        const int generation = this->reset_count_.loadAcquire();
        queue.erase(std::remove(queue.begin(), queue.end(), System::ASyncId::EOL), queue.end());
        const int before = queue.size();
        const QList<int> filials = queue.isEmpty() ? QList<int>() : ArrangeQueue(queue, *context);
        const int total = this->total_count_.fetchAndAddOrdered(queue.size() - before) + queue.size() - before;
        QList<System::ActiveObjectId> ids;
        ids.reserve(filials.size());
        for (const int id : filials)
            ids.append(System::ActiveObjectId(FilialType(), id));
        const int itemCount = queue.size();
        queue.append(System::ASyncId::EOL);
        PostArranged(generation, ids, itemCount, total);
    }

    System::IActiveObjectPtr MakeObject(const System::ASyncId& entry) override
    {
        return MakeOrganizationListObject(entry);
    }
};

} // namespace Directory
