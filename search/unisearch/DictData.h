#pragma once

#include "search/unisearch/DictBinary.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <utility>
#include <vector>

namespace UniSearch { namespace Dictionary {

class Table;

namespace Impl {

class DruidMapAccessor;
class WruidPoolAccessor;
class Metadata;

// The format version of a dictionary section.
constexpr uint32_t DictDataVersion = 0x20130125;

// Positions of the section header's fields; the offsets are self-relative to their own field.
enum DictHeaderField : uint32_t {
    HeaderVersion = 0,
    HeaderPageSize = 4,
    HeaderSize = 8,
    HeaderMetadata = 12,
    HeaderDruidInfo = 16,
    HeaderSettings = 20,
    HeaderAutomaton = 24,
    HeaderDruidMap = 28,
    HeaderWruidPool = 32,
    HeaderWordInfo = 36,
    HeaderLength = 40
};

// The way into a dictionary section. `view` covers the bytes readable at `head`: the whole
// section in memory mode, the head before the druid map in file mode. Immutable once built;
// a memory-mode accessor may be shared by threads.
class DictDataAccessor
{
public:
    virtual ~DictDataAccessor();
    virtual DruidMapAccessor* GetDruidMapAccessor() const = 0;
    virtual WruidPoolAccessor* GetWruidPoolAccessor() const = 0;
    // The unit in which the druid map cache reads.
    virtual uint32_t GetPageSize() const { return 4096; }
    // Bytes copied to `destination` from `offset` of the section.
    virtual uint32_t Read(uint32_t offset, void* destination, uint32_t length) const = 0;

    // The block named by a header offset field, 0 when absent (checked at construction).
    uint32_t HeaderBlock(DictHeaderField field) const { return view.Block(field); }
    const Binary::SectionView& View() const { return view; }

    const uint8_t* head = nullptr;
    bool in_memory = false;

protected:
    // Throws "Not compatible version of dictionary" unless the section starts with the version.
    void CheckVersion() const;
    // Throws "Corrupted dictionary" when a header offset names a block outside the section.
    void CheckHeaderOffsets() const;

    Binary::SectionView view;
};

// A section wholly in memory. The caller keeps the bytes alive while the accessor lives.
// Throws "Not compatible version of dictionary", or "Corrupted dictionary" when the section
// is shorter than its header says or a block lies outside it.
class DictDataAccessorMemory : public DictDataAccessor
{
public:
    DictDataAccessorMemory(const void* address, uint32_t length);
    ~DictDataAccessorMemory() override;
    DruidMapAccessor* GetDruidMapAccessor() const override { return druidMap_.get(); }
    WruidPoolAccessor* GetWruidPoolAccessor() const override { return wruidPool_.get(); }
    // Copies what lies inside the section; the rest of the destination is zeroed.
    uint32_t Read(uint32_t offset, void* destination, uint32_t length) const override;

private:
    boost::shared_ptr<DruidMapAccessor> druidMap_;
    boost::shared_ptr<WruidPoolAccessor> wruidPool_;
};

// Random access to a section kept in a file.
class DictDataReader
{
public:
    virtual ~DictDataReader() = default;
    virtual uint64_t Size() const = 0;
    virtual uint32_t Read(uint64_t offset, void* destination, uint32_t length) const = 0;
};

// A section of which only the head is loaded; the druid map is read page by page. Its word
// lists cannot be reached, so construction ends with "WruidPoolAccessor: WruidPool not in memory".
class DictDataAccessorFile : public DictDataAccessor
{
public:
    explicit DictDataAccessorFile(boost::shared_ptr<DictDataReader> reader);
    ~DictDataAccessorFile() override;
    DruidMapAccessor* GetDruidMapAccessor() const override { return druidMap_.get(); }
    WruidPoolAccessor* GetWruidPoolAccessor() const override { return wruidPool_.get(); }
    uint32_t Read(uint32_t offset, void* destination, uint32_t length) const override;

private:
    void LoadHead();

    boost::shared_ptr<DictDataReader> reader_;
    std::vector<uint8_t> headBuffer_;
    boost::shared_ptr<DruidMapAccessor> druidMap_;
    boost::shared_ptr<WruidPoolAccessor> wruidPool_;
};

// One 16-byte entry of the druid map.
struct DruidMapEntry
{
    uint32_t first_druid;
    uint32_t link;
    uint8_t fluid;
    uint8_t is_slave_run;
    uint32_t first_record;

