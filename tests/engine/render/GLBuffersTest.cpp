#include "engine/render/CBufferCache.h"
#include "engine/render/COpenGLElementArray.h"
#include "engine/render/DeviceHacks.h"
#include "engine/render/IVertexAttribArray.h"
#include "tests/engine/support/RecordingGL.h"

#include <boost/intrusive_ptr.hpp>
#include <gtest/gtest.h>

#include <memory>

#include <numeric>

using namespace rendertest;
using namespace tme::tmrender;
using namespace tme::tmrender::glesv2;

namespace {

std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t first = 1)
{
    std::vector<std::uint8_t> out(n);
    std::iota(out.begin(), out.end(), first);
    return out;
}

} // namespace

TEST(BufferCache, ReusesTheSmallestFreeBufferThatFitsInReleaseOrder)
{
    RecordingGL gl;
    CBufferCache cache(GL_ARRAY_BUFFER);
    const auto data = bytes(200);
    const GLuint small = cache.acquire(64, data.data());
    const GLuint firstLarge = cache.acquire(128, data.data());
    const GLuint secondLarge = cache.acquire(128, data.data());
    cache.release(firstLarge);
    cache.release(small);
    cache.release(secondLarge);
    gl.take();
    EXPECT_EQ(cache.acquire(100, data.data()), firstLarge);
    EXPECT_EQ(gl.take(), "bind 34962 2; data 34962 128 dynamic; bind 34962 0");
    EXPECT_EQ(cache.freeCount(), 2u);
    EXPECT_EQ(gl.stores[firstLarge].size(), 128u);
    // Nothing of 200 bytes or more: a new buffer.
    const GLuint created = cache.acquire(200, data.data());
    EXPECT_EQ(gl.take(), "gen 4; bind 34962 4; data 34962 200 dynamic; bind 34962 0");
    EXPECT_EQ(created, 4u);
    // Zero bytes reuse the smallest free buffer.
    EXPECT_EQ(cache.acquire(0, data.data()), small);
    cache.release(0);
    EXPECT_EQ(cache.freeCount(), 1u);
}

TEST(BufferCache, ReuseKeepsTheFullStoreAndPurgeDeletesOnlyFreeBuffers)
{
    RecordingGL gl;
    {
        CBufferCache cache(GL_ELEMENT_ARRAY_BUFFER);
        const auto big = bytes(4096, 7), fresh = bytes(10, 100);
        const GLuint name = cache.acquire(4096, big.data());
        cache.release(name);
        EXPECT_EQ(cache.acquire(10, fresh.data()), name);
        const auto& store = gl.stores[name];
        ASSERT_EQ(store.size(), 4096u);
        EXPECT_TRUE(std::equal(fresh.begin(), fresh.end(), store.begin()));
        EXPECT_EQ(store[10], big[10]) << "the rest keeps the earlier upload";
        const GLuint other = cache.acquire(8, fresh.data());
        cache.release(other);
        gl.take();
        cache.purge();
        EXPECT_EQ(gl.take(), "delete " + std::to_string(other));
        EXPECT_EQ(cache.freeCount(), 0u);
        // The buffer in use during the purge goes back with its old size.
        cache.release(name);
        EXPECT_EQ(cache.acquire(4000, big.data()), name);
        cache.release(name);
        gl.take();
    }
    EXPECT_EQ(gl.take(), "delete 1") << "the destructor deletes the free buffers";
}

TEST(VertexAttribArrays, ColoursBecomeFloatsAndBindAsFourFloats)
{
    RecordingGL gl;
    CBufferCache cache(GL_ARRAY_BUFFER);
    const std::uint32_t colours[3] = {0x80FF0000, 0xFF00FF00, 0x00000000};
    boost::intrusive_ptr<CColorVertexAttribArray> array(new CColorVertexAttribArray(colours, 3, 1, &cache));
    EXPECT_EQ(array->referenceCount(), 1);
    const auto* floats = static_cast<const float*>(array->clientData());
    EXPECT_EQ(floats[0], 1.0f);
    EXPECT_EQ(floats[1], 0.0f);
    EXPECT_EQ(floats[3], 128 * 0.003921569f);
    EXPECT_FLOAT_EQ(floats[3], 0.50196081f);
    EXPECT_EQ(floats[5], 1.0f);
    EXPECT_EQ(floats[7], 1.0f);
    EXPECT_EQ(gl.stores[array->bufferName()].size(), 48u);
    gl.take();
    array->bind(3, 16);
    EXPECT_EQ(gl.take(), "bind 34962 1; attrib 3 4 5126 0 16");
    EXPECT_EQ(gl.lastPointer, reinterpret_cast<const void*>(16));
}

