#pragma once

#include "core/common/ICartoObjectSight.h"
#include "system/objects/ActiveObjectId.h"
#include "ui/framework/IActiveObjectCardFrame.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

namespace Directory {

class SightFrame;

// Opens the card of a sight of the map. GUI thread.
class ISightFrame
{
public:
    virtual void ShowSight(const System::ActiveObjectId& sight) = 0;
    // Some of the sight's texts is not empty.
    virtual bool HasSightInfo(const Cartography::ICartoObjectSight::SightInfo& info) = 0;

protected:
    ~ISightFrame() = default;
};

class ISightWidget
{
public:
    virtual ~ISightWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Builds the card of the sight anew; empty for an empty object or one that is no sight.
    virtual void SetSight(const System::IActiveObjectPtr& sight) = 0;
};

// The sight's card: its caption and subtitle, route from, route to and show on map, and the
// sight's texts when it has some. The buttons reach the frame's slots.
class SightWidget : public GraphicsListWidget,
                    public ISightWidget,
                    public WidgetFactoryItem<ISightWidget, SightWidget, SightFrame>
{
    Q_OBJECT

public:
    explicit SightWidget(SightFrame* frame);

    QGraphicsWidget* GetWidget() override { return this; }
    void SetSight(const System::IActiveObjectPtr& sight) override;

    // The texts of the card's text panel, in their order; empty without the panel.
    QStringList InfoTexts() const { return infoTexts_; }

private:
    void ClearContent();

    SightFrame* const frame_;
    QStringList infoTexts_;
};

// The sight card screen ("SightFrame"). Each history entry keeps its sight; the card is built
// again at every entry. GUI thread only.
class SightFrame : public System::ScreenFrame, public System::IActiveObjectCardFrame, public ISightFrame
{
    Q_OBJECT

public:
    struct InternalData : public System::IFrameInternalData
    {
        System::IActiveObjectPtr sight;
    };

    SightFrame();

    void Initialize() override;
    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;

    void ShowSight(const System::ActiveObjectId& sight) override;
    bool HasSightInfo(const Cartography::ICartoObjectSight::SightInfo& info) override;
    System::IActiveObjectPtr GetCardObject() override { return GetSight(); }
    // The sight of the current context; empty without one.
    System::IActiveObjectPtr GetSight() const;

public slots:
    void OnAddOrRemoveBookmark();
    void OnRouteToButton();
    void OnRouteFromButton();
    void OnShowOnMap();
    void OnDataFileAboutToClose();

protected:
    void OnShowing(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

private:
    void SearchRoute(bool toSight);

    ISightWidget* widget_ = nullptr; // owned through its graphics widget
};

} // namespace Directory
