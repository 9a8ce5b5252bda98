#include "directory/panels/PanelMicrocomment.h"

#include "directory/objects/Organization.h"

namespace {

void ShowText(GraphicsTextPrimitive* line, const System::UIString& text)
{
    if (!line)
        return;
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

bool HasLineText(const GraphicsTextPrimitive* line) { return line && !line->text().isEmpty(); }

} // namespace

PanelMicrocomment::PanelMicrocomment(QGraphicsItem* parent)
    : GraphicsPanelPrimitive(Qt::Vertical, parent)
    , microcomment_(new GraphicsTextPrimitive(QStringLiteral("PanelMicrocomment-TextMicrocomment"), this))
    , warning_(new GraphicsTextPrimitive(QStringLiteral("PanelMicrocomment-TextMicrocommentWarning"), this))
{
    AddItem(microcomment_, StretchPreferred);
    AddItem(warning_, StretchPreferred);
    microcomment_->setVisible(false);
    warning_->setVisible(false);
}

void PanelMicrocomment::SetMicrocomment(const System::UIString& text) { ShowText(microcomment_, text); }

void PanelMicrocomment::SetWarning(const System::UIString& text) { ShowText(warning_, text); }

bool PanelMicrocomment::HasText() const { return HasLineText(microcomment_) || HasLineText(warning_); }

void PanelMicrocomment::ShowRemarkOf(const Directory::Organization* organization, int rubricId)
{
    QString text, warning;
    if (organization) {
        text = organization->GetMicrocomment(rubricId);
        warning = organization->GetMicrocommentWarning(rubricId);
    }
    SetMicrocomment(System::UIString(text));
    SetWarning(System::UIString(warning));
    setVisible(HasText());
}