TEST(VertexAttribArrays, ClientDataWithoutUploadAndTypeIndices)
{
    RecordingGL gl;
    CBufferCache cache(GL_ARRAY_BUFFER);
    const float data[6] = {1, 2, 3, 4, 5, 6};
    boost::intrusive_ptr<CVertexAttribArray> array(new CVertexAttribArray(data, 0, 2, 8, g_vertex_data_type, 2, &cache));
    EXPECT_EQ(array->bufferName(), 0u);
    array->bind(0, 8);
    EXPECT_EQ(gl.take(), "attrib 0 2 5126 0 8");
    EXPECT_EQ(gl.lastPointer, &data[2]);
    array->setData(data, sizeof data, 2);
    EXPECT_NE(array->bufferName(), 0u);
    const GLuint first = array->bufferName();
    array->setData(data, 16, 2);
    EXPECT_EQ(array->bufferName(), first) << "the old buffer comes back when nothing else fits";
    const int expected[] = {GL_BYTE, GL_UNSIGNED_BYTE, GL_SHORT, GL_UNSIGNED_SHORT, GL_FIXED, GL_FLOAT, GL_BYTE, GL_BYTE};
    const int indices[] = {0, 1, 2, 3, 4, 5, 7, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(int(vertexTypeOf(indices[i])), expected[i]) << indices[i];
}

TEST(VertexAttribArrays, ArraysOutlivingTheRendererKeepItsSharedPool)
{
    RecordingGL gl;
    auto arrays = std::make_shared<CBufferCache>(GL_ARRAY_BUFFER);
    auto elements = std::make_shared<CBufferCache>(GL_ELEMENT_ARRAY_BUFFER);
    const float data[6] = {1, 2, 3, 4, 5, 6};
    std::vector<std::uint16_t> indices(200, 1);
    boost::intrusive_ptr<CVertexAttribArray> array(
        new CVertexAttribArray(data, 0, 2, 8, g_vertex_data_type, 2, arrays.get()));
    array->setData(data, sizeof data, 2);
    boost::intrusive_ptr<COpenGLElementArray> list(new COpenGLElementArray(indices.data(), 200, true, 0, elements.get()));
    ASSERT_NE(array->bufferName(), 0u);
    ASSERT_NE(list->bufferName(), 0u);
    const std::weak_ptr<CBufferCache> arrayPool = arrays, elementPool = elements;
    arrays.reset(); // the renderer goes while a scene still holds its arrays
    elements.reset();
    EXPECT_FALSE(arrayPool.expired());
    EXPECT_FALSE(elementPool.expired());
    array.reset();
    list.reset();
    EXPECT_TRUE(arrayPool.expired()) << "the last array lets the pool go";
    EXPECT_TRUE(elementPool.expired());
}

TEST(ElementArrays, SmallListsStayInMemoryLargeOnesAreNarrowedAndUploaded)
{
    RecordingGL gl;
    CBufferCache cache(GL_ELEMENT_ARRAY_BUFFER);
    std::vector<std::uint16_t> short100(100), short128(128);
    std::iota(short100.begin(), short100.end(), 0);
    std::iota(short128.begin(), short128.end(), 0);
    boost::intrusive_ptr<COpenGLElementArray> small(new COpenGLElementArray(short100.data(), 100, true, 0, &cache));
    EXPECT_EQ(small->bufferName(), 0u);
    gl.take();
    small->draw(GL_TRIANGLES, 6, 3);
    EXPECT_EQ(gl.take(), "draw 4 3 5123");
    EXPECT_EQ(gl.lastPointer, &short100[3]) << "indices 3 to 5";
    boost::intrusive_ptr<COpenGLElementArray> large(new COpenGLElementArray(short128.data(), 128, true, 0, &cache));
    EXPECT_NE(large->bufferName(), 0u);
    EXPECT_GE(gl.stores[large->bufferName()].size(), 256u);
    gl.take();
    large->draw(GL_TRIANGLES, 6, 3);
    EXPECT_EQ(gl.take(), "bind 34963 " + std::to_string(large->bufferName()) + "; draw 4 3 5123; bind 34963 0");

    std::vector<std::uint32_t> wide(100);
    std::iota(wide.begin(), wide.end(), 65530);
    boost::intrusive_ptr<COpenGLElementArray> narrowed(new COpenGLElementArray(wide.data(), 100, false, 0, &cache));
    ASSERT_NE(narrowed->bufferName(), 0u);
    const auto& store = gl.stores[narrowed->bufferName()];
    ASSERT_EQ(store.size(), 200u);
    std::uint16_t sixth;
    std::memcpy(&sixth, store.data() + 12, 2);
    EXPECT_EQ(sixth, 0) << "65536 arrives as 0";
    std::vector<std::uint32_t> fewWide(63, 9);
    boost::intrusive_ptr<COpenGLElementArray> kept(new COpenGLElementArray(fewWide.data(), 63, false, 0, &cache));
    EXPECT_EQ(kept->bufferName(), 0u) << "252 bytes of 32-bit indices stay in memory";
    EXPECT_EQ(kept->indexData()[62], 9);
}

TEST(DeviceHacks, ScissorClipOnMaliOnly)
{
    struct Case
    {
        const char* renderer;
        bool scissor;
    } cases[] = {{"Mali-400 MP", true}, {"Mali-T604", true}, {"Mali 400", false}, {"mali-400", false},
                 {"PowerVR SGX 540", false}, {"Mali", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        DeviceHacks hacks(c.renderer);
        EXPECT_EQ(hacks.useScissorClip(), c.scissor) << (c.renderer ? c.renderer : "null");
        EXPECT_FALSE(hacks.zeroPolygonOffsetFactor());
    }
    RecordingGL gl;
    gl.renderer = "Mali-400 MP";
    DeviceHacks* first = DeviceHacks::instance();
    EXPECT_EQ(DeviceHacks::instance(), first);
    EXPECT_EQ(gl.take(), "string 7937") << "GL is asked once";
    EXPECT_TRUE(first->useScissorClip());
}
