// Factories of widgets for active objects: lookup by class id and type with the any-type
// fallback, reuse of handed-back widgets oldest first, what a widget taken back still has, forced
// deletion, an unknown factory, and trimming at low memory; the wrapper of inner widgets and the
// corner icon.

#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectFactoryBase.h"
#include "ui/manager/GraphicsActiveObjectFactoryDefault.h"
#include "ui/toolkit/activeobjects/GraphicsActiveObjectWrapper.h"
#include "ui/toolkit/activeobjects/GraphicsCornerIconBase.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class Thing : public System::ActiveObject<System::IActiveObject>
{
public:
    Thing(System::ActiveObjectType type, int id) : type_(type), id_(id) {}
    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override { return {}; }

private:
    System::ActiveObjectType type_;
    int id_;
};

System::IActiveObjectPtr MakeThing(System::ActiveObjectType type, int id = 1)
{
    return System::IActiveObjectPtr(new Thing(type, id));
}

// Two widget kinds the tests ask for.
struct RowKind;
struct IconKind;

class ThingWidget : public QGraphicsVortWidget, public IGraphicsActiveObject
{
    Q_OBJECT

public:
    System::IActiveObjectPtr GetActiveObject() override { return object; }
    void SetActiveObject(const System::IActiveObjectPtr& shown) override { object = shown; }
    QGraphicsWidget* GetWidget() override { return this; }
    void OnReturnedToFactory() override { ++returns; }
    void LanguageChanged() override { ++languageChanges; }

    System::IActiveObjectPtr object;
    int returns = 0;
    int languageChanges = 0;

signals:
    void SignalSomething();
};

// Makes rows for objects of `type` (any type: -1); counts what it builds.
class ThingFactory : public GraphicsActiveObjectFactoryBase
{
public:
    ThingFactory(const std::string& name, System::ActiveObjectType type)
        : GraphicsActiveObjectFactoryBase(name), type_(type)
    {
    }
    int made = 0;

protected:
    std::list<Key> GetSupportedKeys() const override { return {{&ClassIdOf<RowKind>(), type_}}; }
    IGraphicsActiveObject* DoCreate(ClassId id, const System::IActiveObjectPtr& object) override
    {
        if (id != &ClassIdOf<RowKind>())
            return nullptr;
        ++made;
        auto* widget = new ThingWidget;
        widget->SetActiveObject(object);
        return widget;
    }

private:
    System::ActiveObjectType type_;
};

class ActiveObjectFactory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        specific_ = new ThingFactory("SpecificFactory", 7);
        any_ = new ThingFactory("AnyFactory", System::IActiveObject::AnyType);
        holders_.push_back(System::MakeComponentHolder(specific_));
        holders_.push_back(System::MakeComponentHolder(any_));
    }
    ThingWidget* Row(System::ActiveObjectType type, int id = 1)
    {
        return dynamic_cast<ThingWidget*>(
            GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<RowKind>(), MakeThing(type, id)));
    }

    ThingFactory* specific_ = nullptr;
    ThingFactory* any_ = nullptr;
    std::vector<boost::shared_ptr<System::ComponentHolder>> holders_;
};

TEST_F(ActiveObjectFactory, TheTypesFactoryOrTheAnyTypeOneMakesTheWidget)
{
    EXPECT_EQ(GraphicsActiveObjectFactoryBase::FactoryKey(&ClassIdOf<RowKind>(), -1),
              "GAOF:-1:" + ClassIdOf<RowKind>().text);
    std::unique_ptr<ThingWidget> seven(Row(7));
    std::unique_ptr<ThingWidget> other(Row(3));
    ASSERT_TRUE(seven && other);
    EXPECT_EQ(specific_->made, 1);
    EXPECT_EQ(any_->made, 1);
    EXPECT_EQ(seven->property("GAOF::FactoryId").toInt(), specific_->GetId());
    EXPECT_EQ(seven->property("GAOF::ClassId").value<IGraphicsActiveObject::ClassId>(), &ClassIdOf<RowKind>());
    EXPECT_EQ(seven->property("GAOF::ActiveObjectType").toInt(), 7);
    EXPECT_EQ(other->GetActiveObject()->GetType(), 3);
    EXPECT_FALSE(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<RowKind>(), MakeThing(3), true))
        << "exact only: no factory for type 3";
    EXPECT_FALSE(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IconKind>(), MakeThing(7)));
    EXPECT_FALSE(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<RowKind>(), System::IActiveObjectPtr()));
}

