#include "search/unisearch/DictData.h"

#include "data/unicore/exception.h"
#include "search/unisearch/DictTables.h"

#include <boost/make_shared.hpp>

#include <algorithm>

namespace UniSearch {

namespace Binary {

void ThrowCorrupted()
{
    throw unicore::exception("Corrupted dictionary");
}

uint32_t SectionView::Block(uint32_t pos) const
{
    if (!Has(pos, 4))
        ThrowCorrupted();
    const int32_t offset = LoadI32(data + pos);
    if (offset == 0)
        return 0;
    const int64_t target = int64_t(pos) + offset;
    if (target <= 0 || target >= int64_t(size))
        ThrowCorrupted();
    return uint32_t(target);
}

uint32_t SectionView::Block(uint32_t pos, uint64_t length) const
{
    const uint32_t block = Block(pos);
    if (block != 0 && !Has(block, length))
        ThrowCorrupted();
    return block;
}

} // namespace Binary

namespace Dictionary { namespace Impl {

using Binary::LoadU32;

DictDataAccessor::~DictDataAccessor() = default;

void DictDataAccessor::CheckVersion() const
{
    if (view.U32(HeaderVersion) != DictDataVersion || !view.Has(0, 4))
        throw unicore::exception("Not compatible version of dictionary");
}

void DictDataAccessor::CheckHeaderOffsets() const
{
    for (uint32_t field = HeaderMetadata; field < HeaderLength; field += 4) {
        if (field != HeaderDruidMap)
            view.Block(field);
    }
}

DictDataAccessorMemory::DictDataAccessorMemory(const void* address, uint32_t length)
{
    head = static_cast<const uint8_t*>(address);
    in_memory = head != nullptr;
    view.data = head;
    view.size = head ? length : 0;
    CheckVersion();
    const uint32_t size = view.U32(HeaderSize);
    if (size < HeaderLength || size > view.size)
        Binary::ThrowCorrupted();
    view.size = size;
    CheckHeaderOffsets();
    view.Block(HeaderDruidMap);
    druidMap_ = boost::make_shared<DruidMapAccessor>(this);
    wruidPool_ = boost::make_shared<WruidPoolAccessor>(this);
}

DictDataAccessorMemory::~DictDataAccessorMemory() = default;

uint32_t DictDataAccessorMemory::Read(uint32_t offset, void* destination, uint32_t length) const
{
    const uint32_t inside = offset < view.size ? std::min(length, view.size - offset) : 0;
    if (inside)
        std::memcpy(destination, head + offset, inside);
    std::memset(static_cast<uint8_t*>(destination) + inside, 0, length - inside);
    return length;
}

DictDataAccessorFile::DictDataAccessorFile(boost::shared_ptr<DictDataReader> reader) : reader_(std::move(reader))
{
    LoadHead();
    CheckVersion();
}

DictDataAccessorFile::~DictDataAccessorFile() = default;

uint32_t DictDataAccessorFile::Read(uint32_t offset, void* destination, uint32_t length) const
{
    return reader_->Read(offset, destination, length);
}

void DictDataAccessorFile::LoadHead()
{
    const uint64_t readerSize = reader_->Size();
    if (readerSize <= 39)
        throw unicore::exception("No DictData header in the qzdat file");
    uint8_t header[HeaderLength] = {};
    reader_->Read(0, header, HeaderLength);
    const uint32_t size = LoadU32(header + HeaderSize);
    if (readerSize < size)
        throw unicore::exception("Too small qzdat file");
    const int64_t headLength = int64_t(Binary::LoadI32(header + HeaderDruidMap)) + HeaderDruidMap;
    if (headLength > int64_t(size))
        throw unicore::exception("Corrupted qzdat file");
    if (headLength < HeaderLength)
        Binary::ThrowCorrupted();
    try {
        headBuffer_.assign(size_t(headLength), 0);
    } catch (const std::bad_alloc&) {
        throw unicore::exception("Couldn't allocate buffer for DictData");
    }
    reader_->Read(0, headBuffer_.data(), uint32_t(headLength));
    head = headBuffer_.data();
    view.data = head;
    view.size = uint32_t(headLength);
    CheckVersion();
    druidMap_ = boost::make_shared<DruidMapAccessor>(this);
    wruidPool_ = boost::make_shared<WruidPoolAccessor>(this);
}

DruidMapEntry DruidMapEntry::Load(const uint8_t* p)
{
    return {LoadU32(p), LoadU32(p + 4), p[8], p[9], LoadU32(p + 12)};
}

namespace {

constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kCacheSlots = 10;

// The entry with the greatest first druid not above `druid`, null when none.
const uint8_t* FloorEntry(DruidMapSpan span, uint32_t druid)
{
    size_t lo = 0, hi = size_t(span.end - span.begin) / kEntrySize;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (LoadU32(span.begin + mid * kEntrySize) <= druid)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo == 0 ? nullptr : span.begin + (lo - 1) * kEntrySize;
}

// The entry whose first druid is `druid`, null when none.
const uint8_t* ExactEntry(DruidMapSpan span, uint32_t druid)
{
    size_t lo = 0, hi = size_t(span.end - span.begin) / kEntrySize;
    while (lo < hi) {
        const size_t mid = (lo + hi) / 2;
        if (LoadU32(span.begin + mid * kEntrySize) < druid)
            lo = mid + 1;
        else
            hi = mid;
    }
    const uint8_t* entry = span.begin + lo * kEntrySize;
    return entry < span.end && LoadU32(entry) == druid ? entry : nullptr;
}

} // namespace

DruidMapCache::DruidMapCache(const DictDataAccessor* accessor)
    : accessor_(accessor), cachePageSize_(accessor->GetPageSize())
{
    const int64_t position = int64_t(Binary::LoadI32(accessor->head + HeaderDruidMap)) + HeaderDruidMap;
    if (position < HeaderLength || position > int64_t(UINT32_MAX) - 20)
        Binary::ThrowCorrupted();
    mapPosition_ = uint32_t(position);
    uint8_t raw[20];
    if (accessor->Read(mapPosition_, raw, 20) != 20)
        Binary::ThrowCorrupted();
    for (int i = 0; i < 5; ++i)
        header_[i] = LoadU32(raw + 4 * i);
    const uint32_t pageSize = header_[0];
    if (pageSize == 0)
        throw unicore::exception("DruidMap must have non-zero page_size for sequential access");
    if (pageSize != LoadU32(accessor->head + HeaderPageSize))
        throw unicore::exception("DruidMap has inconsistent page_size");
    if (pageSize > cachePageSize_)
        throw unicore::exception("DruidMapCache: too small page_size");
    if (cachePageSize_ % pageSize != 0)
        throw unicore::exception("DruidMapCache: page_size must be a multiple of page_size");
    const uint32_t indexCount = header_[2];
    if (uint64_t(indexCount) * 4 > uint64_t(UINT32_MAX) - mapPosition_ - 20)
        Binary::ThrowCorrupted();
    pageIndex_.assign(indexCount, 0);
    if (indexCount && accessor->Read(mapPosition_ + 20, pageIndex_.data(), 4 * indexCount) != 4 * indexCount)
        Binary::ThrowCorrupted();
    for (uint32_t& value : pageIndex_)
        value = LoadU32(reinterpret_cast<const uint8_t*>(&value));
    const uint64_t entriesPosition = uint64_t(mapPosition_) + 12 + header_[3];
    const uint64_t entryBytes = uint64_t(kEntrySize) * header_[4];
    if (entriesPosition + entryBytes > UINT32_MAX)
        Binary::ThrowCorrupted();
    entriesPosition_ = uint32_t(entriesPosition);
    cachePageCount_ = uint32_t((cachePageSize_ - 1 + entryBytes) / cachePageSize_);
    lastPageEntries_ = cachePageCount_ ? header_[4] - (cachePageSize_ / kEntrySize) * (cachePageCount_ - 1) : 0;
}

DruidMapCache::~DruidMapCache() = default;

DruidMapSpan DruidMapCache::FindPage(uint32_t druid)
{
    if (cachePageCount_ == 0)
        return {};
    const auto upper = std::upper_bound(pageIndex_.begin(), pageIndex_.end(), druid);
    const uint32_t page = upper == pageIndex_.begin() ? 0 : uint32_t(upper - pageIndex_.begin()) - 1;
    return GetPage(page / (cachePageSize_ / header_[0]));
}

DruidMapSpan DruidMapCache::GetPage(uint32_t index)
{
    if (memory_.empty()) {
        memory_.assign(size_t(kCacheSlots) * cachePageSize_, 0);
        for (uint32_t k = 0; k < kCacheSlots; ++k)
            slots_.push_back(Slot{0, {}, memory_.data() + size_t(k) * cachePageSize_});
    }
    const auto found = slotMap_.find(index);
    if (found != slotMap_.end()) {
        slots_.splice(slots_.begin(), slots_, found->second);
        return found->second->entries;
    }
    slots_.splice(slots_.begin(), slots_, std::prev(slots_.end()));
    Slot& slot = slots_.front();
    if (slot.entries.begin) {
        slotMap_.erase(slot.page);
        slot.entries = {};
    }
    if (index >= cachePageCount_)
        throw unicore::exception("DruidMapCache: wrong page index");
    const uint32_t length = index + 1 < cachePageCount_ ? cachePageSize_ : kEntrySize * lastPageEntries_;
    if (accessor_->Read(entriesPosition_ + index * cachePageSize_, slot.place, length) != length)
        throw unicore::exception("Couldn't read DruidMap block");
    slot.page = index;
    slot.entries = {slot.place, slot.place + length / kEntrySize * kEntrySize};
    slotMap_[index] = slots_.begin();
    return slot.entries;
}

DruidMapAccessor::DruidMapAccessor(DictDataAccessor* accessor) : accessor_(accessor)
{
    if (!accessor->in_memory) {
        cache_ = boost::make_shared<DruidMapCache>(accessor);
        return;
    }
    const Binary::SectionView& view = accessor->View();
    const uint32_t map = view.Block(HeaderDruidMap, 20);
    if (map == 0)
        return;
    const uint32_t indexCount = view.U32(map + 8);
    if (!view.Has(uint64_t(map) + 20, uint64_t(indexCount) * 4))
        Binary::ThrowCorrupted();
    const uint32_t count = view.U32(map + 16);
    const uint32_t entries = view.Block(map + 12, uint64_t(count) * kEntrySize);
    if (entries == 0 || count == 0)
        return;
    entries_ = {view.data + entries, view.data + entries + size_t(count) * kEntrySize};
}

DruidMapAccessor::~DruidMapAccessor() = default;

DruidMapSpan DruidMapAccessor::SpanFor(uint32_t druid) const
{
    return cache_ ? cache_->FindPage(druid) : entries_;
}

std::pair<Binary::Fluid, RecordId> DruidMapAccessor::Locate(Druid druid) const
{
    const uint8_t* p = FloorEntry(SpanFor(druid.get()), druid.get());
    if (!p)
        return {Binary::Fluid(0), RecordId(0)};
    const DruidMapEntry entry = DruidMapEntry::Load(p);
    return {Binary::Fluid(entry.fluid), RecordId(entry.first_record + (druid.get() - entry.first_druid))};
}

Druid DruidMapAccessor::FindMasterDruid(Druid druid) const
{
    const uint8_t* p = FloorEntry(SpanFor(druid.get()), druid.get());
    if (!p)
        return Druid(0);
    const DruidMapEntry entry = DruidMapEntry::Load(p);
    return Druid(entry.is_slave_run == 1 ? entry.link : 0);
}

Druid DruidMapAccessor::FindSlaveDruid(Druid druid) const
{
    const uint8_t* p = ExactEntry(SpanFor(druid.get()), druid.get());
    if (!p) {
        if (cache_)
            throw unicore::exception("FindSlaveDruid: DruidMapEntry not found");
        return Druid(0);
    }
    const DruidMapEntry entry = DruidMapEntry::Load(p);
    return Druid(entry.is_slave_run ? druid.get() + 1 : entry.link);
}

RecordTranslator::RecordTranslator(const DruidMapAccessor* druidMap, const Metadata* metadata)
    : druidMap_(druidMap), metadata_(metadata)
{
}

std::pair<const Table*, RecordId> RecordTranslator::Translate(Druid druid) const
{
    const auto located = druidMap_->Locate(druid);
    return {metadata_->GetTable(located.first), located.second};
}

uint32_t RecordTranslator::GetDruidRangeEnd(uint32_t code) const
{
    const uint32_t druid = code >> 7;
    return (code & 1) ? druidMap_->FindSlaveDruid(Druid(druid)).get() : druid + 1;
}

std::pair<uint32_t, uint32_t> RecordTranslator::GetDruidRange(uint32_t code) const
{
    if (code & 2) {
        const uint32_t first = druidMap_->FindMasterDruid(Druid(code >> 7)).get();
        return {first, druidMap_->FindSlaveDruid(Druid(first)).get()};
    }
    return {code >> 7, GetDruidRangeEnd(code)};
}

WruidPoolAccessor::WruidPoolAccessor(DictDataAccessor* accessor) : accessor_(accessor)
{
    if (!accessor->in_memory)
        throw unicore::exception("WruidPoolAccessor: WruidPool not in memory");
    const Binary::SectionView& view = accessor->View();
    pool_ = view.Block(HeaderWruidPool, 8);
    if (pool_ == 0)
        return;
    listCount_ = view.U32(pool_ + 4);
    if (listCount_ == 0)
        return;
    listTable_ = view.Block(pool_, (uint64_t(listCount_) + 1) * 4);
    if (listTable_ == 0)
        Binary::ThrowCorrupted();
    uint32_t previous = 0;
    for (uint32_t k = 0; k <= listCount_; ++k) {
        const uint32_t target = view.Block(listTable_ + 4 * k);
        if (target < previous || target == 0)
            Binary::ThrowCorrupted();
        previous = target;
    }
}

WruidPoolAccessor::~WruidPoolAccessor() = default;

const uint8_t* WruidPoolAccessor::GetPool() const
{
    return pool_ ? accessor_->head + pool_ : nullptr;
}

bool WruidPoolAccessor::GetList(uint32_t key, const uint8_t*& begin, const uint8_t*& end) const
{
    if (key >= listCount_)
        return false;
    const Binary::SectionView& view = accessor_->View();
    const uint32_t entry = listTable_ + 4 * key;
    begin = view.data + entry + Binary::LoadI32(view.data + entry);
    end = view.data + entry + 4 + Binary::LoadI32(view.data + entry + 4);
    return true;
}

}} // namespace Dictionary::Impl
} // namespace UniSearch
