#include "E3DFixture.h"

#include "cartography/e3d/DynamicLayerStaticBased.h"

#include "carto/geometry/Geometry.h"
#include "carto/layers/LayerProxies.h"

#include <QCoreApplication>

namespace {

using Cartography::DynamicLayerBase;
using Cartography::DynamicLayerStaticBased;
using Cartography::E3DObjectId;

class StaticBasedLayerTest : public E3DTest::E3DTestBase
{
protected:
    void SetUp() override
    {
        E3DTestBase::SetUp();
        preferences_ = new E3DTest::FakePreferences;
        preferences_->styleOfObject = {{1, QStringLiteral("b")}, {2, QStringLiteral("a")}, {3, QStringLiteral("b")}};
        holders_.push_back(System::MakeComponentHolder(preferences_));
    }
    static DynamicLayerStaticBased::StaticObjectsCreationData Request(const QString& name,
                                                                     std::vector<unsigned int> ids)
    {
        DynamicLayerStaticBased::StaticObjectsCreationData data;
        data.name = name;
        data.static_layer_id = 1;  // "places"
        data.object_ids = std::move(ids);
        return data;
    }

    E3DTest::FakePreferences* preferences_ = nullptr;
    DynamicLayerStaticBased layer_{QStringLiteral("ptr_platforms")};
};

TEST_F(StaticBasedLayerTest, OneDynamicObjectPerStyleGroup)
{
    const QList<E3DObjectId> made = layer_.AddStaticObjects(100, Request(QStringLiteral("sb_plain"), {1, 2, 3}));
    EXPECT_EQ(made, (QList<E3DObjectId>{{0, 100}, {0, 101}}));
    QCoreApplication::sendPostedEvents(&layer_);
    // Group a (object 2) first, then b (objects 1 and 3, merged); one style group, one engine layer.
    ASSERT_TRUE(layer_.HasObject(100) && layer_.HasObject(101));
    EXPECT_EQ(layer_.GetObjectKey(100).layerId, layer_.GetObjectKey(101).layerId);
    EXPECT_EQ(layer_.FindObject(100)->GetCarrier()->GetRect(), manager_->GetStaticObject(1, 2)->GetRect());
    EXPECT_EQ(layer_.FindObject(101)->GetCarrier()->GetGeometry()->type(), Carto::GeometryType::Complex);
    // Without a style maker for the name, the map's own group is registered again under it.
    EXPECT_EQ(preferences_->handed, QStringList{QStringLiteral("sb_plain")});
}

TEST_F(StaticBasedLayerTest, DerivedStyleGroups)
{
    auto request = Request(QStringLiteral("sel"), {2});
    request.style_options.derive_style = true;
    request.style_options.style_suffix = QStringLiteral("hl");
    request.style_options.reset_max_visible_scale = true;
    layer_.AddStaticObjects(1, request);
    QCoreApplication::sendPostedEvents(&layer_);
    EXPECT_EQ(preferences_->handed, QStringList{QStringLiteral("a:sel")});
    const int style = DynamicLayerBase::StyleIdForDvgName(QStringLiteral("a:sel"));
    const auto engineLayer = data_->carto->layer_by_id(layer_.GetObjectKey(1).layerId);
    EXPECT_FALSE(engineLayer);  // hidden
    layer_.Show();
    ASSERT_TRUE(data_->carto->layer_by_id(layer_.GetObjectKey(1).layerId));
    EXPECT_EQ(data_->carto->layer_by_id(layer_.GetObjectKey(1).layerId)->name(),
              QStringLiteral("ptr_platforms:s%1").arg(style).toStdWString());

    // The same group again is neither fetched nor registered again by this layer.
    const int reads = preferences_->reads;
    layer_.AddStaticObjects(5, request);
    EXPECT_EQ(preferences_->reads, reads);
    EXPECT_EQ(preferences_->handed.size(), 1);

    const auto derived = DynamicLayerStaticBased::DeriveStyle(preferences_->GetPreferences(QStringLiteral("x")),
                                                              request.style_options);
    const auto& entry = derived.entries.at(tme::tmrender::screen);
    EXPECT_EQ(entry.drawing_version->lods.at(0).style, L"x:hl");
    EXPECT_EQ(entry.drawing_version->max_visible_scale, 0.0f);
    EXPECT_FALSE(entry.identify);
    request.style_options.reset_identify_range = true;
    EXPECT_TRUE(DynamicLayerStaticBased::DeriveStyle(derived, request.style_options)
                    .entries.at(tme::tmrender::screen)
                    .identify);
}

TEST_F(StaticBasedLayerTest, NothingForUnknownObjects)
{
    EXPECT_TRUE(layer_.AddStaticObjects(1, Request(QStringLiteral("s"), {})).isEmpty());
    EXPECT_TRUE(layer_.AddStaticObjects(1, Request(QStringLiteral("s"), {0, 1})).isEmpty());
    EXPECT_TRUE(layer_.AddStaticObjects(1, Request(QStringLiteral("s"), {999})).isEmpty());
    auto request = Request(QStringLiteral("s"), {1});
    request.static_layer_id = 0;
    EXPECT_TRUE(layer_.AddStaticObjects(1, request).isEmpty());
    // A group whose objects give no geometry ends the copying: groups a and b are made, c is not,
    // and a group that sorts first without geometry stops everything.
    preferences_->styleOfObject[999] = QStringLiteral("c");
    EXPECT_EQ(layer_.AddStaticObjects(1, Request(QStringLiteral("s"), {1, 2, 999})),
              (QList<E3DObjectId>{{0, 1}, {0, 2}}));
    preferences_->styleOfObject[999] = QStringLiteral("0");
    EXPECT_TRUE(layer_.AddStaticObjects(5, Request(QStringLiteral("s"), {1, 2, 999})).isEmpty());
}

} // namespace
