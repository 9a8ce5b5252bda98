#include "location/util/NumlenCoder.h"

#include <algorithm>
#include <stdexcept>

namespace BTreeUtils {

namespace {

std::array<std::uint32_t, 256> MakeReverseCodes()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t r = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (i & (1u << bit))
                r |= 0x80u >> bit;
        table[i] = r;
    }
    return table;
}

// The n low bits of `code` in reverse order.
std::uint64_t Reverse(std::uint64_t code, int n)
{
    std::uint64_t r = 0;
    for (int byte = 0; byte < 8; ++byte)
        r = (r << 8) | ReverseCodesClass::reverseCodes[(code >> (8 * byte)) & 0xff];
    return n == 0 ? 0 : r >> (64 - n);
}

// 3-bit groups of a code length: L / 7 groups of 7 and a last one below 7.
int LengthGroups(int length)
{
    return length / 7 + 1;
}

void WriteLength(BitWriter& writer, int length)
{
    for (; length >= 7; length -= 7)
        writer.Put(7, 3);
    writer.Put(static_cast<std::uint32_t>(length), 3);
}

int ReadLength(BitReader& reader)
{
    int length = 0;
    std::uint32_t group;
    do {
        group = reader.Get(3);
        length += static_cast<int>(group);
        if (length >= NumlenCoder::kClasses)
            throw StreamError("code length out of range");
    } while (group == 7);
    return length;
}

constexpr int kMaxTableBits = 11;

} // namespace

const std::array<std::uint32_t, 256> ReverseCodesClass::reverseCodes = MakeReverseCodes();

void NumlenCoder::Init(int width)
{
    if (width != 32)
        throw std::invalid_argument("only 32-bit values are supported");
    width_ = width;
    Reset();
}

void NumlenCoder::Reset()
{
    deltaTotal_ = baseTotal_ = baseHeader_ = deltaHeader_ = 3;
    baseMode_ = false;
    baseCode_ = Code();
    deltaCode_ = Code();
    readCode_ = Code();
    readEmpty_ = true;
    table_.clear();
    base_ = 0;
    previous_ = 0;
    ClearStatistics();
}

void NumlenCoder::ClearStatistics()
{
    baseCounts_.fill(0);
    deltaCounts_.fill(0);
    previous_ = 0;
    deltaTotal_ = deltaHeader_;
    baseTotal_ = baseHeader_;
}

void NumlenCoder::AssignCanonical(Code& code)
{
    std::vector<int> order;
    for (int c = 0; c < kClasses; ++c)
        if (code.entries[c].length > 0)
            order.push_back(c);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return code.entries[a].length < code.entries[b].length; });
    std::uint64_t next = 0;
    int previousLength = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        CodeEntry& entry = code.entries[order[i]];
        if (i > 0)
            next = (next + 1) << (entry.length - previousLength);
        else
            next = 0;
        entry.code = Reverse(next, entry.length);
        previousLength = entry.length;
    }
}

