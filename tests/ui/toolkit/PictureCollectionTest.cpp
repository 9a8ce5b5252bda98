// Picture collections and the image manager: finding variants, fallback, produced sizes, the
// shared paint cache and low memory.

#include "core/resources/ResolvePath.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "ui/framework/IImageCustomTransformationAlgorithm.h"
#include "ui/toolkit/look/ImageManager.h"
#include "ui/toolkit/look/PictureCollection.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

namespace {

using Key = PictureCollection::PictureKey;
using Flags = System::IPictureCollection;

void WritePicture(const QString& path, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
}

// Scales to the size asked for and counts its work.
class ScalingAlgorithm : public System::IImageCustomTransformationAlgorithm
{
public:
    void Draw(QPainter*, const QImage&, const QString&, int, int, int, void*) override {}
    void Transform(QImage& image, const QString& path, int width, int height, const int&, void*) override
    {
        ++transforms;
        lastPath = path;
        image = image.scaled(width, height);
    }
    int transforms = 0;
    QString lastPath;
};

// Names the scaling algorithm for every picture whose path holds "stretch".
class FakePrimaryAlgorithm : public System::QZComponentBase, public System::IImagePrimaryTransformationAlgorithm
{
public:
    FakePrimaryAlgorithm() : QZComponentBase("FakePrimaryAlgorithm") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IImagePrimaryTransformationAlgorithm>(this);
    }
    void Draw(QPainter*, const QImage&, const QString&, int, int, int, void*) override {}
    void Transform(QImage&, const QString&, int, int, const int&, void*) override {}
    boost::shared_ptr<System::IImageCustomTransformationAlgorithm> GetAlgorithm(const QString& path) override
    {
        return path.contains(QLatin1String("stretch")) ? scaling : nullptr;
    }
    boost::shared_ptr<ScalingAlgorithm> scaling = boost::make_shared<ScalingAlgorithm>();
};

class PictureCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        WritePicture(Path("btn.png"), QSize(20, 10), Qt::red);
        WritePicture(Path("btn-pressed.png"), QSize(22, 12), Qt::blue);
        WritePicture(Path("stretch.png"), QSize(30, 30), Qt::green);
        PictureCollection::ClearPaintCache();
    }
    QString Path(const QString& file) const { return dir_.path() + "/" + file; }

    QTemporaryDir dir_;
    FakePrimaryAlgorithm* primary_ = new FakePrimaryAlgorithm;
    boost::shared_ptr<System::ComponentHolder> holder_ = System::MakeComponentHolder(primary_);
};

TEST_F(PictureCollectionTest, VariantsAndTheirFallback)
{
    EXPECT_EQ(PictureCollection::VariantFileName(":/a/button.png", "pressed"), QString("button-pressed.png"));
    EXPECT_EQ(PictureCollection::VariantFileName(":/a/button.png", ""), QString("button.png"));

    PictureCollection picture(Path("btn.png"));
    struct Case
    {
        QString subtype;
        int flags;
        QSize size;           // of the image; null image when empty
        QString keySubtype;
        QString keyFile;
    };
    const Case cases[] = {
        {"", 0, QSize(20, 10), "", "btn.png"},
        {"pressed", 0, QSize(22, 12), "pressed", "btn-pressed.png"},
        {"checked", 0, QSize(20, 10), "", "btn.png"},
        {"checked", Flags::ImageFlagNoFallback, QSize(), "", ""},
    };
    for (const Case& c : cases) {
        Key key;
        const QImage image = picture.GetImage(c.subtype, 0, 0, c.flags, &key);
        EXPECT_EQ(image.size(), c.size.isValid() ? c.size : QSize(0, 0)) << c.subtype.toStdString();
        EXPECT_EQ(key.found, c.size.isValid()) << c.subtype.toStdString();
        if (c.size.isValid()) {
            EXPECT_EQ(key.subtype, c.keySubtype);
            EXPECT_EQ(key.path, Path(c.keyFile));
        }
    }
    EXPECT_EQ(picture.SourceSize("pressed"), QSize(22, 12));
    EXPECT_EQ(picture.SourceSize("focused"), QSize(0, 0));
    EXPECT_TRUE(PictureCollection(Path("missing.png")).GetImage("", 5, 5, 0, nullptr).isNull());
    EXPECT_TRUE(PictureCollection(QString()).GetImage("", 5, 5, 0, nullptr).isNull());
}

TEST_F(PictureCollectionTest, WithoutAnAlgorithmEverySizeGetsTheSourceImage)
{
    PictureCollection picture(Path("btn.png"));
    EXPECT_EQ(picture.GetImage("", 50, 50, 0, nullptr).size(), QSize(20, 10));
    EXPECT_EQ(picture.GetImage("", QSize(80, 80), 0, nullptr).size(), QSize(20, 10));
    Key key;
    picture.GetImage("", 1, 1, Flags::ImageFlagKeyOnly, &key);
    EXPECT_TRUE(key.found);
    EXPECT_EQ(key.size, QSize(20, 10));
}

