#include "tests/directory/DirectoryFixture.h"

#include "directory/objects/ExtraAttributes.h"

namespace {

using Directory::ExtraAttributesCategory;

QStringList LinesOf(const ExtraAttributesCategory& category)
{
    QStringList lines;
    for (const auto& line : category.lines)
        lines.append(line.first);
    return lines;
}

TEST(ExtraAttributeLines, FormatsNamesAndEscapes)
{
    const auto fields = VortData::Extra::field_extra_parser::parse(
        "<extra><category tag='house' rub3='0' name='House'/>"
        "<attr tag='floors' name='Floors'><qformat val='Floors: %1'/><categories><category tag='house'/></categories></attr>"
        "<attr tag='lift' name=''><qformat val='Lift %1'/><categories><category tag='house'/></categories></attr>"
        "<attr tag='shop' name='Shops &amp; caf&#233;s'><categories><category tag='house'/></categories></attr>"
        "</extra>");
    ASSERT_TRUE(fields);
    struct Case
    {
        const char* text;
        QStringList lines;
    };
    const Case cases[] = {
        {"<floors v='5'/>", {"Floors: 5"}},
        {"<floors/>", {"Floors"}},
        {"<lift/>", {}},                                      // no value and no name
        {"<shop v='3'/>", {}},                                // a value but no format
        {"<shop/>", {QString::fromUtf8("Shops &amp; caf\xc3\xa9s")}},
        {"<floors v='&lt;b&gt;5'/>", {"Floors: &lt;b&gt;5"}}, // the value is escaped too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QList<ExtraAttributesCategory> categories = Directory::MakeExtraAttributeLines(fields, c.text);
        ASSERT_EQ(categories.size(), 1);
        EXPECT_EQ(categories[0].rubricId, System::IActiveObject::UnknownId);
        EXPECT_EQ(LinesOf(categories[0]), c.lines);
    }
    EXPECT_TRUE(Directory::MakeExtraAttributeLines(nullptr, "<floors v='5'/>").isEmpty());
}

class FilialExtraAttributes : public TestSupport::DirectoryTest
{
};

TEST_F(FilialExtraAttributes, CategoriesOfTheFilialsRubricsInTheirOrder)
{
    // Filial 1's rubrics: its own 7, 9, 3, 2, then its organization's 5, 7. The description's
    // categories: payment (rubric 1), comfort (2), service (3); seats belong to none.
    Directory::OrganizationFilial filial(1);
    const QList<ExtraAttributesCategory> categories = filial.GetExtraAttributes();
    ASSERT_EQ(categories.size(), 3);
    EXPECT_EQ(categories[0].rubricId, 3);
    EXPECT_EQ(categories[1].rubricId, 2);
    EXPECT_EQ(categories[2].rubricId, System::IActiveObject::UnknownId);
    EXPECT_TRUE(LinesOf(categories[0]).contains(QStringLiteral("a&amp;b min")));
    EXPECT_TRUE(LinesOf(categories[1]).contains(QStringLiteral("Wi-Fi")));
    EXPECT_EQ(LinesOf(categories[2]), QStringList{QStringLiteral("&lt;9&gt;")});
    EXPECT_EQ(filial.GetExtraAttributes().size(), 3);

    // The descriptions are read again after the cache is cleared.
    const auto fields = manager_->GetExtraFields();
    ASSERT_TRUE(fields);
    EXPECT_EQ(manager_->GetExtraFields(), fields);
    manager_->ClearCache();
    EXPECT_NE(manager_->GetExtraFields(), fields);
    city_->SetFile(nullptr);
    manager_->ClearCache();
    EXPECT_FALSE(manager_->GetExtraFields());
}

} // namespace
