#pragma once

#include "location/util/BitReader.h"
#include "location/util/BitWriter.h"

#include <array>
#include <cstdint>
#include <vector>

namespace BTreeUtils {

// Bit-reversal of every byte value: entry i is i with its eight bits in reverse order.
struct ReverseCodesClass
{
    static const std::array<std::uint32_t, 256> reverseCodes;
};

// The static entropy coder of one sequence of 32-bit integers (the traffic packets' integer
// streams). Each value becomes a difference from a fixed base or from the previous value; the
// difference's bit-length class is sent as a canonical Huffman code built from the class counts
// of the whole sequence, followed by the bits below its leading one.
//
// Writing: Init(32), AddStatistic for every value, BuildCodes, WriteHeader, then Encode for
// every value in the same order. Reading: Init(32), ReadHeader, then Decode once per value (the
// count comes from the caller). The reader never reads outside its input: a truncated or
// malformed stream throws StreamError. One coder serves one thread at a time.
class NumlenCoder
{
public:
    static constexpr int kClasses = 64;

    // Sets the value width (only 32 is supported: std::invalid_argument otherwise), then Reset.
    void Init(int width);
    // Delta mode, no codes, base and previous value 0, no counts.
    void Reset();
    // Drops the counts and the previous value.
    void ClearStatistics();
    // Counts the value's class against the base and against the previous value.
    void AddStatistic(std::int32_t value)
    {
        ++baseCounts_[ClassOf(static_cast<std::int32_t>(std::uint32_t(value) - std::uint32_t(base_)))];
        ++deltaCounts_[ClassOf(static_cast<std::int32_t>(std::uint32_t(value) - std::uint32_t(previous_)))];
        previous_ = value;
    }
    // Builds both codes from the counts, chooses the smaller stream and returns its size in bits.
    long long BuildCodes();
    long long HeaderBits() const { return baseMode_ ? baseHeader_ : deltaHeader_; }
    bool IsBaseMode() const { return baseMode_; }
    std::int32_t Base() const { return base_; }
    void WriteHeader(BitWriter& writer);
    // Writes one value; it must have been counted (std::logic_error otherwise).
    void Encode(BitWriter& writer, std::int32_t value);
    void ReadHeader(BitReader& reader);
    std::int32_t Decode(BitReader& reader)
    {
        // Fast path: a multi-class code whose next code and extra bits are all buffered.
        reader.Fill();
        if (!table_.empty() && readCode_.single < 0 && reader.Buffered() >= tableBits_ + 30) {
            const DecodeEntry entry = table_[reader.PeekBuffered(tableBits_)];
            if (entry.length != 0) {
                reader.TakeBuffered(entry.length);
                const std::uint32_t d = reader.TakeBuffered(ExtraBits(entry.cls)) ^ xorOf_[entry.cls];
                const std::uint32_t value = d + std::uint32_t(baseMode_ ? base_ : previous_);
                AddStatistic(static_cast<std::int32_t>(value));
                return static_cast<std::int32_t>(value);
            }
        }
        return DecodeSlow(reader);
    }

    // The class of a value: its number of significant bits, or 32 plus that of ~value.
    static int ClassOf(std::int32_t value)
    {
        const std::uint32_t v = value >= 0 ? std::uint32_t(value) : ~std::uint32_t(value);
        const int bits = v == 0 ? 0 : 32 - __builtin_clz(v);
        return value >= 0 ? bits : 32 + bits;
    }
    static int ExtraBits(int cls) { return (cls & 31) == 0 ? 0 : (cls & 31) - 1; }

private:
    struct CodeEntry
    {
        std::uint64_t code = 0;   // canonical code, bit-reversed: written least significant first
        std::int16_t length = -1; // -1: class absent
        std::int16_t cost = -1;   // length plus extra bits
    };
    struct Code
    {
        std::array<CodeEntry, kClasses> entries;
        int single = -1;          // the only class when the code has one
        int present = 0;
    };
    // The reader's decoding tables.
    struct DecodeEntry
    {
        std::uint8_t cls = 0;
        std::uint8_t length = 0;  // 0: the code is longer than the table's width
    };

    static int BuildCode(const std::array<std::int32_t, kClasses>& counts, Code& code, long long& valueBits);
    static void AssignCanonical(Code& code);
    static int TableBits(const Code& code);
    static int BaseBytes(std::int32_t base);
    void WriteTable(BitWriter& writer, const Code& code) const;
    void ReadTable(BitReader& reader);
    void BuildDecoder();
    int DecodeLongClass(BitReader& reader) const;
    // Everything the inline fast path of Decode leaves: single-class codes, long codes, the end
    // of the input and the errors.
    std::int32_t DecodeSlow(BitReader& reader);

    int width_ = 32;
    bool baseMode_ = false;
    Code baseCode_;
    Code deltaCode_;
    std::array<std::int32_t, kClasses> baseCounts_{};
    std::array<std::int32_t, kClasses> deltaCounts_{};
    std::int32_t base_ = 0;
    std::int32_t previous_ = 0;
    long long deltaTotal_ = 3;   // stream sizes in bits in either mode
    long long baseTotal_ = 3;
    long long baseHeader_ = 3;
    long long deltaHeader_ = 3;

    // Reader state, built by ReadHeader from the chosen code.
    Code readCode_;
    bool readEmpty_ = true;
    int tableBits_ = 0;
    int maxLength_ = 0;
    std::vector<DecodeEntry> table_;
    std::array<std::uint32_t, kClasses> xorOf_{};
    // Canonical decoding of codes longer than the table: per length, the first code, the number
    // of codes and the index of the first class in sorted_.
    std::array<std::uint64_t, kClasses + 1> firstCode_{};
    std::array<int, kClasses + 1> lengthCount_{};
    std::array<int, kClasses + 1> firstIndex_{};
    std::vector<std::uint8_t> sorted_;
};

} // namespace BTreeUtils
