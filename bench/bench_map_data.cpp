// Geometry decoding of the map data against protobuf's varint reading of the same deltas.
// A leaf block of streets (polylines of city-like steps) is decoded by read_geometry; the same
// deltas, written as protobuf zig-zag varints, are read by CodedInputStream::ReadVarint32 and
// ZigZagDecode32 and summed the same way, protobuf filling a reused vector. Before timing, both
// sides must have decoded the same points. Goal lines (time ours/protobuf): whole records at
// most 1.5, the point decoding alone at most 1.25. The peer only decodes, so no scene nodes are
// built from the records here: the scene builder the engine installs is set aside first.
#include "bench/bench_goal.h"
#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometryCodec.h"
#include "engine/data/GeometrySection.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionProvider.h"
#include "engine/data/TreeSection.h"
#include "engine/io/CMemoryFile.h"
#include "engine/style/MapVersion.h"
#include "tools/datafile_builder/map_data_writer.h"

#include <benchmark/benchmark.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

namespace {

namespace md = datafile_builder::map_data;
using datafile_builder::bytes;

class Version : public MapDataVersion::IMapVersion
{
public:
    int format_major() const override { return 2; }
    int format_minor() const override { return 0; }
    int labeling_type() const override { return 0; }
    bool road_style_update_support() const override { return false; }
};

// Streets of 2 to 40 points, steps of up to 200 m in map units of 1 cm.
struct Streets
{
    std::vector<std::vector<md::point2>> lines;
    std::vector<std::int32_t> deltas; // dx, dy of every further point, in order
    bytes block;                      // the map data block
    bytes varints;                    // the deltas as zig-zag varints
    std::size_t points = 0;

    Streets()
    {
        std::mt19937 random(7);
        std::uniform_int_distribution<int> count(2, 40), step(-20000, 20000);
        md::block_sublayer sublayer{"streets", {}};
        md::block_leaf leaf;
        for (int l = 0; l < 3000; ++l) {
            std::vector<md::point2> line{{static_cast<std::int32_t>(random() % 2000000),
                                          static_cast<std::int32_t>(random() % 2000000)}};
            const int n = count(random);
            for (int k = 1; k < n; ++k) {
                const std::int32_t dx = step(random), dy = step(random);
                line.push_back({line.back().x + dx, line.back().y + dy});
                deltas.push_back(dx);
                deltas.push_back(dy);
            }
            points += line.size();
            leaf.records.push_back(md::line_record(line, nullptr, false));
            lines.push_back(line);
        }
        leaf.bounds = {0, 0, 1, 1};
        sublayer.leaves.push_back(leaf);
        block = md::map_block({{"roads", "line", false, {sublayer}}}, 2);
        varints.resize(deltas.size() * 5);
        std::uint8_t* out = varints.data();
        for (std::int32_t d : deltas)
            out = google::protobuf::io::CodedOutputStream::WriteVarint32ToArray(
                google::protobuf::internal::WireFormatLite::ZigZagEncode32(d), out);
        varints.resize(static_cast<std::size_t>(out - varints.data()));
    }
};

Streets& streets()
{
    static Streets s;
    return s;
}

// The leaf block and the section, opened once.
struct Opened
{
    Version version;
    tme::tml::CMemoryFile* file;
    std::unique_ptr<tme::tmrender::SectionProvider> provider;
    std::uint32_t start = 0, length = 0, firstObject = 0;
    std::uint16_t capacityHint = 0;
    Opened()
    {
        const bytes& block = streets().block;
        file = new tme::tml::CMemoryFile(block.data(), static_cast<std::int32_t>(block.size()), "bench");
        provider.reset(new tme::tmrender::SectionProvider(file, &version));
        const auto root = provider->getTreeSection()->get_root(0);
        start = root->leafData()->geometry_start;
        firstObject = root->leafData()->first_object;
        capacityHint = root->leafData()->capacity_hint;
        length = root->geometryEnd() - start;
    }
};

Opened& opened()
{
    static Opened o;
    return o;
}

boost::shared_ptr<tme::tmrender::ISceneConstruction> ours_construction()
{
    Opened& o = opened();
    // As the engine's loaders call it: with the leaf's first object and capacity hint.
    return o.provider->getGeometrySection()->read_geometry(o.file, 0, o.start, o.length, o.firstObject, o.capacityHint,
                                                           1, nullptr);
}

const tme::tmrender::SVertexStream& stream_of(const tme::tmrender::ISceneConstruction& construction)
{
    return *static_cast<const tme::tmrender::PrimitiveSetConstructionData&>(construction).vertexStream();
}

std::size_t ours_records()
{
    return stream_of(*ours_construction()).count;
}

// The protobuf reading of the same points: first points as 4-byte values, then the varints.
std::size_t protobuf_records(std::vector<float>& out)
{
    const Streets& s = streets();
    out.clear();
    google::protobuf::io::CodedInputStream in(s.varints.data(), static_cast<int>(s.varints.size()));
    for (const auto& line : s.lines) {
        float x = tme::tmrender::fixed_to_float(line[0].x), y = tme::tmrender::fixed_to_float(line[0].y);
        out.push_back(x);
        out.push_back(y);
        for (std::size_t k = 1; k < line.size(); ++k) {
            std::uint32_t vx = 0, vy = 0;
            in.ReadVarint32(&vx);
            in.ReadVarint32(&vy);
            x += tme::tmrender::fixed_to_float(google::protobuf::internal::WireFormatLite::ZigZagDecode32(vx));
            y += tme::tmrender::fixed_to_float(google::protobuf::internal::WireFormatLite::ZigZagDecode32(vy));
            out.push_back(x);
            out.push_back(y);
        }
    }
    return out.size() / 2;
}

// Point decoding alone: the deltas of our encoding, read and summed.
bytes& our_deltas()
{
    static bytes encoded = [] {
        bytes out;
        for (std::int32_t d : streets().deltas) {
            const bytes code = md::signed_prefix(d);
            out.insert(out.end(), code.begin(), code.end());
        }
        return out;
    }();
    return encoded;
}

float ours_points()
{
    const bytes& encoded = our_deltas();
    tme::tmrender::BlockReader reader(encoded.data(), static_cast<std::uint32_t>(encoded.size()));
    float sum = 0;
    while (!reader.atEnd())
        sum += reader.delta();
    return sum;
}

float protobuf_points()
{
    const Streets& s = streets();
    google::protobuf::io::CodedInputStream in(s.varints.data(), static_cast<int>(s.varints.size()));
    float sum = 0;
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < s.deltas.size(); ++i) {
        in.ReadVarint32(&v);
        sum += tme::tmrender::fixed_to_float(google::protobuf::internal::WireFormatLite::ZigZagDecode32(v));
    }
    return sum;
}

