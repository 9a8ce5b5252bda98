#pragma once

#include "search/unisearch/Structural.h"

namespace UniSearch { namespace Structural { namespace Impl {

// The hits of one search, in storage order.
class LegacySearchBuffer
{
public:
    virtual ~LegacySearchBuffer() = default;
    virtual void Add(const SearchHit& hit, const Dictionary::Table* table) = 0;
    // Drops the hits whose weakest word lies too far below the best hit's; keeps the order.
    void Finish();
    const std::vector<SearchHit>& Hits() const { return hits_; }

protected:
    std::vector<SearchHit> hits_;
};

// Keeps every hit; a run of hits of one record keeps its best.
class DefaultSearchBuffer : public LegacySearchBuffer
{
public:
    void Add(const SearchHit& hit, const Dictionary::Table* table) override;
};

// Keeps at most `limit` hits, always the best seen so far, in fixed storage.
class LimitedSearchBuffer : public LegacySearchBuffer
{
public:
    LimitedSearchBuffer(uint32_t limit, ArrayView<const TableNode> nodes);
    void Add(const SearchHit& hit, const Dictionary::Table* table) override;

private:
    struct TableHeap
    {
        std::vector<SearchHit*> heap; // worst hit on top
        uint32_t index = 0;           // place in heapOfTables_
    };

    uint32_t Slot(const SearchHit* hit) const { return uint32_t(hit - hits_.data()); }
    void Place(TableHeap& table, size_t i);
    void HitUp(TableHeap& table, size_t i);
    void HitDown(TableHeap& table, size_t i);
    bool TableAbove(const TableHeap* a, const TableHeap* b) const;
    void PlaceTable(size_t i);
    void TableUp(size_t i);
    void TableDown(size_t i);

    std::map<const Dictionary::Table*, TableHeap> tableHeaps_;
    std::vector<uint32_t> positions_;
    std::vector<TableHeap*> heapOfTables_;
    SearchHit* lastStored_ = nullptr;
    uint32_t freeSlots_;
};

}}} // namespace UniSearch::Structural::Impl
