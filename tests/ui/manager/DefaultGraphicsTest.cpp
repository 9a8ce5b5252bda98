// The default widgets of active objects: the two-line row's texts, the search row around a
// module's own row, and what the default factory makes for each kind.
#include "core/common/IDoubleLinePanelSource.h"
#include "system/objects/ActiveObject.h"
#include "system/registry/ComponentRegistry.h"
#include "ui/manager/GraphicsActiveObjectFactoryDefault.h"
#include "ui/manager/GraphicsDefaultPanels.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace default_graphics_test {

class Place : public System::ActiveObject<System::IActiveObject>
{
public:
    Place(System::ActiveObjectType type, QString caption, QString description)
        : type_(type), caption_(std::move(caption)), description_(std::move(description))
    {
    }
    System::ActiveObjectType GetType() const override { return type_; }
    std::int32_t GetId() const override { return 1; }
    System::UIString GetTypeCaption() const override { return System::UIString(QStringLiteral("bookmark")); }
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    QString GetDescription() const override { return description_; }

private:
    System::ActiveObjectType type_;
    QString caption_;
    QString description_;
};

class SelfDescribing : public Place, public Core::IDoubleLinePanelSource
{
public:
    SelfDescribing() : Place(5, QStringLiteral("ignored"), QString()) {}
    std::pair<System::UIString, System::UIString> GetDoubleLineText(const System::UIString& hint) override
    {
        return {System::UIString(QStringLiteral("own line")), System::UIString(QStringLiteral("for ") + hint.toString())};
    }
};

System::IActiveObjectPtr MakePlace(const QString& caption, const QString& description, System::ActiveObjectType type = 3)
{
    return System::IActiveObjectPtr(new Place(type, caption, description));
}

// A module's own list row for objects of type 7.
class ModuleRow : public QGraphicsVortWidget, public IGraphicsListPanel
{
public:
    System::IActiveObjectPtr GetActiveObject() override { return object; }
    void SetActiveObject(const System::IActiveObjectPtr& o) override { object = o; }
    QGraphicsWidget* GetWidget() override { return this; }
    QSizeF SizeHintForWidth(int width) const override { return QSizeF(width, 33); }
    System::IActiveObjectPtr object;
};

class ModuleFactory : public GraphicsActiveObjectFactoryBase
{
public:
    ModuleFactory() : GraphicsActiveObjectFactoryBase("ModuleFactory") {}

protected:
    std::list<Key> GetSupportedKeys() const override { return {{&ClassIdOf<IGraphicsListPanel>(), 7}}; }
    IGraphicsActiveObject* DoCreate(ClassId, const System::IActiveObjectPtr& object) override
    {
        auto* row = new ModuleRow;
        row->SetActiveObject(object);
        return row;
    }
};

std::pair<QString, QString> Lines(const GraphicsDefaultLisPanel& panel)
{
    return {panel.GetFirstText().toString(), panel.GetSecondText().toString()};
}

TEST(DefaultListPanel, ShowsCaptionDescriptionKindOrSearchContext)
{
    struct Case
    {
        QString caption, description, context;
        std::pair<QString, QString> lines;
    };
    const QString none;
    const Case cases[] = {
        {QStringLiteral("cafe Lumen"), QStringLiteral("3 Quay street"), none, {QStringLiteral("Cafe Lumen"), QStringLiteral("3 Quay street")}},
        {QStringLiteral("Lumen"), none, none, {QStringLiteral("Lumen"), QStringLiteral("Bookmark")}},
        {none, QStringLiteral("3 Quay street"), none, {QStringLiteral("3 Quay street"), QStringLiteral("Bookmark")}},
        {none, none, none, {QStringLiteral("Bookmark"), QString()}},
        {QStringLiteral("Lumen"), QStringLiteral("3 Quay street"), QStringLiteral("coffee"), {QStringLiteral("Lumen"), QStringLiteral("Coffee")}},
        {none, QStringLiteral("3 Quay street"), QStringLiteral("coffee"), {QStringLiteral("Coffee"), QStringLiteral("Bookmark")}},
    };
    for (const Case& c : cases) {
        GraphicsDefaultLisPanel panel;
        if (!c.context.isEmpty())
            panel.SetContextObject(MakePlace(c.context, QString()));
        panel.SetActiveObject(MakePlace(c.caption, c.description));
        EXPECT_EQ(Lines(panel), c.lines) << c.caption.toStdString() << "/" << c.description.toStdString();
    }

    GraphicsDefaultLisPanel panel;
    panel.SetContextObject(MakePlace(QStringLiteral("coffee"), QString()));
    EXPECT_EQ(Lines(panel), std::make_pair(QStringLiteral("Coffee"), QString())) << "a context without object";
    panel.SetContextObject(System::IActiveObjectPtr());
    EXPECT_EQ(Lines(panel), std::make_pair(QString(), QString()));
    EXPECT_TRUE(panel.AllowsSecondaryActivate());
    EXPECT_TRUE(panel.AllowsSecondaryShowOnMap());
}

