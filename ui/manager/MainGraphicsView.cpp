// The screen manager's view, its layout and the frame rectangle.
#include "ui/manager/MainGraphicsView.h"

#include "core/common/IDataFile.h"
#include "core/services/Actions.h"
#include "core/settings/BuildFlags.h"
#include "core/settings/Directories.h"
#include "core/settings/OpenGLCheck.h"
#include "core/settings/Theme.h"
#include "system/logging/Logger.h"
#include "location/device/IInputDevices.h"
#include "platform/ScreenGeometry.h"
#include "system/registry/Resolve.h"
#include "ui/framework/ScreenFrame.h"
#include "ui/manager/ActionOverflowMenu.h"
#include "ui/manager/ContextMenu.h"
#include "ui/manager/CustomScene.h"
#include "ui/manager/FrameContextPanel.h"
#include "ui/manager/MainMenuPanel.h"
#include "ui/manager/MainSceneViewManager.h"

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsWidget>

MainGraphicsView::MainGraphicsView(QWidget* parent, MainSceneViewManager* manager)
    : QGraphicsView(parent)
    , mainMenuPanel_(new MainMenuPanel(manager))
    , contextPanel_(new FrameContextPanel(manager))
    , contextMenuWidget_(new ContextMenu(manager))
    , manager_(manager)
{
    setObjectName(QStringLiteral("MainGraphicsView"));
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setInteractive(true);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    Core::Theme::ApplyStyle(this, nullptr, false);
    setScene(new CustomScene(this, manager));
    const Platform::MainViewGeometry geometry = Platform::MainViewGeometryFor(parent ? parent->size() : QSize());
    rotate(geometry.rotation);
    setGeometry(geometry.view);
    setSceneRect(geometry.scene);
    scene()->setSceneRect(geometry.scene);
    scene()->addItem(mainMenuPanel_);
    connect(mainMenuPanel_, SIGNAL(SignalShowMainMenu()), manager, SLOT(ShowMainMenu()));
    connect(mainMenuPanel_, SIGNAL(SignalActionButtonClicked()), manager, SLOT(OnActionButtonClicked()));
    connect(manager, SIGNAL(SignalActionButtonClicked()), manager, SLOT(OnActionButtonClicked()));
    connect(mainMenuPanel_, SIGNAL(SignalOpenSearch()), manager, SLOT(OnOpenSearch()));
    scene()->addItem(contextPanel_);
    connect(contextPanel_, SIGNAL(SignalBack(bool)), manager, SLOT(OnBack(bool)));
    connect(contextPanel_, SIGNAL(SignalContextMenu()), manager, SLOT(OpenContextMenu()));
    scene()->addItem(contextMenuWidget_);
    connect(contextMenuWidget_, SIGNAL(SignalContextMenu(bool)), manager, SLOT(OnContextMenu(bool)));
    connect(manager, SIGNAL(SignalResize()), contextMenuWidget_, SLOT(OnResize()));
    overflowMenuWidget_ = new ActionOverflowMenu(manager);
    scene()->addItem(overflowMenuWidget_);
    connect(overflowMenuWidget_, SIGNAL(SignalMenuStateChanged(bool)), manager,
            SLOT(OnActionOverflowMenuStateChanged(bool)));
    connect(manager, SIGNAL(SignalResize()), overflowMenuWidget_, SLOT(OnResize()));
    connect(this, SIGNAL(SignalResize()), manager, SIGNAL(SignalResize()));
}

QString GraphicsLaunchMode(bool supported, bool switchedOff, bool openGLBuild, bool openGLMapUsable)
{
    if (!supported)
        return QStringLiteral("GLUnsupported");
    if (switchedOff)
        return QStringLiteral("GLSwitchedOff");
    if (!openGLBuild)
        return QString();
    return openGLMapUsable ? QStringLiteral("GLFull") : QStringLiteral("GLUIOnly");
}

void MainGraphicsView::drawBackground(QPainter* painter, const QRectF& rect)
{
    static bool firstPaint = true;   // once per process; GUI thread only
    if (firstPaint) {
        Core::VerifyQtOpenGLRenderEngineInitialization(painter);
        const QString mode = GraphicsLaunchMode(Core::IsOpenGLSupported(), Core::IsOpenGLSwitchedOff(),
                                                Core::IsOpenGLBuild(), Core::IsOpenGLCartoUsable());
        if (!mode.isEmpty()) {
            const bool recorded = Statistics::Actions::AddAction(8, mode, QMap<QString, QString>(), false);
            if (Core::IsTestability())
                QZ_LOG(-1, "drawBackground",
                       QStringLiteral("EGL Recording launch mode: %1: %2").arg(mode).arg(int(recorded)));
        }
        firstPaint = false;
    }
    QGraphicsView::drawBackground(painter, rect);
}