int NumlenCoder::BuildCode(const std::array<std::int32_t, kClasses>& counts, Code& code, long long& valueBits)
{
    code = Code();
    valueBits = 0;
    std::vector<int> leaves;
    for (int c = 0; c < kClasses; ++c)
        if (counts[c] > 0)
            leaves.push_back(c);
    code.present = static_cast<int>(leaves.size());
    if (leaves.empty())
        return 0;
    if (leaves.size() == 1) {
        code.single = leaves[0];
        CodeEntry& entry = code.entries[leaves[0]];
        entry.length = 0;
        entry.cost = static_cast<std::int16_t>(ExtraBits(leaves[0]));
        valueBits = static_cast<long long>(counts[leaves[0]]) * entry.cost;
        return 8;
    }

    // Huffman tree: the two lightest nodes are joined, the sum goes before the first node at
    // least as heavy, so that it precedes nodes of equal weight.
    struct Node
    {
        long long weight;
        int left;
        int right;
        int cls;
    };
    std::vector<Node> nodes;
    std::stable_sort(leaves.begin(), leaves.end(), [&](int a, int b) { return counts[a] < counts[b]; });
    std::vector<int> list;
    for (int c : leaves) {
        nodes.push_back({counts[c], -1, -1, c});
        list.push_back(static_cast<int>(nodes.size()) - 1);
    }
    while (list.size() > 1) {
        const int a = list[0];
        const int b = list[1];
        list.erase(list.begin(), list.begin() + 2);
        nodes.push_back({nodes[a].weight + nodes[b].weight, a, b, -1});
        const int joined = static_cast<int>(nodes.size()) - 1;
        auto at = std::find_if(list.begin(), list.end(), [&](int n) { return nodes[n].weight >= nodes[joined].weight; });
        list.insert(at, joined);
    }
    std::vector<std::pair<int, int>> stack{{list[0], 0}};
    while (!stack.empty()) {
        const auto [n, depth] = stack.back();
        stack.pop_back();
        if (nodes[n].cls >= 0) {
            code.entries[nodes[n].cls].length = static_cast<std::int16_t>(depth);
            continue;
        }
        stack.push_back({nodes[n].left, depth + 1});
        stack.push_back({nodes[n].right, depth + 1});
    }
    for (int c : leaves) {
        CodeEntry& entry = code.entries[c];
        if (entry.length >= kClasses)
            throw std::logic_error("code length out of range");
        entry.cost = static_cast<std::int16_t>(entry.length + ExtraBits(c));
        valueBits += static_cast<long long>(counts[c]) * entry.cost;
    }
    AssignCanonical(code);
    return TableBits(code);
}

int NumlenCoder::TableBits(const Code& code)
{
    if (code.present == 1)
        return 8;
    int bits = 1;
    for (int half = 0; half < 2; ++half) {
        int first = -1;
        int last = -1;
        for (int pos = 0; pos < 32; ++pos) {
            if (code.entries[half * 32 + pos].length > 0) {
                if (first < 0)
                    first = pos;
                last = pos;
            }
        }
        if (first < 0) {
            bits += 1;
            continue;
        }
        bits += 1 + 5 + 5;
        for (int pos = first; pos <= last; ++pos)
            bits += 3 * LengthGroups(std::max<int>(0, code.entries[half * 32 + pos].length));
    }
    return bits;
}

int NumlenCoder::BaseBytes(std::int32_t base)
{
    std::uint32_t m = base >= 0 ? std::uint32_t(base) : ~std::uint32_t(base);
    int bytes = 1;
    for (m >>= 6; m != 0; m >>= 7)
        ++bytes;
    return bytes;
}

long long NumlenCoder::BuildCodes()
{
    long long valueBits = 0;
    const int baseTable = BuildCode(baseCounts_, baseCode_, valueBits);
    if (baseCode_.present == 0) {
        baseTotal_ = baseHeader_ = 3;
    } else {
        const int b = 8 * BaseBytes(base_);
        baseTotal_ = b + baseTable + valueBits + 1;
        baseHeader_ = b + baseTable + 1;
    }
    const int deltaTable = BuildCode(deltaCounts_, deltaCode_, valueBits);
    if (deltaCode_.present == 0) {
        deltaTotal_ = deltaHeader_ = 3;
    } else {
        deltaTotal_ = deltaTable + valueBits + 1;
        deltaHeader_ = deltaTable + 1;
    }
    baseMode_ = baseTotal_ < deltaTotal_;
    return baseMode_ ? baseTotal_ : deltaTotal_;
}

