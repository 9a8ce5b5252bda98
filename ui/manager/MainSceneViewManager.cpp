#include "ui/manager/MainSceneViewManager.h"

#include "system/registry/ComponentRegistry.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"

#include <QEvent>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QWidget>

#include <algorithm>

namespace {

constexpr std::size_t kHistoryLimit = 20;
constexpr qreal kDialogLayer = 100;

} // namespace

MainSceneViewManager::MainSceneViewManager(QWidget* host)
    : QZComponentBase("MainSceneViewManager")
    , host_(host)
{
    auto* scene = new QGraphicsScene(host);
    view_ = new QGraphicsView(scene, host);
    view_->setObjectName(QStringLiteral("MainGraphicsView"));
    view_->setFrameShape(QFrame::NoFrame);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    shade_ = scene->addRect(QRectF(), QPen(Qt::NoPen), QBrush(QColor(0, 0, 0, 128)));
    shade_->setZValue(kDialogLayer - 1);
    shade_->setVisible(false);
    if (host)
        host->installEventFilter(this);
    LayOut();
}

MainSceneViewManager::~MainSceneViewManager()
{
    dialogs_.clear();
    if (host_)
        host_->removeEventFilter(this);
}

void MainSceneViewManager::Register()
{
    RegisterComponent();
    System::ComponentPrivate::RegisterInterface<System::IScreenManager>(this);
    System::ComponentPrivate::RegisterInterface<MainSceneViewManager>(this);
}

QGraphicsScene* MainSceneViewManager::GetScene()
{
    return view_ ? view_->scene() : nullptr;
}

bool MainSceneViewManager::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == host_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        LayOut();
    return false;
}

void MainSceneViewManager::LayOut()
{
    if (!view_ || !host_)
        return;
    const QRect area(QPoint(0, 0), host_->size());
    view_->setGeometry(area);
    view_->scene()->setSceneRect(area);
    shade_->setRect(area);
    if (current_) {
        if (QGraphicsWidget* widget = current_->GetFrameWidget())
            widget->setGeometry(area);
    }
    for (const auto& dialog : dialogs_) {
        QGraphicsWidget* widget = dialog->GetDialogWidget();
        const QSizeF size(area.width() * 0.9, area.height() * 0.85);
        widget->setGeometry(QRectF(QPointF((area.width() - size.width()) / 2, (area.height() - size.height()) / 2), size));
    }
}

void MainSceneViewManager::ShowScreenFrame(System::IScreenFramePtr frame, System::IFrameContextPtr context, int kind,
                                           const QVariant& parameter)
{
    if (!firstFrameShown_) {
        QZ_LOG(-1, "ShowScreenFrame", QStringLiteral("<MSVM> First frame shown (2)"));
        firstFrameShown_ = true;
        emit SignalFirstFrameShown();
    }
    if (!frame || !view_)
        return;
    if (current_ && current_ != frame) {
        if (QGraphicsWidget* old = current_->GetFrameWidget())
            old->setVisible(false);
        history_.push_back(current_);
        if (history_.size() > kHistoryLimit)
            history_.pop_front();
    }
    current_ = frame;
    QGraphicsWidget* widget = frame->GetFrameWidget();
    if (widget) {
        if (widget->scene() != view_->scene())
            view_->scene()->addItem(widget);
        widget->setVisible(true);
    }
    frame->Activate(context ? context : System::MakeFrameContext(), kind, parameter);
    LayOut();
    animationsEnabled_ = true;
}

void MainSceneViewManager::ShowMainMenu(bool)
{
    if (!main_menu_id_)
        return;
    if (auto frame = System::ResolveByName<System::IScreenFrame>(main_menu_id_))
        ShowScreenFrame(frame, System::MakeFrameContext(), 1, QVariant());
}

void MainSceneViewManager::OpenModalDialog(boost::shared_ptr<System::IModalDialog> dialog)
{
    if (!dialog || !view_)
        return;
    QGraphicsWidget* widget = dialog->GetDialogWidget();
    if (!widget)
        return;
    connect(widget, SIGNAL(SignalDialogClosed()), this, SLOT(OnDialogClosed()), Qt::UniqueConnection);
    widget->setZValue(kDialogLayer + static_cast<qreal>(dialogs_.size()));
    view_->scene()->addItem(widget);
    dialogs_.push_back(dialog);
    shade_->setVisible(true);
    LayOut();
    widget->setFocus();
    animationsEnabled_ = true;
}

void MainSceneViewManager::OnDialogClosed()
{
    QObject* closed = sender();
    auto it = std::find_if(dialogs_.begin(), dialogs_.end(), [closed](const auto& dialog) {
        return dialog->GetDialogWidget() == closed;
    });
    if (it == dialogs_.end())
        return;
    boost::shared_ptr<System::IModalDialog> keep = *it;   // released after the list is consistent
    dialogs_.erase(it);
    shade_->setVisible(!dialogs_.empty());
}
