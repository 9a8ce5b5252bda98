#include "app/screens/CityChoiceFrame.h"

#include "system/registry/ComponentRegistry.h"
#include "system/strings/UIString.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

CityChoiceFrame::CityChoiceFrame()
    : PageFrame("CityChoiceFrame", System::UIString("CityChoiceFrame", "City select"))
{
}

void CityChoiceFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("city_choice_frame");
    System::ComponentPrivate::RegisterInterface<CityChoiceFrame>(this, "startup_screen");
}

QWidget* CityChoiceFrame::CreateWidget()
{
    QWidget* page = PageFrame::CreateWidget();
    auto* hint = new QLabel(System::UIString("CityChoiceFrame", "No city is installed yet.").toString(), page);
    hint->setObjectName(QStringLiteral("hint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    page->layout()->addWidget(hint);
    return page;
}
