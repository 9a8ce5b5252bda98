#include "ui/connection/ForcedConnectDlg.h"

#include "ui/toolkit/buttons/GraphicsRadioButton.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace Network {

namespace {

constexpr int kCentredWrapped = Qt::AlignCenter | Qt::TextWordWrap;
const char* const kChoiceName = "ForcedConnectDlg_choice";

bool IsCheckedRadio(QGraphicsWidget* item)
{
    auto* radio = dynamic_cast<GraphicsRadioButton*>(item);
    return radio && radio->IsChecked();
}

} // namespace

ForcedConnectDlg::ForcedConnectDlg()
    : ModalDialogT<GraphicsListWidget>(System::UIString("ForcedConnectDlg", "Network connect"), CancelText(),
                                       OkText(), true, true, new GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop))
{
    GraphicsListWidget* list = Widget();
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(list, QStringLiteral("ForcedConnectDlg_widget"));
    list->setFocusPolicy(Qt::StrongFocus);

    auto* legend = new GraphicsTextPrimitive(System::UIString(
        "ForcedConnectDlg", "Your connection policy is set to \"Never\". Would you like to change it?"));
    legend->setProperty("alignment", kCentredWrapped);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(legend, QStringLiteral("ForcedConnectDlg_legend"));
    list->AddItem(legend, GraphicsPanelPrimitive::StretchPreferred);
    list->AddItem(new GraphicsRadioButton(QLatin1String(kChoiceName),
                                          System::UIString("ForcedConnectDlg", "Connect automatically"), kCentredWrapped),
                  GraphicsPanelPrimitive::StretchPreferred);
    auto* never = new GraphicsRadioButton(QLatin1String(kChoiceName),
                                          System::UIString("ForcedConnectDlg", "Never connect"), kCentredWrapped);
    list->AddItem(never, GraphicsPanelPrimitive::StretchPreferred);
    never->setChecked(true);
}

void ForcedConnectDlg::ButtonClicked(PanelButton button)
{
    if (button == LeftButton) {
        emit DecisionMade(Never);
    } else if (button == RightButton) {
        if (IsCheckedRadio(Widget()->ItemAt(1)))
            emit DecisionMade(Automatically);
        else if (IsCheckedRadio(Widget()->ItemAt(2)))
            emit DecisionMade(Never);
    }
}

} // namespace Network
