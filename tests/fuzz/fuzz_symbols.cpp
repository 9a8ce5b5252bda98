// The map symbols over arbitrary attribute sets. The input picks a symbol kind, then attributes
// (a name of the kinds' vocabulary and a value: a number, a colour, a keyword or raw bytes) for
// the element and for "animation" and "labeling" children; the symbol is built and, when it
// builds, asked for nodes and animators with and without a custom colour. The engine's own
// makers build them: a node gets a few points of geometry below it and the symbol's animators,
// which run a few frames at scales of the input and are paused, resumed and finished. Only the
// documented exceptions may leave a constructor; the rest must not throw.
#include "engine/animators/IAnimator.h"
#include "engine/scene/CPrimitiveSetSceneNode.h"
#include "engine/scene/CSysMemSurface.h"
#include "engine/style/TypedValues.h"
#include "engine/symbols/SceneSymbolMakers.h"
#include "engine/symbols/SymbolExceptions.h"
#include "engine/symbols/SymbolKinds.h"
#include "tests/engine/animators/AreaViewPort.h"
#include "tests/engine/symbols/GeneratedLineTesting.h"
#include "tests/fuzz/FuzzInput.h"
#include "tests/support/symbols/FakeStyleElement.h"
#include "tests/support/symbols/FakeSymbolResolver.h"

#include <boost/make_shared.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char* const kSymbolAttributes[] = {
    "color",          "halo_color",        "border_ref",        "texture_ref",      "texture_use_alpha",
    "texture_scale_step", "width_screen_lmu", "raster_ref",     "reference_scale",  "height",
    "line_height",    "font",              "vertical_align",    "horizontal_align", "with_height",
    "2d_3d_switch_time", "offset_reference_scale", "offset_x_lmu", "offset_y_lmu",  "letter_spacing",
    "letter_spacing_em", "new_fonts",       "halo_font",         "font_scale",       "animation_ref",
    "labeling_ref",   "type",              "time",              "margin_top",       "max_margin_left_lmu",
    "duplication_spacing_lmu", "endings_offset_lmu", "label_margins_lmu", "screen_offset_x_lmu",
    "screen_offset_y_lmu", "border_color",
    "arrow_color", "arrow_border_color", "circle_level0_color", "circle_level1_color", "circle_level2_color",
    "move_radius_screen_lmu", "stop_radius_screen_lmu", "stop_level1_radius_percent", "stop_level2_radius_percent",
    "rotation_atlas_size", "tip_height_multiplier", "wing_width_multiplier",
    "wing_height_multiplier", "tip_movement_amplitude_cm",
    "tip_movement_time", "tip_movement_initial_delay",
    "width_map_cm", "dash_length_map_cm", "space_length_map_cm", "peak_offset", "arrow_width_map_cm",
    "arrow_length_map_cm", "start_gap_screen_lmu", "end_gap_screen_lmu", "min_length_screen_lmu",
    "max_deviation_lmu", "deviation_reference_scale", "min_long_section_cm", "border_width_map_cm",
    "ending_type", "starting_type", "arrow_step_lmu", "arrow_width_lmu", "arrow_length_lmu", "arrow_delta_cm",
    "arrow_start_cm", "scale_step", "min_scale", "max_scale", "arrow_step_cm", "arrow_width_cm",
    "arrow_length_cm", "morph_data_ref", "skin_data_ref", "border_width_screen_lmu", "black_color",
    "white_color", "delay_coeff", "morph_coeff", "font_color", "font_height"};

const char* const kSymbolValues[] = {
    "",        "0",        "1",         "25",         "4294967295", "4294967296", "-3",     "2.5",
    "#80FF0000", "#FF0000", "#00FFFFFF", "#12",       "true",       "false",      "first_appear",
    "switch_up", "switch_down", "Switch_up", "center", "top",        "bottom",     "left",   "right",
    "main",    "old",      "pin",       "pins",       "brick",      "self",       "line",   "clear",
    "group",   "1e40",     "nan"};

