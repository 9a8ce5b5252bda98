// The content record of an organization list and its sort order.

#include "directory/navigation/DirectoryScreens.h"

#include <gtest/gtest.h>

#include <climits>

TEST(ContentData, StartsEmptyWithItsOwnFiltersAndNoReferencePoint)
{
    const Directory::IOrganizationListFrame::ContentData first, second;
    EXPECT_TRUE(first.objects.isEmpty());
    EXPECT_TRUE(first.caption.toString().isEmpty());
    EXPECT_TRUE(first.subtitle.toString().isEmpty());
    EXPECT_EQ(first.sortOrder, (Directory::SortOrder{0, 0, 1}));
    EXPECT_FALSE(first.distanceSortAllowed);
    ASSERT_TRUE(first.filters);
    EXPECT_TRUE(first.filters->IsPristine());
    EXPECT_NE(first.filters, second.filters);
    ASSERT_TRUE(first.clickProcessor);
    EXPECT_NE(first.clickProcessor, second.clickProcessor);
    EXPECT_EQ(first.loadedReferencePoint, (System::MapPoint{INT_MAX, INT_MAX, 0}));
    EXPECT_FALSE(first.loadedReferencePoint.IsValid());
}

TEST(ContentData, CopiesShareTheFilters)
{
    Directory::IOrganizationListFrame::ContentData first;
    Directory::IOrganizationListFrame::ContentData copy = first;
    copy.filters->SetCircle(1, 2, 300);
    EXPECT_EQ(first.filters, copy.filters);
    EXPECT_FALSE(first.filters->IsEmpty());
    EXPECT_EQ(first.clickProcessor, copy.clickProcessor);
}
