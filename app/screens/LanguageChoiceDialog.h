#pragma once

#include "system/strings/UIString.h"
#include "ui/framework/IModalDialog.h"

#include <QGraphicsProxyWidget>
#include <QStringList>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// A modal dialog listing the interface languages. Picking one stores it as the user's
// language, reloads the translation, emits SignalDone() and closes the dialog; the left button
// emits LeftBtn() and closes it. A null button text leaves that button out. GUI thread only.
class LanguageChoiceDialog : public QGraphicsProxyWidget, public System::IModalDialog
{
    Q_OBJECT
public:
    LanguageChoiceDialog(const System::UIString& caption, const System::UIString& leftText,
                         const System::UIString& rightText, bool modal, bool closeOnChoice);

    QGraphicsWidget* GetDialogWidget() override { return this; }

    // The interface languages: the codes of the translations the resource file ships
    // (":/VortMobile/Localization/<code>.qm"), sorted; "en" alone when it ships none.
    static QStringList InterfaceLanguages();

    // The language codes offered, in list order.
    QStringList Languages() const { return languages_; }
    // Picks the language with that code, as a tap on its row does; false when it is not offered.
    bool Choose(const QString& code);

signals:
    void LeftBtn();
    void RightBtn();
    void SignalDone();
    void SignalDialogClosed();

private slots:
    void OnItemClicked(QListWidgetItem* item);
    void OnLeft();
    void OnRight();

private:
    void Close();

    QListWidget* list_ = nullptr;
    QStringList languages_;
    bool close_on_choice_;
    bool closed_ = false;
};
