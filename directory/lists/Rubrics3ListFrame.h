#pragma once

#include "directory/lists/ASyncRubricLoaders.h"
#include "directory/navigation/DirectoryScreens.h"
#include "system/objects/ASyncHolder.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <QList>

namespace Directory {

class Rubrics3ListFrame;

// The widget of the rubric-group screen: a given list of rubrics, loaded from the start on
// every SetData. GUI thread only.
class IRubrics3ListWidget
{
public:
    virtual ~IRubrics3ListWidget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    virtual void SetData(const IRubrics3ListFrame::InternalData& data) = 0;
};

// The paged list of the rubric-group screen; keeps the delivered rubrics in list order.
class Rubrics3ListWidget : public GraphicsObjectListPagedWidget, public IRubrics3ListWidget
{
    Q_OBJECT

public:
    explicit Rubrics3ListWidget(Rubrics3ListFrame* frame);
    ~Rubrics3ListWidget() override;

    QGraphicsWidget* GetWidget() override { return this; }
    void SetData(const IRubrics3ListFrame::InternalData& data) override;
    const QList<System::IActiveObjectPtr>& Objects() const { return objects_; }

public slots:
    void OnNewObject(System::IActiveObjectPtr object) override;

private:
    System::ASyncHolder<ASyncRubricsLoader<Rubrics3ListWidget>> loader_;
    QList<System::IActiveObjectPtr> objects_;
};

// The screen of a rubric group of the search results: the group's rubrics under its caption,
// loaded again at every show. GUI thread only.
class Rubrics3ListFrame : public System::ScreenFrame, public IRubrics3ListFrame
{
    Q_OBJECT

public:
    Rubrics3ListFrame();

    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;

protected:
    void OnShowing(const System::SwitchFrameContextPtr& record) override;

private:
    // The record of the current context (a default one is stored when it holds none); null
    // without a context or when the context holds another screen's record.
    InternalData* GetData() const;

    IRubrics3ListWidget* widget_ = nullptr; // owned through its graphics widget
};

} // namespace Directory
