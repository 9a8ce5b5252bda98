#include "search/unisearch/SearchBuffers.h"

#include <algorithm>

namespace UniSearch { namespace Structural {

const uint64_t SimilarityMeasure::SimilarityMeasureGold = 0x10000;
const uint64_t SimilarityMeasure::SimilarityMeasureSilver = 0xE666;
const uint64_t SimilarityMeasure::SimilarityMeasureBronze = 0x8CCC;
const uint64_t SimilarityMeasure::SimilarityMeasureJunk = 0x1999;

bool RankGreater(const SearchHit& a, const SearchHit& b)
{
    return a.rankPrimary > b.rankPrimary || (a.rankPrimary == b.rankPrimary && a.rankSecondary > b.rankSecondary);
}

bool RankEqual(const SearchHit& a, const SearchHit& b)
{
    return a.rankPrimary == b.rankPrimary && a.rankSecondary == b.rankSecondary;
}

bool RankGreater(const LegacyResultRecord& a, const LegacyResultRecord& b)
{
    return a.rankPrimary > b.rankPrimary || (a.rankPrimary == b.rankPrimary && a.rankSecondary > b.rankSecondary);
}

LegacyResultRecord MakeLegacyResultRecord(RecordRef record, RecordRef subRecord, uint32_t rankPrimary,
                                          uint32_t rankSecondary, uint32_t inexactWords, uint32_t flags)
{
    return {record, subRecord, rankPrimary, rankSecondary, inexactWords, flags};
}

uint32_t SimilarityThreshold(uint32_t best)
{
    const uint64_t B = uint32_t(SimilarityMeasure::SimilarityMeasureBronze);
    const uint64_t S = uint32_t(SimilarityMeasure::SimilarityMeasureSilver);
    if (best < B || B == 0x10000)
        return uint32_t(B);
    const uint64_t c = ((S - B) << 16) / (0x10000 - B);
    return uint32_t(((c * best) >> 16) + B - ((c * B) >> 16));
}

namespace Impl {

void LegacySearchBuffer::Finish()
{
    if (hits_.empty())
        return;
    uint32_t best = 0;
    for (const SearchHit& hit : hits_)
        best = std::max(best, hit.minSimilarity);
    const uint32_t threshold = SimilarityThreshold(best);
    hits_.erase(std::remove_if(hits_.begin(), hits_.end(),
                               [threshold](const SearchHit& hit) { return hit.minSimilarity < threshold; }),
                hits_.end());
}

void DefaultSearchBuffer::Add(const SearchHit& hit, const Dictionary::Table*)
{
    if (!hits_.empty() && hits_.back().record == hit.record) {
        if (RankGreater(hit, hits_.back()))
            hits_.back() = hit;
        return;
    }
    hits_.push_back(hit);
}

LimitedSearchBuffer::LimitedSearchBuffer(uint32_t limit, ArrayView<const TableNode> nodes) : freeSlots_(limit)
{
    hits_.reserve(limit);
    positions_.assign(limit, 0);
    heapOfTables_.reserve(nodes.count);
    lastStored_ = hits_.data() + hits_.size();
    for (uint32_t i = 0; i < nodes.count; ++i) {
        if (!(nodes[i].options & TableOptionResult))
            continue;
        const auto inserted = tableHeaps_.emplace(nodes[i].table, TableHeap());
        if (!inserted.second)
            continue;
        heapOfTables_.push_back(&inserted.first->second);
        inserted.first->second.index = uint32_t(heapOfTables_.size() - 1);
        TableUp(heapOfTables_.size() - 1);
    }
}

void LimitedSearchBuffer::Place(TableHeap& table, size_t i)
{
    positions_[Slot(table.heap[i])] = uint32_t(i);
}

void LimitedSearchBuffer::HitUp(TableHeap& table, size_t i)
{
    auto& h = table.heap;
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!RankGreater(*h[parent], *h[i]))
            break;
        std::swap(h[i], h[parent]);
        Place(table, i);
        i = parent;
    }
    Place(table, i);
}

void LimitedSearchBuffer::HitDown(TableHeap& table, size_t i)
{
    auto& h = table.heap;
    for (;;) {
        const size_t left = 2 * i + 1, right = left + 1;
        size_t child = left;
        if (left >= h.size())
            break;
        if (right < h.size() && !RankGreater(*h[right], *h[left]))
            child = right;
        if (!RankGreater(*h[i], *h[child]))
            break;
        std::swap(h[i], h[child]);
        Place(table, i);
        i = child;
    }
    Place(table, i);
}

bool LimitedSearchBuffer::TableAbove(const TableHeap* a, const TableHeap* b) const
{
    if (a->heap.empty())
        return false;
    if (b->heap.empty())
        return true;
    const SearchHit& ta = *a->heap.front();
    const SearchHit& tb = *b->heap.front();
    return RankGreater(tb, ta) || (RankEqual(ta, tb) && a->heap.size() > b->heap.size());
}

void LimitedSearchBuffer::PlaceTable(size_t i)
{
    heapOfTables_[i]->index = uint32_t(i);
}

void LimitedSearchBuffer::TableUp(size_t i)
{
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!TableAbove(heapOfTables_[i], heapOfTables_[parent]))
            break;
        std::swap(heapOfTables_[i], heapOfTables_[parent]);
        PlaceTable(i);
        i = parent;
    }
    PlaceTable(i);
}

void LimitedSearchBuffer::TableDown(size_t i)
{
    for (;;) {
        const size_t left = 2 * i + 1, right = left + 1;
        size_t child = i;
        if (left < heapOfTables_.size() && TableAbove(heapOfTables_[left], heapOfTables_[child]))
            child = left;
        if (right < heapOfTables_.size() && TableAbove(heapOfTables_[right], heapOfTables_[child]))
            child = right;
        if (child == i)
            break;
        std::swap(heapOfTables_[i], heapOfTables_[child]);
        PlaceTable(i);
        i = child;
    }
    PlaceTable(i);
}

void LimitedSearchBuffer::Add(const SearchHit& hit, const Dictionary::Table* table)
{
    const auto found = tableHeaps_.find(table);
    if (found == tableHeaps_.end())
        return;
    TableHeap& heap = found->second;
    if (lastStored_ != hits_.data() + hits_.size() && lastStored_->record == hit.record) {
        if (!RankGreater(hit, *lastStored_))
            return;
        *lastStored_ = hit;
        HitDown(heap, positions_[Slot(lastStored_)]);
        TableDown(heap.index);
        return;
    }
    if (freeSlots_ == 0) {
        if (heapOfTables_.empty() || heapOfTables_.front()->heap.empty())
            return;
        TableHeap& worstTable = *heapOfTables_.front();
        SearchHit* worst = worstTable.heap.front();
        if (!RankGreater(hit, *worst))
            return;
        worstTable.heap.front() = worstTable.heap.back();
        worstTable.heap.pop_back();
        if (!worstTable.heap.empty())
            HitDown(worstTable, 0);
        TableDown(worstTable.index);
        lastStored_ = worst;
        *worst = hit;
    } else {
        hits_.push_back(hit);
        --freeSlots_;
        lastStored_ = &hits_.back();
    }
    heap.heap.push_back(lastStored_);
    HitUp(heap, heap.heap.size() - 1);
    TableUp(heap.index);
}

} // namespace Impl
}} // namespace UniSearch::Structural
