// The COLLADA model reader on the writer's grids of about 800, 3,200 and 12,800 triangles: a whole
// load with outlines, and its parse phase alone, against tinyxml2 parsing the same bytes and
// converting every float_array and p with std::from_chars. Goals: load 2.0 or less, parse 1.5 or
// less of the peer.
// Also a figure without a goal: the styler's quadtree showing and hiding model nodes as the view
// pans, against a Boost.Geometry R-tree queried with the view's bounding box.
// Boost.Geometry still includes headers Boost has since moved; their notes say nothing about us.
#define BOOST_ALLOW_DEPRECATED_HEADERS
#include "bench/bench_goal.h"
#include "engine/io/CMemoryFile.h"
#include "engine/models/CModelScene.h"
#include "engine/models/StylerQuadTree.h"
#include "engine/models/collada/CColladaRoot.h"
#include "engine/scene/ISceneNode.h"
#include "tools/collada_writer/collada_writer.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/intrusive_ptr.hpp>
#include <tinyxml2.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

const std::string& Grid(int cells)
{
    static std::string texts[3];
    const int slot = cells == 20 ? 0 : cells == 40 ? 1 : 2;
    if (texts[slot].empty())
        texts[slot] = collada_writer::write(collada_writer::grid(cells));
    return texts[slot];
}

// Ours: the whole load, the model's meshes counted.
std::size_t Load(const std::string& text)
{
    static const tmmath::SpaceUnit unit(1.0f);
    tme::tmrender::ColladaModelLoader loader(nullptr, unit, nullptr);
    auto* file = new tme::tml::CMemoryFile(text.data(), std::int32_t(text.size()), tme::tml::path("grid.dae"));
    const std::size_t meshes = loader.load(file, true)->meshList.size();
    file->releaseReference();
    return meshes;
}

// Ours: the parse phase only, the index values of the first primitive counted.
std::size_t Parse(const std::string& text)
{
    auto* file = new tme::tml::CMemoryFile(text.data(), std::int32_t(text.size()), tme::tml::path("grid.dae"));
    tme::tml::IXMLReaderUTF8* reader = tme::tml::createCharXMLReader(file);
    tme::tmrender::collada::CColladaRoot root(nullptr, nullptr);
    while (reader->nextNode())
        if (reader->getNodeKind() == tme::tml::XmlNodeKind::Element && std::strcmp(reader->getCurrentName(), "COLLADA") == 0) {
            root.read(reader);
            break;
        }
    reader->releaseReference();
    file->releaseReference();
    return root.geometries ? root.geometries->items.at(0)->mesh->primitives.at(0)->indexLists.at(0).size() : 0;
}

template <typename T>
std::size_t Convert(const char* text, std::vector<T>& out)
{
    const char* end = text + std::strlen(text);
    while (text < end) {
        while (text < end && (*text == ' ' || *text == '\n' || *text == '\t' || *text == '\r'))
            ++text;
        T value{};
        const auto result = std::from_chars(text, end, value);
        if (result.ec != std::errc())
            break;
        out.push_back(value);
        text = result.ptr;
    }
    return out.size();
}

void Walk(const tinyxml2::XMLElement* element, std::vector<float>& floats, std::vector<int>& ints)
{
    for (; element; element = element->NextSiblingElement()) {
        const char* name = element->Name();
        if (std::strcmp(name, "float_array") == 0 && element->GetText())
            Convert(element->GetText(), floats);
        else if (std::strcmp(name, "p") == 0 && element->GetText())
            Convert(element->GetText(), ints);
        Walk(element->FirstChildElement(), floats, ints);
    }
}

// The peer: tinyxml2's parse and the conversion of every number list; the index values counted.
std::size_t Peer(const std::string& text)
{
    tinyxml2::XMLDocument document;
    document.Parse(text.data(), text.size());
    std::vector<float> floats;
    std::vector<int> ints;
    Walk(document.RootElement(), floats, ints);
    return ints.size();
}

void BM_Load(benchmark::State& state)
{
    const std::string& text = Grid(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(text));
}
BENCHMARK(BM_Load)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_TinyXml2(benchmark::State& state)
{
    const std::string& text = Grid(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Peer(text));
}
BENCHMARK(BM_TinyXml2)->Arg(20)->Arg(40)->Arg(80)->Unit(benchmark::kMillisecond);

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using tme::tmrender::ISceneNode;
using tme::tmrender::StylerQuadTree;
using tme::tmrender::SViewTrapezium;

