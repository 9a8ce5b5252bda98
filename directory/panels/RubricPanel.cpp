#include "directory/panels/RubricPanel.h"

#include "core/settings/Theme.h"
#include "directory/objects/Rubric1.h"
#include "directory/objects/Rubric2.h"
#include "directory/objects/Rubric3.h"
#include "directory/objects/Rubric3ExtraAttr.h"

namespace Directory {

namespace {

bool IsRubric(int type)
{
    return type == Rubric1::ObjectType() || type == Rubric2::ObjectType() || type == Rubric3::ObjectType()
           || type == Rubric3ExtraAttr::ObjectType();
}

QString StyleNameOf(const GraphicsTextPrimitive* line) { return line ? line->fontStyleName() : QString(); }

void SetStyleName(GraphicsTextPrimitive* line, const QString& name)
{
    if (line)
        line->setFontStyleName(name);
}

} // namespace

RubricPanel::RubricPanel(QGraphicsItem* parent)
    : DoubleLineTextPanelPrimitive(parent)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

RubricPanel::~RubricPanel()
{
    searchContext.reset();
    activeObject.reset();
}

void RubricPanel::SetActiveObject(const System::IActiveObjectPtr& object)
{
    if (object == activeObject)
        return;
    searchContext.reset();
    const int type = object ? object->GetType() : System::IActiveObject::UnknownId;
    if (!IsRubric(type)) {
        OnReturnedToFactory();
        return;
    }
    activeObject = object;
    UpdateTexts();
}

void RubricPanel::OnReturnedToFactory()
{
    searchContext.reset();
    activeObject.reset();
    SetTexts(System::UIString(), System::UIString());
}

void RubricPanel::SetContextObject(const System::IActiveObjectPtr& context)
{
    searchContext = context;
    UpdateTexts();
}

void RubricPanel::UpdateTexts()
{
    if (!activeObject) {
        SetTexts(System::UIString(), System::UIString());
        return;
    }
    System::UIString second;
    if (searchContext)
        second = searchContext->GetCaption();
    else if (auto* rubric = dynamic_cast<Rubric1*>(activeObject.get()))
        second = rubric->GetRubrics2Caption();
    SetTexts(activeObject->GetCaption(), second);
}

QString RubricPanel::text1FontStyleName() const { return StyleNameOf(FirstLine()); }

void RubricPanel::setText1FontStyleName(const QString& name) { SetStyleName(FirstLine(), name); }

QString RubricPanel::text2FontStyleName() const { return StyleNameOf(SecondLine()); }

void RubricPanel::setText2FontStyleName(const QString& name) { SetStyleName(SecondLine(), name); }

} // namespace Directory
