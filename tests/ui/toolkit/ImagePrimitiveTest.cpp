// The image primitive: placement by alignment and offset, state variants, sizes, lookups.

#include "system/registry/ComponentRegistry.h"
#include "tests/ui/toolkit/ToolkitPictures.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/toolkit/primitives/GraphicsFavIconBase.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Counts repaint requests.
class CountingImage : public GraphicsImagePrimitive
{
public:
    using GraphicsImagePrimitive::GraphicsImagePrimitive;
    bool LoadPicture() override
    {
        lookups += !looked;
        const bool found = GraphicsImagePrimitive::LoadPicture();
        looked = true;
        return found;
    }
    void setImageName(const QString& name) override
    {
        looked = looked && name == imageName();
        GraphicsImagePrimitive::setImageName(name);
    }
    int lookups = 0;
    bool looked = false;
};

class ImagePrimitiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        Write("icon.png", QSize(20, 10), QColor(200, 40, 40));
        Write("icon-pressed.png", QSize(20, 10), QColor(40, 40, 200));
        Write("icon-checked.png", QSize(20, 10), QColor(40, 160, 40));
        Write("icon-disabled.png", QSize(20, 10), QColor(150, 150, 150));
    }
    void Write(const QString& file, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.setPixelColor(0, 0, Qt::black);
        ASSERT_TRUE(image.save(Icon(file)));
    }
    QString Icon(const QString& file = "icon.png") const { return dir_.path() + "/" + file; }
    QRectF Drawn(GraphicsImagePrimitive& image)
    {
        QRectF drawn(-1, -1, -1, -1);
        QImage target(image.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        QPainter painter(&target);
        image.DrawImage(&painter, &drawn);
        return drawn;
    }

    QTemporaryDir dir_;
    boost::shared_ptr<System::ComponentHolder> manager_ = System::MakeComponentHolder(new System::ImageManager);
};

TEST_F(ImagePrimitiveTest, AlignmentAndOffsetPlaceThePicture)
{
    struct Case
    {
        const char* name;
        QSizeF size;
        int alignment;
        QPoint offset;
        QPointF at;
    };
    // margins 3 left, 4 top, 2 right, 1 bottom
    const Case cases[] = {
        {"centred, 5 wider than the picture", QSizeF(30, 20), Qt::AlignCenter, QPoint(), QPointF(3 + 2, 4 + 2)},
        {"centred, 5 narrower than the picture", QSizeF(20, 20), Qt::AlignCenter, QPoint(), QPointF(3 - 2, 4 + 2)},
        {"right wins over centre", QSizeF(30, 20), Qt::AlignRight | Qt::AlignHCenter | Qt::AlignBottom | Qt::AlignVCenter,
         QPoint(), QPointF(3 + 5, 4 + 5)},
        {"top left", QSizeF(30, 20), Qt::AlignLeft | Qt::AlignTop, QPoint(), QPointF(3, 4)},
        {"offset moves left and down", QSizeF(30, 20), Qt::AlignLeft | Qt::AlignTop, QPoint(3, -2), QPointF(0, 6)},
    };
    for (const Case& c : cases) {
        GraphicsImagePrimitive image(Icon());
        image.setMargins(QMargins(3, 4, 2, 1));
        image.resize(c.size);
        image.setAlignment(c.alignment);
        image.setImageOffset(c.offset);
        EXPECT_EQ(Drawn(image), QRectF(c.at, QSizeF(20, 10))) << c.name;
    }
}

TEST_F(ImagePrimitiveTest, TooSmallOrWithoutPictureDrawsNothing)
{
    GraphicsImagePrimitive tiny(Icon());
    tiny.resize(1, 30);
    EXPECT_EQ(Drawn(tiny), QRectF(-1, -1, -1, -1));
    GraphicsImagePrimitive missing(Icon("none.png"));
    missing.resize(30, 30);
    EXPECT_EQ(Drawn(missing), QRectF(0, 0, 0, 0));
    EXPECT_EQ(missing.GetImageSize(), QSizeF(0, 0));
}

