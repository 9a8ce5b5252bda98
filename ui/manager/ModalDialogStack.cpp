// The screen manager's stack of modal dialogs.
#include "core/services/Actions.h"
#include "location/device/IInputDevices.h"
#include "system/logging/Logger.h"
#include "system/registry/Resolve.h"
#include "ui/framework/SessionManager.h"
#include "ui/manager/MainGraphicsView.h"
#include "ui/manager/MainSceneViewManager.h"
#include "ui/manager/ModalDialogFrame.h"

#include <QGraphicsScene>

namespace {

// Records the opening or closing of a dialog, with its untranslated caption when it has one.
void RecordDialogAction(System::IModalDialog* dialog, const char* action, bool opening)
{
    QString caption;
    try {
        caption = dialog->GetCaption().SourceText();
    } catch (const std::exception& e) {
        caption.clear();
        if (opening)
            QZ_LOG(2, "ShowModal", QStringLiteral("Can't get caption: %1").arg(QString::fromLocal8Bit(e.what())));
        else
            QZ_LOG(2, "OnCloseModalDialog",
                   QStringLiteral("Cann't get catpion: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    QMap<QString, QString> parameters;
    if (!caption.isEmpty())
        parameters.insert(QStringLiteral("caption"), caption);
    Statistics::Actions::AddAction(0, QLatin1String(action), parameters, false);
}

} // namespace

void MainSceneViewManager::OpenModalDialog(System::IModalDialogPtr dialog)
{
    if (!dialog || !view_)
        return;
    ++System::SessionManager::session_id();
    auto* frame = new ModalDialogFrame(dialog);
    connect(this, SIGNAL(SignalResize()), frame, SLOT(OnResize()));
    if (auto* object = dynamic_cast<QObject*>(dialog.get()))
        connect(object, SIGNAL(SignalWantClose(System::IModalDialog*)), this,
                SLOT(OnCloseModalDialog(System::IModalDialog*)));
    view_->scene()->addItem(frame);
    dialogStack_.push_back(frame);
    const auto devices = ResolveList<Core::IInputDevices>(std::string(), 1);
    if (!devices.empty())
        devices.front()->SetKeyNavigation(false);
    emit SignalShowModal(dialog);
    connect(frame, SIGNAL(DialogAnimationFinished()), this, SIGNAL(SignalDialogAnimationFinished()));
    frame->StartAnimation(true);
    if (!FocusFirstItem(dialog->GetWidget())) {
        FocusFirstItem(frame);
        ToggleKeyboard(false, nullptr);
    }
    animationsEnabled_ = true;
    RecordDialogAction(dialog.get(), "OpenModalDialog", true);
}

void MainSceneViewManager::OnCloseModalDialog(System::IModalDialog* dialog)
{
    ++System::SessionManager::session_id();
    if (dialogStack_.empty())
        return;
    emit SignalHideModal(dialog);
    if (dialogStack_.back()->Dialog() == dialog) {
        if (QGraphicsScene* scene = GetScene())
            scene->clearFocus();
        dialogStack_.back()->StartAnimation(false);
        dialogStack_.pop_back();
        if (!dialogStack_.empty())
            FocusFirstItem(dialogStack_.back()->Dialog()->GetWidget());
        else if (!RestoreFocus())
            FocusFrame(currentFrame_);
    } else {
        QZ_LOG(2, "OnCloseModalDialog",
               QStringLiteral("OnCloseModalDialog(): the dialog doesn't match one on top of the stack! Doing a "
                              "walkaround..."));
        auto it = std::find_if(dialogStack_.begin(), dialogStack_.end(),
                               [dialog](ModalDialogFrame* frame) { return frame->Dialog() == dialog; });
        if (it == dialogStack_.end()) {
            QZ_LOG(2, "OnCloseModalDialog", QStringLiteral("OnCloseModalDialog(): ....failed to find the required dialog."));
            return;
        }
        (*it)->StartAnimation(false);
        dialogStack_.erase(it);
        QZ_LOG(2, "OnCloseModalDialog", QStringLiteral("OnCloseModalDialog(): ....went around."));
    }
    RecordDialogAction(dialog, "CloseModalDialog", false);
}

void MainSceneViewManager::UpdateModalDialog(System::IModalDialog* dialog, int flags)
{
    for (ModalDialogFrame* frame : dialogStack_) {
        if (frame->Dialog() == dialog) {
            frame->Update(flags);
            return;
        }
    }
}
