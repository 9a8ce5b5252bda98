#include "app/screens/LanguageChoiceDialog.h"

#include "core/localisation/Localisation.h"
#include "core/resources/ResolvePath.h"
#include "ui/manager/DialogButton.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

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
    : languages_(InterfaceLanguages())
    , close_on_choice_(closeOnChoice)
{
    setObjectName(QStringLiteral("LanguageChoiceDialog"));
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(frame);
    auto* title = new QLabel(caption.toString(), frame);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    list_ = new QListWidget(frame);
    for (const QString& code : languages_) {
        auto* item = new QListWidgetItem(LanguageTitle(code), list_);
        item->setData(Qt::UserRole, code);
    }
    connect(list_, &QListWidget::itemClicked, this, &LanguageChoiceDialog::OnItemClicked);
    layout->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    if (QPushButton* left = System::MakeDialogButton(leftText, frame, row))
        connect(left, &QPushButton::clicked, this, &LanguageChoiceDialog::OnLeft);
    if (QPushButton* right = System::MakeDialogButton(rightText, frame, row))
        connect(right, &QPushButton::clicked, this, &LanguageChoiceDialog::OnRight);
    layout->addLayout(row);
    setWidget(frame);
}

bool LanguageChoiceDialog::Choose(const QString& code)
{
    if (closed_ || !languages_.contains(code))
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

void LanguageChoiceDialog::OnLeft()
{
    if (closed_)
        return;
    emit LeftBtn();
    Close();
}

void LanguageChoiceDialog::OnRight()
{
    if (closed_)
        return;
    emit RightBtn();
    Close();
}

void LanguageChoiceDialog::Close()
{
    closed_ = true;
    emit SignalDialogClosed();
}
