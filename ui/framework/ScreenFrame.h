#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IScreenFrame.h"

#include <QPointer>
#include <QString>

#include <list>
#include <mutex>
#include <string>

class QGraphicsWidget;
class QWidget;

namespace System {

// Base of every screen component. Its widget is built on first use by CreateWidget (a plain
// titled page by default) and destroyed with the frame. GUI thread only.
class ScreenFrame : public QZComponentBase, public IScreenFrame
{
    Q_OBJECT
public:
    ScreenFrame(const std::string& componentName, const QString& title);
    ~ScreenFrame() override;

    void Initialize() override {}
    void Register() override;

    int GetFrameState() const override { return frame_state_; }
    void SetFrameState(int state) { frame_state_ = state; }
    QGraphicsWidget* GetFrameWidget() override;
    void Activate(const IFrameContextPtr& context, int kind, const QVariant& parameter) override;

    QString Title() const { return title_; }
    IFrameContextPtr Context() const { return context_; }

    // The categories of the frame's action-overflow buttons: "action_overflow_menu", then
    // "ActionOverflow:" and the frame's class name. Built on the first call.
    std::list<std::string> GetActionOverflowCategories();

protected:
    // Declares the frame as a screen found by any of the non-empty names.
    void RegisterNames(const std::string& name1, const std::string& name2 = {}, const std::string& name3 = {},
                       const std::string& name4 = {}, const std::string& name5 = {});
    // The frame's page; called once. The default shows the title.
    virtual QWidget* CreateWidget();

private:
    QString title_;
    int frame_state_ = 3;
    QPointer<QGraphicsWidget> widget_;
    IFrameContextPtr context_;
    std::once_flag categories_once_;
    std::list<std::string> categories_;   // written once under categories_once_
};

} // namespace System
