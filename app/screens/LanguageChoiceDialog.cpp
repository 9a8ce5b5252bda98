#include "ui/widgets/GraphicsProxyPage.h"
#include "app/screens/LanguageChoiceDialog.h"

#include "core/localisation/Localisation.h"
#include "core/resources/ResolvePath.h"
#include "ui/toolkit/primitives/QGraphicsVortWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QLocale>

namespace {

QString LanguageTitle(const QString& code)
{
    const QString native = QLocale(code).nativeLanguageName();
    return native.isEmpty() ? code : Core::CapitalizeFirst(native);
}

} // namespace

QStringList LanguageChoiceDialog::InterfaceLanguages()
{
    const QDir dir(Resources::ResolvePath(QStringLiteral(":/VortMobile/Localization")));
    QStringList codes;
    for (const QString& name : dir.entryList({QStringLiteral("*.qm")}, QDir::Files, QDir::Name))
        codes.append(QFileInfo(name).completeBaseName());
    if (codes.isEmpty())
        codes.append(QStringLiteral("en"));
    return codes;
}

LanguageChoiceDialog::LanguageChoiceDialog(const System::UIString& caption, const System::UIString& leftText,
                                           const System::UIString& rightText, bool, bool closeOnChoice)
    : ModalDialogBase(caption, leftText, rightText, true, true)
    , page_(new GraphicsProxyPage)
    , languages_(InterfaceLanguages())
    , close_on_choice_(closeOnChoice)
{
    setObjectName(QStringLiteral("LanguageChoiceDialog"));
    list_ = new QListWidget;
    for (const QString& code : languages_) {
        auto* item = new QListWidgetItem(LanguageTitle(code), list_);
        item->setData(Qt::UserRole, code);
    }
    connect(list_, &QListWidget::itemClicked, this, &LanguageChoiceDialog::OnItemClicked);
    page_->setWidget(list_);
    page_->setParent(this);
    ApplyDialogTheme(this);
}

LanguageChoiceDialog::~LanguageChoiceDialog() = default;

QGraphicsWidget* LanguageChoiceDialog::GetWidget()
{
    return page_.data();
}

bool LanguageChoiceDialog::Choose(const QString& code)
{
    if (IsClosed() || !languages_.contains(code))
        return false;
    Core::SetUserLanguage(code);
    Core::ReloadTranslation();
    emit SignalDone();
    if (close_on_choice_)
        Close();
    return true;
}

void LanguageChoiceDialog::OnItemClicked(QListWidgetItem* item)
{
    if (item)
        Choose(item->data(Qt::UserRole).toString());
}
