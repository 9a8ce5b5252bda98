#include "app/screens/LanguageChoiceFrame.h"

#include "app/screens/LanguageChoiceDialog.h"
#include "core/localisation/Localisation.h"
#include "system/strings/UIString.h"
#include "ui/framework/WidgetFactory.h"

#include <QListWidget>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// The page listing the interface languages; a tap stores the choice and reloads the
// translation.
class LanguageChoiceWidget : public ILanguageChoiceWidget
{
public:
    explicit LanguageChoiceWidget(LanguageChoiceFrame* frame)
        : page_(new QWidget)
    {
        auto* layout = new QVBoxLayout(page_);
        auto* list = new QListWidget(page_);
        for (const QString& code : LanguageChoiceDialog::InterfaceLanguages()) {
            auto* item = new QListWidgetItem(QLocale(code).nativeLanguageName(), list);
            item->setData(Qt::UserRole, code);
        }
        QObject::connect(list, &QListWidget::itemClicked, page_, [](QListWidgetItem* item) {
            Core::SetUserLanguage(item->data(Qt::UserRole).toString());
            Core::ReloadTranslation();
        });
        layout->addWidget(list);
        page_->setObjectName(QStringLiteral("LanguageChoiceWidget"));
        Q_UNUSED(frame);
    }
    QWidget* Widget() override { return page_; }

private:
    QWidget* page_;   // handed to the frame, which owns it from then on
};

} // namespace

QZ_WIDGET_FACTORY_ITEM(ILanguageChoiceWidget, LanguageChoiceWidget, LanguageChoiceFrame);

LanguageChoiceFrame::LanguageChoiceFrame()
    : PageFrame("LanguageChoiceFrame", System::UIString("LanguageChoiceFrame", "Language"))
{
}

void LanguageChoiceFrame::Register()
{
    ScreenFrame::Register();
    RegisterNames("language_choice_frame");
}

QWidget* LanguageChoiceFrame::CreateWidget()
{
    std::unique_ptr<ILanguageChoiceWidget> widget(WFPrivate::WidgetFactoryInfo<ILanguageChoiceWidget, LanguageChoiceFrame>::Create(this));
    if (!widget)
        return PageFrame::CreateWidget();
    return widget->Widget();
}