TEST(DefaultListPanel, AnObjectThatDescribesItselfIsAskedForBothLines)
{
    GraphicsDefaultLisPanel panel;
    panel.SetActiveObject(System::IActiveObjectPtr(new SelfDescribing));
    EXPECT_EQ(Lines(panel), std::make_pair(QStringLiteral("own line"), QStringLiteral("for ")));
    panel.SetContextObject(MakePlace(QStringLiteral("coffee"), QString()));
    EXPECT_EQ(Lines(panel), std::make_pair(QStringLiteral("own line"), QStringLiteral("for coffee")));
}

TEST(DefaultFactoryRows, SearchRowsWrapTheModulesRowAndFallBackToTheDefault)
{
    const auto defaults = System::MakeComponentHolder(new GraphicsActiveObjectFactoryDefault);
    auto* moduleFactory = new ModuleFactory;
    const auto module = System::MakeComponentHolder(moduleFactory);

    std::unique_ptr<IGraphicsActiveObject> plain(GraphicsActiveObjectFactoryBase::CreateWidget(
        &ClassIdOf<Search::IGraphicsSearchPanel>(), MakePlace(QStringLiteral("a"), QString())));
    EXPECT_TRUE(dynamic_cast<GraphicsDefaultLisPanel*>(plain.get())) << "no module row for type 3";

    const auto seven = MakePlace(QStringLiteral("b"), QString(), 7);
    std::unique_ptr<IGraphicsActiveObject> made(
        GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<Search::IGraphicsSearchPanel>(), seven));
    auto* search = dynamic_cast<GraphicsDefaultSearchPanel*>(made.get());
    ASSERT_TRUE(search);
    auto* row = dynamic_cast<ModuleRow*>(search->InnerPanel());
    ASSERT_TRUE(row);
    EXPECT_EQ(row->parentItem(), search);
    EXPECT_EQ(search->GetActiveObject(), seven);
    search->resize(200, 40);
    EXPECT_EQ(row->size(), QSizeF(200, 40));
    EXPECT_EQ(search->SizeHintForWidth(120), QSizeF(120, 33));

    const auto otherSeven = MakePlace(QStringLiteral("c"), QString(), 7);
    search->SetActiveObject(otherSeven);
    EXPECT_EQ(search->InnerPanel(), row) << "same type: the row is kept";
    EXPECT_EQ(row->object, otherSeven);

    search->SetActiveObject(MakePlace(QStringLiteral("d"), QString(), 3));
    auto* fallback = dynamic_cast<GraphicsDefaultLisPanel*>(search->InnerPanel());
    ASSERT_TRUE(fallback) << "another type: the default row";
    EXPECT_EQ(fallback->GetFirstText().toString(), QStringLiteral("D"));
    EXPECT_EQ(fallback->size(), QSizeF(200, 40));
    EXPECT_EQ(moduleFactory->CachedCount(&ClassIdOf<IGraphicsListPanel>(), 7), 1)
        << "the module's row went back to its factory";

    search->SetActiveObject(System::IActiveObjectPtr());
    EXPECT_FALSE(search->InnerPanel());
    EXPECT_FALSE(search->GetActiveObject());
    EXPECT_EQ(search->SizeHintForHeight(10), QSizeF(-1, -1));
}

TEST(DefaultFactoryRows, MakesListRowsAndIconsForAnyTypeAndNothingElse)
{
    const auto defaults = System::MakeComponentHolder(new GraphicsActiveObjectFactoryDefault);
    const auto object = MakePlace(QStringLiteral("x"), QString(), 1000);
    std::unique_ptr<IGraphicsActiveObject> row(
        GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsListPanel>(), object));
    ASSERT_TRUE(dynamic_cast<GraphicsDefaultLisPanel*>(row.get()));
    EXPECT_EQ(row->GetActiveObject(), object);
    std::unique_ptr<IGraphicsActiveObject> icon(
        GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<IGraphicsFavIcon>(), object));
    EXPECT_TRUE(dynamic_cast<GraphicsFavIconBase*>(icon.get()));
    EXPECT_FALSE(GraphicsActiveObjectFactoryBase::CreateWidget(&ClassIdOf<GraphicsDefaultLisPanel>(), object));
}

} // namespace default_graphics_test
