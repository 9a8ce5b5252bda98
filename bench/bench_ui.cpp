// Nine-slice scaling of a 40 x 40 theme picture with margins of 10 to a bar (480 x 80) and to a
// whole screen (480 x 854): the tile algorithm's Transform against Qt Widgets' qDrawBorderPixmap
// painting the same picture into an image of the same size. Opening 1 MB of rich text in the
// paragraph list, up to its first portion of labels laid out at width 480, against QTextDocument
// taking the same text and laying it out at that width.
#include "system/registry/ComponentRegistry.h"
#include "system/registry/Resolve.h"
#include "tests/support/ui/ThemeSettingsFake.h"
#include "ui/framework/ImageTransformationAlgorithms.h"
#include "ui/manager/HtmlDialogWidget.h"

#include "bench_goal.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextDocument>
#include <qdrawutil.h>

#include <benchmark/benchmark.h>

namespace {

const QString kPicture = QStringLiteral("bench/tile");
const QMargins kMargins(10, 10, 10, 10);

QImage Picture()
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 6, (x + y) * 3));
    return image;
}

QImage Ours(System::IImagePrimaryTransformationAlgorithm& primary, const QImage& picture, const QSize& size)
{
    QImage image = picture;
    primary.Transform(image, kPicture, size.width(), size.height(), 0, nullptr);
    return image;
}

QImage Peer(const QPixmap& picture, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    QPainter painter(&image);
    qDrawBorderPixmap(&painter, QRect(QPoint(0, 0), size), kMargins, picture);
    painter.end();
    return image;
}

// About 1 MB of paragraphs with a little markup each.
QString RichText()
{
    QString text;
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += QStringLiteral("<p>Paragraph %1: the <b>old town</b> streets, their <i>squares</i> and the river "
                               "embankment, with opening hours and a few words about each place.</p>")
                    .arg(i);
    return text;
}

// The labels of the first portion, laid out.
int OpenInList(const QString& text)
{
    HtmlDialogWidget widget;
    widget.resize(480, 854);
    widget.SetText(System::UIString(text), true);
    widget.DisplayMoreParagraphs();
    widget.ContentSize();
    return widget.Count();
}

qreal OpenInDocument(const QString& text)
{
    QTextDocument document;
    document.setTextWidth(480);
    document.setHtml(text);
    return document.size().height();
}

bool HtmlGoal()
{
    const QString text = RichText();
    bench_goal::require(OpenInList(text) == 5, "the first portion of the list has five labels");
    const auto times = bench_goal::pairedSecondsPerCall([&] { return OpenInList(text); },
                                                        [&] { return OpenInDocument(text); });
    return bench_goal::ratio("html 1 MB", "QTextDocument::setHtml", times.first / times.second,
                             bench_goal::Direction::AtMost, 0.1);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    QTemporaryDir dir;
    QFile theme(dir.filePath("theme.conf"));
    if (!theme.open(QIODevice::WriteOnly))
        return 1;
    theme.write("[bench/tile]\nalgorithm=Tile\ntileMargins=@Margins(10 10 10 10)\n");
    theme.close();
    const auto settings = System::MakeComponentHolder(new TestSupport::ThemeSettingsFake(theme.fileName()));
    const auto holder = System::MakeComponentHolder(new System::ImagePrimaryTransformationAlgorithm);
    const auto primary = Resolve<System::IImagePrimaryTransformationAlgorithm>();
    bench_goal::require(primary != nullptr, "the primary picture algorithm is not registered");

    const QImage picture = Picture();
    const QPixmap pixmap = QPixmap::fromImage(picture);
    bool met = true;
    for (const QSize size : {QSize(480, 80), QSize(480, 854)}) {
        const std::string name = "tile " + std::to_string(size.width()) + "x" + std::to_string(size.height());
        bench_goal::requireSame(Ours(*primary, picture, size) == Peer(pixmap, size), "the pixels of " + name);
        const auto times = bench_goal::pairedSecondsPerCall([&] { return Ours(*primary, picture, size); },
                                                            [&] { return Peer(pixmap, size); });
        met = bench_goal::ratio(name, "qDrawBorderPixmap", times.first / times.second,
                                bench_goal::Direction::AtMost, 1.25) &&
              met;
    }
    met = HtmlGoal() && met;
    return met ? 0 : 1;
}
