#pragma once

#include "engine/data/MapDataFwd.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <vector>

namespace tme {
namespace tmrender {

class BlockReader;
class OriginalIdCursor;
class ObjectCounter;

// The "geometry" section: the records of every leaf of every sublayer's spatial tree, read one
// leaf block at a time. Immutable after construction; read_geometry may run on any thread, each
// with its own duplicate of the block's file.
class GeometrySection
{
public:
    GeometrySection(std::uint32_t start, std::uint32_t size, const boost::shared_ptr<ReferencesSection>& references,
                    const boost::shared_ptr<PartToOriginalSection>& partToOriginal,
                    const MapDataVersion::IMapVersion& version);

    // Decodes the block [geometryStart, geometryStart + geometryLength) of the section into the
    // construction data of the sublayer's geometry type, its scene branch built. `filter`, when
    // not null, lists the record ordinals to read (ascending); the others are skipped. Throws
    // std::runtime_error for an unknown type, a block outside the section, a record that runs
    // past its block or a border outside its area; std::overflow_error "integer overflow" for a
    // number code too long.
    boost::shared_ptr<ISceneConstruction> read_geometry(tml::IReadFile* file, std::uint32_t sublayer,
                                                        std::uint32_t geometryStart, std::uint32_t geometryLength,
                                                        std::uint32_t firstObject, std::uint16_t capacityHint,
                                                        std::uint32_t geometryType,
                                                        const std::vector<std::uint32_t>* filter) const;

private:
    using Filter = const std::vector<std::uint32_t>*;
    using Construction = boost::shared_ptr<ISceneConstruction>;

    Construction create_scene_branch_points(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                            std::uint32_t type, std::uint32_t sublayer, std::uint16_t hint) const;
    Construction create_scene_branch_line(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                          std::uint32_t type, std::uint32_t sublayer, std::uint16_t hint) const;
    Construction create_scene_branch_area(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                          std::uint32_t type, std::uint32_t sublayer, std::uint16_t hint) const;
    Construction create_primitive_set(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                      std::uint32_t type, std::uint32_t sublayer, std::uint16_t hint,
                                      bool lines) const;
    Construction create_scene_branch_text(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                          ObjectCounter& counter, std::uint32_t sublayer) const;
    Construction create_scene_branch_labelable_raster(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                                      ObjectCounter& counter, std::uint32_t type,
                                                      std::uint32_t sublayer) const;
    Construction create_scene_branch_poi_with_text(BlockReader& block, OriginalIdCursor* cursor, Filter filter,
                                                   ObjectCounter& counter, std::uint32_t type,
                                                   std::uint32_t sublayer) const;

    std::uint32_t start_;
    std::uint32_t size_;
    boost::shared_ptr<ReferencesSection> references_;
    boost::shared_ptr<PartToOriginalSection> partToOriginal_;
    bool formatVersion1_;
};

} // namespace tmrender
} // namespace tme
