// Label placement over arbitrary sources: kinds, sizes (NaN and 0 included), alignments,
// margins, anchors and paths with any stride, in both layout modes, for two frames, with a
// placement object released while filed and a hard reset at the end.
#include "FuzzInput.h"

#include "../engine/labels/LabelingTestSupport.h"

#include <memory>
#include <vector>

using namespace labelingtest;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    FlatViewPort view;
    view.originX = float(in.take<std::int8_t>());
    view.originY = float(in.take<std::int8_t>());
    view.resize(float(in.take<std::uint8_t>()), float(in.take<std::uint8_t>()));
    CTree tree(in.take<std::uint8_t>() & 1);
    std::vector<std::unique_ptr<FakeLabelSource>> sources;
    std::vector<FakeLabelSource*> offered;
    const int count = in.take<std::uint8_t>() % 24;
    for (int i = 0; i < count; ++i) {
        const float w = in.take<float>();
        const float h = in.take<float>();
        const float x = float(in.take<std::int16_t>()) / 8.0f;
        const float y = float(in.take<std::int16_t>()) / 8.0f;
        std::unique_ptr<FakeLabelSource> s(new FakeLabelSource(in.take<std::uint8_t>(), in.take<std::uint32_t>(), {w, h}, {x, y}));
        const std::uint8_t flags = in.take<std::uint8_t>();
        s->kind = flags % 6;
        s->hAlign = (flags >> 3) & 3;
        s->vAlign = (flags >> 5) & 3;
        s->refuse = (flags & 0x80) != 0;
        s->anchorComponents = 1 + in.take<std::uint8_t>() % 3;
        s->anchor.z = float(in.take<std::int8_t>());
        s->heightScale = float(in.take<std::int8_t>()) / 4.0f;
        for (float& m : s->margins)
            m = float(in.take<std::int8_t>()) / 4.0f;
        s->offset = {float(in.take<std::int8_t>()), float(in.take<std::int8_t>())};
        s->trim = float(in.take<std::int8_t>());
        s->extension = float(in.take<std::int8_t>()) / 2.0f;
        s->topInset = in.take<std::int8_t>();
        s->sideInset = in.take<std::int8_t>();
        if (s->kind == 3) {
            const int vertices = in.take<std::uint8_t>() % 12;
            s->pathStride = 4 * (1 + in.take<std::uint8_t>() % 3);
            const int floats = vertices * s->pathStride / 4;
            for (int v = 0; v < floats; ++v)
                s->path.push_back(float(in.take<std::int16_t>()) / 8.0f);
            if (s->path.empty())
                s->anchorCount = 0;
        }
        if (i > 0 && (flags & 0x40))
            s->partner = sources.back().get();
        offered.push_back(s.get());
        sources.push_back(std::move(s));
    }
    const std::uint8_t releaseAt = in.take<std::uint8_t>();
    for (int frame = 0; frame < 2; ++frame) {
        tree.beginFrame(&view);
        for (FakeLabelSource* s : offered)
            tree.addSource(s);
        if (releaseAt < sources.size() && sources[releaseAt]->object)
            sources[releaseAt]->object->release();
        tree.placeAll();
        tree.retryAll();
        tree.endFrame();
    }
    tree.beginFrame(&view);
    for (FakeLabelSource* s : offered)
        tree.addSource(s);
    tree.placeAll();
    tree.reset();
    return 0;
}
