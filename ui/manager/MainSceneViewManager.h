#pragma once

#include "system/registry/QZComponentBase.h"
#include "ui/framework/IScreenManager.h"

#include <QPointer>

#include <deque>
#include <vector>

class QGraphicsRectItem;
class QGraphicsView;
class QWidget;

// The screen manager: one graphics view filling its host widget, one frame shown at a time
// and modal dialogs stacked over it. The host widget owns the view; the registry owns the
// manager. GUI thread only.
class MainSceneViewManager : public System::QZComponentBase, public System::IScreenManager
{
    Q_OBJECT
    Q_PROPERTY(int defaultAnimationPeriod READ defaultAnimationPeriod WRITE setDefaultAnimationPeriod)

public:
    explicit MainSceneViewManager(QWidget* host);
    ~MainSceneViewManager() override;

    void Initialize() override {}
    void Register() override;

    void ShowScreenFrame(System::IScreenFramePtr frame, System::IFrameContextPtr context, int kind,
                         const QVariant& parameter) override;
    void SetMainMenuFrameId(const char* id) override { main_menu_id_ = id; }
    void ShowMainMenu(bool animate) override;
    void OpenModalDialog(boost::shared_ptr<System::IModalDialog> dialog) override;
    System::IScreenFramePtr GetCurrentFrame() override { return current_; }
    QGraphicsScene* GetScene() override;
    int GetInteractionState() override { return dialogs_.empty() ? 0 : 3; }
    // The stored period once the first frame or dialog has been shown; 0 before (the first
    // screen appears without movement).
    int defaultAnimationPeriod() override { return animationsEnabled_ ? defaultAnimationPeriod_ : 0; }
    void setDefaultAnimationPeriod(int period) { defaultAnimationPeriod_ = period; }

    // The frames shown before the current one, oldest first (at most 20).
    const std::deque<System::IScreenFramePtr>& History() const { return history_; }
    // The dialogs open now, bottom first.
    const std::vector<boost::shared_ptr<System::IModalDialog>>& Dialogs() const { return dialogs_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Emitted once, when the first frame switch is asked for.
    void SignalFirstFrameShown();

private slots:
    void OnDialogClosed();

private:
    void LayOut();

    QPointer<QWidget> host_;
    QPointer<QGraphicsView> view_;
    QGraphicsRectItem* shade_ = nullptr;   // owned by the scene
    const char* main_menu_id_ = nullptr;
    System::IScreenFramePtr current_;
    std::deque<System::IScreenFramePtr> history_;
    std::vector<boost::shared_ptr<System::IModalDialog>> dialogs_;
    bool animationsEnabled_ = false;
    bool firstFrameShown_ = false;
    int defaultAnimationPeriod_ = 300;
};
