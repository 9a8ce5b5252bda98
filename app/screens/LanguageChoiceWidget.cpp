#include "app/screens/LanguageChoiceWidget.h"

#include "core/localisation/LanguageNames.h"
#include "core/localisation/Localisation.h"
#include "core/resources/ResolvePath.h"
#include "core/settings/Directories.h"
#include "core/settings/Theme.h"
#include "system/build/AppConstants.h"

#include <QMap>

QZ_WIDGET_FACTORY_ITEM(ILanguageChoiceWidget, LanguageChoiceWidget, LanguageChoiceFrame);

LanguageChoiceButton::LanguageChoiceButton(const QString& code, const System::UIString& name, QGraphicsItem* parent)
    : GraphicsDoubleLineButtonPrimitive(name, System::UIString(name.SourceText()), parent)
    , code_(code)
{
    SetObjectNameAndApplyTheme(this, QStringLiteral("LanguageChoiceWidget_LanguageChoiceButton"));
}

void LanguageChoiceButton::Click()
{
    emit SignalLanguageSelected(code_);
}

LanguageChoiceWidget::LanguageChoiceWidget(LanguageChoiceFrame*)
    : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void LanguageChoiceWidget::FillLanguages()
{
    const Core::NameTable& names = *Core::LanguageNames();
    const bool hidden = Core::IsHiddenFeatures();
    QMap<QString, QString> byName;
    for (auto it = names.begin(); it != names.end(); ++it) {
        bool found = false;
        Resources::ResolvePath(QStringLiteral(":/VortMobile/Localization/") + it.key() + QStringLiteral(".qm"), &found);
        if (!found || (!hidden && AppConstants::IsListedLanguage(AppConstants::GetExcludedLanguages(), it.key())))
            continue;
        byName.insert(it.value().toString(), it.key());
    }
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        auto* button = new LanguageChoiceButton(it.value(), names.value(it.value()));
        connect(button, &LanguageChoiceButton::SignalLanguageSelected, this, &LanguageChoiceWidget::OnLanguageSelected);
        AddItem(button, 0);
    }
}

QStringList LanguageChoiceWidget::Codes() const
{
    QStringList codes;
    for (int i = 0; i < Count(); ++i)
        if (auto* button = qobject_cast<LanguageChoiceButton*>(ItemAt(i)))
            codes << button->Code();
    return codes;
}

void LanguageChoiceWidget::OnLanguageSelected(QString code)
{
    if (code.size() != 2)
        return;
    Core::SetUserLanguage(code);
    Core::ReloadTranslation();
    emit SignalDone();
}
