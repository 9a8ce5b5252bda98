// The background manager: names to descriptions, inheritance, factories and the caches.

#include "system/registry/ComponentRegistry.h"
#include "tests/support/TempHome.h"
#include "tests/support/ui/ThemeSettingsFake.h"
#include "ui/toolkit/look/BackgroundManager.h"

#include <gtest/gtest.h>

namespace {

// Remembers its parameters; paints nothing.
class RecordedBackground : public GraphicsBackgroundBase
{
public:
    void Paint(QPainter*, const QRectF&, int) const override {}
};

// Makes a background for "Test::Plain" unless the parameters say "nothing".
class TestFactory : public System::BackgroundFactoryBase
{
public:
    TestFactory() : BackgroundFactoryBase("TestBackgroundFactory") {}
    QSharedPointer<GraphicsBackground> CreateBackground(const QMap<QString, QVariant>& parameters) override
    {
        ++made;
        if (parameters.value("nothing").toBool())
            return GraphicsBackground::null_ptr;
        auto background = QSharedPointer<RecordedBackground>::create();
        background->SetParameters(parameters);
        return background;
    }
    QStringList SupportedClasses() const override { return {"Test::Plain"}; }
    int made = 0;
};

const char* const kTheme =
    "[plain]\nclassName=Test::Plain\ncolor=red\n"
    "[plain-disabled]\nclassName=Test::Plain\ncolor=gray\n"
    "[dashed-]\nclassName=Test::Plain\ncolor=blue\n"
    "[unknown]\nclassName=Test::Missing\ncolor=green\n"
    "[child]\ninherit=unknown  a   b\nown=1\nboth=child\n"
    "[a]\nclassName=Test::Plain\nfromA=1\nboth=a\n"
    "[b]\nclassName=Test::Plain\nfromB=1\nboth=b\n"
    "[empty]\nclassName=Test::Plain\nnothing=true\n"
    "[loop1]\nclassName=Test::Plain\ninherit=loop2\n"
    "[loop2]\nclassName=Test::Plain\ninherit=loop1\n"
    "[chain1]\nclassName=Test::Plain\ninherit=chain2\nk1=1\n"
    "[chain2]\nclassName=Test::Plain\ninherit=chain3\nk2=1\n[chain3]\nclassName=Test::Plain\ninherit=chain4\nk3=1\n[chain4]\nclassName=Test::Plain\ninherit=chain5\nk4=1\n"
    "[chain5]\nclassName=Test::Plain\ninherit=chain6\nk5=1\n[chain6]\nclassName=Test::Plain\ninherit=chain7\nk6=1\n[chain7]\nclassName=Test::Plain\ninherit=chain8\nk7=1\n"
    "[chain8]\nclassName=Test::Plain\ninherit=chain9\nk8=1\n[chain9]\nclassName=Test::Plain\ninherit=chain10\nk9=1\n[chain10]\nclassName=Test::Plain\ninherit=chain11\nk10=1\n"
    "[chain11]\nclassName=Test::Plain\ninherit=chain12\nk11=1\n[chain12]\nclassName=Test::Plain\nk12=1\n";

class BackgroundManagerTest : public ::testing::Test
{
protected:
    QMap<QString, QVariant> ParametersOf(const QString& name)
    {
        const auto background = manager_->GetBackground(name);
        return background ? background->Parameters() : QMap<QString, QVariant>();
    }

    TestSupport::TempHome home_;
    boost::shared_ptr<System::ComponentHolder> settings_ =
        System::MakeComponentHolder(new TestSupport::ThemeSettingsFake(home_.Write("theme.conf", kTheme)));
    TestFactory* factory_ = new TestFactory;
    boost::shared_ptr<System::ComponentHolder> factoryHolder_ = System::MakeComponentHolder(factory_);
    System::BackgroundManager* manager_ = new System::BackgroundManager;
    boost::shared_ptr<System::ComponentHolder> managerHolder_ = System::MakeComponentHolder(manager_);
};

TEST_F(BackgroundManagerTest, NamesFindTheirDescriptions)
{
    struct Case
    {
        const char* name;
        const char* color;   // null: no background
    };
    const Case cases[] = {
        {"plain", "red"},
        {"plain;disabled", "gray"},
        {"plain;focused", nullptr},     // only "plain-focused" is tried
        {"dashed", "blue"},             // no "dashed": "dashed-"
        {"unknown", nullptr},           // its class has no factory
        {"missing", nullptr},
        {"", nullptr},
        {":/plain", nullptr},
        {"empty", nullptr},             // the factory makes nothing
    };
    for (const Case& c : cases) {
        const auto background = manager_->GetBackground(c.name);
        EXPECT_EQ(bool(background), c.color != nullptr) << c.name;
        if (background && c.color)
            EXPECT_EQ(background->Parameters().value("color").toString(), QString(c.color)) << c.name;
    }
    EXPECT_EQ(manager_->GetBackground("plain"), manager_->GetBackground("plain")) << "one object per name";
}

TEST_F(BackgroundManagerTest, InheritanceTakesParentsInOrderAndOwnKeysLast)
{
    const auto child = ParametersOf("child");
    EXPECT_EQ(child.value("fromA").toInt(), 1);
    EXPECT_EQ(child.value("fromB").toInt(), 1);
    EXPECT_EQ(child.value("both").toString(), QString("child"));
    EXPECT_FALSE(child.contains("color")) << "an unusable parent gives nothing";
    EXPECT_EQ(child.value("className").toString(), QString("Test::Plain"));

    const auto first = ParametersOf("chain1");
    for (int k = 1; k <= 11; ++k)
        EXPECT_TRUE(first.contains(QString("k%1").arg(k))) << k;
    EXPECT_FALSE(first.contains("k12")) << "ten levels of parents at most";

    EXPECT_TRUE(manager_->GetBackground("loop1")) << "a cycle ends";
}

TEST_F(BackgroundManagerTest, AddedAndRemovedBackgrounds)
{
    const auto original = manager_->GetBackground("plain");
    manager_->AddBackground("plain", QSharedPointer<RecordedBackground>::create());
    EXPECT_EQ(manager_->GetBackground("plain"), original) << "a filed name keeps its background";
    manager_->AddBackground("other", nullptr);
    EXPECT_FALSE(manager_->GetBackground("other"));
    const auto given = QSharedPointer<RecordedBackground>::create();
    manager_->AddBackground("other", given);
    EXPECT_EQ(manager_->GetBackground("other"), given);

    const int made = factory_->made;
    manager_->RemoveBackground("plain");
    const auto remade = manager_->GetBackground("plain");
    EXPECT_NE(remade, original);
    EXPECT_EQ(remade->Parameters(), original->Parameters());
    EXPECT_EQ(factory_->made, made + 1);
}

} // namespace
