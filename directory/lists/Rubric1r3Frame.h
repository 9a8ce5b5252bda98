#pragma once

#include "directory/lists/ASyncRubricLoaders.h"
#include "directory/navigation/DirectoryScreens.h"
#include "system/objects/ASyncHolder.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/toolkit/lists/GraphicsListPagedWidget.h"

#include <boost/any.hpp>

namespace Directory {

class Rubric1r3Frame;

// The widget of the level-3 list of one level-1 rubric. GUI thread only.
class IRubric1r3Widget
{
public:
    virtual ~IRubric1r3Widget() = default;
    virtual QGraphicsWidget* GetWidget() = 0;
    // Scrolls to the saved offset; an empty state scrolls to the top.
    virtual void RestoreState(const boost::any& state) = 0;
    virtual void SaveState(boost::any& state) = 0;
    virtual void SetRubric(int rubricId) = 0;
    // The next page, only while the screen is shown.
    virtual void PostLoadRequest() = 0;
};

// The paged list of a level-1 rubric's level-3 rubrics: a caption row (AddCaption) and the
// rubrics, which its loader expands from the level-1 rubric on the worker.
class Rubric1r3WidgetBase : public GraphicsObjectListPagedWidget
{
    Q_OBJECT

public:
    explicit Rubric1r3WidgetBase(Rubric1r3Frame* frame);
    ~Rubric1r3WidgetBase() override;

    void RestoreState(const boost::any& state);
    void SaveState(boost::any& state) const;
    // Nothing when the rubric is shown already; else the list starts over with its caption and,
    // paused, the one entry that expands into its level-3 rubrics.
    void SetRubric(int rubricId);
    void PostLoadRequestWhileShown();
    // Stops the loader and forgets what it still had to load (the city is closing).
    void StopLoading();
    int RubricId() const { return rubricId_; }
    int ScrollOffset() const { return offset_; }
    void SetScrollOffset(int offset) { offset_ = offset; }
    const QList<System::IActiveObjectPtr>& Objects() const { return objects_; }

public slots:
    // Level-1 rubrics are the loader's own entries and are not shown.
    void OnNewObject(System::IActiveObjectPtr object) override;

protected:
    virtual void AddCaption(const System::UIString& caption);

private:
    Rubric1r3Frame* const frame_;
    System::ASyncHolder<ASyncRubric1r3Loader> loader_;
    int rubricId_ = System::IActiveObject::UnknownId;
    int offset_ = 0;
    QList<System::IActiveObjectPtr> objects_;
};

// The level-3 list widget with its caption row.
class Rubric1r3Widget : public Rubric1r3WidgetBase, public IRubric1r3Widget
{
    Q_OBJECT

public:
    explicit Rubric1r3Widget(Rubric1r3Frame* frame) : Rubric1r3WidgetBase(frame) {}

    QGraphicsWidget* GetWidget() override { return this; }
    void RestoreState(const boost::any& state) override { Rubric1r3WidgetBase::RestoreState(state); }
    void SaveState(boost::any& state) override { Rubric1r3WidgetBase::SaveState(state); }
    void SetRubric(int rubricId) override { Rubric1r3WidgetBase::SetRubric(rubricId); }
    void PostLoadRequest() override { PostLoadRequestWhileShown(); }
    // The caption row's text ("Rubric1Caption"); empty before a rubric is set.
    const System::UIString& Caption() const { return caption_; }

protected:
    void AddCaption(const System::UIString& caption) override { caption_ = caption; }

private:
    System::UIString caption_;
};

// The screen of one level-1 rubric's level-3 rubrics. Each history entry keeps the rubric and
// the list's scroll offset. GUI thread only.
class Rubric1r3Frame : public System::ScreenFrame, public IRubric1r3Frame
{
    Q_OBJECT

public:
    struct InternalData : public System::IFrameInternalData
    {
        int rubricId = System::IActiveObject::UnknownId;
        boost::any widgetState;
    };

    Rubric1r3Frame();

    void Initialize() override;
    void Register() override;
    System::UIString GetCaption() override;
    System::AnimationSettings GetAnimationSettings() override;
    QGraphicsWidget* GetWidget() override;

    // Switches to this screen for the level-1 rubric.
    void ShowRubric(int rubricId) override;

public slots:
    void OnDataFileChanged();

protected:
    void OnContextSet() override;
    void OnContextTaken() override;
    void OnShown(const System::SwitchFrameContextPtr& record) override;
    void OnHidden(const System::SwitchFrameContextPtr& record) override;

private:
    IRubric1r3Widget* Widget();

    IRubric1r3Widget* widget_ = nullptr; // owned through its graphics widget
};

} // namespace Directory
