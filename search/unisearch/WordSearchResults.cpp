#include "search/unisearch/WordSearchResults.h"

#include "search/unisearch/DictData.h"

#include <boost/make_shared.hpp>

namespace UniSearch { namespace Dictionary { namespace Impl {

SearchResult::SearchResult(const Table* table, const RecordTranslator* translator, const DruidInfoTable* druidInfo)
    : table_(table), translator_(translator), druidInfo_(druidInfo)
{
}

boost::shared_ptr<MatchIterator> SearchResult::MakeCursor() const
{
    if (simple_)
        return boost::make_shared<SimpleDictionaryCursor>(runs_, translator_, druidInfo_);
    return boost::make_shared<DictionaryCursor>(runs_, translator_, druidInfo_);
}

uint32_t SearchResult::GetCount() const
{
    uint32_t count = 0;
    for (const RecordRun& run : runs_)
        count += run.count;
    return count;
}

WordHitCollector::WordHitCollector(const TableSet& tables, const DictDataAccessor& accessor, const Metadata& metadata,
                                   const RecordTranslator* translator, const DruidInfoTable* druidInfo,
                                   const WordInfoReader& wordInfo, WordHitObserver* observer)
    : reader_(wordInfo), pool_(accessor.GetWruidPoolAccessor()),
      tableFlags_(metadata.GetMaxFluid() + 1, 0), observer_(observer), view_(&accessor.View())
{
    std::map<uint8_t, uint8_t> extending;
    for (const Table* table : tables) {
        const uint8_t id = table->GetFluid().get();
        if (id < tableFlags_.size())
            tableFlags_[id] = table->GetFlags();
        if (table->GetExtendedTable()) {
            extending[id] = table->GetExtendedTable()->GetFluid().get();
            continue;
        }
        auto result = boost::make_shared<SearchResult>(table, translator, druidInfo);
        resultByTable_[id] = result;
        results_.push_back(result);
    }
    for (const auto& route : extending) {
        const auto target = resultByTable_.find(route.second);
        if (target != resultByTable_.end())
            resultByTable_[route.first] = target->second;
    }
}

void WordHitCollector::Put(uint32_t key, uint32_t score, uint32_t flags)
{
    const auto found = hits_.find(key);
    if (found == hits_.end())
        hits_.emplace(key, WordHit::Create(score, flags));
    else
        found->second.Update(score, flags);
}

void WordHitCollector::AddWord(uint32_t number, uint32_t cost, uint32_t flags)
{
    const uint32_t score = cost < 250 ? 250 - cost : 0;
    if (reader_.Version() == 0) {
        hits_.emplace(number - 1, WordHit::Create(score, flags));
        return;
    }
    uint32_t paradigm = 0, value = 0;
    for (bool resume = true; reader_.Lookup(number, resume, paradigm, value); resume = false) {
        if (paradigm == 0) {
            Put(value - 1, score, flags);
            return;
        }
        reader_.ForEachForm(paradigm, [&](const WordInfoReader::Form& form) {
            const uint32_t key = form.wordHash - 1;
            Put(key, score, form.flexia == value ? flags : flags | HitOtherForm);
            WordHit& hit = hits_[key];
            if (hit.score == 250 && hit.flags == 0) {
                hit.variant_score = 250;
                hit.variant_flags = 0;
            }
        });
    }
}

void WordHitCollector::Finish()
{
    if (!hits_.empty() && hits_.begin()->first == 0) {
        uint32_t floor = 0, floorFlags = 0;
        hits_.begin()->second.Best(false, floor, floorFlags);
        hits_.erase(hits_.begin());
        for (auto it = hits_.begin(); it != hits_.end();) {
            if (it->second.variant_score < floor && it->second.score < floor)
                it = hits_.erase(it);
            else
                ++it;
        }
    }
    uint32_t max = 0, min = 250;
    bool exact = false;
    for (const auto& entry : hits_) {
        uint32_t score = 0, flags = 0;
        entry.second.Best(false, score, flags);
        max = std::max(max, score);
        min = std::min(min, score);
        exact = exact || score == 250;
    }
    for (const auto& entry : hits_)
        TakeRuns(entry.first, entry.second, min, max, exact);
}

void WordHitCollector::TakeRuns(uint32_t key, const WordHit& hit, uint32_t min, uint32_t max, bool exact)
{
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
    if (!pool_ || !pool_->GetList(key, begin, end) || end - begin < 8)
        return;
    const uint8_t* sectionEnd = view_->data + view_->size;
    auto recordsOf = [&](const uint8_t* entry) {
        const size_t offset = Binary::LoadU32(entry) >> 8;
        return size_t(sectionEnd - entry) < offset ? sectionEnd : entry + offset;
    };
    for (const uint8_t* entry = begin; entry + 8 <= end; entry += 4) {
        const uint32_t raw = Binary::LoadU32(entry);
        const uint8_t table = raw & 0xFF;
        const auto result = resultByTable_.find(table);
        if (result == resultByTable_.end())
            continue;
        const uint32_t tableFlags = table < tableFlags_.size() ? tableFlags_[table] : 0;
        uint32_t score = 0, flags = 0;
        if (!hit.Best(!(tableFlags & 1), score, flags))
            continue;
        if (exact && score != 250 && !(flags & HitCompletion))
            continue;
        const uint8_t* records = recordsOf(entry);
        const uint8_t* recordsEnd = recordsOf(entry + 4);
        if (recordsEnd < records)
            continue;
        const uint32_t count = uint32_t((recordsEnd - records) / 4);
        if (!(count <= 100 || int64_t(score) - min >= int64_t(max) - score || (flags & HitCompletion)))
            continue;
        if (tableFlags & 2)
            flags |= HitTableFlag;
        if (observer_)
            observer_->OnRecordRun(key, raw, score, flags);
        result->second->AddRun({count ? records : nullptr, count, 0, score, flags});
    }
}

boost::shared_ptr<WordSearchResults> WordHitCollector::MakeResults() const
{
    auto results = boost::make_shared<WordSearchResults>();
    for (const auto& result : results_)
        results->emplace(result->GetTable(), result);
    return results;
}

}}} // namespace UniSearch::Dictionary::Impl
