// The menu panel above an organization list: which buttons show for the list's menu flags, and
// what their clicks report.

#include "directory/lists/OrgListMenuPanel.h"
#include "directory/lists/OrganizationListWidget.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QMetaObject>

#include <gtest/gtest.h>

namespace {

TEST(OrgListMenuPanelTest, FlagsShowTheirButtonsAndThePanelOnlyWhileOneIsWanted)
{
    struct Case
    {
        int flags;
        bool panel, showOnMap, specify;
    } cases[] = {
        {0, false, false, false},
        {1, true, true, false},
        {2, true, false, true},
        {3, true, true, true},
        {0, false, false, false},
    };
    Directory::OrganizationListWidget widget(nullptr);
    Directory::OrgListMenuPanel* panel = widget.MenuPanel();
    EXPECT_FALSE(panel->isVisible());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        widget.SetMenuButtons(c.flags);
        EXPECT_EQ(panel->isVisibleTo(&widget), c.panel);
        EXPECT_EQ(panel->ShowOnMapButton()->isVisibleTo(panel), c.showOnMap);
        EXPECT_EQ(panel->SpfResultButton()->isVisibleTo(panel), c.specify);
    }
}

TEST(OrgListMenuPanelTest, ALoneButtonTakesTheRowAndEachClickReportsOnce)
{
    Directory::OrgListMenuPanel panel;
    panel.resize(300, 40);
    panel.SetSpfResultVisible(true);
    panel.SetShowOnMapVisible(false);
    panel.UpdateVisibility();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.SpfResultButton()->size().width(), 300 - panel.margins().left() - panel.margins().right());

    int specify = 0, map = 0;
    QObject::connect(&panel, &Directory::OrgListMenuPanel::SignalSpfResultClicked, [&] { ++specify; });
    QObject::connect(&panel, &Directory::OrgListMenuPanel::SignalShowOnMapClicked, [&] { ++map; });
    QMetaObject::invokeMethod(panel.SpfResultButton(), "SignalClicked");
    QMetaObject::invokeMethod(panel.SpfResultButton(), "SignalClicked");
    QMetaObject::invokeMethod(panel.ShowOnMapButton(), "SignalClicked");
    EXPECT_EQ(specify, 2);
    EXPECT_EQ(map, 1);
}

} // namespace
