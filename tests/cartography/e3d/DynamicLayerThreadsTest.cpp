#include "E3DFixture.h"

#include "cartography/e3d/DynamicLayerPrimitives.h"

#include <QCoreApplication>

#include <thread>
#include <vector>

namespace {

class DynamicLayerThreadsTest : public E3DTest::E3DTestBase
{
};

// Map elements fill their layers from background jobs: the engine objects are built on the
// calling threads and the layer's tables change on its own thread only. (The hand-off itself is
// Qt's posted event, which ThreadSanitizer cannot see into.)
TEST_F(DynamicLayerThreadsTest, LayerFilledFromSeveralThreads)
{
    Cartography::DynamicLayerPrimitives layer(QStringLiteral("threads_layer"), true);
    const unsigned int perThread = 20;
    std::vector<std::thread> threads;
    for (unsigned int t = 0; t < 4; ++t)
        threads.emplace_back([&layer, t, perThread] {
            for (unsigned int i = 0; i < perThread; ++i) {
                const unsigned int id = t * perThread + i + 1;
                // Two style groups shared by every thread.
                layer.AddPolyline(id, QStringLiteral("dvg:threads_%1").arg(id % 2),
                                  {{int(id), 0}, {int(id), 10}});
            }
        });
    for (auto& thread : threads)
        thread.join();
    QCoreApplication::sendPostedEvents(&layer);
    EXPECT_EQ(layer.GetObjectIds().size(), 80);
    EXPECT_EQ(layer.GetE3DLayerIds().size(), 2);
}

} // namespace
