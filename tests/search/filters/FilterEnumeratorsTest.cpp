#include "search/filters/FilterEnumerators.h"
#include "search/filters/FiltersWrapper.h"
#include "search/unifilter/FilterByCircle.h"
#include "tests/search/filters/HandFilters.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::HandBooleanFilter;
using TestSupport::HandSwitchFilter;

// The lines of an enumerator: "G:<caption>[<switches>]" for a group with its second level,
// "S:<switch id>" for a switch line, "B:<filter id>" for a boolean filter's line.
std::vector<std::string> Lines(Core::IFiltersEnumerator& enumerator)
{
    std::vector<std::string> lines;
    for (; !enumerator.AtEnd(); enumerator.Next()) {
        Core::SwitchInfo info;
        enumerator.GetSwitchInfo(info);
        EXPECT_TRUE(info.filter);
        if (enumerator.HasGroup()) {
            std::string line = "G:" + enumerator.GetCaption().toString().toStdString() + "[";
            const auto second = enumerator.CreateSwitchesEnumerator();
            for (; !second->AtEnd(); second->Next()) {
                EXPECT_FALSE(second->HasGroup());
                EXPECT_FALSE(second->CreateSwitchesEnumerator());
                line += second->GetCaption().toString().toStdString() + ";";
            }
            lines.push_back(line + "]");
            EXPECT_FALSE(info.switch_ptr);
            EXPECT_FALSE(info.on);
        } else if (info.switch_ptr) {
            EXPECT_TRUE(enumerator.GetCaption().isEmpty());
            lines.push_back("S:" + info.switch_ptr->GetId());
        } else {
            EXPECT_TRUE(enumerator.GetCaption().isEmpty());
            lines.push_back("B:" + info.filter->GetId());
        }
    }
    return lines;
}

TEST(FilterEnumerators, FlattenTheListInDisplayOrder)
{
    auto rubrics = boost::make_shared<HandSwitchFilter>(
        &TestSupport::g_rubrics, std::vector<std::vector<std::string>>{{"12=Cafes", "13"}, {}, {"x", "y"}},
        std::vector<std::string>{"Food", "Empty", "common"});
    auto work = boost::make_shared<HandSwitchFilter>(&TestSupport::g_work_time,
                                                     std::vector<std::vector<std::string>>{{"now", "24h"}},
                                                     std::vector<std::string>{"WorkTime"});
    auto web = boost::make_shared<HandBooleanFilter>(&TestSupport::g_web);
    UniFilter::Impl::GenericFilterDescriptor<UniFilter::Impl::FilterByCircle> circle_descriptor;
    auto circle = circle_descriptor.CreateFilter(nullptr, UniFilter::FilterListParams());
    rubrics->SetOrder(60);
    work->SetOrder(10);
    web->SetOrder(60);
    circle->SetOrder(0);
    auto shared = boost::make_shared<UniFilter::FilterList>(nullptr);
    shared->filters = {rubrics, circle, work, web};

    Core::FiltersEnumeratorImpl enumerator(shared, nullptr);
    EXPECT_EQ(Lines(enumerator), (std::vector<std::string>{"S:now", "S:24h", "G:Food[Cafes;13;]", "S:x", "S:y",
                                                           "B:HasWebSite"}));
}

TEST(FilterEnumerators, NoListOrOnlyACircleIsAtItsEnd)
{
    Core::FiltersEnumeratorImpl none(nullptr, nullptr);
    EXPECT_TRUE(none.AtEnd());
    Core::FiltersWrapper wrapper;
    EXPECT_TRUE(wrapper.CreateEnumerator()->AtEnd());

    UniFilter::Impl::GenericFilterDescriptor<UniFilter::Impl::FilterByCircle> descriptor;
    auto list = boost::make_shared<UniFilter::FilterList>(nullptr);
    list->filters = {descriptor.CreateFilter(nullptr, UniFilter::FilterListParams())};
    EXPECT_TRUE(Core::FiltersEnumeratorImpl(list, nullptr).AtEnd());
}

TEST(FilterEnumerators, TogglesReachTheWrappersListUnderItsLock)
{
    TestSupport::HandList hand;
    Core::FiltersWrapper wrapper;
    wrapper.filter_list = hand.list;
    const auto enumerator = wrapper.CreateEnumerator();
    ASSERT_FALSE(enumerator->AtEnd());

    Core::SwitchInfo web;
    enumerator->GetSwitchInfo(web);
    EXPECT_EQ(web.mutex, wrapper.shared_mutex);
    web.SetOn(true);
    EXPECT_TRUE(hand.web->IsOn());
    EXPECT_TRUE(web.IsOn());

    enumerator->Next();
    ASSERT_TRUE(enumerator->HasGroup());
    Core::SwitchInfo group;
    enumerator->GetSwitchInfo(group);
    group.SetOn(true);
    EXPECT_FALSE(group.IsOn()) << "a group line switches nothing";

    const auto switches = enumerator->CreateSwitchesEnumerator();
    switches->Next();
    Core::SwitchInfo thirteen;
    switches->GetSwitchInfo(thirteen);
    thirteen.SetOn(true);
    EXPECT_TRUE(hand.rubrics->IsOnSwitch("13"));
    EXPECT_EQ(thirteen.mutex, wrapper.shared_mutex) << "every toggle holds the wrapper's mutex";
}

TEST(FilterEnumerators, CaptionsFallBackToTheId)
{
    EXPECT_EQ(Core::FilterCaption(L"Caf\u00e9", "12").toString(), QStringLiteral("Caf\u00e9"));
    EXPECT_EQ(Core::FilterCaption(L"", "HasWebSite").toString(), QStringLiteral("HasWebSite"));
    EXPECT_TRUE(Core::FilterCaption(L"", "").toString().isEmpty());

    Core::SwitchInfo info;
    info.filter = boost::make_shared<HandBooleanFilter>(&TestSupport::g_web);
    EXPECT_EQ(Core::SwitchInfoCaption(info).toString(), QStringLiteral("HasWebSite"));
    info.switch_ptr = boost::make_shared<TestSupport::PlainSwitch>("7", L"Cash");
    EXPECT_EQ(Core::SwitchInfoCaption(info).toString(), QStringLiteral("Cash"));
}

} // namespace
