#pragma once

#include "directory/panels/FilialPanels.h"
#include "directory/panels/PanelMicrocomment.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QPointer>

#include <boost/shared_ptr.hpp>

namespace Location {
class INavigatorGraphicsWidgetHorizontal;
}

namespace Directory {
class OrganizationFilial;
}

// A filial as a row of directory lists and search results: a caption (normally the
// organization's name), a second line (normally the address), the organization's microcomment
// for the current rubric, and the direction and distance from the user when the position is
// good enough. Anything but a filial empties the row. Made and reused by the directory's widget
// factory, which keeps the behaviour bits across objects; a new filial resets the rubric and the
// search context. GUI thread only, except PrefetchData.
class OrganizationFilialListPanel : public GraphicsPanelPrimitive,
                                    public IOrganizationFilialListPanel,
                                    public Directory::IGraphicsFilialPanel,
                                    public Search::IGraphicsSearchPanel
{
    Q_OBJECT
    Q_INTERFACES(IOrganizationFilialListPanel Directory::IGraphicsFilialPanel Search::IGraphicsSearchPanel)
    Q_PROPERTY(bool behaviorNoRange READ IsBehaviorNoRange WRITE SetBehaviorNoRange)

public:
    enum Behavior
    {
        behaviorAddressCaption = 0x2, // the filial's title or address as the caption
        behaviorMainRubric = 0x20,    // the main rubric on the second line
        behaviorSearchContext = 0x40, // the search context on the second line
        behaviorMicrocomment = 0x80,  // the microcomment line filled
        behaviorNoRange = 0x100,      // no direction and distance
        behaviorPromoted = 0x200,     // "Promoted: " before the caption
    };

    OrganizationFilialListPanel();
    ~OrganizationFilialListPanel() override;

    System::IActiveObjectPtr GetActiveObject() override;
    void SetActiveObject(const System::IActiveObjectPtr& object) override;
    QGraphicsWidget* GetWidget() override { return this; }
    // Replaces every bit; refreshes only what the changed bits affect.
    void SetBehavior(int bits) override;
    int GetBehavior() const { return behavior_; }
    void SetRubricId(int rubricId) override;
    int GetRubricId() const { return rubricId_; }
    // Refreshes the texts only; the indicator stays where it is.
    void SetContextObject(const System::IActiveObjectPtr& context) override;
    bool AllowsSecondaryActivate() const override { return true; }
    bool AllowsSecondaryShowOnMap() const override { return true; }

    bool IsBehaviorNoRange() const { return (behavior_ & behaviorNoRange) != 0; }
    void SetBehaviorNoRange(bool on);

    // Loads what the row shows of a filial into the directory objects' caches; touches no
    // widget, so any thread may call it.
    static void PrefetchData(const System::IActiveObjectPtr& object);

    GraphicsTextPrimitive* CaptionText() const { return caption_; }
    GraphicsTextPrimitive* SecondLineText() const { return address_; }
    PanelMicrocomment* Microcomment() const { return microcomment_; }
    GraphicsPanelPrimitive* RangeColumn() const { return rangeColumn_; }
    // The indicator in its own column and at the end of the address row; null when no navigator
    // widget is registered.
    QGraphicsWidget* ColumnNavigator() const;
    QGraphicsWidget* RowNavigator() const;

protected:
    virtual void UpdateTexts();
    virtual void UpdateRangeIndicator();
    virtual void UpdateMicrocomment();

private:
    bool IsRangeAvailable() const;

    boost::shared_ptr<Directory::OrganizationFilial> filial_;
    System::IActiveObjectPtr searchContext_;
    int behavior_ = 0;
    int rubricId_;
    QPointer<GraphicsPanelPrimitive> textColumn_;
    QPointer<GraphicsPanelPrimitive> captionRow_;
    QPointer<GraphicsPanelPrimitive> rangeColumn_;
    QPointer<GraphicsPanelPrimitive> addressRow_;
    QPointer<GraphicsTextPrimitive> caption_;
    QPointer<GraphicsTextPrimitive> address_;
    QPointer<PanelMicrocomment> microcomment_;
    Location::INavigatorGraphicsWidgetHorizontal* navigatorA_ = nullptr; // owned by the scene items
    Location::INavigatorGraphicsWidgetHorizontal* navigatorB_ = nullptr;
    bool rangeColumnInLayout_ = false;
};
