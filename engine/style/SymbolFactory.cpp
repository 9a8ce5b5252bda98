#include "engine/style/SymbolFactory.h"

#include "engine/symbols/SymbolKinds.h"
#include "engine/symbols/SymbolVocabulary.h"

#include <boost/make_shared.hpp>

#include <vector>

namespace tme {

SymbolFactory::SymbolFactory(tmrender::ICoordSystem* coordSystem, const AttributeSetsTable& attributeSets,
                             const DynamicsTable& animations, const DynamicsTable& labelings,
                             const ConstsTable& constants, const RastersTable& rasters, const TexturesTable& textures,
                             const FontsTable& fonts, tmrender::DeviceType device)
    : attribute_sets_(attributeSets), animations_(animations), labelings_(labelings),
      constants_(boost::make_shared<const ConstsIndex>(boost::make_shared<const ConstsTable>(constants))),
      rasters_(rasters), textures_(textures), fonts_(fonts), coord_system_(coordSystem), device_type_(device)
{
    sets_by_name_.reserve(attribute_sets_.size());
    for (const auto& set : attribute_sets_)
        sets_by_name_.emplace(set.first, &set.second);
}

namespace {

const std::vector<const std::string*>& kind_tags()
{
    static const std::vector<const std::string*> tags = {&known_item_area,
                                                         &known_item_area_with_border,
                                                         &known_item_house,
                                                         &known_item_model_volumetric,
                                                         &known_item_model_flat,
                                                         &known_item_line,
                                                         &known_item_wide_line,
                                                         &known_item_one_way_line,
                                                         &known_item_traffic_line,
                                                         &known_item_traffic_morph_data,
                                                         &known_item_traffic_skin_data,
                                                         &known_item_railroad_line,
                                                         &known_item_fence_line,
                                                         &known_item_raster_marker,
                                                         &known_item_simple_text,
                                                         &known_item_invisible,
                                                         &known_item_directional,
                                                         &known_item_gen_line,
                                                         &known_item_pseudo_bold_line,
                                                         &known_item_pseudo_bold_line_real_time,
                                                         &known_item_pseudo_bold_point,
                                                         &known_item_pseudo_bold_point_real_time,
                                                         &known_item_foot_line,
                                                         &known_item_text,
                                                         &known_item_directional_raster,
                                                         &known_item_poi,
                                                         &known_item_poi_with_text,
                                                         &known_item_entrance_arrow};
    return tags;
}

} // namespace

bool SymbolFactory::is_supported(const std::string& tag) const
{
    for (const std::string* kind : kind_tags()) {
        if (*kind == tag)
            return true;
    }
    return false;
}

SymbolPtr SymbolFactory::create(const MapSymbol::IO::ElementPtr& plain, SymbolResolver& resolver) const
{
    boost::shared_ptr<AttributesSet> attributes;
    const std::string reference = plain->attribute(attributes_ref_attr);
    if (!reference.empty()) {
        const auto set = sets_by_name_.find(reference);
        if (set != sets_by_name_.end())
            attributes = *set->second;
    }
    // The element's own attributes, else its set's, with the constants resolved.
    const MapSymbol::IO::ElementPtr e =
        boost::make_shared<ConstsResolveStyleLibraryElement>(plain, attributes, constants_);
    const std::string tag = plain->name();
    const auto* A = &animations_;
    const auto* L = &labelings_;
    const auto* R = &rasters_;
    const auto* T = &textures_;
    const auto* F = &fonts_;
    auto* C = coord_system_;
    const auto D = device_type_;
    if (tag == known_item_area)
        return boost::make_shared<AreaSymbol>(e, A, T, resolver, D);
    if (tag == known_item_area_with_border)
        return boost::make_shared<AreaWithBorderSymbol>(e, A, C, D);
    if (tag == known_item_house)
        return boost::make_shared<AreaWithHeightSymbol>(e, A, D);
    if (tag == known_item_model_volumetric)
        return boost::make_shared<ModelSymbolVolumetric>(e, A);
    if (tag == known_item_model_flat)
        return boost::make_shared<ModelSymbolFlat>(e, A);
    if (tag == known_item_line)
        return boost::make_shared<LineSymbol>(e, A, D);
    if (tag == known_item_wide_line)
        return boost::make_shared<LineWithWidthSymbol>(e, A, C, D);
    if (tag == known_item_one_way_line)
        return boost::make_shared<OneWaySymbol>(e, A, C, D);
    if (tag == known_item_traffic_line)
        return boost::make_shared<TrafficLineSymbol>(e, A, resolver, C);
    if (tag == known_item_traffic_morph_data)
        return boost::make_shared<TrafficMorphData>(e);
    if (tag == known_item_traffic_skin_data)
        return boost::make_shared<TrafficSkinData>(e);
    if (tag == known_item_railroad_line)
        return boost::make_shared<RailroadLineSymbol>(e, A, C, D);
    if (tag == known_item_fence_line)
        return boost::make_shared<FenceLineSymbol>(e, A, C, D);
    if (tag == known_item_raster_marker)
        return boost::make_shared<PointSymbol>(e, A, R, D);
    if (tag == known_item_simple_text)
        return boost::make_shared<SimpleTextSymbol>(e, A, L, F);
    if (tag == known_item_invisible)
        return boost::make_shared<InvisibleSymbol>();
    if (tag == known_item_directional)
        return boost::make_shared<DirectionalSymbol>(e);
    if (tag == known_item_gen_line)
        return boost::make_shared<LineWithAutogenSymbol>(e, A, C, D);
    if (tag == known_item_pseudo_bold_line)
        return boost::make_shared<PseudoBoldLineSymbol>(e, A, C, true, D);
    if (tag == known_item_pseudo_bold_line_real_time)
        return boost::make_shared<PseudoBoldLineSymbol>(e, A, C, false, D);
    if (tag == known_item_pseudo_bold_point)
        return boost::make_shared<PseudoBoldPointSymbol>(e, A, C, true);
    if (tag == known_item_pseudo_bold_point_real_time)
        return boost::make_shared<PseudoBoldPointSymbol>(e, A, C, false);
    if (tag == known_item_foot_line)
        return boost::make_shared<FootLineSymbol>(e, A, C, D);
    if (tag == known_item_text)
        return boost::make_shared<TextSymbol>(e, A, L, F);
    if (tag == known_item_directional_raster)
        return boost::make_shared<DirectionalRasterSymbol>(e, R);
    if (tag == known_item_poi)
        return boost::make_shared<PoiSymbol>(e, A, L, R, D);
    if (tag == known_item_poi_with_text)
        return boost::make_shared<PoiWithTextSymbol>(e, A, L, R, F);
    if (tag == known_item_entrance_arrow)
        return boost::make_shared<EntranceArrowSymbol>(e, A, C, D);
    throw std::runtime_error("Tried to construct unknown item type on the factory");
}

} // namespace tme