TEST_F(ActiveObjectFactory, HandedBackWidgetsComeBackOldestFirstWithTheNewObject)
{
    ThingWidget* a = Row(7, 1);
    ThingWidget* b = Row(7, 2);
    ThingWidget* c = Row(7, 3);
    for (ThingWidget* w : {a, b, c})
        w->DeferredDelete(false);
    EXPECT_EQ(specific_->CachedCount(&ClassIdOf<RowKind>(), 7), 3);
    EXPECT_EQ(a->returns, 1);
    EXPECT_FALSE(a->GetActiveObject()) << "the object is let go in the cache";
    for (ThingWidget* expected : {a, b, c}) {
        ThingWidget* again = Row(7, 10);
        EXPECT_EQ(again, expected);
        EXPECT_EQ(again->GetActiveObject()->GetId(), 10);
    }
    EXPECT_EQ(specific_->made, 3);
    std::unique_ptr<ThingWidget> fresh(Row(7));
    EXPECT_EQ(specific_->made, 4) << "the cache is empty: a new one";
    for (ThingWidget* w : {a, b, c})
        delete w;
}

TEST_F(ActiveObjectFactory, AWidgetTakenBackIsDetachedAndKeepsOnlyItsIncomingConnections)
{
    QGraphicsScene scene;
    auto* parent = new QGraphicsWidget;
    scene.addItem(parent);
    ThingWidget* row = Row(7);
    row->setParentItem(parent);
    row->setParent(parent);
    int heard = 0;
    QObject::connect(row, &ThingWidget::SignalSomething, [&heard] { ++heard; });
    QObject outsider;
    QObject::connect(&outsider, &QObject::objectNameChanged, row, &QGraphicsVortWidget::OnLanguageChanged);
    row->DeferredDelete(false);
    EXPECT_EQ(row->parentItem(), nullptr);
    EXPECT_EQ(row->parent(), nullptr);
    EXPECT_EQ(row->scene(), nullptr);
    emit row->SignalSomething();
    EXPECT_EQ(heard, 0) << "outgoing connections are cut";
    outsider.setObjectName("changed");
    EXPECT_EQ(row->languageChanges, 1) << "incoming ones stay";
    delete parent;
}

