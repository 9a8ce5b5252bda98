#pragma once

#include "directory/lists/FrameSupport.h"
#include "directory/navigation/DirectoryScreens.h"
#include "system/objects/ASyncHolder.h"
#include "system/objects/IASyncActiveObjectPagedLoader.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <boost/any.hpp>

namespace Directory {

class Rubric0Frame;

// The identities of the open city's level-1 rubrics in the order their name dictionary
// enumerates them, then the end marker; only the end marker when no city is open.
QList<System::ASyncId> Rubric1Entries();

// The widget of the list of all level-1 rubrics. GUI thread only.
class IRubric0Widget
{
public:
    virtual ~IRubric0Widget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Scrolls to the int `state` holds, else to the top.
    virtual void RestoreState(boost::any& state) = 0;
    virtual void SaveState(boost::any& state) = 0;
    // Empties the list and loads every level-1 rubric of the open city.
    virtual void Fill() = 0;
    // The next page, only while the screen is shown.
    virtual void RequestNextPage() = 0;
};

// The paged list of all level-1 rubrics; keeps the delivered rubrics in list order.
class Rubric0Widget : public GraphicsObjectListPagedWidget,
                      public IRubric0Widget,
                      public WidgetFactoryItem<IRubric0Widget, Rubric0Widget, Rubric0Frame>
{
    Q_OBJECT

public:
    explicit Rubric0Widget(Rubric0Frame* frame);
    ~Rubric0Widget() override;

    QGraphicsWidget* GetWidget() override { return this; }
    void RestoreState(boost::any& state) override;
    void SaveState(boost::any& state) override;
    void Fill() override;
    void RequestNextPage() override;

    int ScrollOffset() const { return offset_; }
    void SetScrollOffset(int offset) { offset_ = offset; }
    const QList<System::IActiveObjectPtr>& Objects() const { return objects_; }

public slots:
    void OnNewObject(System::IActiveObjectPtr object) override;

private:
    Rubric0Frame* const frame_;
    System::ASyncHolder<IASyncActiveObjectPagedLoader<GraphicsListPagedWidget>> loader_;
    int offset_ = 0;
    QList<System::IActiveObjectPtr> objects_;
};

// The screen of all level-1 rubrics, reached from the root screen's statistics button. The
// list is filled once per open city; each history entry keeps its scroll offset. GUI thread.
class Rubric0Frame : public FilledOnceScreenFrame, public IRubric0Frame
{
    Q_OBJECT

public:
    struct InternalData : public System::IFrameInternalData
    {
        boost::any widgetState;
    };

    Rubric0Frame();

    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;

protected:
    void OnContextSet() override;
    void OnContextTaken() override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    bool HasWidget() const override { return widget_ != nullptr; }
    void FillWidget() override { widget_->Fill(); }
    // A copy of the current context.
    boost::shared_ptr<Statistics::KXBusinessStat::Context> MakeBusinessContext() override;

private:
    IRubric0Widget* widget_ = nullptr; // owned through its graphics widget
};

} // namespace Directory