void NumlenCoder::WriteTable(BitWriter& writer, const Code& code) const
{
    if (code.present == 0) {
        writer.Put(0b01, 2);   // S = 1, then 0: no classes
        return;
    }
    if (code.present == 1) {
        writer.Put(0b11, 2);   // S = 1, then 1: one class
        writer.Put(static_cast<std::uint32_t>(code.single), 6);
        return;
    }
    writer.Put(0, 1);
    int counts[2] = {0, 0};
    for (int c = 0; c < kClasses; ++c)
        if (code.entries[c].length > 0)
            ++counts[c / 32];
    for (int count : counts) {
        writer.Put(count > 0 ? 1 : 0, 1);
        if (count > 0)
            writer.Put(static_cast<std::uint32_t>(count - 1), 5);
    }
    for (int half = 0; half < 2; ++half) {
        if (counts[half] == 0)
            continue;
        int first = 0;
        while (code.entries[half * 32 + first].length <= 0)
            ++first;
        writer.Put(static_cast<std::uint32_t>(first), 5);
        for (int pos = first, written = 0; written < counts[half]; ++pos) {
            const int length = std::max<int>(0, code.entries[half * 32 + pos].length);
            WriteLength(writer, length);
            if (length > 0)
                ++written;
        }
    }
}

void NumlenCoder::WriteHeader(BitWriter& writer)
{
    writer.Put(baseMode_ ? 1 : 0, 1);
    if (baseMode_) {
        std::uint32_t m = base_ >= 0 ? std::uint32_t(base_) : ~std::uint32_t(base_);
        std::uint32_t byte = (base_ < 0 ? 1u : 0u) | ((m & 63u) << 1);
        m >>= 6;
        for (;;) {
            writer.Put(byte | (m != 0 ? 0x80u : 0u), 8);
            if (m == 0)
                break;
            byte = m & 127u;
            m >>= 7;
        }
    } else {
        previous_ = 0;
    }
    WriteTable(writer, baseMode_ ? baseCode_ : deltaCode_);
}

void NumlenCoder::Encode(BitWriter& writer, std::int32_t value)
{
    std::uint32_t d;
    if (baseMode_) {
        d = std::uint32_t(value) - std::uint32_t(base_);
    } else {
        d = std::uint32_t(value) - std::uint32_t(previous_);
        previous_ = value;
    }
    const int cls = ClassOf(static_cast<std::int32_t>(d));
    const CodeEntry& entry = (baseMode_ ? baseCode_ : deltaCode_).entries[cls];
    if (entry.length < 0)
        throw std::logic_error("value was not counted before encoding");
    writer.PutLong(entry.code, entry.length);
    const int extra = ExtraBits(cls);
    const std::uint32_t bits = cls < 32 ? d : ~d;
    writer.Put(extra == 0 ? 0 : bits & ((1u << extra) - 1), extra);
}

void NumlenCoder::ReadTable(BitReader& reader)
{
    readCode_ = Code();
    readEmpty_ = true;
    table_.clear();   // the inline decoder takes a non-empty table as a multi-class code
    if (reader.GetBit()) {
        if (!reader.GetBit())
            return;   // no classes: the stream carries no values
        const int cls = static_cast<int>(reader.Get(6));
        readCode_.entries[cls].length = 0;
        readCode_.single = cls;
        readCode_.present = 1;
        readEmpty_ = false;
        return;
    }
    int counts[2] = {0, 0};
    for (int& count : counts)
        count = reader.GetBit() ? static_cast<int>(reader.Get(5)) + 1 : 0;
    for (int half = 0; half < 2; ++half) {
        if (counts[half] == 0)
            continue;
        const int first = static_cast<int>(reader.Get(5));
        for (int pos = first, read = 0; read < counts[half]; ++pos) {
            if (pos > 31)
                throw StreamError("code table runs past its half");
            const int length = ReadLength(reader);
            if (length == 0 && pos == 0)
                throw StreamError("present class without a code length");
            if (length == 0)
                continue;   // absent class
            readCode_.entries[half * 32 + pos].length = static_cast<std::int16_t>(length);
            ++read;
        }
    }
    readCode_.present = counts[0] + counts[1];
    if (readCode_.present < 2)
        throw StreamError("code table with fewer than two classes");
    readEmpty_ = false;
}

