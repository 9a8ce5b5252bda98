#include "tests/cartography/map/CartoDataFixture.h"

#include "tests/support/WaitForEvents.h"

#include "carto/view/Carto.h"

#include <QCoreApplication>

#include <thread>

namespace CartoDataTest {
namespace {

// The opened signal and the elements' notice reach the GUI thread through Qt's queue, which
// ThreadSanitizer does not see into.
TEST_F(CartoDataFixture, ConcurrentRequestsBuildOneEngineAndElementsHearOnTheGuiThread)
{
    boost::shared_ptr<Carto::Carto> first, second;
    std::thread a([&] { first = data->GetCarto(); });
    std::thread b([&] { second = data->GetCarto(); });
    a.join();
    b.join();
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(file->memoryOpens.load(), 1);
    EXPECT_TRUE(TestSupport::WaitForEvents([this] { return Log().size() >= 2; }));
    EXPECT_EQ(Log(), (std::vector<std::string>{"signal opened", "element opened"}));
    EXPECT_EQ(element->toldOn, QThread::currentThread());
}

} // namespace
} // namespace CartoDataTest