void MainSceneViewManager::LayoutView()
{
    if (!view_)
        return;
    const Platform::MainViewGeometry geometry =
        Platform::MainViewGeometryFor(mainWindow_ ? mainWindow_->size() : QSize());
    view_->setGeometry(geometry.view);
    view_->setSceneRect(geometry.scene);
    view_->scene()->setSceneRect(geometry.scene);
    emit view_->SignalResize();
}

bool MainSceneViewManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mainWindow_ && event->type() == QEvent::Resize) {
        LayoutView();
        if (runningSwitch_)
            styleUpdatePending_ = true;
        else
            UpdateStyle(1);
    }
    return QZComponentBase::eventFilter(watched, event);
}

void MainSceneViewManager::UpdateStyle(UpdateProps props)
{
    FrameContextPanel* panel = view_ ? view_->ContextPanel() : nullptr;
    MainMenuPanel* caption = view_ ? view_->CaptionPanel() : nullptr;
    if ((props & 4) && caption)
        caption->Update(GetCurrentFrame());
    if ((props & 1) && !runningSwitch_) {
        if (!currentFrame_)
            return;
        if (QGraphicsWidget* widget = currentFrame_->GetWidget())
            widget->setGeometry(GetFrameRect(currentFrame_));
        if (caption)
            caption->setGeometry(MergedAnimationSettings(currentFrame_->GetAnimationSettings()).captionPanel == 1
                                     ? caption->TargetGeometry(0, 2)
                                     : QRectF(0, 0, 0, 0));
        if (panel)
            panel->setGeometry(panel->TargetGeometry(panel->ShouldShow(currentFrame_) ? 2 : 1));
    }
    if ((props & 2) && panel)
        panel->Update();
}

QRectF MainSceneViewManager::GetFrameRect(const System::IScreenFramePtr& requested)
{
    const QRectF fallback(0, 0, 320, 240);
    if (!view_ || !view_->scene())
        return fallback;
    FrameContextPanel* panel = view_->ContextPanel();
    const qreal captionHeight = view_->CaptionPanel()->BarHeight();
    QRectF rect = view_->scene()->sceneRect();
    if (!requested && !dialogStack_.empty()) {
        rect.setTop(rect.top() + captionHeight);
        rect.setHeight(rect.height() - panel->GetHeight());
        return rect;
    }
    const System::IScreenFramePtr frame = requested ? requested : currentFrame_;
    if (!frame)
        return fallback;
    const System::AnimationSettings settings = frame->GetAnimationSettings();
    if (settings.frameArea == 2)
        return rect;
    if (settings.captionPanel == 1)
        rect.setTop(rect.top() + captionHeight);
    if (panel->ShouldShow(frame))
        rect.setHeight(rect.height() - panel->GetHeight());
    return rect;
}

QPointF MainSceneViewManager::GetSceneCenter()
{
    return view_ ? view_->scene()->sceneRect().center() : QPointF();
}

QRectF MainSceneViewManager::GetVisibleRect()
{
    if (!view_)
        return QRectF();
    const QRectF mapped = view_->mapToScene(view_->rect()).boundingRect();
    return mapped.intersected(GetFrameRect(System::IScreenFramePtr()));
}

void MainSceneViewManager::AddFrameCategories(const System::IScreenFramePtr& frame,
                                              std::list<std::string>& categories)
{
    const auto dataFiles = ResolveList<Core::IDataFile>(std::string(), 1);
    if (!frame || dataFiles.empty() || !dataFiles.front()->GetDataFile())
        return;
    const auto devices = ResolveList<Core::IInputDevices>(std::string(), 1);
    if (devices.empty() || devices.front()->HasTouchScreen())
        return;
    const System::AnimationSettings settings = frame->GetAnimationSettings();
    const bool mainMenu = System::ComponentHasName(frame, "main_menu_frame");
    if (settings.searchPanel >= 1 && settings.searchPanel <= 3 && !mainMenu
        && !System::ComponentHasName(frame, "search_frame"))
        categories.push_back("search_frame");
    if (settings.contextMenu == 1 && !mainMenu && !GetPropagatedSelector())
        categories.push_front("context_menu");
}

QGraphicsView* MainSceneViewManager::View() const
{
    return view_;
}
