// Filter panels: check buttons read from and written into the filter set, groups of variants that
// start open with a variant on, the reset button and the circle message.

#include "tests/ui/toolkit/ToolkitPictures.h"

#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/panels/GraphicsFilterPanels.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace filterpanelstest {

// A filter or variant held in memory.
struct Switch : Core::IFilterPanelSwitch
{
    Switch(QString filter, QString variant, bool state, QString caption)
        : filter(std::move(filter)), variant(std::move(variant)), on(state), caption(std::move(caption))
    {
    }
    QString FilterId() const override { return filter; }
    QString SwitchId() const override { return variant; }
    bool IsOn() const override { return on; }
    void SetOn(bool value) override
    {
        on = value;
        ++writes;
    }
    System::UIString Caption() const override { return System::UIString(caption); }

    QString filter, variant;
    bool on;
    QString caption;
    int writes = 0;
};

// A filter: one switch, or a caption over its variants.
struct Filter
{
    boost::shared_ptr<Switch> line;
    QString caption;
    std::vector<boost::shared_ptr<Switch>> variants;
};

class Enumerator : public Core::IFilterPanelEnumerator
{
public:
    explicit Enumerator(std::vector<Filter> filters) : filters_(std::move(filters)) {}
    void Next() override { ++at_; }
    bool AtEnd() override { return at_ >= filters_.size(); }
    bool HasSwitches() override { return !filters_[at_].variants.empty(); }
    System::UIString Caption() override { return System::UIString(filters_[at_].caption); }
    boost::shared_ptr<Core::IFilterPanelEnumerator> Switches() override
    {
        std::vector<Filter> lines;
        for (const auto& v : filters_[at_].variants)
            lines.push_back({v, v->caption, {}});
        return boost::make_shared<Enumerator>(lines);
    }
    boost::shared_ptr<Core::IFilterPanelSwitch> Current() override { return filters_[at_].line; }

private:
    std::vector<Filter> filters_;
    std::size_t at_ = 0;
};

struct Model : Core::IFilterPanelModel
{
    bool IsEmpty() const override { return !circle; }
    System::UIString CircleCaption() const override { return circle ? System::UIString("Near me | 500 m") : System::UIString(); }
    System::UIString CircleCentreCaption() const override { return System::UIString("Central station"); }
    boost::shared_ptr<Core::IFilterPanelEnumerator> Enumerate() const override { return boost::make_shared<Enumerator>(filters); }

    std::vector<Filter> filters;
    bool circle = false;
};

boost::shared_ptr<Switch> Boolean(const char* id, bool on, const char* caption = "wifi")
{
    return boost::make_shared<Switch>(QString::fromLatin1(id), QString(), on, QString::fromUtf8(caption));
}

Filter Variants(const char* id, std::initializer_list<std::pair<const char*, bool>> variants)
{
    Filter filter{boost::make_shared<Switch>(QString::fromLatin1(id), QString(), false, QString()), QString::fromLatin1(id), {}};
    for (const auto& v : variants)
        filter.variants.push_back(boost::make_shared<Switch>(QString::fromLatin1(id), QString::fromLatin1(v.first), v.second,
                                                             QString::fromLatin1(v.first)));
    return filter;
}

// The panel's rows of a given class, in order.
template <class T>
std::vector<T*> RowsOf(const GraphicsPanelPrimitive& panel)
{
    std::vector<T*> rows;
    for (int i = 0; i < panel.ItemCount(); ++i) {
        if (auto* row = qobject_cast<T*>(panel.ItemAt(i)))
            rows.push_back(row);
    }
    return rows;
}

using Toggle = std::tuple<QString, QString, bool>;

// Records the filter toggles `sender` reports, in order.
struct Toggles : std::vector<Toggle>
{
    template <class Sender>
    explicit Toggles(Sender* sender)
    {
        QObject::connect(sender, &Sender::SignalFilterToggled,
                         [this](const QString& filter, const QString& variant, bool on) { emplace_back(filter, variant, on); });
    }
    const std::vector<Toggle>& Got() const { return *this; }
};

TEST(GraphicsFilterListPanel, TheResetButtonIsEnabledWhileAFilterIsOn)
{
    const auto model = boost::make_shared<Model>();
    const auto wifi = Boolean("wifi", false);
    model->filters = {{wifi, "wifi", {}}};
    GraphicsFilterListPanel panel(model, nullptr);
    Toggles toggles(&panel);
    EXPECT_FALSE(panel.ResetButton()->isEnabled());
    const auto buttons = RowsOf<FilterCheckButton>(panel);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_FALSE(buttons[0]->IsChecked());
    buttons[0]->setChecked(true);
    EXPECT_TRUE(panel.ResetButton()->isEnabled());
    EXPECT_TRUE(wifi->on) << "written into the filter set at once";
    buttons[0]->setChecked(false);
    EXPECT_FALSE(panel.ResetButton()->isEnabled());
    EXPECT_FALSE(wifi->on);
    EXPECT_EQ(toggles.Got(), (std::vector<Toggle>{{"wifi", "", true}, {"wifi", "", false}}))
        << "a boolean filter reports an empty switch id";
}

