#include "cartography/objects/AddressObjectsGroup.h"

#include <gtest/gtest.h>

namespace {

TEST(AddressObjectsGroupTest, CaptionAndIds)
{
    Cartography::AddressObjectsGroup first;
    Cartography::AddressObjectsGroup second;
    // Groups made one after the other have consecutive ids.
    EXPECT_EQ(second.GetId(), first.GetId() + 1);
    EXPECT_EQ(first.GetCaption().toString(), QStringLiteral("Addresses"));
    first.Append(System::IActiveObjectPtr());
    EXPECT_EQ(first.GetCaption().toString(), QStringLiteral("Addresses"));
    EXPECT_EQ(first.GetStableString(),
              QStringLiteral("AddressObjectsGroup|%1").arg(first.GetId()));
}

} // namespace