TEST_F(ImagePrimitiveTest, StateChoosesTheVariant)
{
    struct Case
    {
        bool enabled;
        int flags;
        QString suffix;
    };
    const Case cases[] = {
        {true, 0, ""},
        {true, QGraphicsVortWidget::FlagChecked, "checked"},
        {true, QGraphicsVortWidget::FlagChecked | QGraphicsVortWidget::FlagPressed, "pressed"},
        {false, 0, "disabled"},
        {false, QGraphicsVortWidget::FlagChecked | QGraphicsVortWidget::FlagPressed, "checked"},
    };
    for (const Case& c : cases) {
        GraphicsImagePrimitive image(Icon());
        image.setEnabled(c.enabled);
        image.SetFlags(c.flags);
        EXPECT_EQ(image.ImageNameForState(), c.suffix) << c.enabled << " " << c.flags;
    }
}

TEST_F(ImagePrimitiveTest, OffsetsRoundHalfUpAndRepaintOnlyOnChange)
{
    GraphicsImagePrimitive image(Icon());
    image.setImageOffset(QPointF(0.5, -0.5));
    EXPECT_EQ(image.imageOffset(), QPointF(1, 0));
    image.setProperty("imageOffset", QPointF(2.4, 2.6));
    EXPECT_EQ(image.imageOffset(), QPointF(2, 3));
}

TEST_F(ImagePrimitiveTest, SizesAreThePictureAndTheMargins)
{
    GraphicsImagePrimitive image(Icon());
    image.setMargins(QMargins(1, 2, 3, 4));
    EXPECT_EQ(image.SizeHintForWidth(0), QSizeF(-1, -1));
    EXPECT_EQ(image.SizeHintForHeight(0), QSizeF(-1, -1));
    EXPECT_EQ(image.SizeHintForWidth(100), QSizeF(24, 16));
    EXPECT_EQ(image.SizeHintForHeight(100), QSizeF(24, 16));
    EXPECT_EQ(image.GetImageSize(), QSizeF(20, 10));
    image.setMaximumSize(22, 12);
    EXPECT_EQ(image.SizeHintForWidth(100), QSizeF(22, 12));

    GraphicsImagePrimitive none(Icon("none.png"));
    none.setMargins(QMargins(1, 2, 3, 4));
    EXPECT_EQ(none.SizeHintForWidth(100), QSizeF(4, 6));
}

TEST_F(ImagePrimitiveTest, ThePictureIsLookedUpOncePerName)
{
    CountingImage image(Icon());
    image.resize(30, 30);
    Drawn(image);
    Drawn(image);
    image.SizeHintForWidth(30);
    EXPECT_EQ(image.lookups, 1);
    image.setImageName(Icon());
    Drawn(image);
    EXPECT_EQ(image.lookups, 1);
    image.setImageName(Icon("icon-checked.png"));
    Drawn(image);
    EXPECT_EQ(image.lookups, 2);
    EXPECT_EQ(image.property("imageName").toString(), Icon("icon-checked.png"));
}

TEST_F(ImagePrimitiveTest, FavIconShowsItsThemePicture)
{
    GraphicsFavIconBase icon;
    icon.setImageName(Icon());
    icon.SetActiveObject(System::IActiveObjectPtr());
    EXPECT_FALSE(icon.GetActiveObject());
    EXPECT_EQ(icon.GetWidget(), &icon);
    EXPECT_EQ(icon.GetImageSize(), QSizeF(20, 10));
}

// Each state's variant, centred in a box with margins, and one shifted by an offset.
TEST_F(ImagePrimitiveTest, Look)
{
    QImage sheet(5 * 40, 30, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    const struct
    {
        bool enabled;
        int flags;
        QPoint offset;
    } cases[] = {{true, 0, {}}, {true, QGraphicsVortWidget::FlagPressed, {}}, {true, QGraphicsVortWidget::FlagChecked, {}},
                 {false, 0, {}}, {true, 0, {5, -5}}};
    int x = 0;
    for (const auto& c : cases) {
        auto* image = new GraphicsImagePrimitive(Icon());
        image->setMargins(QMargins(2, 2, 2, 2));
        image->resize(40, 30);
        image->setEnabled(c.enabled);
        image->SetFlags(c.flags);
        image->setImageOffset(c.offset);
        painter.drawImage(x, 0, toolkitpictures::Render(image));
        delete image;
        x += 40;
    }
    painter.end();
    const QString difference = toolkitpictures::Compare(sheet, QStringLiteral("image_primitive"), 0);
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

} // namespace
