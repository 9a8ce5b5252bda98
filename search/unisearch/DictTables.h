#pragma once

#include "search/unisearch/DictBinary.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace UniSearch { namespace Dictionary {

// One kind of indexed object ("inf:street", "inf:rub3", ...). Owned by the dictionary's
// metadata; pointers stay valid while the dictionary lives.
class Table
{
public:
    virtual ~Table() = default;
    virtual std::string GetName() const = 0;
    virtual const Table* GetMasterTable() const = 0;
    virtual const Table* GetExtendedTable() const = 0;
    virtual uint32_t GetFlags() const = 0;
    virtual Binary::Fluid GetFluid() const = 0;
};

// Table flags.
enum TableFlag : uint32_t {
    TableHidden = 2,
    TableRoot = 4,
    TableAddressElement = 0x100,
    TableNamedObject = 0x200
};

// A caller's set of tables, ordered by address.
using TableSet = std::set<const Table*>;

namespace Impl {

class Metadata;

namespace my {

class TableImpl : public Table
{
public:
    TableImpl(std::string name, Binary::Fluid fluid, uint32_t flags);
    std::string GetName() const override { return name_; }
    const Table* GetMasterTable() const override { return master_; }
    const Table* GetExtendedTable() const override { return extended_; }
    uint32_t GetFlags() const override { return flags_; }
    Binary::Fluid GetFluid() const override { return fluid_; }

private:
    friend class Impl::Metadata;
    std::string name_;
    Binary::Fluid fluid_;
    const Table* master_ = nullptr;
    const Table* extended_ = nullptr;
    uint32_t flags_;
};

} // namespace my

// The flags a table gains from its name.
uint32_t NameFlags(const std::string& name);

// The table list of a dictionary, read from its metadata block. Throws "Corrupted dictionary"
// for records or names outside the section.
class Metadata
{
public:
    // `block` is the block's position in `view`, 0 when the section has none.
    Metadata(const Binary::SectionView& view, uint32_t block);
    // None when no table has the id.
    const Table* GetTable(Binary::Fluid fluid) const;
    const std::vector<my::TableImpl>& GetTables() const { return tables_; }
    TableSet GetTableSet() const;
    // The highest table id, 0 with no tables.
    uint32_t GetMaxFluid() const { return byId_.empty() ? 0 : byId_.rbegin()->first; }

private:
    std::vector<my::TableImpl> tables_;
    std::map<uint8_t, const my::TableImpl*> byId_;
};

// Widens a table set by the tables that extend its members (one level).
class TableSetAdjuster
{
public:
    explicit TableSetAdjuster(const TableSet& allTables);
    TableSet Adjust(const TableSet& tables) const;

private:
    std::multimap<const Table*, const Table*> extenders_;
};

// The cost parameters of the word search.
struct WordSearchParams
{
    WordSearchParams(const uint32_t* editCosts, size_t editCostCount, const uint32_t (&penalties)[7],
                     const uint32_t (&lengths)[4], const uint32_t* budgetCaps, size_t budgetCapCount);

    std::vector<uint32_t> edit_costs;
    uint32_t variant_penalty;
    uint32_t completion_penalty;
    uint32_t completion_step;
    uint32_t alternative_end_penalty;
    uint32_t short_budget_cap;
    uint32_t long_budget;
    uint32_t single_word_budget;
    uint32_t short_length_first;
    uint32_t short_length_later;
    uint32_t completion_length_first;
    uint32_t completion_length_later;
    std::vector<uint32_t> budget_caps;
};

// The parameters the search engine uses.
extern const WordSearchParams DefaultWordSearchParams;

} // namespace Impl
}} // namespace UniSearch::Dictionary