class SymbolFuzzWorld
{
public:
    SymbolFuzzWorld()
    {
        const tme::TInterface<tme::tmrender::ISurface> surface(new tme::tmrender::CSysMemSurface(1, {3, 2}, 0u));
        textures["brick"] = surface;
        using Proxy = boost::shared_ptr<tme::SurfaceProxy>;
        const Proxy proxy = boost::make_shared<tme::SurfaceProxy>(surface, 0.5f, 1.0f);
        rasters["pin"] = boost::make_shared<MapSymbol::RasterWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(proxy);
        rasters["pins"] = boost::make_shared<MapSymbol::RasterSetWrapper<Proxy, MapSymbol::RasterTraits<Proxy>>>(
            std::vector<Proxy>{proxy, proxy});
        animations["group"] = SymbolTest::animationGroup({SymbolTest::element("animation", {{"time", "9"}})});
        labelings["group"] = SymbolTest::animationGroup({SymbolTest::element("labeling", {{"margin_top", "9"}})});
    }

    tme::TexturesTable textures;
    tme::RastersTable rasters;
    tme::DynamicsTable animations;
    tme::DynamicsTable labelings;
    tme::FontsTable fonts; // no fonts: the text kinds fail on "font", as documented
};

std::string fuzz_value(FuzzInput& input)
{
    const std::uint8_t pick = input.take<std::uint8_t>();
    const std::size_t known = sizeof(kSymbolValues) / sizeof(kSymbolValues[0]);
    if (pick < known)
        return kSymbolValues[pick];
    std::string raw;
    for (std::uint8_t length = input.take<std::uint8_t>() % 12; length > 0 && !input.empty(); --length)
        raw += static_cast<char>(input.take<std::uint8_t>());
    return raw;
}

SymbolTest::FakeElementPtr fuzz_element(FuzzInput& input, const std::string& tag)
{
    auto element = SymbolTest::element(tag);
    const std::size_t names = sizeof(kSymbolAttributes) / sizeof(kSymbolAttributes[0]);
    for (std::uint8_t count = input.take<std::uint8_t>() % 16; count > 0 && !input.empty(); --count) {
        const std::string name = kSymbolAttributes[input.take<std::uint8_t>() % names];
        element->set(name, fuzz_value(input));
    }
    return element;
}

// The line kinds whose drawing their morph animators generate, and the traffic data kinds.
tme::SymbolPtr build_generated_line(std::uint8_t kind, const MapSymbol::IO::ElementPtr& element, SymbolFuzzWorld& world,
                                    tme::SymbolResolver& resolver)
{
    static GeneratedLineTest::FakeCoordSystem quarterMetres(0.25f);
    auto* const C = kind & 0x80 ? &quarterMetres : nullptr;
    const auto D = tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0);
    const auto* const A = &world.animations;
    switch ((kind & 0x3F) % 11) {
    case 0:
        return boost::make_shared<tme::FenceLineSymbol>(element, A, C, D);
    case 1:
        return boost::make_shared<tme::FootLineSymbol>(element, A, C, D);
    case 2:
        return boost::make_shared<tme::LineWithAutogenSymbol>(element, A, C, D);
    case 3:
        return boost::make_shared<tme::LineWithWidthSymbol>(element, A, C, D);
    case 4:
        return boost::make_shared<tme::OneWaySymbol>(element, A, C, D);
    case 5:
        return boost::make_shared<tme::TrafficLineSymbol>(element, A, resolver, C);
    case 6:
        return boost::make_shared<tme::PseudoBoldLineSymbol>(element, A, C, kind & 1, D);
    case 7:
        return boost::make_shared<tme::PseudoBoldPointSymbol>(element, A, C, kind & 1);
    case 8:
        return boost::make_shared<tme::RailroadLineSymbol>(element, A, C, D);
    case 9:
        return boost::make_shared<tme::TrafficMorphData>(element);
    default:
        return boost::make_shared<tme::TrafficSkinData>(element);
    }
}

