#include "search/unisearch/DictionaryCursor.h"

#include "search/unisearch/DictData.h"
#include "search/unisearch/HeapOps.h"

#include <algorithm>

namespace UniSearch { namespace Dictionary { namespace Impl {

DruidInfoTable::DruidInfoTable(const Binary::SectionView& view, uint32_t block)
{
    if (block == 0)
        return;
    const uint32_t array = view.Block(block);
    if (array == 0)
        return;
    values_ = view.data + array;
    count_ = (view.size - array) / 2;
}

uint32_t CursorBase::OwnRangeEnd(uint32_t code) const
{
    const uint32_t druid = code >> 7;
    const uint32_t end = (code & 1) ? translator_->GetDruidMap()->FindSlaveDruid(Druid(druid)).get() : druid + 1;
    return std::max(end, druid + 1);
}

uint32_t CursorBase::GroupEnd(uint32_t code) const
{
    const auto range = translator_->GetDruidRange(code);
    return std::max(range.second, std::max(range.first, code >> 7) + 1);
}

void CursorBase::Refill(uint32_t code, uint32_t a, uint32_t b)
{
    const uint32_t druid = code >> 7;
    const uint16_t info = druidInfo_->Get(druid);
    match_.slaveDruid = (code & 2) ? druid : 0;
    match_.matchCode = (code >> 2) & 0x1F;
    match_.druidLowByte = info & 0xFF;
    match_.druidHighByte = info >> 8;
    match_.listValueA = a;
    match_.listValueB = b;
}

void CursorBase::Fill(uint32_t code, uint32_t a, uint32_t b)
{
    // A damaged map may name a range that ends before it begins; the range then holds the
    // entry's own druid, so every move still goes forward.
    const auto range = translator_->GetDruidRange(code);
    match_.druidBegin = range.first;
    match_.druidEnd = std::max(range.second, std::max(range.first, code >> 7) + 1);
    Refill(code, a, b);
}

DictionaryCursor::DictionaryCursor(const std::vector<RecordRun>& runs, const RecordTranslator* translator,
                                   const DruidInfoTable* druidInfo)
    : CursorBase(translator, druidInfo)
{
    heap_.reserve(runs.size());
    for (const RecordRun& run : runs)
        heap_.push_back({run.records, run.records + 4 * size_t(run.count), run.score, run.flags});
    MakeHeap();
    Load();
}

bool DictionaryCursor::Above(const Position& x, const Position& y) const
{
    if (x.Exhausted())
        return false;
    return y.Exhausted() || x.Code() < y.Code();
}

void DictionaryCursor::SiftDown(size_t i)
{
    UniSearch::SiftDown(heap_, i, [this](const Position& x, const Position& y) { return Above(x, y); });
}

void DictionaryCursor::MakeHeap()
{
    for (size_t i = heap_.size() / 2; i-- > 0;)
        SiftDown(i);
}

void DictionaryCursor::Load()
{
    valid_ = !heap_.empty() && !heap_.front().Exhausted();
    if (valid_)
        Fill(heap_.front().Code(), heap_.front().a, heap_.front().b);
}

bool DictionaryCursor::Step()
{
    heap_.front().next += 4;
    SiftDown(0);
    const Position& top = heap_.front();
    if (top.Exhausted())
        return false;
    const uint32_t druid = top.Code() >> 7;
    return druid >= match_.druidBegin && druid < match_.druidEnd;
}

void DictionaryCursor::LeaveGroup()
{
    if (valid_) {
        while (Step()) {
        }
    }
}

const DictionaryMatch* DictionaryCursor::NextGroup()
{
    LeaveGroup();
    Load();
    return Current();
}

const DictionaryMatch* DictionaryCursor::NextInGroup()
{
    if (!valid_)
        return nullptr;
    if (Step()) {
        Refill(heap_.front().Code(), heap_.front().a, heap_.front().b);
        return &match_;
    }
    valid_ = false;
    return nullptr;
}

const DictionaryMatch* DictionaryCursor::SkipTo(uint32_t druid)
{
    if (heap_.empty())
        return nullptr;
    LeaveGroup();
    if (!heap_.front().Exhausted() && (heap_.front().Code() >> 7) < druid) {
        for (Position& position : heap_) {
            const size_t count = size_t(position.end - position.next) / 4;
            size_t lo = 0, hi = count;
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if ((Binary::LoadU32(position.next + 4 * mid) >> 7) <= druid)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            if (lo > 0) {
                const uint32_t before = Binary::LoadU32(position.next + 4 * (lo - 1));
                if (OwnRangeEnd(before) > druid) {
                    while (lo > 0 && (Binary::LoadU32(position.next + 4 * (lo - 1)) >> 7) == (before >> 7))
                        --lo;
                }
            }
            position.next += 4 * lo;
        }
        MakeHeap();
    }
    Load();
    return Current();
}

SimpleDictionaryCursor::SimpleDictionaryCursor(const std::vector<RecordRun>& runs, const RecordTranslator* translator,
                                               const DruidInfoTable* druidInfo)
    : CursorBase(translator, druidInfo)
{
    size_t total = 0;
    for (const RecordRun& run : runs)
        total += run.count;
    entries_.reserve(total);
    for (const RecordRun& run : runs) {
        for (uint32_t i = 0; i < run.count; ++i)
            entries_.push_back({Binary::LoadU32(run.records + 4 * size_t(i)), uint16_t(run.score), uint16_t(run.flags)});
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& x, const Entry& y) { return x.code < y.code; });
    if (!entries_.empty())
        Enter(0);
}

const DictionaryMatch* SimpleDictionaryCursor::Enter(size_t index)
{
    index_ = index;
    const Entry& entry = entries_[index];
    Fill(entry.code, entry.a, entry.b);
    groupEnd_ = match_.druidEnd;
    valid_ = true;
    return &match_;
}

const DictionaryMatch* SimpleDictionaryCursor::NextGroup()
{
    if (index_ == None)
        return nullptr;
    size_t next = index_ + 1;
    while (next < entries_.size() && (entries_[next].code >> 7) < groupEnd_)
        ++next;
    if (next >= entries_.size()) {
        index_ = None;
        valid_ = false;
        return nullptr;
    }
    return Enter(next);
}

const DictionaryMatch* SimpleDictionaryCursor::NextInGroup()
{
    if (index_ == None)
        return nullptr;
    const size_t next = index_ + 1;
    if (next < entries_.size() && ((entries_[next].code >> 7) < groupEnd_ || entries_[next].code == 0)) {
        index_ = next;
        const Entry& entry = entries_[next];
        Fill(entry.code, entry.a, entry.b);
        valid_ = true;
        return &match_;
    }
    valid_ = false;
    return nullptr;
}

const DictionaryMatch* SimpleDictionaryCursor::SkipTo(uint32_t druid)
{
    if (index_ == None)
        return nullptr;
    size_t lo = index_, hi = entries_.size();
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (GroupEnd(entries_[mid].code) > druid)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo >= entries_.size()) {
        index_ = None;
        valid_ = false;
        return nullptr;
    }
    return Enter(lo);
}

}}} // namespace UniSearch::Dictionary::Impl
