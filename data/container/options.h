#pragma once

#include "data/unicore/file_view.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace VortData {

// The per-city options of the "opt" block. Built once and then read-only; fields are read
// directly. Parsing throws the read errors of the file layer, except that a damaged phone-rule
// list is skipped and keeps its default.
class options
{
public:
    using wide_pairs = std::vector<std::pair<std::wstring, std::wstring>>;
    struct spatial_reference
    {
        std::string name;
        std::uint32_t values[4] = {0, 0, 0, 0};
    };

    // Every default; address_format_kind 0.
    options();
    // The defaults, then the options of the "opt" block's directory.
    explicit options(const unicore::data_view& view);

    static const std::string block_map_aa_default_on_;
    static const std::string block_map_aa_laycount_;
    static const std::string block_map_pseudo3d_available_;
    static const std::string block_dir_phone_callrules_;
    static const std::string block_map_spatial_reference_;
    static const std::string block_ad_article_autoopen_;
    static const std::string block_ad_banner_toolbar_changetimer_;
    static const std::string block_tr_route_change_cost_;
    static const std::string block_feedback_enabled_;
    static const std::string block_rubrics_on_startup_;
    static const std::string block_start_splash_auto_close_time_;
    static const std::string block_feedback_server_url_;
    static const std::string block_hiding_phone_contacts_;
    static const std::string block_route_graph_release_;
    static const std::string block_rule_of_the_road_;
    static const std::string block_road_name_projection_layer_;
    static const std::string block_default_carto_view_;
    static const std::string block_additional_copyright_;
    static const std::string block_city_transport_walk_speed_;
    static const std::string block_discount_tuvo_comment_;
    static const std::string block_dir_phone_substitutes_;
    static const std::string block_tuvo_site_url_;
    static const std::string block_support_email_;
    static const std::string block_map_3d_screen_scale_;
    static const std::string block_map_3d_printer_scale_;
    static const std::string block_map_min_scale_;
    static const std::string block_map_indoor_mode_scale_;
    static const std::string block_adriver_request_url_;
    static const std::string block_adriver_onclick_url_;
    static const std::string block_map_project_bounding_box_;
    static const std::string block_ad_rub_route_search_city_;
    static const std::string block_ad_rub_route_search_auto_;
    static const std::string block_area_languages_;
    static const std::string block_online_map_url_;
    static const std::string block_external_links_;
    static const std::string block_license_agreement_;
    static const std::string block_enable_lettes_in_phone_number_;
    static const std::string block_address_format_;
    static const std::string block_work_week_format_;
    static const std::string block_radius_of_parking_autoroute_search_in_meters_;
    static const std::string block_work_time_format_;
    static const std::vector<std::string> text_options_names_;

    bool map_aa_default_on = false;
    std::uint32_t map_aa_laycount = 0;
    bool map_pseudo3d_available = false;
    wide_pairs dir_phone_callrules;
    spatial_reference map_spatial_reference;
    bool ad_article_autoopen = false;
    std::uint32_t ad_banner_toolbar_changetimer = 0;
    std::uint32_t tr_route_change_cost = 5000;
    bool feedback_enabled = false;
    bool rubrics_on_startup = false;
    std::int32_t start_splash_auto_close_time = -1;
    bool hiding_phone_contacts = true;
    bool route_graph_release = false;
    std::int32_t rule_of_the_road = 1;   // 0 left-hand, 1 right-hand
    std::uint32_t city_transport_walk_speed = 56;
    wide_pairs dir_phone_substitutes;
    std::map<std::string, std::string> texts;
    std::uint32_t map_3d_screen_scale = 0;
    std::uint32_t map_3d_printer_scale = 0;
    std::uint32_t map_project_bounding_box[4] = {0, 0, 0, 0};
    bool enable_lettes_in_phone_number = false;
    std::uint32_t work_week_format = 0;
    std::uint32_t radius_of_parking_autoroute_search_in_meters = 500;
    std::int32_t address_format_kind = 0;   // 0 no "opt" parsed, 1 normal, 2 "type:dubai"

private:
    void parse(const unicore::data_view& view);
};

} // namespace VortData