// Model nodes over a 10 km square: rectangles of 10 to 40 m at pseudo-random places, and a view
// that pans across the square as a trapezium (narrow at the bottom, as a tilted camera sees).
struct ModelField
{
    static const int kNodes = 20000;
    static const int kViews = 64;

    ModelField()
    {
        std::uint32_t state = 12345;
        const auto next = [&state](float range) {
            state = state * 1664525u + 1013904223u;
            return float(state >> 8) / float(1u << 24) * range;
        };
        for (int i = 0; i < kNodes; ++i) {
            const float x = next(10000.0f), y = next(10000.0f), w = 10.0f + next(30.0f), h = 10.0f + next(30.0f);
            rects.push_back(tmmath::rect2r{x, y, x + w, y + h});
        }
        for (int i = 0; i < kViews; ++i) {
            const float x = 500.0f + 9000.0f * float(i) / kViews, y = 2000.0f + 5000.0f * float(i % 16) / 16;
            SViewTrapezium view;
            view.corners[0] = {x - 600.0f, y + 800.0f}; // upper left, upper right, lower left, lower right
            view.corners[1] = {x + 600.0f, y + 800.0f};
            view.corners[2] = {x - 250.0f, y};
            view.corners[3] = {x + 250.0f, y};
            view.bounds = {x - 600.0f, y, x + 600.0f, y + 800.0f};
            views.push_back(view);
        }
    }

    std::vector<tmmath::rect2r> rects;
    std::vector<SViewTrapezium> views;
};

const ModelField& Field()
{
    static const ModelField field;
    return field;
}

std::vector<boost::intrusive_ptr<ISceneNode>> MakeNodes()
{
    std::vector<boost::intrusive_ptr<ISceneNode>> nodes;
    for (int i = 0; i < ModelField::kNodes; ++i)
        nodes.emplace_back(new ISceneNode);
    return nodes;
}

bool NodeHidden(const ISceneNode& node)
{
    return (node.flags & StylerQuadTree::kHiddenBit) != 0;
}

// Ours: the styler's quadtree; a view is set and the visibility updated.
class QuadTreeSide
{
public:
    QuadTreeSide()
        : nodes_(MakeNodes())
        , tree_(tmmath::rect2r{0, 0, 10100, 10100}, &view_, &points_, &bounds_)
    {
        for (int i = 0; i < ModelField::kNodes; ++i) {
            index_.emplace(nodes_[i].get(), i);
            tree_.addNode(nodes_[i].get());
        }
    }
    std::size_t show(const SViewTrapezium& view)
    {
        view_ = view;
        tree_.updateVisibility();
        return std::size_t(tree_.mode);
    }
    const ISceneNode& node(int i) const { return *nodes_[i]; }

private:
    std::vector<boost::intrusive_ptr<ISceneNode>> nodes_;
    std::unordered_map<const ISceneNode*, int> index_;
    SViewTrapezium view_ = Field().views[0];
    StylerQuadTree::PointMap points_;
    StylerQuadTree::BoundRect bounds_ = [this](ISceneNode& node) { return Field().rects[index_.at(&node)]; };
    StylerQuadTree tree_;
};

// The peer: an R-tree bulk-loaded with the nodes' rectangles; a view hides the nodes the last
// one showed and shows those whose rectangle meets the view's bounding box.
class RtreeSide
{
public:
    using Box = bg::model::box<bg::model::point<float, 2, bg::cs::cartesian>>;
    using Value = std::pair<Box, ISceneNode*>;

