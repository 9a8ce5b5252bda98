#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IImageCustomTransformationAlgorithm.h"

#include <QMap>
#include <QMargins>
#include <QSize>

#include <boost/weak_ptr.hpp>

#include <map>

namespace System {

// Component names of the algorithms: "TransformationAlgorithm:" followed by the name the theme
// uses for it.
std::string TransformationAlgorithmName(const QString& algorithm);

// The entry point of picture transformations (component "ImagePrimaryTransformationAlgorithm",
// registered as "TransformationAlgorithm:Primary"). The theme group of a picture (its path
// below the theme root) names the algorithm under the key "algorithm"; the component registered
// under that algorithm's name draws it. Resolved algorithms are remembered by name, weakly; a
// name without a component is looked up again next time. A theme naming "Primary" gives no
// algorithm. Registering also creates the built-in "Tile" algorithm, owned by this component.
// GUI thread only.
class ImagePrimaryTransformationAlgorithm : public QZComponentBase, public IImagePrimaryTransformationAlgorithm
{
    Q_OBJECT
public:
    ImagePrimaryTransformationAlgorithm();

    void Initialize() override {}
    void Register() override;

    // Width and height both 0, or no algorithm for the picture: nothing happens.
    void Draw(QPainter* painter, const QImage& image, const QString& path, int width, int height, int flags,
              void* info) override;
    void Transform(QImage& image, const QString& path, int width, int height, const int& flags,
                   void* info) override;
    boost::shared_ptr<IImageCustomTransformationAlgorithm> GetAlgorithm(const QString& path) override;

private:
    boost::shared_ptr<IImageCustomTransformationAlgorithm> Lookup(const QString& path, int flags);

    std::map<QString, boost::weak_ptr<IImageCustomTransformationAlgorithm>> algorithms_;
};

// Nine-slice scaling (component "ImageTileTransformationAlgorithm", registered as
// "TransformationAlgorithm:Tile"): the picture is cut by the theme's "tileMargins" of its group;
// corners are drawn unscaled, edges stretched along their length, the centre both ways.
// Margins that are negative or leave no pixel of centre count as zero. The margins are read once
// per picture path and again when the picture's size changes. GUI thread only.
class ImageTileTransformationAlgorithm : public QZComponentBase, public IImageCustomTransformationAlgorithm
{
    Q_OBJECT
public:
    struct TileInfo
    {
        QSize size;          // of the picture the margins were checked against
        QMargins margins;    // zero unless the theme gives valid ones
    };

    ImageTileTransformationAlgorithm();

    void Initialize() override {}
    void Register() override;

    void Draw(QPainter* painter, const QImage& image, const QString& path, int width, int height, int flags,
              void* info) override;
    // A size with a dimension of 0 gives a null image.
    void Transform(QImage& image, const QString& path, int width, int height, const int& flags,
                   void* info) override;

private:
    const TileInfo& InfoOf(const QString& path, const QImage& image);

    QMap<QString, TileInfo> tiles_;
};

} // namespace System
