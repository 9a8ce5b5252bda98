// What the directory's list rows look like: a filial with its microcomment, a promoted filial
// group, an organization with its filial count and a first-level rubric with its sub-rubrics,
// one under the other, against a reviewed picture.

#include "tests/directory/DirectoryFixture.h"
#include "tests/ui/toolkit/ToolkitPictures.h"

#include "directory/objects/DirectoryGroups.h"
#include "directory/objects/Rubric1.h"
#include "directory/panels/OrganizationFilialGroupListPanel.h"
#include "directory/panels/OrganizationFilialListPanel.h"
#include "directory/panels/OrganizationPanel.h"
#include "directory/panels/RubricPanel.h"
#include "ui/toolkit/look/GraphicsFontSpec.h"

#include <QPainter>

#include <boost/make_shared.hpp>

namespace {

constexpr int kRowWidth = 320;

// Every text of the row in one known font, so that the picture does not follow the theme.
void UseTestFont(QGraphicsWidget* row)
{
    GraphicsFontSpec spec = GraphicsFontSpec::Named(QStringLiteral("fonts/PanelTest"));
    spec.SetFamily(QStringLiteral("DejaVu Sans"));
    spec.SetPixelSize(14);
    spec.SetColor(Qt::black);
    for (QGraphicsItem* item : row->childItems()) {
        if (auto* text = dynamic_cast<GraphicsTextPrimitive*>(item))
            text->setFontSpec(spec);
        if (auto* widget = dynamic_cast<QGraphicsWidget*>(item))
            UseTestFont(widget);
    }
}

// The row laid out at the list's width and its own height.
QImage RowPicture(GraphicsPanelPrimitive* row)
{
    UseTestFont(row);
    row->resize(kRowWidth, 10);
    row->resize(kRowWidth, row->SizeHintForWidth(kRowWidth).height());
    row->UpdateLayout();
    return toolkitpictures::Render(row);
}

class PanelPicturesTest : public TestSupport::DirectoryTest
{
};

TEST_F(PanelPicturesTest, RowsOfFilialGroupOrganizationAndRubric)
{
    OrganizationFilialListPanel filial;
    filial.SetBehavior(OrganizationFilialListPanel::behaviorMicrocomment);
    filial.SetActiveObject(manager_->CreateObject(FilType(), 4));

    OrganizationFilialGroupListPanel group;
    auto filials = boost::make_shared<Directory::FilialObjectsGroup>();
    filials->SetCaption(System::UIString(QStringLiteral("Bakery")));
    filials->AddItem(Directory::FilialObjectsGroup::FilialItem(manager_->CreateObject(FilType(), 4)));
    group.SetBehavior(OrganizationFilialListPanel::behaviorPromoted);
    group.SetActiveObject(filials);

    Directory::OrganizationPanel organization;
    organization.SetActiveObject(manager_->CreateObject(OrgType(), 1));

    Directory::RubricPanel rubric;
    rubric.SetActiveObject(manager_->CreateObject(Directory::Rubric1::ObjectType(), 1));

    std::vector<QImage> rows;
    for (GraphicsPanelPrimitive* row : std::initializer_list<GraphicsPanelPrimitive*>{&filial, &group, &organization, &rubric})
        rows.push_back(RowPicture(row));
    int height = 0;
    for (const QImage& row : rows)
        height += row.height() + 1;
    QImage sheet(kRowWidth, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int y = 0;
    for (const QImage& row : rows) {
        painter.drawImage(0, y, row);
        y += row.height();
        painter.setPen(Qt::lightGray);
        painter.drawLine(0, y, kRowWidth - 1, y);
        ++y;
    }
    painter.end();
    const QString difference = toolkitpictures::CompareIn(QStringLiteral("directory/panels"), sheet, QStringLiteral("rows"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

} // namespace