    static DruidMapEntry Load(const uint8_t* p);
};

// A run of entries in memory: begin and end of 16-byte records.
struct DruidMapSpan
{
    const uint8_t* begin = nullptr;
    const uint8_t* end = nullptr;
};

// A ten-page least-recently-used cache over a druid map that is read through the accessor.
// Used by one thread at a time: every lookup reorders it.
class DruidMapCache
{
public:
    // Throws the page-size errors of the druid map, or "Corrupted dictionary" for a druid map
    // outside the section.
    explicit DruidMapCache(const DictDataAccessor* accessor);
    virtual ~DruidMapCache();

    DruidMapSpan FindPage(uint32_t druid);
    // Throws "DruidMapCache: wrong page index" or "Couldn't read DruidMap block".
    DruidMapSpan GetPage(uint32_t index);

    uint32_t CachePageCount() const { return cachePageCount_; }
    uint32_t LastPageEntries() const { return lastPageEntries_; }

private:
    struct Slot
    {
        uint32_t page = 0;
        DruidMapSpan entries;
        uint8_t* place = nullptr;
    };

    const DictDataAccessor* accessor_;
    uint32_t mapPosition_;
    uint32_t entriesPosition_ = 0;
    uint32_t header_[5] = {};
    std::vector<uint32_t> pageIndex_;
    uint32_t cachePageSize_;
    uint32_t cachePageCount_ = 0;
    uint32_t lastPageEntries_ = 0;
    std::vector<uint8_t> memory_;
    std::list<Slot> slots_;
    std::map<uint32_t, std::list<Slot>::iterator> slotMap_;
};

// The three lookups of the druid map, in place or through the cache of file mode.
class DruidMapAccessor
{
public:
    // Throws what the cache's construction throws, or "Corrupted dictionary" for a druid map
    // that does not fit the section.
    explicit DruidMapAccessor(DictDataAccessor* accessor);
    virtual ~DruidMapAccessor();

    // (fluid, row) of the druid; (0, 0) when no entry covers it.
    std::pair<Binary::Fluid, RecordId> Locate(Druid druid) const;
    // The master of a slave druid; 0 for a druid that is no slave or has no entry.
    Druid FindMasterDruid(Druid druid) const;
    // The end of the range of the druid and its slaves. No entry for the druid: 0 in memory,
    // "FindSlaveDruid: DruidMapEntry not found" through the cache.
    Druid FindSlaveDruid(Druid druid) const;

private:
    DruidMapSpan SpanFor(uint32_t druid) const;

    boost::shared_ptr<DruidMapCache> cache_;
    DictDataAccessor* accessor_;
    DruidMapSpan entries_;
};

// Druids to table rows, and the druid codes of the word lists to druid ranges.
class RecordTranslator
{
public:
    RecordTranslator(const DruidMapAccessor* druidMap, const Metadata* metadata);
    // The table (none for an unknown id) and the row.
    std::pair<const Table*, RecordId> Translate(Druid druid) const;
    // The end of the range a druid code names.
    uint32_t GetDruidRangeEnd(uint32_t code) const;
    // [first, end) of the range a druid code names; a slave code names its master's range.
    std::pair<uint32_t, uint32_t> GetDruidRange(uint32_t code) const;
    const DruidMapAccessor* GetDruidMap() const { return druidMap_; }

private:
    const DruidMapAccessor* druidMap_;
    const Metadata* metadata_;
};

// The record lists of the words. Throws "WruidPoolAccessor: WruidPool not in memory" for a
// section that is not wholly in memory and "Corrupted dictionary" for a list table outside it.
class WruidPoolAccessor
{
public:
    explicit WruidPoolAccessor(DictDataAccessor* accessor);
    virtual ~WruidPoolAccessor();
    // The pool, none when the section has none.
    const uint8_t* GetPool() const;
    // The entries of list `key`: false for a key beyond the pool.
    bool GetList(uint32_t key, const uint8_t*& begin, const uint8_t*& end) const;

private:
    DictDataAccessor* accessor_;
    uint32_t pool_ = 0;
    uint32_t listCount_ = 0;
    uint32_t listTable_ = 0;
};

} // namespace Impl
}} // namespace UniSearch::Dictionary
