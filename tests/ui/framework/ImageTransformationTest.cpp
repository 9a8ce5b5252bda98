#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/support/TempHome.h"
#include "tests/support/ui/ThemeSettingsFake.h"
#include "ui/framework/AreaWithMarginsCutter.h"
#include "ui/framework/ImageTransformationAlgorithms.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

using System::IImageCustomTransformationAlgorithm;
using System::IImagePrimaryTransformationAlgorithm;

// Nine colours, one per region of a 40 x 40 picture cut by margins of 10.
QRgb NineColour(int column, int row)
{
    static const QRgb colours[3][3] = {{0xffff0000, 0xff00ff00, 0xff0000ff},
                                       {0xffffff00, 0xff00ffff, 0xffff00ff},
                                       {0xff800000, 0xff008000, 0xff000080}};
    return colours[row][column];
}

QImage NineColourPicture()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    const auto band = [](int v) { return v < 10 ? 0 : v < 30 ? 1 : 2; };
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, NineColour(band(x), band(y)));
    return image;
}

class ImageTransformation : public ::testing::Test
{
protected:
    ImageTransformation()
        : settings_(System::MakeComponentHolder(new TestSupport::ThemeSettingsFake(home_.Write(
              "theme.conf", "[tiles/nine]\nalgorithm=Tile\ntileMargins=@Margins(10 10 10 10)\n"
                            "[tiles/wide]\nalgorithm=Tile\ntileMargins=@Margins(20 10 20 10)\n"
                            "[tiles/negative]\nalgorithm=Tile\ntileMargins=@Margins(-5 10 10 10)\n"
                            "[tiles/untyped]\nalgorithm=Tile\ntileMargins=10\n"
                            "[tiles/plain]\ntileMargins=@Margins(10 10 10 10)\n"
                            "[tiles/self]\nalgorithm=Primary\n"
                            "[tiles/custom]\nalgorithm=Custom\n")))),
          primaryHolder_(System::MakeComponentHolder(new System::ImagePrimaryTransformationAlgorithm)),
          primary_(Resolve<IImagePrimaryTransformationAlgorithm>())
    {
    }

    QImage Transformed(const QString& path, int width, int height, int flags = 0, QImage image = NineColourPicture())
    {
        primary_->Transform(image, path, width, height, flags, nullptr);
        return image;
    }

    TestSupport::TempHome home_;
    boost::shared_ptr<System::ComponentHolder> settings_;
    boost::shared_ptr<System::ComponentHolder> primaryHolder_;
    boost::shared_ptr<IImagePrimaryTransformationAlgorithm> primary_;
};

struct Sample
{
    int x, y;
    QRgb colour;
};

void ExpectSamples(const QImage& image, std::initializer_list<Sample> samples, const char* what)
{
    for (const Sample& s : samples)
        EXPECT_EQ(image.pixel(s.x, s.y), s.colour) << what << " at " << s.x << "," << s.y;
}

TEST_F(ImageTransformation, TileKeepsCornersAndStretchesEdgesAndCentre)
{
    ASSERT_TRUE(primary_);
    EXPECT_TRUE(primary_->GetAlgorithm("tiles/nine"));
    const QImage image = Transformed("tiles/nine", 100, 60);
    ASSERT_EQ(image.size(), QSize(100, 60));
    ExpectSamples(image,
                  {{0, 0, NineColour(0, 0)},   {9, 9, NineColour(0, 0)},   {10, 0, NineColour(1, 0)},
                   {89, 9, NineColour(1, 0)},  {90, 0, NineColour(2, 0)},  {99, 9, NineColour(2, 0)},
                   {0, 10, NineColour(0, 1)},  {9, 49, NineColour(0, 1)},  {10, 10, NineColour(1, 1)},
                   {89, 49, NineColour(1, 1)}, {99, 49, NineColour(2, 1)}, {0, 50, NineColour(0, 2)},
                   {50, 59, NineColour(1, 2)}, {99, 59, NineColour(2, 2)}},
                  "tiled");
}

TEST_F(ImageTransformation, MarginsThatLeaveNoCentreOrAreNegativeScaleThePictureWhole)
{
    // Scaled by 2.5 across: column 24 still shows the picture's column 9, column 26 its column 10.
    for (const char* path : {"tiles/wide", "tiles/negative", "tiles/untyped"}) {
        const QImage image = Transformed(path, 100, 60);
        ExpectSamples(image, {{24, 0, NineColour(0, 0)}, {26, 0, NineColour(1, 0)}, {99, 59, NineColour(2, 2)}},
                      path);
    }
}

TEST_F(ImageTransformation, WithoutAlgorithmOnlyTheTileFlagTiles)
{
    EXPECT_FALSE(primary_->GetAlgorithm("tiles/plain"));
    EXPECT_FALSE(primary_->GetAlgorithm("no/group"));
    EXPECT_EQ(Transformed("tiles/plain", 100, 60).size(), QSize(40, 40));   // left as it was
    const QImage tiled = Transformed("tiles/plain", 100, 60, IImageCustomTransformationAlgorithm::tileByDefault);
    ExpectSamples(tiled, {{10, 0, NineColour(1, 0)}, {90, 0, NineColour(2, 0)}}, "tiled by default");
    const QImage scaled = Transformed("no/group", 100, 60, IImageCustomTransformationAlgorithm::tileByDefault);
    ExpectSamples(scaled, {{24, 0, NineColour(0, 0)}, {26, 0, NineColour(1, 0)}}, "scaled by default");
    EXPECT_EQ(Transformed("tiles/nine", 0, 0).size(), QSize(40, 40));
}

