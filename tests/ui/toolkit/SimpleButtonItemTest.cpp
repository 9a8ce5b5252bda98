// The graphics item of a component button: themed by the component's name, clicks reach the
// component, checkable as the component says.

#include "ui/framework/SimpleButton.h"
#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

namespace {

// A component button that counts its clicks and reports a fixed check state.
class CountingButton : public System::SimpleButton
{
public:
    explicit CountingButton(int checkState) : SimpleButton(nullptr, nullptr, Named()), checkState_(checkState) {}
    int GetCheckState() override { return checkState_; }
    void OnClick() override { ++clicks; }
    int clicks = 0;

private:
    static Params Named()
    {
        Params params;
        params.componentName = "payment_button";
        return params;
    }
    int checkState_;
};

void Click(QGraphicsScene& scene, QGraphicsItem* item)
{
    for (const QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
        QGraphicsSceneMouseEvent event(type);
        event.setButton(Qt::LeftButton);
        event.setScenePos(item->mapToScene(item->boundingRect().center()));
        event.setPos(item->boundingRect().center());
        event.setButtonDownScenePos(Qt::LeftButton, event.scenePos());
        QCoreApplication::sendEvent(&scene, &event);
    }
}

TEST(SimpleButtonItem, FollowsItsComponentButton)
{
    struct Case
    {
        int checkState;
        bool checkable, checked;
    };
    const Case cases[] = {{1, true, true}, {2, true, false}, {0, false, false}};
    for (const Case& c : cases) {
        QGraphicsScene scene;
        CountingButton component(c.checkState);
        auto* item = new QSimpleButtonGraphicsItem(Qt::Horizontal, nullptr, &component);
        scene.addItem(item);
        item->resize(40, 40);
        EXPECT_EQ(item->objectName(), QString("payment_button"));
        EXPECT_EQ(item->Button(), &component);
        EXPECT_EQ(item->IsCheckable(), c.checkable) << c.checkState;
        EXPECT_EQ(item->IsChecked(), c.checked) << c.checkState;
        Click(scene, item);
        EXPECT_EQ(component.clicks, 1) << c.checkState;
        EXPECT_EQ(item->type(), QGraphicsItem::UserType + 4);
    }
}

TEST(SimpleButtonItem, WithoutAComponentItIsAPlainPushButton)
{
    QSimpleButtonGraphicsItem item(Qt::Vertical, nullptr, nullptr);
    EXPECT_TRUE(item.objectName().isEmpty());
    EXPECT_EQ(item.Button(), nullptr);
    EXPECT_FALSE(item.IsCheckable());
}

} // namespace
