#pragma once

#include <cstdint>
#include <cstring>

namespace Values { namespace my {

// A plain number kept apart from plain numbers and from other strict numbers by its tag.
template <class Tag, class T>
class StrictNumberBase
{
public:
    constexpr StrictNumberBase() : value_() {}
    constexpr explicit StrictNumberBase(T value) : value_(value) {}
    constexpr T get() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    StrictNumberBase& operator++() { ++value_; return *this; }
    StrictNumberBase& operator--() { --value_; return *this; }
    constexpr T operator%(T divisor) const { return value_ % divisor; }
    friend constexpr bool operator==(StrictNumberBase a, StrictNumberBase b) { return a.value_ == b.value_; }
    friend constexpr bool operator!=(StrictNumberBase a, StrictNumberBase b) { return a.value_ != b.value_; }
    friend constexpr bool operator<(StrictNumberBase a, StrictNumberBase b) { return a.value_ < b.value_; }

private:
    T value_;
};

}} // namespace Values::my

namespace UniSearch {
namespace Dictionary {
struct DruidTag;
struct RecordIdTag;
struct WordNumberTag;
// A dictionary record.
using Druid = Values::my::StrictNumberBase<DruidTag, uint32_t>;
// A row of a table.
using RecordId = Values::my::StrictNumberBase<RecordIdTag, uint32_t>;
// A word of the suggestion automaton, numbered from 1.
using WordNumber = Values::my::StrictNumberBase<WordNumberTag, uint32_t>;
} // namespace Dictionary

namespace Binary {
struct FluidTag;
// The id of a dictionary table.
using Fluid = Values::my::StrictNumberBase<FluidTag, uint8_t>;

// Little-endian loads from unaligned places of the section.
inline uint32_t LoadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline int32_t LoadI32(const uint8_t* p)
{
    const uint32_t v = LoadU32(p);
    int32_t r;
    std::memcpy(&r, &v, 4);
    return r;
}
inline uint16_t LoadU16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

// The bytes of a dictionary section with their length. Every position the engine derives from
// the section's own fields goes through here, so nothing reads past the section.
struct SectionView
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;

    bool Has(uint64_t pos, uint64_t length) const { return pos <= size && length <= size - pos; }
    // 0 for a word that does not lie wholly inside the section.
    uint32_t U32(uint64_t pos) const { return Has(pos, 4) ? LoadU32(data + pos) : 0; }
    // The block that the self-relative offset at `pos` names: its position, or 0 when the offset
    // is 0. Throws "Corrupted dictionary" when the block would start outside the section.
    uint32_t Block(uint32_t pos) const;
    // The same, and the block must hold `length` bytes.
    uint32_t Block(uint32_t pos, uint64_t length) const;
};

// Throws unicore::exception "Corrupted dictionary".
[[noreturn]] void ThrowCorrupted();

} // namespace Binary
} // namespace UniSearch
