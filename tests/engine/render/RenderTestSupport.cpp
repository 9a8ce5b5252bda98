#include "tests/engine/render/RenderTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rendertest {

namespace {

int countChanged(const CBRFrameBuffer& frame, std::uint32_t ground)
{
    const std::size_t words = std::size_t(frame.planeWidth) * std::size_t(frame.planeHeight);
    return int(std::count_if(frame.colourPlane, frame.colourPlane + words,
                             [ground](std::uint32_t p) { return p != ground; }));
}

} // namespace

int RecordFrame::changed(std::uint32_t ground) const
{
    return countChanged(frame, ground);
}

std::uint8_t* positions(std::initializer_list<float> values)
{
    auto* data = new std::uint8_t[values.size() * sizeof(float)];
    std::memcpy(data, values.begin(), values.size() * sizeof(float));
    return data;
}

std::unique_ptr<CVertexRenderNode> nodeOf(const std::vector<float>& values, bool withZ)
{
    const std::uint32_t components = withZ ? 3 : 2;
    return std::make_unique<CVertexRenderNode>(
        reinterpret_cast<std::uint8_t*>(const_cast<float*>(values.data())), std::uint32_t(values.size() / components),
        withZ ? std::uint32_t(VertexHasZ) : 0u, true);
}

CPrimitiveRenderNode& addPrimitive(CVertexRenderNode& node, PrimitiveType type, std::uint32_t first,
                                   std::uint32_t count, std::int32_t colorIndex)
{
    auto* primitive = new CPrimitiveRenderNode(type, first, count);
    primitive->colorIndex = colorIndex;
    node.pushBack(primitive);
    return *primitive;
}

CPrimitiveRenderNode& addIndexed(CVertexRenderNode& node, PrimitiveType type, const std::vector<std::uint32_t>& indices,
                                 std::int32_t colorIndex)
{
    auto* primitive = new CPrimitiveRenderNode(type, indices);
    primitive->colorIndex = colorIndex;
    node.pushBack(primitive);
    return *primitive;
}

EntryFrame::EntryFrame(int width, int height, const std::vector<std::uint32_t>& colours, bool withDepth)
{
    if (withDepth)
        frame = std::make_unique<CBRFrameBufferARGBD>(width, height);
    else
        frame = std::make_unique<CBRFrameBufferARGB>(width, height);
    static const tmmath::matrix4r identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
    context.setUp(*frame, identity, 0);
    setColours(colours);
}

EntryFrame::~EntryFrame()
{
    context.pixelShader->setColorStream(nullptr);
}

void EntryFrame::setColours(const std::vector<std::uint32_t>& colours)
{
    context.pixelShader->setColorStream(colours.empty() ? nullptr : new SColorStream(colours));
}

void EntryFrame::setMatrix(const float columnMajor[16])
{
    tmmath::matrix4r matrix;
    std::copy(columnMajor, columnMajor + 16, matrix.m);
    context.setUp(*frame, matrix, context.affine);
}

QImage planeImage(const CBRFrameBuffer& frame)
{
    QImage image(frame.planeWidth, frame.planeHeight, QImage::Format_ARGB32);
    for (int row = 0; row < frame.planeHeight; ++row)
        std::memcpy(image.scanLine(row), frame.colourPlane + std::size_t(row) * std::size_t(frame.planeWidth),
                    std::size_t(frame.planeWidth) * 4);
    return image;
}

QImage EntryFrame::image() const
{
    return planeImage(*frame);
}

int EntryFrame::changed(std::uint32_t ground) const
{
    return countChanged(*frame, ground);
}

QString compareGolden(const QImage& image, const QString& name)
{
    return compareImageFile(image, QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/engine/render/golden/") + name + ".png",
                            QCoreApplication::applicationDirPath() + "/" + name);
}

QString compareImageFile(const QImage& image, const QString& path, const QString& base)
{
    if (qEnvironmentVariableIntValue("QZ_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        return image.save(path, "PNG") ? QString() : "cannot write " + path;
    }
    QImage golden(path);
    if (golden.isNull())
        return "no golden image " + path + " (run with QZ_UPDATE_GOLDEN=1 to write it)";
    golden = golden.convertToFormat(QImage::Format_ARGB32);
    if (golden.size() != image.size())
        return "size differs from " + path;
    QImage diff(image.size(), QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(golden.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(diff.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            d[x] = a[x] == b[x] ? 0xFF000000u : 0xFFFF0000u;
            differing += a[x] != b[x];
        }
    }
    if (differing == 0)
        return QString();
    QDir().mkpath(QFileInfo(base).path());
    image.save(base + ".actual.png", "PNG");
    diff.save(base + ".diff.png", "PNG");
    return QString("%1 pixels differ from %2; see %3.diff.png").arg(differing).arg(path, base);
}

namespace {

struct FixedPoint
{
    double x, y;
};

FixedPoint fixedOf(float x, float y)
{
    return {double(std::int64_t(x * 65536.0f)), double(std::int64_t(y * 65536.0f))};
}

// x of the edge p→q (p.y < q.y) at height y.
double edgeX(const FixedPoint& p, const FixedPoint& q, double y)
{
    return p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y);
}

} // namespace

int triangleCovers(float x0, float y0, float x1, float y1, float x2, float y2, int row, int column)
{
    FixedPoint v[3] = {fixedOf(x0, y0), fixedOf(x1, y1), fixedOf(x2, y2)};
    std::stable_sort(v, v + 3, [](const FixedPoint& a, const FixedPoint& b) { return a.y < b.y; });
    const FixedPoint &t = v[0], &m = v[1], &b = v[2];
    const double cy = row * 65536.0 + 32768.0, cx = column * 65536.0 + 32768.0;
    if (!(t.y < cy && cy <= b.y))
        return 0;
    const double longX = edgeX(t, b, cy);
    const double shortX = cy <= m.y ? (m.y > t.y ? edgeX(t, m, cy) : m.x) : edgeX(m, b, cy);
    const double left = std::min(longX, shortX), right = std::max(longX, shortX);
    // The walk truncates each slope and prestep: at most a unit a row of drift, plus rounding.
    const double tolerance = 4.0 + (cy - t.y) / 65536.0 * 2.0;
    if (std::abs(cx - left) <= tolerance || std::abs(cx - right) <= tolerance)
        return -1;
    return left < cx && cx <= right ? 1 : 0;
}

} // namespace rendertest
