#include "statistics/YellowClickGlobalData.h"

#include <gtest/gtest.h>

using Statistics::YellowClickGlobalData;

TEST(YellowClickGlobalData, OneRecordPerContextThatTravelsAndCanBeRemoved)
{
    const System::IFrameContextPtr context = System::MakeFrameContext();
    EXPECT_FALSE(YellowClickGlobalData::Get(context->globalData));
    YellowClickGlobalData::Put(context->globalData, 0);  // a rubric without uid still files a record
    ASSERT_TRUE(YellowClickGlobalData::Get(context->globalData));
    EXPECT_EQ(YellowClickGlobalData::Get(context->globalData)->clickSource, 0);

    YellowClickGlobalData::Put(context->globalData, YellowClickGlobalData::SearchSource, QStringLiteral("pizza"));
    EXPECT_EQ(YellowClickGlobalData::Get(context->globalData)->clickSource, YellowClickGlobalData::SearchSource);
    // Later switches carry the record on.
    const System::IFrameContextPtr later = context->CloneWithGlobalData({})->CloneWithGlobalData({});
    const auto carried = YellowClickGlobalData::Get(later->globalData);
    ASSERT_TRUE(carried);
    EXPECT_EQ(carried->clickSource, 2147483644);
    EXPECT_EQ(carried->searchText, QStringLiteral("pizza"));

    YellowClickGlobalData::Remove(later->globalData);
    YellowClickGlobalData::Remove(later->globalData);
    EXPECT_FALSE(YellowClickGlobalData::Get(later->globalData));
    EXPECT_EQ(YellowClickGlobalData::MetarubricSource, 2147483643);
}
