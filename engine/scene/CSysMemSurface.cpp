#include "engine/scene/CSysMemSurface.h"

#include "engine/render/software/AlignedAlloc.h"
#include "engine/scene/SurfaceWorkers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

namespace tme {
namespace tmrender {

namespace {

std::int64_t clampTo(std::int64_t value, std::int64_t high)
{
    return std::min(std::max<std::int64_t>(value, 0), high);
}

// A rectangle clamped to [0, width] × [0, height], bound by bound; empty when it has no area.
struct ClampedRect
{
    std::int64_t x0, y0, x1, y1;
    ClampedRect(const tmmath::rect2i& r, const tmmath::vector2i& size)
        : x0(clampTo(r.minX, size.x)), y0(clampTo(r.minY, size.y)), x1(clampTo(r.maxX, size.x)),
          y1(clampTo(r.maxY, size.y))
    {
    }
    std::int64_t width() const { return x1 - x0; }
    std::int64_t height() const { return y1 - y0; }
    bool empty() const { return width() <= 0 || height() <= 0; }
};

// The part of `sourceRect` that lands inside the target at `targetPos`.
struct ClippedCopy
{
    std::int64_t sourceX = 0, sourceY = 0, targetX = 0, targetY = 0, width = 0, height = 0;
};

bool clipCopy(const tmmath::vector2i& sourceSize, const tmmath::vector2i& targetSize, const tmmath::vector2i& targetPos,
              const tmmath::rect2i& sourceRect, ClippedCopy& out)
{
    const ClampedRect source(sourceRect, sourceSize);
    if (source.empty())
        return false;
    std::int64_t width = source.width(), height = source.height();
    const std::int64_t tx = clampTo(targetPos.x, targetSize.x), ty = clampTo(targetPos.y, targetSize.y);
    const std::int64_t availableW = clampTo(targetPos.x + width, targetSize.x) - tx;
    const std::int64_t availableH = clampTo(targetPos.y + height, targetSize.y) - ty;
    if (availableW <= 0 || availableH <= 0)
        return false;
    out.sourceX = source.x0;
    out.sourceY = source.y0;
    if (targetPos.x < 0) {
        out.sourceX -= targetPos.x;
        width += targetPos.x;
    }
    if (targetPos.y < 0) {
        out.sourceY -= targetPos.y;
        height += targetPos.y;
    }
    if (width <= 0 || height <= 0)
        return false;
    out.targetX = tx;
    out.targetY = ty;
    out.width = std::min(width, availableW);
    out.height = std::min(height, availableH);
    return true;
}

// Runs `worker` over the clipped area between the locks of both surfaces.
void runWorker(ISurface& source, ISurface* target, SurfaceWorker worker, const tmmath::vector2i& targetPos,
               const tmmath::rect2i& sourceRect, const tmmath::CPremultipliedColor* tint)
{
    ClippedCopy area;
    if (worker == nullptr || !clipCopy(source.getSize(), target->getSize(), targetPos, sourceRect, area))
        return;
    auto* from = static_cast<const unsigned char*>(source.lock());
    if (from == nullptr)
        return;
    auto* to = static_cast<unsigned char*>(target->lock());
    if (to == nullptr) {
        source.unlock();
        return;
    }
    from += std::size_t(area.sourceY) * source.getPitch() + std::size_t(area.sourceX) * source.getBytesPerPixel();
    to += std::size_t(area.targetY) * target->getPitch() + std::size_t(area.targetX) * target->getBytesPerPixel();
    unsigned sourcePitch = source.getPitch();
    std::vector<unsigned char> snapshot;
    if (target == &source) {
        // Within one surface the areas may overlap: read from a copy of the source area.
        const std::size_t row = std::size_t(area.width) * source.getBytesPerPixel();
        snapshot.resize(row * std::size_t(area.height));
        for (std::int64_t y = 0; y < area.height; ++y)
            std::memcpy(snapshot.data() + std::size_t(y) * row, from + std::size_t(y) * sourcePitch, row);
        from = snapshot.data();
        sourcePitch = unsigned(row);
    }
    worker(from, sourcePitch, to, target->getPitch(), int(area.width), int(area.height), tint);
    source.unlock();
    target->unlock();
}

// The sampled source indices for `count` outputs: floor(u × sourceCount) with u starting at
// `skipped` steps of 1 / `fullCount` and growing by one step per output, in single precision
// (accumulated, not multiplied), kept inside the source.
std::vector<std::int32_t> nearestIndices(std::int64_t count, std::int64_t skipped, std::int64_t fullCount,
                                         std::int64_t sourceStart, std::int64_t sourceCount)
{
    std::vector<std::int32_t> out(static_cast<std::size_t>(count));
    const float step = 1.0f / float(fullCount);
    float u = float(skipped) * step;
    const float scale = float(sourceCount);
    for (auto& index : out) {
        const auto sampled = std::int64_t(u * scale);
        index = std::int32_t(sourceStart + std::min(sampled, sourceCount - 1));
        u += step;
    }
    return out;
}

} // namespace

void CSysMemSurface::setLayout(unsigned format, const tmmath::vector2i& size)
{
    if (size.x < 0 || size.y < 0)
        throw std::invalid_argument("Negative surface size");
    const unsigned bpp = bytesPerPixel(format);
    const std::uint64_t bytes = std::uint64_t(size.x) * std::uint64_t(size.y) * bpp;
    if (bytes > std::numeric_limits<unsigned>::max())
        throw std::length_error("Surface too large");
    format_ = format;
    size_ = size;
    bytesPerPixel_ = bpp;
    bitsPerPixel_ = 8 * bpp;
    pixelCount_ = unsigned(size.x) * unsigned(size.y);
    pitch_ = unsigned(size.x) * bpp;
    sizeInBytes_ = unsigned(bytes);
}

void CSysMemSurface::allocate(unsigned alignment)
{
    if (sizeInBytes_ == 0)
        return;
    if (alignment != 0) {
        pixels_ = static_cast<unsigned char*>(aligned_alloc(sizeInBytes_, alignment));
        alignedAlloc_ = true;
    } else {
        pixels_ = new unsigned char[sizeInBytes_];
    }
}

CSysMemSurface::CSysMemSurface(unsigned format, const tmmath::vector2i& size, void* pixels, bool borrowed,
                               bool alignedAlloc)
{
    setLayout(format, size);
    pixels_ = static_cast<unsigned char*>(pixels);
    borrowed_ = borrowed;
    alignedAlloc_ = alignedAlloc;
}

CSysMemSurface::CSysMemSurface(unsigned format, const tmmath::vector2i& size, unsigned alignment)
{
    setLayout(format, size);
    allocate(alignment);
}

CSysMemSurface::CSysMemSurface(unsigned format, const tmmath::vector2i& size, const void* source, unsigned alignment)
    : CSysMemSurface(format, size, alignment)
{
    if (pixels_ != nullptr && source != nullptr)
        std::memcpy(pixels_, source, sizeInBytes_);
}

CSysMemSurface::CSysMemSurface(ISurface& other, unsigned alignment)
{
    format_ = other.getFormat();
    sizeInBytes_ = other.getSizeInBytes();
    pixelCount_ = other.getPixelCount();
    bytesPerPixel_ = other.getBytesPerPixel();
    bitsPerPixel_ = other.getBitsPerPixel();
    pitch_ = other.getPitch();
    size_ = other.getSize();
    allocate(alignment);
    if (pixels_ == nullptr)
        return;
    if (const void* source = other.lock()) {
        std::memcpy(pixels_, source, sizeInBytes_);
        other.unlock();
    } else {
        std::memset(pixels_, 0, sizeInBytes_);
    }
}

CSysMemSurface::~CSysMemSurface()
{
    if (pixels_ == nullptr || borrowed_)
        return;
    if (alignedAlloc_)
        aligned_free(pixels_);
    else
        delete[] pixels_;
}

void CSysMemSurface::fill(int value)
{
    if (pixels_ != nullptr)
        std::memset(pixels_, value & 0xFF, sizeInBytes_);
}

void CSysMemSurface::copyTo(ISurface* target, const tmmath::vector2i& targetPos, const tmmath::rect2i& sourceRect)
{
    if (target != nullptr)
        runWorker(*this, target, findSurfaceWorker(g_copy_workers, format_, target->getFormat()), targetPos,
                  sourceRect, nullptr);
}

void CSysMemSurface::blendTo(ISurface* target, const tmmath::vector2i& targetPos, const tmmath::rect2i& sourceRect,
                             const tmmath::CPremultipliedColor* tint)
{
    if (target != nullptr)
        runWorker(*this, target, findSurfaceWorker(g_blend_workers, format_, target->getFormat()), targetPos,
                  sourceRect, tint);
}

void CSysMemSurface::stretchBlendTo(ISurface* target, const tmmath::rect2i& targetRect,
                                    const tmmath::rect2i& sourceRect, const tmmath::CPremultipliedColor* tint)
{
    if (target == nullptr || format_ != SF_ARGB8888)
        return;
    const ClampedRect source(sourceRect, size_);
    const ClampedRect out(targetRect, target->getSize());
    if (source.empty() || out.empty())
        return;
    const unsigned targetFormat = target->getFormat();
    if (targetFormat != SF_XRGB8888 && targetFormat != SF_ARGB8888)
        return;
    const std::int64_t fullW = std::int64_t(targetRect.maxX) - targetRect.minX;
    const std::int64_t fullH = std::int64_t(targetRect.maxY) - targetRect.minY;
    const std::vector<std::int32_t> columns =
        nearestIndices(out.width(), out.x0 - targetRect.minX, fullW, source.x0, source.width());
    const std::vector<std::int32_t> rows =
        nearestIndices(out.height(), out.y0 - targetRect.minY, fullH, source.y0, source.height());
    const auto* from = static_cast<const unsigned char*>(lock());
    if (from == nullptr)
        return;
    auto* to = static_cast<unsigned char*>(target->lock());
    if (to == nullptr) {
        unlock();
        return;
    }
    to += std::size_t(out.y0) * target->getPitch() + std::size_t(out.x0) * 4;
    // Each target row: the sampled source words gathered into one line (kept while the sampled
    // source row repeats), then blended by the ARGB blend worker of the target's format.
    const SurfaceWorker blend = findSurfaceWorker(g_blend_workers, SF_ARGB8888, targetFormat);
    std::vector<std::uint32_t> line(columns.size());
    std::int32_t lineRow = -1;
    for (std::size_t i = 0; i < rows.size(); ++i, to += target->getPitch()) {
        if (rows[i] != lineRow) {
            const unsigned char* row = from + std::size_t(rows[i]) * pitch_;
            for (std::size_t j = 0; j < columns.size(); ++j)
                std::memcpy(&line[j], row + 4 * std::size_t(columns[j]), 4);
            lineRow = rows[i];
        }
        blend(reinterpret_cast<const unsigned char*>(line.data()), 0, to, 0, int(line.size()), 1, tint);
    }
    unlock();
    target->unlock();
}

void CSysMemSurface::premultiplyAlpha()
{
    if (bytesPerPixel_ != 4 || pixels_ == nullptr)
        return;
    unsigned char* row = pixels_;
    const std::size_t rowBytes = std::size_t(size_.x) * 4;
    for (int y = 0; y < size_.y; ++y, row += pitch_)
        for (std::size_t x = 0; x < rowBytes; x += 4) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + x, 4);
            const std::uint32_t alpha = pixel >> 24;
            const std::uint32_t r = ((pixel >> 16) & 0xFF) * alpha >> 8;
            const std::uint32_t g = ((pixel >> 8) & 0xFF) * alpha >> 8;
            const std::uint32_t b = (pixel & 0xFF) * alpha >> 8;
            pixel = (alpha << 24) | (r << 16) | (g << 8) | b;
            std::memcpy(row + x, &pixel, 4);
        }
}

} // namespace tmrender
} // namespace tme
