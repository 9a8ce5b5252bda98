// Labels: the rich label's cached rendering and its links, and labels that are links as a whole.

#include "ui/toolkit/panels/GraphicsLabels.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

void PaintInto(QGraphicsWidget& item)
{
    QImage image(item.size().toSize(), QImage::Format_ARGB32);
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
}

// A press of `button` at `at` on the item (alone in a scene at the origin), the release at
// `releaseAt` (the press point when not given).
void Tap(QGraphicsWidget& item, QPointF at, Qt::MouseButton button = Qt::LeftButton, QPointF releaseAt = QPointF(-1, -1))
{
    QGraphicsScene scene;
    scene.addItem(&item);
    for (const QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        const QPointF point = type == QEvent::GraphicsSceneMouseRelease && releaseAt.x() >= 0 ? releaseAt : at;
        event.setScenePos(point);
        event.setButton(button);
        event.setButtons(type == QEvent::GraphicsSceneMousePress ? button : Qt::NoButton);
        QApplication::sendEvent(&scene, &event);
    }
    scene.removeItem(&item);
}

TEST(GraphicsLabelRichText, KeepsItsRenderingUntilAChange)
{
    GraphicsLabelRichText label(nullptr, System::UIString(QStringLiteral("<b>Open</b> daily")), QStringLiteral("html_label"));
    label.setMargins(QMargins(10, 5, 10, 5));
    label.resize(200, 50);
    PaintInto(label);
    EXPECT_TRUE(label.HasCache());
    EXPECT_EQ(label.Label()->size(), QSize(180, 40));

    label.SetText(System::UIString(QStringLiteral("<b>Open</b> daily")));
    EXPECT_TRUE(label.HasCache()) << "the same text is not rendered again";
    label.SetText(System::UIString(QStringLiteral("Closed")));
    EXPECT_FALSE(label.HasCache());
    PaintInto(label);
    label.setTextBackgroundColor(Qt::yellow);
    EXPECT_FALSE(label.HasCache());
    EXPECT_GT(label.SizeHintForWidth(200).height(), 10);
}

TEST(GraphicsLabelRichText, LinksFireOnThePress)
{
    GraphicsLabelRichText label(nullptr, System::UIString(QStringLiteral("<a href=\"tel:123\">Call us now please</a>")),
                                QString());
    label.resize(300, 40);
    PaintInto(label);
    QStringList targets;
    QObject::connect(&label, &GraphicsLabelRichText::SignalLinkActivated, [&](const QString& t) { targets << t; });
    Tap(label, QPointF(20, 20), Qt::RightButton);
    EXPECT_TRUE(targets.isEmpty()) << "only the left button";
    Tap(label, QPointF(20, 20));
    EXPECT_EQ(targets, QStringList{"tel:123"});
    Tap(label, QPointF(290, 35));
    EXPECT_EQ(targets.size(), 1) << "outside the link nothing fires";
}

TEST(LinkLabels, TheWholeTextIsTheLink)
{
    GraphicsLinkLabelPlainText plain(nullptr, System::UIString(QStringLiteral("www.example.org")), QStringLiteral("html_label"));
    GraphicsLinkLabelRichText rich(nullptr, System::UIString(QStringLiteral("<i>Terms</i>")), QStringLiteral("html_label"));
    QStringList got;
    QObject::connect(&plain, &GraphicsLinkLabelPlainText::SignalLinkActivated, [&](const QString& t) { got << t; });
    QObject::connect(&rich, &GraphicsLinkLabelRichText::SignalLinkActivated, [&](const QString& t) { got << t; });
    plain.resize(100, 20);
    rich.resize(100, 20);
    Tap(plain, QPointF(5, 5), Qt::LeftButton, QPointF(500, 500));
    Tap(rich, QPointF(1, 1));
    EXPECT_EQ(got, (QStringList{"www.example.org", "<i>Terms</i>"}));
    EXPECT_EQ(plain.objectName(), QStringLiteral("html_label"));
}

} // namespace
