// Feeds arbitrary bytes to the integer stream reader and to the packed-block decoder. The first
// byte chooses: even, an integer stream whose value count is the next two bytes; odd, a packed
// block whose row count is the next two bytes and capacity the byte after. The reader either
// fails with its own exception or returns values that encode and decode to themselves.
#include "data/unicore/exception.h"
#include "location/util/NumlenCoder.h"
#include "location/util/PackedBlock.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::vector<std::int32_t> Decode(const std::uint8_t* data, std::size_t size, std::size_t count)
{
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    BTreeUtils::BitReader reader(data, size);
    coder.ReadHeader(reader);
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < count; ++i)
        values.push_back(coder.Decode(reader));
    return values;
}

void IntStream(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return;
    const std::size_t count = data[0] | (std::size_t(data[1]) << 8);
    std::vector<std::int32_t> values;
    try {
        values = Decode(data + 2, size - 2, count);
    } catch (const BTreeUtils::StreamError&) {
        return;
    }
    BTreeUtils::NumlenCoder coder;
    coder.Init(32);
    for (std::int32_t v : values)
        coder.AddStatistic(v);
    coder.BuildCodes();
    std::vector<std::uint8_t> out;
    BTreeUtils::BitWriter writer(out);
    coder.WriteHeader(writer);
    for (std::int32_t v : values)
        coder.Encode(writer, v);
    writer.Finish();
    if (Decode(out.data(), out.size(), values.size()) != values)
        std::abort();
}

void Block(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return;
    PackedBlock* block = PackedBlock::Create(data[2] % 16);
    if (!block)
        return;
    block->rows = data[0] | (std::uint32_t(data[1]) << 8);
    try {
        block->Decode(1, data + 3, size - 3);
        for (std::uint32_t c = 0; c < block->columns; ++c)
            if (block->column[c][0] != block->rows)
                std::abort();
    } catch (const unicore::exception&) {
        if (block->columns != 0)
            std::abort();
    }
    block->Destroy();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] % 2 == 0)
        IntStream(data + 1, size - 1);
    else
        Block(data + 1, size - 1);
    return 0;
}