tme::SymbolPtr build_symbol(std::uint8_t kind, const MapSymbol::IO::ElementPtr& element, SymbolFuzzWorld& world,
                            tme::SymbolResolver& resolver)
{
    if (kind & 0x40)
        return build_generated_line(kind, element, world, resolver);
    switch (kind % 14) {
    case 0:
        return boost::make_shared<tme::AreaSymbol>(element, &world.animations, &world.textures, resolver,
                                                   tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0));
    case 1:
        return boost::make_shared<tme::LineSymbol>(element, &world.animations,
                                                   tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0));
    case 2:
        return boost::make_shared<tme::LineSymbol>(element, &world.animations, tme::makeColorAttributeNames(),
                                                   tme::tmrender::screen);
    case 3:
        return boost::make_shared<tme::PointSymbol>(element, &world.animations, &world.rasters,
                                                    tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0));
    case 4:
        return boost::make_shared<tme::SimpleTextSymbol>(element, &world.animations, &world.labelings, &world.fonts);
    case 5:
        return boost::make_shared<tme::TextSymbol>(element, &world.animations, &world.labelings, &world.fonts);
    case 6:
        return boost::make_shared<tme::PoiSymbol>(element, &world.animations, &world.labelings, &world.rasters,
                                                  tme::tmrender::screen);
    case 7:
        return boost::make_shared<tme::PoiWithTextSymbol>(element, &world.animations, &world.labelings, &world.rasters,
                                                          &world.fonts);
    case 8:
        return boost::make_shared<tme::DirectionalSymbol>(element);
    case 9:
        return boost::make_shared<tme::DirectionalRasterSymbol>(element, &world.rasters);
    case 10:
        return boost::make_shared<tme::EntranceArrowSymbol>(element, &world.animations, nullptr,
                                                            tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0));
    case 11:
        return boost::make_shared<tme::AreaWithBorderSymbol>(element, &world.animations, nullptr,
                                                             tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0));
    case 12:
        return boost::make_shared<tme::AreaWithHeightSymbol>(element, &world.animations,
                                                             tme::tmrender::DeviceType(kind & 0x80 ? 1 : 0));
    default:
        if (kind & 0x80)
            return boost::make_shared<tme::ModelSymbolVolumetric>(element, &world.animations);
        return boost::make_shared<tme::ModelSymbolFlat>(element, &world.animations);
    }
}

// A few points and primitives of every kind over them (at most 8 points, some indices past
// them), as a primitive-set node holds map geometry.
boost::intrusive_ptr<tme::tmrender::CPrimitiveSetSceneNode> fuzz_geometry(FuzzInput& input)
{
    using namespace tme::tmrender;
    boost::intrusive_ptr<CPrimitiveSetSceneNode> node(new CPrimitiveSetSceneNode);
    const std::uint32_t count = input.take<std::uint8_t>() % 9;
    std::vector<float> points;
    for (std::uint32_t i = 0; i < 2 * count; ++i)
        points.push_back(float(input.take<std::int8_t>()) * 0.5f);
    StreamRef<SVertexStream> stream(new SVertexStream);
    stream->assign(reinterpret_cast<std::uint8_t*>(points.data()), count, 0, true);
    node->setPrimitives(stream.get(), nullptr);
    for (std::uint8_t primitives = input.take<std::uint8_t>() % 4; primitives > 0; --primitives) {
        const std::int32_t mode = input.take<std::uint8_t>() % 9;
        const std::uint8_t first = input.take<std::uint8_t>() % 10, length = input.take<std::uint8_t>() % 10;
        if (input.take<std::uint8_t>() % 2) {
            node->addPrimitive(mode, first, length, input.take<std::uint8_t>() % 2);
        } else {
            std::vector<std::uint16_t> indices;
            for (std::uint8_t i = 0; i < length; ++i)
                indices.push_back(input.take<std::uint8_t>() % 10);
            node->addIndexedPrimitive(mode, indices.data(), std::uint32_t(indices.size()), 0, true);
        }
    }
    return node;
}

// The animators' frames over one node: scaled and viewed, stepped, paused and resumed, finished.
void run_frames(FuzzInput& input, const std::vector<tme::tmrender::IAnimator*>& animators,
                tme::tmrender::IAnimatedSceneNode* paused)
{
    static const AreaViewPort view(-40, -40, 40, 40);
    std::int64_t clock = 1;
    for (int frame = 0; frame < 6; ++frame) {
        const float scale = float(input.take<std::uint16_t>()) * float(1 << (input.take<std::uint8_t>() % 8));
        clock += input.take<std::uint8_t>();
        for (tme::tmrender::IAnimator* animator : animators) {
            if (frame % 3 == 0) {
                animator->setScale({0, 0, 100}, scale);
                animator->updateView(view);
            }
            if (frame == 2 && paused)
                animator->pause(paused, clock);
            if (frame == 4 && paused)
                animator->resume(paused, clock);
            animator->advance(clock);
            if (paused)
                animator->getState(paused);
        }
    }
    for (tme::tmrender::IAnimator* animator : animators)
        animator->finishAll();
}

