#include "engine/data/SectionProvider.h"

#include "engine/data/GeometrySection.h"
#include "engine/data/IndoorMappingSection.h"
#include "engine/data/PartMappingSections.h"
#include "engine/data/ReferencesSection.h"
#include "engine/data/SectionBytes.h"
#include "engine/data/TreeSection.h"
#include "engine/data/ViewSettingsSection.h"
#include "engine/io/IReadFile.h"
#include "engine/style/MapVersion.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstring>

namespace tme {
namespace tmrender {

const std::string SectionProvider::references_section_name = "references";
const std::string SectionProvider::tree_section_name = "tree";
const std::string SectionProvider::original_to_part_section_name = "original_to_part";
const std::string SectionProvider::part_to_original_section_name = "part_to_original";
const std::string SectionProvider::geometry_section_name = "geometry";
const std::string SectionProvider::model_section_name = "model";
const std::string SectionProvider::indoor_section_name = "indoor";

namespace {
const char kItemFailed[] = "The last block header item parsing failed";
}

SectionProvider::SectionProvider(tml::IReadFile* file, const MapDataVersion::IMapVersion* version)
{
    readHeader(file);
    loadReferences(file, *version);
    loadTree(file, *version);
    loadOriginalToPart(file, *version);
    loadPartToOriginal(file, *version);
    loadGeometry(*version);
    loadIndoor(file);
}

void SectionProvider::readHeader(tml::IReadFile* file)
{
    const std::int64_t blockSize = file->getSize();
    const std::vector<unsigned char> length = read_zero_filled(file, 4);
    const std::uint32_t headerSize = load_le<std::uint32_t>(length.data());
    require(4 + std::int64_t(headerSize) <= blockSize, "Map data block header runs past the end of the block");
    const std::vector<unsigned char> header = read_zero_filled(file, headerSize);

    std::uint64_t pos = 0;
    std::uint64_t offset = 0;
    std::uint64_t previousSize = 0;
    bool firstItem = true;
    while (pos + 4 <= headerSize) {
        const void* zero = std::memchr(header.data() + pos, 0, headerSize - pos);
        require(zero != nullptr, kItemFailed);
        const std::size_t end = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - header.data());
        // The item's size field must lie inside the header too.
        require(end + 1 + 4 <= headerSize, kItemFailed);
        const std::string name(reinterpret_cast<const char*>(header.data() + pos), end - pos);
        const std::uint32_t size = load_le<std::uint32_t>(header.data() + end + 1);
        pos = end + 1 + 4;
        const std::uint64_t unaligned = firstItem ? 4 + std::uint64_t(headerSize) : offset + previousSize;
        offset = (unaligned + 3) & ~std::uint64_t(3);
        previousSize = size;
        firstItem = false;
        require(offset + size <= std::uint64_t(blockSize), "Map data section lies beyond the end of the block");
        sections.emplace(name, SectionEntry{static_cast<std::uint32_t>(offset), size});
    }
}

const SectionProvider::SectionEntry* SectionProvider::find(const std::string& name) const
{
    const auto it = sections.find(name);
    return it == sections.end() ? nullptr : &it->second;
}

bool SectionProvider::seekSection(tml::IReadFile* file, const std::string& name, std::uint32_t& size) const
{
    const SectionEntry* entry = find(name);
    if (!entry)
        return false;
    file->seek(static_cast<std::int32_t>(entry->offset));
    size = entry->size;
    return true;
}

void SectionProvider::loadReferences(tml::IReadFile* file, const MapDataVersion::IMapVersion& version)
{
    std::uint32_t size = 0;
    require(seekSection(file, references_section_name, size), "References section is not found");
    const std::vector<unsigned char> bytes = read_zero_filled(file, size);
    references_ = boost::make_shared<ReferencesSection>(bytes, version);
    if (version.format_major() == 1)
        viewSettings_ = boost::make_shared<ViewSettingsSection>(bytes, version);
}

void SectionProvider::loadTree(tml::IReadFile* file, const MapDataVersion::IMapVersion& version)
{
    const SectionEntry* geometry = find(geometry_section_name);
    require(geometry != nullptr, "Geometry section is not found");
    std::uint32_t size = 0;
    require(seekSection(file, tree_section_name, size), "Tree section is not found");
    tree_ = boost::make_shared<TreeSection>(file, size, geometry->size, references_, version);
}

void SectionProvider::loadOriginalToPart(tml::IReadFile* file, const MapDataVersion::IMapVersion& version)
{
    const SectionEntry* entry = find(original_to_part_section_name);
    if (!entry)
        return;
    originalToPart_ =
        boost::make_shared<OriginalToPartSection>(file, entry->offset, entry->size, references_, tree_, version);
    // Format major version 1 keeps the original ranges in "part_to_original"; without it the
    // sublayers hold no originals.
    const SectionEntry* partToOriginal = find(part_to_original_section_name);
    if (version.format_major() == 1 && partToOriginal)
        originalToPart_->load_original_ranges(file, partToOriginal->offset, partToOriginal->size);
}

void SectionProvider::loadPartToOriginal(tml::IReadFile* file, const MapDataVersion::IMapVersion& version)
{
    const SectionEntry* entry = find(part_to_original_section_name);
    if (!entry)
        return;
    partToOriginal_ = boost::make_shared<PartToOriginalSection>(file, entry->offset, entry->size, references_, tree_,
                                                                originalToPart_, version);
}

void SectionProvider::loadGeometry(const MapDataVersion::IMapVersion& version)
{
    const SectionEntry* entry = find(geometry_section_name);
    require(entry != nullptr, "Geometry section is not found");
    geometry_ = boost::make_shared<GeometrySection>(entry->offset, entry->size, references_, partToOriginal_, version);
}

void SectionProvider::loadIndoor(tml::IReadFile* file)
{
    const SectionEntry* entry = find(indoor_section_name);
    if (!entry)
        return;
    indoor_ = boost::make_shared<IndoorMappingSection>(file, entry->offset, entry->size, tree_);
}

} // namespace tmrender
} // namespace tme
