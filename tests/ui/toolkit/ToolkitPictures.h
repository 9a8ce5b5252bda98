#pragma once

// Pictures of toolkit widgets checked against reviewed PNGs: one folder per case under
// tests/ui/toolkit/pictures/<case>/ holding expected.png. A channel may differ by `tolerance`;
// beyond it, actual.png and diff.png go to <build dir>/toolkit-pictures/<case>/ and the message
// names them. QZ_UPDATE_GOLDEN=1 writes expected.png instead.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdlib>

namespace toolkitpictures {

// The widget drawn alone (with its children) on white, at its own size.
inline QImage Render(QGraphicsWidget* widget)
{
    QGraphicsScene scene;
    scene.addItem(widget);
    QImage image(widget->size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(), widget->size()), widget->geometry());
    painter.end();
    scene.removeItem(widget);
    return image;
}

inline bool Near(QRgb a, QRgb b, int tolerance)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance && std::abs(qAlpha(a) - qAlpha(b)) <= tolerance;
}

// Empty when the picture matches tests/<folder>/pictures/<name>/expected.png, else what differs
// and where to look (<build dir>/<last part of folder>-pictures/<name>/).
inline QString CompareIn(const QString& folder, const QImage& picture, const QString& name, int tolerance = 24)
{
    const QString expectedPath =
        QStringLiteral(QZ_TEST_SOURCE_DIR "/tests/") + folder + "/pictures/" + name + "/expected.png";
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (qEnvironmentVariableIntValue("QZ_UPDATE_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(expectedPath).path());
        return image.save(expectedPath, "PNG") ? QString() : "cannot write " + expectedPath;
    }
    const QImage expected = QImage(expectedPath).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull())
        return "no expected picture " + expectedPath + " (QZ_UPDATE_GOLDEN=1 writes it)";
    if (expected.size() != image.size())
        return "size differs from " + expectedPath;
    QImage diff(image.size(), QImage::Format_ARGB32);
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool same = Near(image.pixel(x, y), expected.pixel(x, y), tolerance);
            diff.setPixel(x, y, same ? 0xFF000000u : 0xFFFF0000u);
            differing += !same;
        }
    }
    if (differing == 0)
        return QString();
    const QString out = QCoreApplication::applicationDirPath() + "/" + QFileInfo(folder).fileName() + "-pictures/" + name;
    QDir().mkpath(out);
    image.save(out + "/actual.png", "PNG");
    diff.save(out + "/diff.png", "PNG");
    return QString("%1 pixels differ from %2; see %3/actual.png and diff.png").arg(differing).arg(expectedPath, out);
}

// A toolkit picture: tests/ui/toolkit/pictures/<name>/.
inline QString Compare(const QImage& picture, const QString& name, int tolerance = 24)
{
    return CompareIn(QStringLiteral("ui/toolkit"), picture, name, tolerance);
}

} // namespace toolkitpictures
