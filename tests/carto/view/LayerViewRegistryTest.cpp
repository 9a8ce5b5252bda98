#include "carto/view/LayerViewRegistry.h"

#include "carto/layers/SelectionViewRegistry.h"
#include "carto/view/ViewportLayerProxy.h"

#include "tests/carto/support/FakeDynamicLayer.h"
#include "tests/carto/support/FakeSelectionView.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

// A layer view that logs what reaches it.
class LoggingLayerView : public Carto::IDynamicLayerView
{
public:
    LoggingLayerView(std::string name, std::string& log, bool dynamic) : name_(std::move(name)), log_(log), dynamic_(dynamic) {}
    bool is_dynamic() const override { return dynamic_; }
    void add_selection(const Carto::ISelectionView*, const boost::shared_ptr<Carto::IObjectProxy>& object) override
    {
        log_ += name_ + ".mark" + std::to_string(object->id()) + " ";
    }
    void remove_selection(const Carto::ISelectionView*, unsigned) override {}
    void remove_all_selections(const Carto::ISelectionView*) override {}
    void update_selection(const Carto::ISelectionView*) override {}
    bool is_visible() const override { return visible_; }
    void set_visible(bool visible) override { visible_ = visible; }
    void viewport_changed(Carto::ViewportChangeType change) override
    {
        log_ += name_ + ".change" + std::to_string(change) + " ";
    }
    void on_frame() override {}
    bool animate(std::uint32_t) override { return false; }
    void show_final_state(int, std::uint32_t) override {}
    void set_symbol_container(const boost::shared_ptr<tme::tmrender::ISymbolContainer>&, bool) override {}

private:
    std::string name_;
    std::string& log_;
    bool dynamic_;
    bool visible_ = false;
};

struct LayerRegistryFixture : ::testing::Test
{
    std::string log;
    Carto::LayerViewRegistry registry{{L"forced", L"both"}, {L"hidden", L"both"}};
    boost::shared_ptr<LoggingLayerView> view(const std::string& name, bool dynamic = true)
    {
        return boost::make_shared<LoggingLayerView>(name, log, dynamic);
    }
};

TEST_F(LayerRegistryFixture, UniqueByIdAndNameNotifiedInIdOrder)
{
    EXPECT_TRUE(registry.add_layer_view(1002, L"b", view("b")));
    EXPECT_TRUE(registry.add_layer_view(3, L"static", view("s", false)));
    EXPECT_TRUE(registry.add_layer_view(1001, L"a", view("a")));
    EXPECT_FALSE(registry.add_layer_view(1001, L"other", view("x")));
    EXPECT_FALSE(registry.add_layer_view(5, L"a", view("y")));
    registry.viewport_changed(Carto::SizeSet);
    EXPECT_EQ(log, "a.change4 b.change4 "); // static layer views hear nothing
    registry.remove_layer_view(1001);
    registry.remove_layer_view(77); // not registered: nothing
    EXPECT_FALSE(registry.layer_by_id(1001));
    EXPECT_FALSE(registry.layer_by_name(L"a"));
    EXPECT_TRUE(registry.add_layer_view(9, L"a", view("a2")));
    EXPECT_TRUE(registry.layer_by_name(L"a"));
}

TEST_F(LayerRegistryFixture, ForcedVisibilityWinsOverTheProxy)
{
    registry.add_layer_view(1, L"forced", view("f"));
    registry.add_layer_view(2, L"both", view("b"));
    registry.add_layer_view(3, L"free", view("free"));
    const auto forced = registry.layer_by_name(L"forced");
    EXPECT_TRUE(forced->is_visible());
    forced->set_visible(false);
    EXPECT_TRUE(forced->is_visible());
    EXPECT_FALSE(registry.layer_by_id(2)->is_visible()); // in both lists: hidden
    const auto free1 = registry.layer_by_id(3), free2 = registry.layer_by_id(3);
    EXPECT_NE(free1, free2);
    free1->set_visible(true);
    EXPECT_TRUE(free2->is_visible());
}

TEST_F(LayerRegistryFixture, ProxiesOutliveTheirViewHarmlessly)
{
    registry.add_layer_view(4, L"gone", view("g"));
    const auto proxy = registry.layer_by_id(4);
    CartoTest::FakeSelectionView selection;
    proxy->impl()->add_selection(&selection, boost::make_shared<CartoTest::FakeObjectProxy>(12, nullptr, nullptr));
    EXPECT_EQ(log, "g.mark12 ");
    registry.clear_layer_views();
    EXPECT_FALSE(proxy->is_valid());
    EXPECT_FALSE(proxy->is_visible());
    proxy->set_visible(true);
    proxy->impl()->add_selection(&selection, boost::make_shared<CartoTest::FakeObjectProxy>(13, nullptr, nullptr));
    EXPECT_EQ(log, "g.mark12 ");
}

} // namespace
