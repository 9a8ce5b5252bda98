#include "engine/data/GeometrySection.h"

#include "engine/construction/SceneConstruction.h"
#include "engine/data/GeometryCodec.h"
#include "engine/data/OriginalIdCursor.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionBytes.h"
#include "engine/style/MapVersion.h"

#include "data/unicore/text.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

namespace tme {
namespace tmrender {

namespace {

std::uint32_t identify_kind(std::uint32_t type)
{
    switch (type) {
    case point:
    case poi:
    case poi_with_text:
        return 0;
    case line:
    case line_with_level:
        return 1;
    case area:
    case area_with_level:
    case area_with_height:
        return 2;
    case text:
        return 3;
    default:
        throw std::runtime_error("Geometry type is not supported for identify");
    }
}

// Walks a block's records: reads those the filter keeps (all without one) and skips the others,
// which still advance the identifier sources through `skipped`.
template <typename Read, typename Skip, typename Skipped>
void walk(BlockReader& block, const std::vector<std::uint32_t>* filter, Read read, Skip skip, Skipped skipped)
{
    for (std::uint32_t ordinal = 0; !block.atEnd(); ++ordinal) {
        if (!filter || std::binary_search(filter->begin(), filter->end(), ordinal)) {
            read();
        } else {
            skip();
            skipped();
        }
    }
}

// The most points a thread's decoding array keeps between calls (1 MiB).
constexpr std::uint32_t kKeptScratchPoints = 1u << 17;

// Point sequences: the first point fixed, each further one as deltas added in float. The points
// read widen `bounds`.
void read_point_sequence(BlockReader& block, std::uint32_t n, PointBuffer& points, Bounds4& bounds)
{
    float x = block.fixed();
    float y = block.fixed();
    float* out = points.extend(n ? n : 1);
    out[0] = x;
    out[1] = y;
    float b[4] = {bounds.v[0], bounds.v[1], bounds.v[2], bounds.v[3]};
    for (std::uint32_t k = 0;;) {
        b[0] = x < b[0] ? x : b[0];
        b[1] = y < b[1] ? y : b[1];
        b[2] = x > b[2] ? x : b[2];
        b[3] = y > b[3] ? y : b[3];
        if (++k >= n)
            break;
        x += block.delta();
        y += block.delta();
        out[2 * k] = x;
        out[2 * k + 1] = y;
    }
    std::copy(b, b + 4, bounds.v);
}

void widen(Bounds4& bounds, const Bounds4& part)
{
    bounds.add(part.v[0], part.v[1]);
    bounds.add(part.v[2], part.v[3]);
}

void skip_point_sequence(BlockReader& block, std::uint32_t n, std::uint32_t dimensions)
{
    block.skip(4 * dimensions);
    for (std::uint32_t k = 1; k < n; ++k)
        for (std::uint32_t d = 0; d < dimensions; ++d)
            block.skipCompressed();
}

// Reads n 3-D points into `out` (n triples); the first point is consumed also when n is 0.
void read_point_sequence_3d(BlockReader& block, std::uint32_t n, float* out)
{
    float p[3] = {block.fixed(), block.fixed(), block.fixed()};
    if (n == 0)
        return;
    std::copy(p, p + 3, out);
    for (std::uint32_t k = 1; k < n; ++k) {
        for (int d = 0; d < 3; ++d) {
            p[d] += block.delta();
            out[3 * k + d] = p[d];
        }
    }
}

void skip_area(BlockReader& block, std::uint32_t type)
{
    const std::uint16_t n = block.u16();
    const std::uint16_t borders = block.u16();
    if (type == area_with_level)
        block.skip(1);
    if (type == area_with_height)
        block.unsignedCompressed();
    skip_point_sequence(block, n, 2);
    block.skip(4u * borders);
}

void skip_line(BlockReader& block, std::uint32_t type, bool formatVersion1)
{
    const std::uint16_t n = block.u16();
    block.skip((type == line_with_level ? 1 : 0) + (formatVersion1 ? 0 : 2));
    skip_point_sequence(block, n, 2);
}

std::wstring wide_text(const char* text)
{
    return unicore::utf8_string_to_utf32(text);
}

// Style codes of a text's alignment byte.
std::uint32_t style_a(unsigned code)
{
    return code == 0 ? 2 : code == 2 ? 0 : 1;
}
std::uint32_t style_b(unsigned code)
{
    return code <= 2 ? code : 0;
}

// What a skipped record still takes from the identifier sources.
void skip_identifiers(OriginalIdCursor* cursor, ObjectCounter* counter)
{
    if (cursor)
        cursor->next();
    if (counter)
        counter->take();
}

// Builds the construction's scene branch and hands the construction out.
template <typename Data>
boost::shared_ptr<ISceneConstruction> built(const boost::shared_ptr<Data>& data)
{
    data->node = data->constructSceneNode();
    return data;
}

} // namespace

GeometrySection::GeometrySection(std::uint32_t start, std::uint32_t size,
                                 const boost::shared_ptr<ReferencesSection>& references,
                                 const boost::shared_ptr<PartToOriginalSection>& partToOriginal,
                                 const MapDataVersion::IMapVersion& version)
    : start_(start), size_(size), references_(references), partToOriginal_(partToOriginal),
      formatVersion1_(version.format_major() == 1)
{
}

boost::shared_ptr<ISceneConstruction>
GeometrySection::read_geometry(tml::IReadFile* file, std::uint32_t sublayer, std::uint32_t geometryStart,
                               std::uint32_t geometryLength, std::uint32_t firstObject, std::uint16_t capacityHint,
                               std::uint32_t geometryType, const std::vector<std::uint32_t>* filter) const
{
    require(std::uint64_t(geometryStart) + geometryLength <= size_, "Geometry block lies outside its section");
    const std::vector<unsigned char> bytes = read_zero_filled_at(file, start_ + geometryStart, geometryLength);
    BlockReader block(bytes.data(), geometryLength);

    const auto& info = references_->sublayerAt(sublayer);
    std::unique_ptr<OriginalIdCursor> cursor;
    // Objects of a layer with originals carry their original's identifier when the block maps
    // them; without the mapping they cannot be identified.
    if (references_->layerAt(info.layer).with_original && partToOriginal_ && partToOriginal_->can_map(sublayer))
        cursor.reset(new OriginalIdCursor(file, sublayer, firstObject, partToOriginal_, *references_));

    switch (geometryType) {
    case point:
        return create_scene_branch_points(block, cursor.get(), filter, geometryType, sublayer, capacityHint);
    case line:
    case line_with_level:
        return create_scene_branch_line(block, cursor.get(), filter, geometryType, sublayer, capacityHint);
    case area:
    case area_with_level:
    case area_with_height:
        return create_scene_branch_area(block, cursor.get(), filter, geometryType, sublayer, capacityHint);
    case text: {
        ObjectCounter counter(sublayer, firstObject);
        return create_scene_branch_text(block, cursor.get(), filter, counter, sublayer);
    }
    case poi: {
        ObjectCounter counter(sublayer, firstObject);
        return create_scene_branch_labelable_raster(block, cursor.get(), filter, counter, geometryType, sublayer);
    }
    case poi_with_text: {
        ObjectCounter counter(sublayer, 2 * firstObject);
        return create_scene_branch_poi_with_text(block, cursor.get(), filter, counter, geometryType, sublayer);
    }
    default:
        throw std::runtime_error("GeometrySection::read_geometry: unknown geometry type");
    }
}

GeometrySection::Construction GeometrySection::create_scene_branch_points(BlockReader& block, OriginalIdCursor* cursor,
                                                                          Filter filter, std::uint32_t type,
                                                                          std::uint32_t sublayer,
                                                                          std::uint16_t hint) const
{
    if (type != point && !block.atEnd())
        throw std::runtime_error("GeometrySection::create_scene_branch_points: unknown geometry type");
    auto data = boost::make_shared<RasterConstructionData>();
    if (cursor) {
        data->identifiable = true;
        data->sublayer = sublayer;
    }
    data->items.reserve(filter ? filter->size() : hint);
    walk(
        block, filter,
        [&] {
            RasterConstructionData::DataItem item;
            item.x = block.fixed();
            item.y = block.fixed();
            item.identifier = cursor ? cursor->next() : 0;
            data->items.push_back(item);
        },
        [&] { block.skip(8); }, [&] { skip_identifiers(cursor, nullptr); });
    return built(data);
}

GeometrySection::Construction GeometrySection::create_scene_branch_line(BlockReader& block, OriginalIdCursor* cursor,
                                                                        Filter filter, std::uint32_t type,
                                                                        std::uint32_t sublayer,
                                                                        std::uint16_t hint) const
{
    if ((type != line && type != line_with_level) && !block.atEnd())
        throw std::runtime_error("GeometrySection::create_scene_branch_line: unknown geometry type");
    return create_primitive_set(block, cursor, filter, type, sublayer, hint, true);
}

GeometrySection::Construction GeometrySection::create_scene_branch_area(BlockReader& block, OriginalIdCursor* cursor,
                                                                        Filter filter, std::uint32_t type,
                                                                        std::uint32_t sublayer,
                                                                        std::uint16_t hint) const
{
    if ((type < area || type > area_with_height) && !block.atEnd())
        throw std::runtime_error("GeometrySection::create_scene_branch_area: unknown geometry type");
    return create_primitive_set(block, cursor, filter, type, sublayer, hint, false);
}

GeometrySection::Construction GeometrySection::create_primitive_set(BlockReader& block, OriginalIdCursor* cursor,
                                                                    Filter filter, std::uint32_t type,
                                                                    std::uint32_t sublayer, std::uint16_t hint,
                                                                    bool lines) const
{
    auto data = boost::make_shared<PrimitiveSetConstructionData>();
    data->geometryType = type;
    if (cursor) {
        data->identifiable = true;
        data->sublayer = sublayer;
        data->identifyKind = identify_kind(type);
    }
    auto* stream = new SVertexStream;
    data->setVertexStream(stream);
    // The points are decoded into an array this thread keeps from call to call, then copied
    // once, at their exact size, into the stream: the vertex data does not grow step by step on
    // every call. An unusually large array is not kept.
    static thread_local PointBuffer scratch(0);
    PointBuffer& points = scratch;
    points.clear();
    if (lines)
        data->items.reserve(filter ? filter->size() : hint);

    auto readLine = [&] {
        std::unique_ptr<PrimitiveSetConstructionData::DataItem> item(new PrimitiveSetConstructionData::DataItem);
        const std::uint16_t n = block.u16();
        if (type == line_with_level)
            item->level = block.u8();
        if (!formatVersion1_) {
            item->lineFlags[0] = block.u8();
            item->lineFlags[1] = block.u8();
        }
        const std::uint32_t base = points.count();
        if (n == 0) {
            skip_point_sequence(block, 1, 2); // the stored point of an empty line draws nothing
        } else {
            read_point_sequence(block, n, points, item->bounds);
            widen(data->bounds, item->bounds);
            std::unique_ptr<SPrimitive> strip(new SPrimitive);
            strip->mode = 3;
            strip->first = base;
            strip->count = n;
            strip->flags = 1;
            item->primitives.push_back(std::move(strip));
        }
        if (cursor)
            item->identifier = cursor->next();
        data->items.push_back(std::move(item));
    };

    auto readArea = [&] {
        if (data->items.empty() || cursor || type == area_with_level || type == area_with_height)
            data->items.emplace_back(new PrimitiveSetConstructionData::DataItem);
        PrimitiveSetConstructionData::DataItem& item = *data->items.back();
        const std::uint16_t n = block.u16();
        const std::uint16_t borders = block.u16();
        if (type == area_with_level)
            item.level = block.u8();
        if (type == area_with_height)
            item.height = block.unsignedCompressed();
        const std::uint32_t base = points.count();
        if (n == 0) {
            skip_point_sequence(block, 1, 2); // an empty outline adds no vertex
        } else {
            read_point_sequence(block, n, points, item.bounds);
            widen(data->bounds, item.bounds);
            std::unique_ptr<SPrimitive> fill(new SPrimitive);
            fill->mode = 6;
            fill->first = base;
            fill->count = n;
            item.primitives.push_back(std::move(fill));
        }
        for (std::uint16_t b = 0; b < borders; ++b) {
            const std::uint16_t f = block.u16();
            const std::uint16_t l = block.u16();
            if (f >= n || l >= n)
                throw std::runtime_error("Geometry area border lies outside its vertices");
            std::unique_ptr<SPrimitive> border(new SPrimitive);
            border->mode = 3;
            border->flags = 1;
            if (l > f) {
                border->first = base + f;
                border->count = std::uint32_t(l) - f + 1;
            } else {
                // A ring that wraps past the last vertex.
                const std::uint32_t count = std::uint32_t(n) + l - f + 1;
                if (std::uint64_t(base) + n > 0x10000u) {
                    // Beyond 16-bit indexes: draw a copy of the ring's vertices as a range.
                    const std::uint32_t first = points.count();
                    for (std::uint32_t k = 0; k < count; ++k) {
                        const std::uint32_t v = base + (f + k < n ? f + k : f + k - n);
                        points.append(points.x(v), points.y(v));
                    }
                    border->first = first;
                    border->count = count;
                } else {
                    border->kind = 2;
                    border->count = count;
                    border->indexes.resize(count);
                    for (std::uint32_t k = 0; k < count; ++k)
                        border->indexes[k] = static_cast<std::uint16_t>(base + (f + k < n ? f + k : f + k - n));
                }
            }
            item.primitives.push_back(std::move(border));
        }
        if (cursor)
            item.identifier = cursor->next();
    };

    walk(
        block, filter,
        [&] {
            if (lines)
                readLine();
            else
                readArea();
        },
        [&] {
            if (lines)
                skip_line(block, type, formatVersion1_);
            else
                skip_area(block, type);
        },
        [&] { skip_identifiers(cursor, nullptr); });

    stream->assign(points.data(), points.count(), 0, true);
    if (points.count() > kKeptScratchPoints)
        points.discard();
    // The bounds (those of the whole set and of each item) were taken while reading: every
    // vertex is a point read, or a copy of one.
    return built(data);
}

GeometrySection::Construction GeometrySection::create_scene_branch_text(BlockReader& block, OriginalIdCursor* cursor,
                                                                        Filter filter, ObjectCounter& counter,
                                                                        std::uint32_t sublayer) const
{
    auto data = boost::make_shared<TextConstructionData>();
    data->sublayer = sublayer;
    walk(
        block, filter,
        [&] {
            std::unique_ptr<TextConstructionData::DataItem> item(new TextConstructionData::DataItem);
            item->identifier = cursor ? cursor->next() : counter.take();
            const std::uint16_t n = block.u16();
            std::unique_ptr<float[]> triples(new float[3 * std::size_t(n)]);
            read_point_sequence_3d(block, n, triples.get());
            auto* path = new SVectorStream;
            item->path.reset(path);
            path->assign(triples.release(), n, 7, false);
            const std::uint8_t alignment = block.u8();
            item->styleA = style_a(alignment & 0x0F);
            item->styleB = style_b(alignment >> 4);
            item->priority = block.u16();
            item->text = wide_text(block.text());
            data->items.push_back(std::move(item));
        },
        [&] {
            skip_point_sequence(block, block.u16(), 3);
            block.skip(3);
            block.text();
        },
        [&] { skip_identifiers(cursor, &counter); });
    return built(data);
}

GeometrySection::Construction GeometrySection::create_scene_branch_labelable_raster(
    BlockReader& block, OriginalIdCursor* cursor, Filter filter, ObjectCounter& counter, std::uint32_t type,
    std::uint32_t sublayer) const
{
    if (type != poi && !block.atEnd())
        throw std::runtime_error("GeometrySection::create_scene_branch_labelable_raster: unknown geometry type");
    auto data = boost::make_shared<LabelableRasterConstructionData>();
    data->sublayer = sublayer;
    data->identifiable = cursor != nullptr;
    walk(
        block, filter,
        [&] {
            LabelableRasterConstructionData::DataItem item;
            item.x = block.fixed();
            item.y = block.fixed();
            item.z = block.fixed();
            item.icon = block.i32();
            item.identifier = cursor ? cursor->next() : 0;
            item.label = counter.take();
            data->items.push_back(item);
        },
        [&] { block.skip(16); },
        [&] { skip_identifiers(cursor, &counter); });
    return built(data);
}

GeometrySection::Construction GeometrySection::create_scene_branch_poi_with_text(
    BlockReader& block, OriginalIdCursor* cursor, Filter filter, ObjectCounter& counter, std::uint32_t type,
    std::uint32_t sublayer) const
{
    if (type != poi_with_text)
        throw std::runtime_error("GeometrySection::create_scene_branch_poi_with_text: invalid geometry type");
    // One item per record read: the capacity hint may be 0 (per-layer data) or too small.
    std::vector<PoiWithTextConstructionData::DataItem> items;
    walk(
        block, filter,
        [&] {
            PoiWithTextConstructionData::DataItem item;
            item.x = block.fixed();
            item.y = block.fixed();
            item.z = block.fixed();
            item.icon1 = block.u16();
            item.icon2 = block.u16();
            item.captionPriority = block.u16();
            const std::uint32_t number = counter.take();
            item.identifier = cursor ? cursor->next() : number;
            item.label = number | 0x80000000u;
            item.caption = wide_text(block.text());
            items.push_back(std::move(item));
        },
        [&] {
            block.skip(18);
            block.text();
        },
        [&] { skip_identifiers(cursor, &counter); });
    auto data = boost::make_shared<PoiWithTextConstructionData>(items.size());
    std::move(items.begin(), items.end(), data->items.begin());
    data->sublayer = sublayer;
    data->identifiable = cursor != nullptr;
    return built(data);
}

} // namespace tmrender
} // namespace tme
