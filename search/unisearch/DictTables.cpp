#include "search/unisearch/DictTables.h"

#include <cstring>

namespace UniSearch { namespace Dictionary { namespace Impl {

namespace my {

TableImpl::TableImpl(std::string name, Binary::Fluid fluid, uint32_t flags)
    : name_(std::move(name)), fluid_(fluid), flags_(flags)
{
}

} // namespace my

uint32_t NameFlags(const std::string& name)
{
    static const std::map<std::string, uint32_t> table = {
        {"inf:address_elem", TableAddressElement}, {"inf:city", TableNamedObject},
        {"inf:ctr_route", TableNamedObject},       {"inf:district", TableNamedObject},
        {"inf:division", TableNamedObject},        {"inf:larial", TableNamedObject},
        {"inf:rub3", TableNamedObject},            {"inf:rub3_extra_attr", TableNamedObject},
        {"inf:street", TableNamedObject}};
    const auto found = table.find(name);
    return found == table.end() ? 0 : found->second;
}

namespace {

constexpr uint32_t kTableRecordSize = 8;

std::string ReadName(const Binary::SectionView& view, uint32_t record)
{
    const uint32_t name = view.Block(record);
    if (name == 0)
        return std::string();
    const void* end = std::memchr(view.data + name, 0, view.size - name);
    if (!end)
        Binary::ThrowCorrupted();
    return std::string(reinterpret_cast<const char*>(view.data + name), static_cast<const char*>(end));
}

} // namespace

Metadata::Metadata(const Binary::SectionView& view, uint32_t block)
{
    if (block == 0 || !view.Has(block, 8))
        return;
    const uint32_t count = view.U32(block + 4);
    const uint32_t first = view.Block(block, uint64_t(count) * kTableRecordSize);
    if (first == 0 || count == 0)
        return;
    tables_.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = first + i * kTableRecordSize;
        std::string name = ReadName(view, record);
        const uint32_t flags = view.data[record + 7] | NameFlags(name);
        tables_.emplace_back(std::move(name), Binary::Fluid(view.data[record + 4]), flags);
        byId_[view.data[record + 4]] = &tables_.back();
    }
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* record = view.data + first + i * kTableRecordSize;
        if (record[5])
            tables_[i].master_ = GetTable(Binary::Fluid(record[5]));
        if (record[6])
            tables_[i].extended_ = GetTable(Binary::Fluid(record[6]));
    }
}

const Table* Metadata::GetTable(Binary::Fluid fluid) const
{
    const auto found = byId_.find(fluid.get());
    return found == byId_.end() ? nullptr : found->second;
}

TableSet Metadata::GetTableSet() const
{
    TableSet set;
    for (const auto& table : tables_)
        set.insert(&table);
    return set;
}

TableSetAdjuster::TableSetAdjuster(const TableSet& allTables)
{
    for (const Table* table : allTables) {
        if (table->GetExtendedTable())
            extenders_.emplace(table->GetExtendedTable(), table);
    }
}

TableSet TableSetAdjuster::Adjust(const TableSet& tables) const
{
    TableSet result = tables;
    for (const Table* table : tables) {
        const auto range = extenders_.equal_range(table);
        for (auto it = range.first; it != range.second; ++it)
            result.insert(it->second);
    }
    return result;
}

WordSearchParams::WordSearchParams(const uint32_t* editCosts, size_t editCostCount, const uint32_t (&penalties)[7],
                                   const uint32_t (&lengths)[4], const uint32_t* budgetCaps, size_t budgetCapCount)
    : edit_costs(editCosts, editCosts + editCostCount), variant_penalty(penalties[0]),
      completion_penalty(penalties[1]), completion_step(penalties[2]), alternative_end_penalty(penalties[3]),
      short_budget_cap(penalties[4]), long_budget(penalties[5]), single_word_budget(penalties[6]),
      short_length_first(lengths[0]), short_length_later(lengths[1]), completion_length_first(lengths[2]),
      completion_length_later(lengths[3]), budget_caps(budgetCaps, budgetCaps + budgetCapCount)
{
}

namespace {
const uint32_t kDefaultEditCosts[] = {250, 125, 94, 75, 62, 54, 47, 42, 37, 34, 31};
const uint32_t kDefaultPenalties[7] = {0, 17, 1, 0, 30, 162, 112};
const uint32_t kDefaultLengths[4] = {3, 2, 3, 0};
const uint32_t kDefaultBudgetCaps[] = {81, 81, 81, 81, 106, 134};
} // namespace

const WordSearchParams DefaultWordSearchParams(kDefaultEditCosts, 11, kDefaultPenalties, kDefaultLengths,
                                               kDefaultBudgetCaps, 6);

}}} // namespace UniSearch::Dictionary::Impl