TEST_F(ActiveObjectFactory, ForcedOrOrphanedWidgetsAreDeleted)
{
    QPointer<ThingWidget> forced = Row(7);
    forced->DeferredDelete(true);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(forced.isNull());
    EXPECT_EQ(specific_->CachedCount(&ClassIdOf<RowKind>(), 7), 0);

    QPointer<ThingWidget> orphan = Row(7);
    orphan->setProperty("GAOF::FactoryId", 987654);
    orphan->DeferredDelete(false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(orphan.isNull()) << "its factory is not registered";
}

TEST_F(ActiveObjectFactory, LowMemoryTrimsTheNewestWidgets)
{
    std::vector<ThingWidget*> rows;
    for (int i = 0; i < 60; ++i)
        rows.push_back(Row(7, i));
    std::vector<ThingWidget*> others;
    for (int i = 0; i < 20; ++i)
        others.push_back(Row(3, i));
    for (ThingWidget* w : rows)
        w->DeferredDelete(false);
    for (ThingWidget* w : others)
        w->DeferredDelete(false);
    const struct
    {
        ThingFactory* factory;
        int level;
        bool freed;
        int left;
    } steps[] = {
        {specific_, 3, false, 60}, {specific_, 2, true, 50}, {specific_, 2, false, 50}, {any_, 2, false, 20},
        {specific_, 5, true, 0},   {any_, 5, true, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(s.factory->OnLowMemory(s.level), s.freed);
        EXPECT_EQ(s.factory->CachedCount(&ClassIdOf<RowKind>(), s.factory == specific_ ? 7 : 3), s.left);
    }
    EXPECT_TRUE(System::IMemoryManagment::GetLowMemoryHandlers()[2].count(specific_));
}

TEST_F(ActiveObjectFactory, TrimmingKeepsTheLongestWaiting)
{
    ThingWidget* first = Row(7, 1);
    ThingWidget* second = Row(7, 2);
    first->DeferredDelete(false);
    second->DeferredDelete(false);
    EXPECT_TRUE(specific_->TrimCache(1));
    EXPECT_EQ(Row(7), first);
    delete first;
}

// Shows each object through a row made by the factories; counts its builds.
class RowWrapper : public GraphicsActiveObjectWrapper
{
public:
    int builds = 0;

protected:
    System::IActiveObjectPtr BuildContent(const System::IActiveObjectPtr& object) override
    {
        ++builds;
        ReleaseContent();
        if (!object)
            return object;
        IGraphicsActiveObject* row = GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<RowKind>(), object);
        SetContent(row ? row->GetWidget() : nullptr);
        return object;
    }
};

TEST_F(ActiveObjectFactory, AWrapperShowsItsObjectThroughAnInnerWidgetItGivesBack)
{
    RowWrapper wrapper;
    wrapper.resize(120, 30);
    const System::IActiveObjectPtr first = MakeThing(7, 1);
    wrapper.SetActiveObject(first);
    auto* inner = dynamic_cast<ThingWidget*>(wrapper.Content());
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->parentItem(), &wrapper);
    EXPECT_EQ(inner->geometry(), QRectF(0, 0, 120, 30));
    EXPECT_EQ(wrapper.GetActiveObject(), first);
    wrapper.SetActiveObject(first);
    EXPECT_EQ(wrapper.builds, 1) << "the object already shown builds nothing";

    wrapper.SetActiveObject(MakeThing(7, 2));
    EXPECT_EQ(wrapper.builds, 2);
    EXPECT_EQ(specific_->made, 1) << "the first row went back to its factory and came back";
    EXPECT_EQ(wrapper.Content(), inner);
    wrapper.resize(80, 40);
    EXPECT_EQ(inner->size(), QSizeF(80, 40));

    delete inner;   // destroyed elsewhere
    EXPECT_EQ(wrapper.Content(), nullptr);
    wrapper.resize(60, 20);
    EXPECT_EQ(wrapper.SizeHintForWidth(60), QSizeF(0, 0));
    EXPECT_EQ(wrapper.SizeHintForHeight(20), QSizeF(0, 0));
}

TEST(DefaultFactory, MakesThePlainFavouriteIconForAnyObjectAndNothingUnknown)
{
    const auto holder = System::MakeComponentHolder(new GraphicsActiveObjectFactoryDefault);
    for (System::ActiveObjectType type : {3, 7, 1000}) {
        std::unique_ptr<IGraphicsActiveObject> icon(
            GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsFavIcon>(), MakeThing(type)));
        EXPECT_TRUE(dynamic_cast<GraphicsFavIconBase*>(icon.get())) << type;
    }
    EXPECT_FALSE(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IconKind>(), MakeThing(3)));
    EXPECT_FALSE(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsFavIcon>(), MakeThing(3), true))
        << "filed under the any-type key only";
}

TEST(CornerIcon, WithoutAPictureCoversNothing)
{
    GraphicsCornerIconBase icon;
    icon.setImageOffset(QPointF(4.5, -2.5));
    EXPECT_TRUE(icon.GetSize().isEmpty());
    EXPECT_EQ(icon.GetOffset(), QPointF(5, -2));
    EXPECT_EQ(icon.GetWidget(), &icon);
    EXPECT_FALSE(icon.GetActiveObject());
}

} // namespace

#include "ActiveObjectFactoryTest.moc"