TEST_F(ImageTransformation, TargetSmallerThanMarginsDrawsOnlyFullSizeCorners)
{
    const auto tile = System::ResolveByName<IImageCustomTransformationAlgorithm>(
        System::TransformationAlgorithmName("Tile"));
    ASSERT_TRUE(tile);
    QImage canvas(30, 30, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0);
    QPainter painter(&canvas);
    tile->Draw(&painter, NineColourPicture(), "tiles/nine", 15, 15, 0, nullptr);
    painter.end();
    ExpectSamples(canvas,
                  {{0, 0, NineColour(0, 0)}, {9, 9, NineColour(0, 0)}, {10, 0, NineColour(2, 0)},
                   {19, 9, NineColour(2, 0)}, {0, 19, NineColour(0, 2)}, {19, 19, NineColour(2, 2)},
                   {20, 20, 0}, {25, 5, 0}},
                  "corners only");
    tile->Draw(nullptr, NineColourPicture(), "tiles/nine", 15, 15, 0, nullptr);   // nothing to paint on
    EXPECT_TRUE(Transformed("tiles/nine", 0, 20).isNull());
}

TEST_F(ImageTransformation, AnotherPictureSizeOnTheSamePathChecksTheMarginsAgain)
{
    Transformed("tiles/nine", 100, 60);
    QImage small(20, 20, QImage::Format_ARGB32_Premultiplied);
    small.fill(0xffff0000);
    // Margins of 10 leave no centre in 20 pixels: the whole picture is scaled, nothing is left clear.
    const QImage image = Transformed("tiles/nine", 40, 40, 0, small);
    for (const QPoint p : {QPoint(0, 0), QPoint(20, 20), QPoint(39, 39), QPoint(15, 35)})
        EXPECT_EQ(image.pixel(p), 0xffff0000u) << p.x() << "," << p.y();
}

class CustomAlgorithm : public System::QZComponentBase, public IImageCustomTransformationAlgorithm
{
public:
    CustomAlgorithm() : QZComponentBase("CustomAlgorithm") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<IImageCustomTransformationAlgorithm>(
            this, System::TransformationAlgorithmName("Custom"));
    }
    void Draw(QPainter*, const QImage&, const QString&, int, int, int, void*) override {}
    void Transform(QImage& image, const QString&, int width, int height, const int&, void*) override
    {
        image = QImage(width, height, QImage::Format_Mono);
    }
};

TEST_F(ImageTransformation, AlgorithmsAreFoundByNameOnceTheyExistAndNeverThePrimaryItself)
{
    EXPECT_FALSE(primary_->GetAlgorithm("tiles/custom"));
    {
        const auto custom = System::MakeComponentHolder(new CustomAlgorithm);
        EXPECT_TRUE(primary_->GetAlgorithm("tiles/custom"));
        EXPECT_EQ(Transformed("tiles/custom", 7, 3).format(), QImage::Format_Mono);
    }
    EXPECT_FALSE(primary_->GetAlgorithm("tiles/custom"));
    EXPECT_FALSE(primary_->GetAlgorithm("tiles/self"));
    EXPECT_EQ(Transformed("tiles/self", 100, 60, IImageCustomTransformationAlgorithm::tileByDefault).size(),
              QSize(40, 40));
}

TEST(AreaWithMarginsCutter, RegionsAndAnAreaRaisedToItsMargins)
{
    const AreaWithMarginsCutter cutter(QRect(5, 7, 30, 20), QMargins(3, 4, 5, 6));
    EXPECT_EQ(cutter.TopLeft(), QRect(5, 7, 3, 4));
    EXPECT_EQ(cutter.TopRight(), QRect(30, 7, 5, 4));
    EXPECT_EQ(cutter.BottomLeft(), QRect(5, 21, 3, 6));
    EXPECT_EQ(cutter.BottomRight(), QRect(30, 21, 5, 6));
    EXPECT_EQ(cutter.Top(), QRect(8, 7, 22, 4));
    EXPECT_EQ(cutter.Bottom(), QRect(8, 21, 22, 6));
    EXPECT_EQ(cutter.Left(), QRect(5, 11, 3, 10));
    EXPECT_EQ(cutter.Right(), QRect(30, 11, 5, 10));
    EXPECT_EQ(cutter.Center(), QRect(8, 11, 22, 10));

    const AreaWithMarginsCutter small(QRect(0, 0, 15, 15), QMargins(10, 10, 10, 10));
    EXPECT_EQ(small.BottomRight(), QRect(10, 10, 10, 10));
    EXPECT_EQ(small.Center().width(), 0);
    EXPECT_EQ(small.Top().width(), 0);
}

} // namespace