    RtreeSide()
        : nodes_(MakeNodes())
    {
        std::vector<Value> values;
        for (int i = 0; i < ModelField::kNodes; ++i) {
            const tmmath::rect2r& r = Field().rects[i];
            values.emplace_back(Box({r.minX, r.minY}, {r.maxX, r.maxY}), nodes_[i].get());
            nodes_[i]->flags |= StylerQuadTree::kHiddenBit;
        }
        tree_ = Tree(values.begin(), values.end());
    }
    std::size_t show(const SViewTrapezium& view)
    {
        for (ISceneNode* node : shown_)
            node->flags |= StylerQuadTree::kHiddenBit;
        shown_.clear();
        found_.clear();
        const Box box({view.bounds.minX, view.bounds.minY}, {view.bounds.maxX, view.bounds.maxY});
        tree_.query(bgi::intersects(box), std::back_inserter(found_));
        for (const Value& value : found_) {
            value.second->flags &= ~StylerQuadTree::kHiddenBit;
            shown_.push_back(value.second);
        }
        return shown_.size();
    }
    const ISceneNode& node(int i) const { return *nodes_[i]; }

private:
    using Tree = bgi::rtree<Value, bgi::rstar<16>>;
    std::vector<boost::intrusive_ptr<ISceneNode>> nodes_;
    Tree tree_;
    std::vector<Value> found_;
    std::vector<ISceneNode*> shown_;
};

// Sets every view of the field in turn on `side` (ours or the peer).
template <typename Side>
std::size_t Pan(Side& side)
{
    std::size_t answers = 0;
    for (const SViewTrapezium& view : Field().views)
        answers += side.show(view);
    return answers;
}

// Whether both sides show every node inside each view and hide most of the others.
bool SidesAgree(QuadTreeSide& ours, RtreeSide& theirs)
{
    for (const SViewTrapezium& view : Field().views) {
        ours.show(view);
        theirs.show(view);
        int hiddenByBoth = 0;
        for (int i = 0; i < ModelField::kNodes; ++i) {
            const tmmath::rect2r& r = Field().rects[i];
            const bool inside = tme::tmrender::pointInTrapezium(view, {r.minX, r.minY}) &&
                                tme::tmrender::pointInTrapezium(view, {r.maxX, r.maxY});
            if (inside && (NodeHidden(ours.node(i)) || NodeHidden(theirs.node(i))))
                return false;
            hiddenByBoth += NodeHidden(ours.node(i)) && NodeHidden(theirs.node(i));
        }
        if (hiddenByBoth < ModelField::kNodes / 2)
            return false;
    }
    return true;
}

void BM_QuadTreePan(benchmark::State& state)
{
    QuadTreeSide ours;
    for (auto _ : state)
        benchmark::DoNotOptimize(Pan(ours));
}
BENCHMARK(BM_QuadTreePan)->Unit(benchmark::kMicrosecond);

void BM_RtreePan(benchmark::State& state)
{
    RtreeSide theirs;
    for (auto _ : state)
        benchmark::DoNotOptimize(Pan(theirs));
}
BENCHMARK(BM_RtreePan)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Like every benchmark program it ends well whatever the figures: scripts/bench judges the goal lines.
    for (int cells : {20, 40, 80}) {
        const std::string& text = Grid(cells);
        bench_goal::requireSame(Parse(text) == Peer(text), "the index values of grid " + std::to_string(cells));
        const std::string size = std::to_string(2 * cells * cells) + " triangles";
        const auto load = bench_goal::pairedSecondsPerCall([&] { return Load(text); }, [&] { return Peer(text); });
        bench_goal::ratio("collada load " + size, "tinyxml2", load.first / load.second, bench_goal::Direction::AtMost,
                          2.0);
        const auto parse = bench_goal::pairedSecondsPerCall([&] { return Parse(text); }, [&] { return Peer(text); });
        bench_goal::ratio("collada parse " + size, "tinyxml2", parse.first / parse.second,
                          bench_goal::Direction::AtMost, 1.5);
    }
    QuadTreeSide ours;
    RtreeSide theirs;
    bench_goal::requireSame(SidesAgree(ours, theirs), "the model nodes shown in the views");
    const auto pan = bench_goal::pairedSecondsPerCall([&] { return Pan(ours); }, [&] { return Pan(theirs); });
    std::printf("figure styler quadtree pan of %d views over %d nodes: ours/rtree %.3f (%.1f us against %.1f us); "
                "ours shows whole cells meeting the view's trapezium, the R-tree the nodes meeting its bounding "
                "box\n",
                ModelField::kViews, ModelField::kNodes, pan.first / pan.second, pan.first * 1e6, pan.second * 1e6);
    return 0;
}