TEST_F(PictureCollectionTest, AnAlgorithmProducesSizesOnce)
{
    PictureCollection picture(Path("stretch.png"));
    Key key;
    EXPECT_TRUE(picture.GetImage("", 60, 40, Flags::ImageFlagKeyOnly, &key).isNull());
    EXPECT_TRUE(key.found);
    EXPECT_EQ(key.size, QSize(30, 30));
    EXPECT_EQ(primary_->scaling->transforms, 0);

    EXPECT_EQ(picture.GetImage("", 60, 40, 0, nullptr).size(), QSize(60, 40));
    EXPECT_EQ(picture.GetImage("", 60, 40, 0, nullptr).size(), QSize(60, 40));
    EXPECT_EQ(primary_->scaling->transforms, 1);
    EXPECT_EQ(primary_->scaling->lastPath, dir_.path() + "/stretch.png");

    // not kept at other sizes with ImageFlagNoSizeCache
    picture.GetImage("", 70, 40, Flags::ImageFlagNoSizeCache, nullptr);
    picture.GetImage("", 70, 40, Flags::ImageFlagNoSizeCache, nullptr);
    EXPECT_EQ(primary_->scaling->transforms, 3);

    // an image past the paint budget is refused, not allocated
    EXPECT_TRUE(picture.GetImage("", 60000, 60000, 0, nullptr).isNull());
    EXPECT_EQ(primary_->scaling->transforms, 3);
}

TEST_F(PictureCollectionTest, LargePicturesAreHeldIndexed)
{
    WritePicture(Path("large.png"), QSize(600, 500), Qt::gray);
    PictureCollection picture(Path("large.png"));
    EXPECT_EQ(picture.GetImage("", 0, 0, 0, nullptr).format(), QImage::Format_Indexed8);
    EXPECT_EQ(PictureCollection(Path("btn.png")).GetImage("", 0, 0, 0, nullptr).format(), QImage::Format_ARGB32);
}

TEST_F(PictureCollectionTest, TheUnpackedResourceDirectoryServesColonPaths)
{
    const QString relative = "/toolkit-picture-test";
    const QString unpacked = Resources::UnpackedResourceDir().absolutePath() + relative;
    WritePicture(unpacked + "/icon.png", QSize(7, 9), Qt::black);
    PictureCollection picture(":" + relative + "/icon.png");
    Key key;
    EXPECT_EQ(picture.GetImage("", 0, 0, 0, &key).size(), QSize(7, 9));
    EXPECT_EQ(key.path, QDir::toNativeSeparators(Resources::UnpackedResourceDir().absolutePath()) + relative + "/icon.png");
    EXPECT_EQ(key.relativePath, relative + "/icon.png");
    QDir(unpacked).removeRecursively();
}

TEST_F(PictureCollectionTest, PaintingUsesTheSharedCache)
{
    PictureCollection picture(Path("stretch.png"));
    QImage target(200, 200, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    picture.Paint(&painter, "", QRectF(0, 0, 0, 40), 0);
    EXPECT_EQ(PictureCollection::PaintCacheCount(), 0) << "an empty rectangle paints nothing";
    picture.Paint(&painter, "", QRectF(10, 10, 50, 40), 0);
    picture.Paint(&painter, "", QRectF(100, 10, 50, 40), 0);
    EXPECT_EQ(primary_->scaling->transforms, 1);
    EXPECT_EQ(PictureCollection::PaintCacheCount(), 1);
    painter.end();
    EXPECT_EQ(target.pixelColor(30, 30), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(120, 30), QColor(Qt::green));

    // an image larger than the whole budget empties the cache first
    PictureCollection(Path("btn.png")).Paint(nullptr, "", QRectF(0, 0, 3000, 2000), 0);
    EXPECT_EQ(PictureCollection::PaintCacheCount(), 0) << "destroying a collection empties the cache";
    picture.Paint(nullptr, "", QRectF(0, 0, 10, 10), 0);
    picture.Paint(nullptr, "", QRectF(0, 0, 3000, 2000), 0);
    EXPECT_EQ(PictureCollection::PaintCacheCount(), 1);
}

TEST_F(PictureCollectionTest, CenteredPaintingFillsAroundThePicture)
{
    QImage small(20, 20, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    small.setPixelColor(0, 0, Qt::yellow);
    ASSERT_TRUE(small.save(Path("centred.png")));
    PictureCollection picture(Path("centred.png"));
    QImage target(100, 50, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    picture.Paint(&painter, "", QRectF(0, 0, 100, 50), Flags::ImageFlagCentered);
    painter.end();
    EXPECT_EQ(target.pixelColor(2, 2), QColor(Qt::yellow));
    EXPECT_EQ(target.pixelColor(40, 15), QColor(Qt::yellow)) << "the picture's own corner";
    EXPECT_EQ(target.pixelColor(41, 16), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(59, 34), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(60, 35), QColor(Qt::yellow));
}

TEST_F(PictureCollectionTest, ImageManagerSharesCollectionsAndGivesMemoryBack)
{
    auto* manager = new System::ImageManager;
    const auto holder = System::MakeComponentHolder(manager);
    const auto first = manager->GetCollection(Path("btn.png"));
    EXPECT_EQ(manager->GetCollection(Path("btn.png")), first);
    EXPECT_EQ(manager->GetImage(Path("btn.png"), "pressed", 0, 0, 0, nullptr).size(), QSize(22, 12));

    EXPECT_FALSE(manager->OnLowMemory(7)) << "the paint cache is empty";
    first->Paint(nullptr, "", QRectF(0, 0, 10, 10), 0);
    EXPECT_TRUE(manager->OnLowMemory(7));
    EXPECT_FALSE(manager->OnLowMemory(8));

    EXPECT_TRUE(manager->OnLowMemory(9));
    EXPECT_FALSE(manager->OnLowMemory(9));
    EXPECT_EQ(first->GetImage("", 0, 0, 0, nullptr).size(), QSize(20, 10)) << "a held collection still works";
    EXPECT_NE(manager->GetCollection(Path("btn.png")), first);
}

} // namespace
