// The back-to-front order of the 3D phase: sorting a depth graph of a dense district's buildings
// and models against boost::topological_sort on the same graph.

#include "bench_goal.h"
#include "bench_timing.h"

#include "engine/construction/RenderingOrder.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/topological_sort.hpp>

#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

using tme::tmrender::RenderingOrder::DependenceGraph;

namespace {

using Edge = std::pair<std::uint32_t, std::uint32_t>;
using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;

// A graph without cycles like the depth relations of a district: each building is behind a few of
// its near neighbours in a drawing order unknown to the sort (vertex numbers are shuffled).
std::vector<Edge> makeEdges(std::uint32_t count, std::uint32_t neighbours)
{
    std::mt19937 random(28);
    std::vector<std::uint32_t> rank(count);
    for (std::uint32_t i = 0; i < count; ++i)
        rank[i] = i;
    std::shuffle(rank.begin(), rank.end(), random);
    std::vector<Edge> edges;
    std::uniform_int_distribution<std::uint32_t> near(1, 40);
    for (std::uint32_t i = 0; i + 1 < count; ++i)
        for (std::uint32_t k = 0; k < neighbours; ++k) {
            const std::uint32_t j = std::min(count - 1, i + near(random));
            edges.emplace_back(rank[i], rank[j]);
        }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    return edges;
}

DependenceGraph makeOurs(std::uint32_t count, const std::vector<Edge>& edges)
{
    std::vector<std::uint32_t> inDegree(count, 0);
    for (const Edge& e : edges)
        ++inDegree[e.second];
    DependenceGraph graph;
    std::size_t next = 0;
    for (std::uint32_t v = 0; v < count; ++v) {
        DependenceGraph::VertexRecord& record = graph.addVertex(v, inDegree[v]);
        for (; next < edges.size() && edges[next].first == v; ++next) {
            graph.addEdge(edges[next].second);
            ++record.outDegree;
        }
    }
    return graph;
}

// Whether `order` holds every vertex once with every edge pointing forward.
bool respects(const std::vector<std::uint32_t>& order, std::uint32_t count, const std::vector<Edge>& edges)
{
    if (order.size() != count)
        return false;
    std::vector<std::uint32_t> position(count, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (order[i] >= count || position[order[i]] != count)
            return false;
        position[order[i]] = i;
    }
    for (const Edge& e : edges)
        if (position[e.first] >= position[e.second])
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::uint32_t count = 3000;
    const std::vector<Edge> edges = makeEdges(count, 4);
    const DependenceGraph pristine = makeOurs(count, edges);
    DependenceGraph ours = pristine;
    const BoostGraph theirs(edges.begin(), edges.end(), count);

    // Both sides order the same graph, each in a valid order of its own.
    std::vector<std::uint32_t> ourOrder = ours.sortVertices();
    std::vector<std::size_t> reversed;
    boost::topological_sort(theirs, std::back_inserter(reversed));
    const std::vector<std::uint32_t> theirOrder(reversed.rbegin(), reversed.rend());
    bench_goal::requireSame(respects(ourOrder, count, edges) && respects(theirOrder, count, edges),
                            "the orders of " + std::to_string(count) + " vertices and " +
                                std::to_string(edges.size()) + " edges");

    // The sort consumes the in-degrees, so every call starts from a fresh copy (untimed).
    bench_timing::compare("depth_order_sort", "boost_topological_sort",
                          bench_goal::pairedSecondsPerPreparedCall(
                              [&] { ours = pristine; },
                              [&ours] { return ours.sortVertices().size(); },
                              [&theirs] {
                                  std::vector<std::size_t> order;
                                  boost::topological_sort(theirs, std::back_inserter(order));
                                  return order.size();
                              }),
                          bench_goal::Direction::AtMost, 1.5);
    benchmark::Shutdown();
    return 0;
}