void NumlenCoder::BuildDecoder()
{
    for (int c = 0; c < kClasses; ++c) {
        const int k = c & 31;
        const std::uint32_t lead = k == 0 ? 0 : 1u << (k - 1);
        xorOf_[c] = c < 32 ? lead : ~lead;
    }
    if (readEmpty_ || readCode_.single >= 0)
        return;

    // Kraft: the lengths must not describe more codes than bits allow.
    unsigned __int128 kraft = 0;
    maxLength_ = 0;
    for (const CodeEntry& entry : readCode_.entries) {
        if (entry.length <= 0)
            continue;
        kraft += static_cast<unsigned __int128>(1) << (kClasses - entry.length);
        maxLength_ = std::max<int>(maxLength_, entry.length);
    }
    if (kraft > (static_cast<unsigned __int128>(1) << kClasses)) {
        readEmpty_ = true;   // nothing can be decoded with this table
        throw StreamError("code lengths describe an impossible code");
    }
    AssignCanonical(readCode_);

    sorted_.clear();
    for (int c = 0; c < kClasses; ++c)
        if (readCode_.entries[c].length > 0)
            sorted_.push_back(static_cast<std::uint8_t>(c));
    std::stable_sort(sorted_.begin(), sorted_.end(), [&](int a, int b) {
        return readCode_.entries[a].length < readCode_.entries[b].length;
    });
    lengthCount_.fill(0);
    firstCode_.fill(0);
    firstIndex_.fill(0);
    std::uint64_t code = 0;
    int previousLength = 0;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        const int length = readCode_.entries[sorted_[i]].length;
        code = i == 0 ? 0 : (code + 1) << (length - previousLength);
        if (lengthCount_[length]++ == 0) {
            firstCode_[length] = code;
            firstIndex_[length] = static_cast<int>(i);
        }
        previousLength = length;
    }

    tableBits_ = std::min(maxLength_, kMaxTableBits);
    table_.assign(std::size_t(1) << tableBits_, DecodeEntry());
    for (int c = 0; c < kClasses; ++c) {
        const CodeEntry& entry = readCode_.entries[c];
        if (entry.length <= 0 || entry.length > tableBits_)
            continue;
        for (std::size_t i = entry.code; i < table_.size(); i += std::size_t(1) << entry.length)
            table_[i] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(entry.length)};
    }
}

void NumlenCoder::ReadHeader(BitReader& reader)
{
    baseMode_ = reader.GetBit();
    base_ = 0;
    if (baseMode_) {
        std::uint32_t byte = reader.Get(8);
        const bool negative = byte & 1;
        std::uint32_t m = (byte >> 1) & 63;
        for (int shift = 6; byte & 0x80; shift += 7) {
            byte = reader.Get(8);
            if (shift < 32)
                m |= (byte & 127u) << shift;
        }
        base_ = static_cast<std::int32_t>(negative ? ~m : m);
    }
    previous_ = 0;
    ReadTable(reader);
    BuildDecoder();
}

int NumlenCoder::DecodeLongClass(BitReader& reader) const
{
    std::uint64_t code = 0;
    for (int length = 1; length <= maxLength_; ++length) {
        code = (code << 1) | reader.Get(1);
        if (lengthCount_[length] > 0 && code >= firstCode_[length] &&
            code - firstCode_[length] < static_cast<std::uint64_t>(lengthCount_[length]))
            return sorted_[firstIndex_[length] + static_cast<int>(code - firstCode_[length])];
    }
    throw StreamError("bits match no code");
}

std::int32_t NumlenCoder::DecodeSlow(BitReader& reader)
{
    if (readEmpty_)
        throw StreamError("the stream holds no values");
    int cls = readCode_.single;
    if (cls < 0) {
        const DecodeEntry entry = table_[reader.Peek(tableBits_)];
        if (entry.length != 0) {
            reader.Skip(entry.length);
            cls = entry.cls;
        } else {
            cls = DecodeLongClass(reader);
        }
    }
    const std::uint32_t d = reader.Get(ExtraBits(cls)) ^ xorOf_[cls];
    const std::uint32_t value = d + std::uint32_t(baseMode_ ? base_ : previous_);
    AddStatistic(static_cast<std::int32_t>(value));
    return static_cast<std::int32_t>(value);
}

} // namespace BTreeUtils
