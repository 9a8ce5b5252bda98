#pragma once

#include <boost/optional.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace MapDataVersion {
class IMapVersion;
}

namespace tme {
namespace tmrender {

// Geometry type codes of sublayers; 7 to 9 are unused.
enum GeometryType : std::uint32_t
{
    point = 0,
    line = 1,
    line_with_level = 2,
    area = 3,
    area_with_level = 4,
    area_with_height = 5,
    text = 6,
    poi = 10,
    poi_with_text = 11,
};

// The "references" section of a map data block: its layers and sublayers. A sublayer's index
// is its position in the list of all sublayers; every other section refers to sublayers by it.
// Built completely by the constructor and read-only afterwards (any thread). Accessor indexes
// are not checked.
class ReferencesSection
{
public:
    struct SublayerInfo
    {
        std::uint32_t layer = 0;
        std::uint32_t index = 0;
        std::wstring name;
        std::uint32_t type = 0;
        bool split = false;
        bool operator==(const SublayerInfo& other) const
        {
            return layer == other.layer && index == other.index && name == other.name && type == other.type &&
                   split == other.split;
        }
    };
    struct LayerInfo
    {
        std::wstring name;
        bool with_original = false;
        std::vector<SublayerInfo> sublayers;
    };

    // `bytes`: the section's text ending with a zero byte. Format major version 1 reads the
    // project form, any other the plain form. Throws std::runtime_error for text that is not
    // zero-terminated, not XML, without a "references" root, with an unknown geometry type word or
    // without a required attribute.
    ReferencesSection(const std::vector<unsigned char>& bytes, const MapDataVersion::IMapVersion& version);

    std::uint32_t sublayerCount() const { return static_cast<std::uint32_t>(sublayers_.size()); }
    const SublayerInfo& sublayerAt(std::uint32_t i) const { return sublayers_[i]; }
    std::uint32_t sublayerType(std::uint32_t i) const { return sublayers_[i].type; }
    std::uint32_t layerCount() const { return static_cast<std::uint32_t>(layers_.size()); }
    const LayerInfo& layerAt(std::uint32_t i) const { return layers_[i]; }
    std::uint32_t splitSublayerCount() const { return static_cast<std::uint32_t>(splitSublayers_.size()); }
    std::uint32_t splitSublayerAt(std::uint32_t j) const { return splitSublayers_[j]; }
    // The sublayer's position among the split sublayers, 0xFFFFFFFF when it is not one.
    std::uint32_t splitPositionOf(std::uint32_t i) const { return splitPositions_[i]; }

    // The first layer of that name; none when no layer has it.
    boost::optional<std::uint32_t> findLayer(const std::wstring& name) const;
    // The index of the first sublayer of that name in the layer; none when there is none.
    boost::optional<std::uint32_t> findSublayer(std::uint32_t layer, const std::wstring& name) const;

    // The code of a geometry type word; throws std::runtime_error "Unknown geometry type".
    static std::uint32_t geometryTypeFromName(const char* word);

private:
    void noteSplitSublayer(const LayerInfo& layer, const SublayerInfo& sublayer);
    void addSublayer(LayerInfo& layer, SublayerInfo sublayer);

    template <typename Element>
    void readPlainForm(const Element* references);
    template <typename Element>
    void readProjectForm(const Element* references);

    std::vector<SublayerInfo> sublayers_;
    std::vector<LayerInfo> layers_;
    std::vector<std::uint32_t> splitSublayers_;
    std::vector<std::uint32_t> splitPositions_;
};

} // namespace tmrender
} // namespace tme
