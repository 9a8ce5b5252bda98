#include "carto/view/BuiltinDrawingVersions.h"

#include <sstream>

namespace Carto {

namespace {

struct BuiltinLod
{
    const char* phase;
    const char* style;
    const char* min_visible_scale;
};

struct BuiltinVersion
{
    const char* name;
    std::vector<BuiltinLod> lods;
};

void write_version(std::ostringstream& out, const BuiltinVersion& version)
{
    out << "\t\t<drawing_version name=\"" << version.name << "\" max_visible_scale=\"0\">\n";
    for (const BuiltinLod& lod : version.lods)
        out << "\t\t\t<lod phase=\"" << lod.phase << "\" style=\"" << lod.style << "\" min_visible_scale=\""
            << lod.min_visible_scale << "\"/>\n";
    out << "\t\t</drawing_version>\n";
}

// A printable group: screen and printer entries drawn by one version.
BuiltinDrawingVersionGroup printable(const char* group, const char* version, const BuiltinLod& lod)
{
    std::ostringstream out;
    out << "<view_settings>\n\t<drawing_versions>\n";
    write_version(out, {version, {lod}});
    out << "\t</drawing_versions>\n\t<drawing_version_groups>\n\t\t<drawing_version_group name=\"" << group << "\">\n";
    for (const char* device : {"screen", "printer"})
        out << "\t\t\t<entry device_type=\"" << device << "\" drawing_version=\"" << version << "\"/>\n";
    out << "\t\t</drawing_version_group>\n\t</drawing_version_groups>\n</view_settings>\n";
    return {group, out.str()};
}

// A selectable group: one identifiable screen entry with a drawing and a selection version.
BuiltinDrawingVersionGroup selectable(const std::string& group, const std::string& base,
                                      const std::vector<BuiltinLod>& lods, const std::vector<BuiltinLod>& selected)
{
    const std::string version = "dv:" + base;
    const std::string selection = "sdv:" + base;
    std::ostringstream out;
    out << "<view_settings>\n\t<drawing_versions>\n";
    write_version(out, {version.c_str(), lods});
    write_version(out, {selection.c_str(), selected});
    out << "\t</drawing_versions>\n\t<drawing_version_groups>\n\t\t<drawing_version_group name=\"" << group << "\">\n"
        << "\t\t\t<entry device_type=\"screen\" drawing_version=\"" << version << "\" selection_drawing_version=\""
        << selection << "\" identifiable=\"true\" min_identify_scale=\"0\" max_identify_scale=\"0\"/>\n"
        << "\t\t</drawing_version_group>\n\t</drawing_version_groups>\n</view_settings>\n";
    return {group, out.str()};
}

// A selectable group whose two versions have one level each in the same phase.
BuiltinDrawingVersionGroup single(const char* base, const char* phase, const char* style, const char* selected)
{
    return selectable(std::string("dvg:") + base, base, {{phase, style, "0"}}, {{phase, selected, "0"}});
}

// A selectable group whose versions switch from a fixed-width look to the plain one at `scale`.
BuiltinDrawingVersionGroup two_level(const char* base, const char* style, const char* fixed, const char* selected,
                                     const char* selectedFixed, const char* scale)
{
    const char* phase = "dynamic:screen:after_texts";
    return selectable(std::string("dvg:") + base, base, {{phase, fixed, "0"}, {phase, style, scale}},
                      {{phase, selectedFixed, "0"}, {phase, selected, scale}});
}

} // namespace

const std::vector<BuiltinDrawingVersionGroup>& builtin_printable_groups()
{
    static const std::vector<BuiltinDrawingVersionGroup> groups = {
        printable("dvg:public_route", "dv:public_route", {"dynamic:map:after_lines", "public_route", "0"}),
        printable("dvg:public_route_sel", "dv:public_route_sel", {"dynamic:map:after_lines", "public_route_sel", "0"}),
        printable("dvg:walking_arrow:left", "dv:walking_arrow:left",
                  {"dynamic:screen:after_markers", "walking_arrow:left", "0"}),
    };
    return groups;
}

const std::vector<BuiltinDrawingVersionGroup>& builtin_selectable_groups()
{
    const char* texts = "dynamic:screen:after_texts";
    const char* plugins = "dynamic:screen:plugins";
    const char* lines = "dynamic:map:after_lines";
    static const std::vector<BuiltinDrawingVersionGroup> groups = {
        two_level("org_single_discount_marker", "org_single_marker", "org_single_marker(fixed_width)",
                  "org_single_marker_sel", "org_single_marker_sel(fixed_width)", "8000"),
        two_level("org_multi_discount_marker", "org_multi_marker", "org_multi_marker(fixed_width)",
                  "org_multi_marker_sel", "org_multi_marker_sel(fixed_width)", "8000"),
        two_level("favor", "favor", "favor(fixed_width)", "favor_sel", "favor(fixed_width)_sel", "4000"),
        single("activepoint_a", plugins, "activepoint_a", "activepoint_a_sel"),
        single("activepoint_b", plugins, "activepoint_b", "activepoint_b_sel"),
        single("defaultpoint_a", plugins, "defaultpoint_a", "defaultpoint_a_sel"),
        single("defaultpoint_b", plugins, "defaultpoint_b", "defaultpoint_b_sel"),
        single("gps_marker", texts, "gps_marker", "gps_marker"),
        single("accuracy_circle", texts, "accuracy_circle", "accuracy_circle"),
        single("car_route", "transport_routing", "car_route", "car_route_sel"),
        single("car_route_direction", texts, "car_route_direction", "car_route_direction_sel"),
        selectable("dvg:public_route_mobile", "public_route", {{lines, "public_route", "0"}},
                   {{lines, "public_route_sel", "0"}}),
        selectable("dvg:public_route_trans_mobile", "public_route_trans", {{lines, "public_route_trans", "0"}},
                   {{lines, "public_route_sel", "0"}}),
    };
    return groups;
}

} // namespace Carto