TEST(GraphicsFilterListPanel, ResetSwitchesEverythingOffInPanelOrderAndKeepsGroupsAsTheyAre)
{
    const auto model = boost::make_shared<Model>();
    model->filters = {{Boolean("parking", true), "parking", {}},
                      Variants("cuisine", {{"thai", true}, {"greek", false}, {"local", true}}),
                      Variants("payment", {{"cash", false}, {"card", false}})};
    GraphicsFilterListPanel panel(model, nullptr);
    EXPECT_TRUE(panel.ResetButton()->isEnabled());

    const auto groups = RowsOf<CollapsibleFilterPannel>(panel);
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_TRUE(groups[0]->ContentPanel()->isVisibleTo(groups[0])) << "a variant on: open";
    EXPECT_TRUE(groups[0]->CaptionButton()->IsChecked());
    EXPECT_FALSE(groups[1]->ContentPanel()->isVisibleTo(groups[1])) << "all off: closed";
    EXPECT_FALSE(groups[1]->CaptionButton()->IsChecked());
    EXPECT_EQ(groups[0]->ContentItemCount(), 3);

    Toggles toggles(&panel);
    panel.ResetButton()->Click();
    EXPECT_EQ(toggles.Got(),
              (std::vector<Toggle>{{"parking", "", false}, {"cuisine", "thai", false}, {"cuisine", "local", false}}));
    EXPECT_FALSE(panel.ResetButton()->isEnabled());
    EXPECT_TRUE(groups[0]->ContentPanel()->isVisibleTo(groups[0])) << "groups stay open";
    for (const auto& v : model->filters[1].variants)
        EXPECT_FALSE(v->on);
}

TEST(GraphicsFilterListPanel, TheCircleMessageShowsOnlyForASearchCircle)
{
    for (const bool circle : {false, true}) {
        SCOPED_TRACE(circle);
        const auto model = boost::make_shared<Model>();
        model->circle = circle;
        GraphicsFilterListPanel panel(model, nullptr);
        QStringList names;
        for (int i = 0; i < panel.ItemCount(); ++i)
            names << panel.ItemAt(i)->objectName();
        QStringList expected{"GraphicsFilterListPanel_ResetBox", "GraphicsFilterListPanel_AfterReset"};
        if (circle)
            expected << "GraphicsFilterListPanel_TextMessage";
        EXPECT_EQ(names, expected);
        if (circle) {
            const auto* message = qobject_cast<DoubleLineTextPanelPrimitive*>(panel.ItemAt(2));
            ASSERT_TRUE(message);
            EXPECT_EQ(message->GetFirstText().toString(), "Near me | 500 m");
            EXPECT_EQ(message->GetSecondText().toString(), "Central station");
        }
    }
    GraphicsFilterListPanel none(nullptr, nullptr);
    EXPECT_EQ(none.ItemCount(), 2);
    EXPECT_FALSE(none.ResetButton()->isEnabled());
}

TEST(FilterCheckButton, ReadsItsStateSilentlyAndNamesSymbolCaptions)
{
    const struct
    {
        const char* caption;
        const char* name;
    } cases[] = {
        {"Open now", "FilterCheckButton-text1"},
        {"Rated \u2605\u2605\u2605", "FilterCheckButton-text1-Symbols"},
        {"Sun \u2600", "FilterCheckButton-text1-Symbols"},
        {"Arrow \u2190", "FilterCheckButton-text1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const auto line = Boolean("rated", true, c.caption);
        Enumerator items({{line, "", {}}});
        FilterCheckButton button(items);
        EXPECT_TRUE(button.IsChecked());
        EXPECT_EQ(line->writes, 0) << "reading the state writes nothing back";
        EXPECT_EQ(button.CaptionPanel()->GetTextPanel()->objectName(), c.name);
        EXPECT_EQ(button.CaptionPanel()->GetTextPanel()->GetFirstText().toString(), QString::fromUtf8(c.caption));
        Toggles toggles(&button);
        button.SetCaption(System::UIString("Plain"));
        EXPECT_EQ(button.CaptionPanel()->GetTextPanel()->objectName(), "FilterCheckButton-text1");
        button.setChecked(false);
        EXPECT_EQ(toggles.Got(), (std::vector<Toggle>{{"rated", "", false}}));
    }
}

// Every text below `item` in one font, so the picture does not depend on a theme.
void SetFontBelow(QGraphicsItem* item, const GraphicsFontSpec& font)
{
    for (QGraphicsItem* child : item->childItems()) {
        if (auto* text = qobject_cast<GraphicsTextPrimitive*>(child->toGraphicsObject()))
            text->setFontSpec(font);
        SetFontBelow(child, font);
    }
}

TEST(GraphicsFilterListPanel, Picture)
{
    const auto model = boost::make_shared<Model>();
    model->circle = true;
    model->filters = {{Boolean("wifi", true, "Free wi-fi"), "wifi", {}},
                      Variants("cuisine", {{"Thai", true}, {"Greek", false}}),
                      Variants("payment", {{"Cash", false}})};
    auto* panel = new GraphicsFilterListPanel(model, nullptr);
    GraphicsFontSpec font = GraphicsFontSpec::Named(QStringLiteral("fonts/FilterPanelTest"));
    font.SetFamily(QStringLiteral("DejaVu Sans"));
    font.SetPixelSize(14);
    font.SetColor(Qt::black);
    font.SetColorDisabled(Qt::gray);
    SetFontBelow(panel, font);
    panel->resize(240, 320);
    panel->UpdateLayout();
    const QImage picture = toolkitpictures::Render(panel);
    delete panel;
    const QString difference = toolkitpictures::Compare(picture, QStringLiteral("filter_panel"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

} // namespace filterpanelstest