// A node of the symbol with geometry below it and the symbol's animators of `type` on both.
void animate_node(FuzzInput& input, tme::tmrender::ISymbol& symbol, const tme::tmrender::SceneNodePtr& node,
                  tme::tmrender::AnimationType type, const tme::tmrender::CustomColor& custom)
{
    using namespace tme::tmrender;
    const auto skin = symbol.getSkinAnimator(type, custom);
    const auto morph = symbol.getMorphAnimator(type);
    const auto geometry = fuzz_geometry(input);
    if (node)
        node->addChild(geometry.get());
    IAnimatedSceneNode* animated = node ? node->getAnimatedNode() : nullptr;
    if (skin && animated)
        animated->setAnimator(skin);
    if (morph)
        geometry->setAnimator(morph);
    std::vector<IAnimator*> animators;
    if (skin && animated)
        animators.push_back(skin.get());
    if (morph)
        animators.push_back(morph.get());
    run_frames(input, animators,
               input.take<std::uint8_t>() % 2 ? static_cast<IAnimatedSceneNode*>(geometry.get()) : animated);
    geometry->setAnimator(nullptr);
    if (skin && animated)
        animated->setAnimator(nullptr);
}

void use_symbol(FuzzInput& input, tme::tmrender::ISymbol& symbol, std::uint32_t colour)
{
    const tme::tmrender::CustomColor custom = tmmath::CPremultipliedColor{colour};
    const tme::tmrender::SceneNodePtr plain = symbol.createSceneNode(tme::tmrender::CustomColor());
    const tme::tmrender::SceneNodePtr tinted = symbol.createSceneNode(custom);
    for (auto type : {tme::tmrender::first_appear, tme::tmrender::switch_up, tme::tmrender::switch_down}) {
        animate_node(input, symbol, plain, type, tme::tmrender::CustomColor());
        animate_node(input, symbol, tinted, type, custom);
    }
    symbol.setDisplayMode(0);
    symbol.setDisplayMode(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = (tme::installSymbolMakers(boost::make_shared<tme::SceneSymbolMakers>()), true);
    (void)installed;
    SymbolFuzzWorld world;
    FuzzInput input(data, size);
    const std::uint8_t kind = input.take<std::uint8_t>();
    const std::uint32_t colour = input.take<std::uint32_t>();
    auto element = fuzz_element(input, "symbol");
    for (std::uint8_t children = input.take<std::uint8_t>() % 4; children > 0 && !input.empty(); --children)
        element->add(fuzz_element(input, input.take<std::uint8_t>() % 2 ? "animation" : "labeling"));

    SymbolTest::FakeSymbolResolver resolver;
    resolver.add("line", boost::make_shared<tme::LineSymbol>(
                             SymbolTest::element("line", {{"color", "#FF0000FF"}},
                                                 {SymbolTest::element("animation", {{"time", "3"}})}),
                             nullptr, tme::tmrender::screen));
    resolver.add("clear", boost::make_shared<tme::InvisibleSymbol>());
    resolver.define("self", [&](tme::SymbolResolver& r) { return build_symbol(kind, element, world, r); });
    try {
        const tme::SymbolPtr symbol = build_symbol(kind, element, world, resolver);
        use_symbol(input, *symbol, colour);
    } catch (const MapSymbol::WrongValueFormatException&) {
    } catch (const tme::MissedMandatoryAttributeException&) {
    } catch (const tme::InvalidElementReferenceException&) {
    } catch (const MapSymbol::UnresolvedItemReferenceException&) {
    } catch (const MapSymbol::CyclicItemReferenceException&) {
    } catch (const tme::AttributeConflictException&) {
    }
    return 0;
}
