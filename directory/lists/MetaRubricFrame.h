#pragma once

#include "directory/lists/FrameSupport.h"
#include "directory/objects/Metarubric.h"
#include "ui/framework/FrameContext.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/SimpleButton.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/primitives/GraphicsPanelPrimitive.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QList>
#include <QObject>

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

class GraphicsAdvButtonPrimitive;
class ScreenButtonsGraphicsWidget;

namespace Directory {

class MetaRubricFrame;

// The metarubrics in the order the root screen shows them. Files made before 20 April 2014
// (`fileDate` in OLE Automation days) put the nine known keys in their fixed order, the others
// after them in their given order; newer files keep the given order.
QList<boost::shared_ptr<IMetarubric>> OrderMetarubrics(QList<boost::shared_ptr<IMetarubric>> metarubrics,
                                                       double fileDate);
// The day count of 2014-04-20 00:00 in OLE Automation days.
constexpr double MetarubricOrderChangeDate = 41749.0;

// The root screen's statistics line: "%n organization(s)" and "in %n category(es)", each
// translated with its count, joined by a blank.
QString DirectoryStatisticsText(int organizations, int categories);

// The root screen's widget: the metarubric grid and the statistics button. GUI thread only.
class IMetaRubricWidget
{
public:
    virtual ~IMetaRubricWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Sets the grid's scroll offset to the int `state` holds, else to the top of the grid.
    virtual void RestoreState(boost::any& state) = 0;
    // Stores the scroll offset, truncated to an int.
    virtual void SaveState(boost::any& state) = 0;
    // Makes the grid again from the open city's metarubrics, with the city's counts.
    virtual void Fill() = 0;
};

// The grid button of one metarubric: its caption, its key as the picture name; a click opens
// the metarubric's organizations.
class MetaRubricButton : public QObject, public System::ISimpleButton
{
    Q_OBJECT

public:
    explicit MetaRubricButton(boost::shared_ptr<IMetarubric> metarubric) : metarubric_(std::move(metarubric)) {}

    System::UIString GetCaption() override { return metarubric_->GetCaption(); }
    System::UIString GetAltCaption() override { return metarubric_->GetCaption(); }
    std::string GetOrderKey() override { return {}; }
    QString GetObjectName() override { return metarubric_->GetTag(); }
    QString GetImageName() override { return metarubric_->GetTag(); }
    bool IsAvailable() override { return true; }
    void SetAvailable(bool) override {}
    int GetCheckState() override { return 0; }
    int GetUserValue() override { return 0; }
    bool TakeKey(int) override { return false; }

    const boost::shared_ptr<IMetarubric>& Metarubric() const { return metarubric_; }

public slots:
    void OnClick() override { metarubric_->Open(); }

private:
    const boost::shared_ptr<IMetarubric> metarubric_;
};

// The scrolling area of the metarubric grid; content shorter than the area is centred.
class MetarubButtonsArea : public GraphicsListWidget
{
    Q_OBJECT

public:
    explicit MetarubButtonsArea(QGraphicsItem* parent);

    // Replaces the grid by a new one ("Metarubrics") holding one grid button per button.
    void SetButtons(const QList<boost::shared_ptr<MetaRubricButton>>& buttons);
    // Removes the grid and deletes it at once.
    void Clear() override;
    ScreenButtonsGraphicsWidget* Grid() const { return grid_; }

private:
    ScreenButtonsGraphicsWidget* grid_ = nullptr; // child item, deleted with the area
};

class MetaRubricWidget : public GraphicsPanelPrimitive,
                         public IMetaRubricWidget,
                         public WidgetFactoryItem<IMetaRubricWidget, MetaRubricWidget, MetaRubricFrame>
{
    Q_OBJECT

public:
    explicit MetaRubricWidget(MetaRubricFrame* frame);

    QGraphicsWidget* GetWidget() override { return this; }
    void RestoreState(boost::any& state) override;
    void SaveState(boost::any& state) override;
    void Fill() override;

    const QList<boost::shared_ptr<MetaRubricButton>>& Buttons() const { return buttons_; }
    MetarubButtonsArea* ButtonsArea() const { return buttons_area_; }
    GraphicsAdvButtonPrimitive* StatsButton() const { return stats_button_; }

public slots:
    // Opens the list of all level-1 rubrics.
    void OnStatsButtonClicked();

protected:
    void LanguageChanged() override;

private:
    void SetStatisticsText();

    MetaRubricFrame* const frame_;
    MetarubButtonsArea* buttons_area_;
    GraphicsAdvButtonPrimitive* stats_button_;
    int category_count_ = 0;
    int organization_count_ = 0;
    QList<boost::shared_ptr<MetaRubricButton>> buttons_;
};

// The directory's root screen: the metarubric grid, first in the main menu and the screen
// `ShowRubrics` opens. Each history entry keeps the grid's scroll offset. GUI thread only.
class MetaRubricFrame : public FilledOnceScreenFrame
{
    Q_OBJECT

public:
    struct InternalData : public System::IFrameInternalData
    {
        boost::any widgetState;
    };

    MetaRubricFrame();

    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;

protected:
    void OnContextSet() override;
    void OnContextTaken() override;
    bool HasWidget() const override { return widget_ != nullptr; }
    void FillWidget() override { widget_->Fill(); }
    boost::shared_ptr<Statistics::KXBusinessStat::Context> MakeBusinessContext() override;

private:
    IMetaRubricWidget* widget_ = nullptr; // owned through its graphics widget
};

} // namespace Directory
