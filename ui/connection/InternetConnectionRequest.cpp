#include "ui/connection/InternetConnectionRequest.h"

#include "network/http/IHttpClient.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/input/GraphicsSwitchButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace Network {

namespace {

constexpr int kRequestCentredWrapped = Qt::AlignCenter | Qt::TextWordWrap;

GraphicsTextPrimitive* NamedText(const QString& name, const System::UIString& text)
{
    auto* item = new GraphicsTextPrimitive(text);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(item, name);
    return item;
}

void SetPermission(ConnectionPermission permission)
{
    if (const auto client = Resolve<IHttpClient>())
        client->SetConnectionPermission(permission, false);
}

} // namespace

InternetConnectionRequest::InternetConnectionRequest(const System::UIString& reason)
    : ModalDialogT<GraphicsListWidget>(System::UIString("InternetConnectionRequest", "Vellumark message"),
                                       CancelText(), System::UIString::null, true, false,
                                       new GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop))
    , reason_(reason)
{
    GraphicsListWidget* list = Widget();
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(list, QStringLiteral("InternetConnectionRequest_widget"));
    list->AddItem(NamedText(QStringLiteral("InternetConnectionRequest_TxtCaption"),
                            System::UIString("InternetConnectionRequest", "Connection to network is required.")),
                  GraphicsPanelPrimitive::StretchPreferred);
    if (!reason_.isEmpty())
        list->AddItem(NamedText(QStringLiteral("InternetConnectionRequest_TxtReason"), reason_),
                      GraphicsPanelPrimitive::StretchPreferred);

    auto* label = new GraphicsTextPrimitive(System::UIString("InternetConnectionRequest", "Autoconnect in feature"));
    label->setProperty("alignment", kRequestCentredWrapped);
    switch_ = new GraphicsSwitchButton;
    auto* row = new GraphicsAdvButtonPrimitive(QStringLiteral("InternetConnectionRequest_Auto"), nullptr, label,
                                               GraphicsPanelPrimitive::StretchExpanding, switch_,
                                               GraphicsPanelPrimitive::StretchMinimal);
    connect(row, &GraphicsButtonPrimitive::SignalClicked, this, &InternetConnectionRequest::OnAutoConnect);
    list->AddItem(row, GraphicsPanelPrimitive::StretchPreferred);

    auto* forbid = new GraphicsTextButtonPrimitive(QStringLiteral("InternetConnectionRequest_Button"),
                                                   System::UIString("InternetConnectionRequest", "Forbid connection at all"),
                                                   kRequestCentredWrapped);
    connect(forbid, &GraphicsButtonPrimitive::SignalClicked, this, &InternetConnectionRequest::OnForbid);
    list->AddItem(forbid, GraphicsPanelPrimitive::StretchPreferred);
}

void InternetConnectionRequest::OnAutoConnect()
{
    switch_->SetChecked(!switch_->IsChecked());
}

void InternetConnectionRequest::OnSessionConnect()
{
    Close();
    SetPermission(switch_->IsChecked() ? Automatically : AllowedForSession);
    emit RightBtn();
}

void InternetConnectionRequest::OnForbid()
{
    Close();
    SetPermission(Never);
    emit RightBtn();
}

} // namespace Network