void BM_ReadGeometryLines(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ours_records());
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(streets().points));
}
BENCHMARK(BM_ReadGeometryLines);

void BM_ProtobufLines(benchmark::State& state)
{
    std::vector<float> out;
    for (auto _ : state)
        benchmark::DoNotOptimize(protobuf_records(out));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(streets().points));
}
BENCHMARK(BM_ProtobufLines);

// Both sides must decode the same points: the same coordinates in the same order.
void require_same_points()
{
    const auto construction = ours_construction();
    const tme::tmrender::SVertexStream& stream = stream_of(*construction);
    std::vector<float> theirs;
    protobuf_records(theirs);
    std::vector<float> ours(2 * std::size_t(stream.count));
    if (stream.data)
        std::memcpy(ours.data(), stream.data, ours.size() * sizeof(float));
    bench_goal::requireSame(stream.count == streets().points && ours == theirs, "the decoded points of the block");
    bench_goal::requireSame(ours_points() == protobuf_points(), "the sum of the decoded deltas");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    tme::tmrender::scene_node_builder() = tme::tmrender::SceneNodeBuilder();
    require_same_points();
    benchmark::RunSpecifiedBenchmarks();
    using bench_goal::Direction;
    std::vector<float> out;
    const auto records = bench_goal::pairedSecondsPerCall(
        ours_records, [&] { return protobuf_records(out); }, 9);
    bench_goal::ratio("map_read_geometry", "protobuf", records.first / records.second, Direction::AtMost, 1.5,
                      "decoding only, no scene nodes built");
    const auto points = bench_goal::pairedSecondsPerCall(ours_points, protobuf_points, 9);
    bench_goal::ratio("map_point_decoding", "protobuf", points.first / points.second, Direction::AtMost, 1.25);
    return 0;
}
