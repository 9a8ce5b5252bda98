#pragma once

#include "engine/data/MapDataFwd.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <map>
#include <string>

namespace tme {
namespace tmrender {

// One city's map data block: reads its header into a section directory and builds every
// section at once. Complete after construction and read-only afterwards (getters from any
// thread). Keeps no reference to the file: the sections that read later are given it per call.
class SectionProvider
{
public:
    static const std::string references_section_name;
    static const std::string tree_section_name;
    static const std::string original_to_part_section_name;
    static const std::string part_to_original_section_name;
    static const std::string geometry_section_name;
    static const std::string model_section_name;
    static const std::string indoor_section_name;

    struct SectionEntry
    {
        std::uint32_t offset;
        std::uint32_t size;
    };

    // `file` stands at the block's first byte. Throws std::runtime_error for a header that does
    // not read, a section beyond the block, a missing "references", "geometry" or "tree"
    // section, or a section that does not read.
    SectionProvider(tml::IReadFile* file, const MapDataVersion::IMapVersion* version);

    boost::shared_ptr<ReferencesSection> getReferencesSection() const { return references_; }
    boost::shared_ptr<TreeSection> getTreeSection() const { return tree_; }
    boost::shared_ptr<OriginalToPartSection> getOriginalToPartSection() const { return originalToPart_; }
    boost::shared_ptr<PartToOriginalSection> getPartToOriginalSection() const { return partToOriginal_; }
    boost::shared_ptr<GeometrySection> getGeometrySection() const { return geometry_; }
    boost::shared_ptr<ViewSettingsSection> getViewSettingsSection() const { return viewSettings_; }
    boost::shared_ptr<IndoorMappingSection> getIndoorSection() const { return indoor_; }

    // The directory: every header item, the first of a repeated name.
    const std::map<std::string, SectionEntry>& directory() const { return sections; }

    static std::uint32_t alignOffset(std::uint32_t offset) { return ((offset - 1) & ~3u) + 4; }

private:
    void readHeader(tml::IReadFile* file);
    bool seekSection(tml::IReadFile* file, const std::string& name, std::uint32_t& size) const;
    const SectionEntry* find(const std::string& name) const;

    void loadReferences(tml::IReadFile* file, const MapDataVersion::IMapVersion& version);
    void loadTree(tml::IReadFile* file, const MapDataVersion::IMapVersion& version);
    void loadOriginalToPart(tml::IReadFile* file, const MapDataVersion::IMapVersion& version);
    void loadPartToOriginal(tml::IReadFile* file, const MapDataVersion::IMapVersion& version);
    void loadGeometry(const MapDataVersion::IMapVersion& version);
    void loadIndoor(tml::IReadFile* file);

    std::map<std::string, SectionEntry> sections;
    boost::shared_ptr<ReferencesSection> references_;
    boost::shared_ptr<TreeSection> tree_;
    boost::shared_ptr<OriginalToPartSection> originalToPart_;
    boost::shared_ptr<PartToOriginalSection> partToOriginal_;
    boost::shared_ptr<GeometrySection> geometry_;
    boost::shared_ptr<ViewSettingsSection> viewSettings_;
    boost::shared_ptr<IndoorMappingSection> indoor_;
};

} // namespace tmrender
} // namespace tme
