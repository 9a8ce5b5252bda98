#pragma once

#include "MapDataFixture.h"

#include "engine/data/SectionProvider.h"

#include <boost/make_shared.hpp>

#include <string>
#include <vector>

namespace map_data_test {

// A block for questions about single objects (format major version 2, per-sublayer layout):
//  layer 1 "places" (point, with originals): sublayer 0 with three leaves under one root,
//    leaf A (0,0)-(10,10) originals {0, 1, 1}, leaf B (20,0)-(30,10) {2},
//    leaf C (40,40)-(50,50) {3, 2}, so object 3 (original 2) lies in B and C and object 2 in A
//    twice; sublayer 1 with one leaf (the root itself) (0,0)-(10,10) originals {4, 5};
//  layer 2 "labels" (text, with originals): one leaf (0,0)-(10,10) with one text;
//  layer 3 "roads" (line, with originals): one leaf (0,0)-(10,10) with two lines, objects 1 and 2;
//  layer 4 "places" again (point, without originals): one leaf (60,60)-(70,70) with two points;
//  layer 5 "empty": no sublayers.
struct ObjectBlock
{
    ObjectBlock() : file(make()), version(2)
    {
        file.file->seek(0);
        sections = boost::make_shared<tme::tmrender::SectionProvider>(file.file, &version);
    }

    static bytes make()
    {
        const std::int32_t one = 65536;
        auto dot = [one](std::int32_t x, std::int32_t y) { return md::point_record({x * one, y * one}); };
        auto line = [one](std::int32_t x) {
            return md::line_record({{x * one, 0}, {x * one + one, one}}, nullptr, false);
        };
        using md::block_leaf;
        const std::vector<md::block_layer> layers{
            {"places", "point", true,
             {{"a",
               {block_leaf{{0, 0, 10, 10}, {dot(1, 1), dot(2, 2), dot(3, 3)}, {0, 1, 1}},
                block_leaf{{20, 0, 30, 10}, {dot(25, 5)}, {2}},
                block_leaf{{40, 40, 50, 50}, {dot(45, 45), dot(46, 46)}, {3, 2}}}},
              {"b", {block_leaf{{0, 0, 10, 10}, {dot(4, 4), dot(5, 5)}, {4, 5}}}}}},
            {"labels", "text", true,
             {{"t", {block_leaf{{0, 0, 10, 10}, {md::text_record({{0, 0, 0}}, 0, 1, "Main Street")}, {0}}}}}},
            {"roads", "line", true, {{"r", {block_leaf{{0, 0, 10, 10}, {line(1), line(2)}, {0, 1}}}}}},
            {"places", "point", false, {{"p", {block_leaf{{60, 60, 70, 70}, {dot(61, 61), dot(62, 62)}, {}}}}}},
            {"empty", "point", false, {}},
        };
        return md::map_block(layers, 2);
    }

    MemoryFile file;
    Version version;
    boost::shared_ptr<tme::tmrender::SectionProvider> sections;
};

} // namespace map_data_test
