// Synthetic scenes drawn through the software render entry and compared bit for bit with
// reviewed images in golden/ (QZ_UPDATE_GOLDEN=1 rewrites them).
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace rendertest;

namespace {

constexpr int Side = 64;

struct Scene
{
    const char* name;
    std::function<void(EntryFrame&)> draw;
};

// A node of two-component positions given in clip units.
std::unique_ptr<CVertexRenderNode> flat(std::initializer_list<float> xy)
{
    return nodeOf(std::vector<float>(xy), false);
}

void draw(EntryFrame& f, CVertexRenderNode& node)
{
    node.renderSoftware(&f.context);
}

void stripsFansQuads(EntryFrame& f)
{
    f.frame->clearColour(0xFF203040);
    f.setColours({0x80800000, 0xC000C000, 0x60000060, 0xFFE0E0E0});
    auto node = flat({-0.9f, -0.9f, -0.9f, -0.2f, -0.5f, -0.8f, -0.4f, -0.1f, 0.0f, -0.9f, 0.1f, -0.3f,  // strip
                      0.5f, -0.5f, 0.9f, -0.6f, 0.85f, -0.2f, 0.6f, 0.0f, 0.3f, -0.1f, 0.25f, -0.5f,    // fan
                      -0.8f, 0.2f, -0.1f, 0.3f, -0.2f, 0.9f, -0.9f, 0.7f, 0.1f, 0.1f, 0.9f, 0.2f, 0.8f, 0.8f,
                      0.2f, 0.9f});
    addPrimitive(*node, TriangleStrip, 0, 6, 0);
    addPrimitive(*node, TriangleFan, 6, 6, 1);
    addPrimitive(*node, Quads, 12, 8, 2);
    addPrimitive(*node, QuadStrip, 12, 4, 3);
    draw(f, *node);
}

void clippingAtEachPlane(EntryFrame& f)
{
    f.frame->clearColour(0xFF000000);
    f.setColours({0xA0A05000, 0xA000A050});
    // One triangle through each side, and one across every side at once.
    auto node = flat({-1.6f, 0.0f, -0.3f, -0.4f, -0.3f, 0.4f, 1.6f, 0.1f, 0.3f, 0.5f, 0.3f, -0.3f,
                      0.0f, -1.7f, 0.4f, -0.3f, -0.4f, -0.3f, 0.1f, 1.8f, -0.4f, 0.3f, 0.4f, 0.3f,
                      -2.0f, -2.0f, 2.5f, -0.5f, -0.5f, 2.5f});
    addPrimitive(*node, Triangles, 0, 12, 0);
    addPrimitive(*node, Triangles, 12, 3, 1);
    draw(f, *node);
}

void nearPlane(EntryFrame& f)
{
    f.frame->clearColour(0xFF101010);
    f.setColours({0xC0C08000, 0x80004080});
    // A perspective view onto a floor that runs behind the eye.
    const float n = 0.5f, far = 20.0f, focal = 1.5f;
    const float projection[16] = {focal, 0, 0, 0, 0, focal, 0, 0, 0, 0, (far + n) / (n - far), -1,
                                  0, 0, 2 * far * n / (n - far), 0};
    f.setMatrix(projection);
    auto node = nodeOf({-2, -1, 2, 2, -1, 2, 2, -1, -12, -2, -1, -12, -0.5f, 0.8f, -3, 0.5f, 0.8f, -3, 0, -0.2f, 1},
                       true);
    node->cullMode = 0;
    addPrimitive(*node, Quads, 0, 4, 0);
    addPrimitive(*node, Triangles, 4, 3, 1);
    draw(f, *node);
}

void lineStar(EntryFrame& f)
{
    f.frame->clearColour(0xFF000000);
    f.setColours({0xFFFFFFFF});
    std::vector<float> xy;
    for (int i = 0; i < 24; ++i) {
        const double angle = i * 2 * M_PI / 24 + 0.05;
        xy.insert(xy.end(), {0.03f, -0.02f, float(0.9 * std::cos(angle)), float(0.9 * std::sin(angle))});
    }
    auto node = nodeOf(xy, false);
    addPrimitive(*node, Lines, 0, 48, 0);
    draw(f, *node);
}

void stripsAndLoopsWithCorners(EntryFrame& f)
{
    f.frame->clearColour(0xFF000040);
    f.setColours({0xFFFFC000, 0xC000FFC0});
    auto node = flat({-0.8f, -0.8f, -0.1f, -0.75f, -0.12f, -0.1f, -0.7f, -0.05f,
                      0.2f, 0.1f, 0.85f, 0.15f, 0.8f, 0.85f, 0.25f, 0.8f, 0.5f, 0.45f});
    addPrimitive(*node, LineStrip, 0, 4, 0);
    addPrimitive(*node, LineLoop, 4, 4, 1);
    addIndexed(*node, LineStrip, {8, 4, 6}, 0);
    draw(f, *node);
}

void depthGradient(EntryFrame& f)
{
    f.frame->clearColour(0xFF000000);
    for (int row = 0; row < f.frame->planeHeight; ++row)
        for (int column = 0; column < f.frame->planeWidth; ++column)
            f.frame->depthAt(row, column) = (column - 35) * (1 << 20);
    f.setColours({0xFF00FF80, 0xFFFF4000});
    f.context.depthTest = 1;
    auto node = nodeOf({-0.9f, -0.9f, -0.8f, 0.9f, -0.9f, 0.8f, 0.0f, 0.9f, 0.0f,
                        -0.9f, 0.6f, 0.5f, 0.9f, 0.4f, -0.5f, -0.9f, 0.95f, 0.5f, -0.2f, -0.2f, 0.1f, 0.2f, 0.3f, 0.1f},
                       true);
    node->cullMode = 0;
    addPrimitive(*node, Triangles, 0, 3, 0);
    addPrimitive(*node, LineStrip, 3, 5, 1);
    draw(f, *node);
}

void storeVersusBlend(EntryFrame& f)
{
    f.frame->clearColour(0xFF808080);
    f.setColours({0x40400000, 0x00000000});
    auto left = flat({-0.9f, -0.8f, -0.1f, -0.8f, -0.1f, 0.8f, -0.9f, 0.8f});
    auto right = flat({0.1f, -0.8f, 0.9f, -0.8f, 0.9f, 0.8f, 0.1f, 0.8f, 0.1f, 0.0f, 0.9f, 0.1f});
    addPrimitive(*left, Quads, 0, 4, 0);
    addPrimitive(*right, Quads, 0, 4, 0);
    addPrimitive(*right, Lines, 4, 2, 0);
    f.context.blend = 1;
    draw(f, *left);
    f.context.blend = 0;
    draw(f, *right);
}

void affineVersusHomogeneous(EntryFrame& f)
{
    f.frame->clearColour(0xFF000000);
    f.setColours({0xC0C0C000, 0x8000C0C0});
    // The same positions with w = 1 + x: the homogeneous pass divides, the affine pass does not.
    const float tilt[16] = {0.8f, 0, 0, 0.6f, 0, 0.8f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    f.setMatrix(tilt);
    auto node = flat({-1.1f, -0.9f, 0.9f, -0.5f, 0.9f, 0.5f, -1.1f, 0.9f});
    addPrimitive(*node, Quads, 0, 4, 0);
    addPrimitive(*node, LineLoop, 0, 4, 1);
    f.context.affine = 0;
    draw(f, *node);
    f.context.affine = 1;
    draw(f, *node);
}

void wideLines(EntryFrame& f)
{
    f.frame->clearColour(0xFF202020);
    f.setColours({0xFFFFA000, 0xB000A0FF});
    auto node = flat({-0.85f, -0.7f, -0.2f, -0.8f, 0.1f, -0.2f, 0.8f, -0.5f,
                      -0.7f, 0.2f, 0.3f, 0.6f, 0.6f, 0.15f, -0.8f, 0.85f});
    addPrimitive(*node, LineStrip, 0, 4, 0);
    addPrimitive(*node, LineLoop, 4, 3, 1);
    addPrimitive(*node, Lines, 6, 2, 0);
    f.context.lineWidth = 3;
    draw(f, *node);
    auto thick = flat({-0.9f, 0.5f, 0.9f, 0.95f});
    addPrimitive(*thick, Lines, 0, 2, 1);
    f.context.lineWidth = 8;
    draw(f, *thick);
}

} // namespace

TEST(Golden, SyntheticScenesMatchTheirReviewedImages)
{
    const Scene scenes[] = {
        {"strips_fans_quads", stripsFansQuads},
        {"clipping_planes", clippingAtEachPlane},
        {"near_plane", nearPlane},
        {"line_star", lineStar},
        {"corners", stripsAndLoopsWithCorners},
        {"depth_gradient", depthGradient},
        {"store_blend", storeVersusBlend},
        {"affine_homogeneous", affineVersusHomogeneous},
        {"wide_lines", wideLines},
    };
    for (const Scene& scene : scenes) {
        EntryFrame f(Side, Side, {});
        scene.draw(f);
        const QString problem = compareGolden(f.image(), scene.name);
        EXPECT_TRUE(problem.isEmpty()) << scene.name << ": " << problem.toStdString();
    }
}
