#pragma once

#include "ui/widgets/GraphicsProxyPage.h"
#include "system/strings/UIString.h"
#include "ui/manager/ModalDialogBase.h"

#include <QPointer>
#include <QStringList>

class GraphicsProxyPage;
class QListWidget;
class QListWidgetItem;

// A modal dialog listing the interface languages. Picking one stores it as the user's
// language, reloads the translation, emits SignalDone() and, when asked to, closes the dialog;
// each panel button closes it before its LeftBtn() or RightBtn(). An empty button text leaves
// that button out. GUI thread only.
class LanguageChoiceDialog : public ModalDialogBase
{
    Q_OBJECT
public:
    LanguageChoiceDialog(const System::UIString& caption, const System::UIString& leftText,
                         const System::UIString& rightText, bool modal, bool closeOnChoice);
    ~LanguageChoiceDialog() override;

    QGraphicsWidget* GetWidget() override;
    QString GetBackgroundName() const override { return backgroundName_; }
    void SetBackgroundName(const QString& name) override { backgroundName_ = name; }

    // The interface languages: the codes of the translations the resource file ships
    // (":/VortMobile/Localization/<code>.qm"), sorted; "en" alone when it ships none.
    static QStringList InterfaceLanguages();

    // The language codes offered, in list order.
    QStringList Languages() const { return languages_; }
    // Picks the language with that code, as a tap on its row does; false when it is not offered
    // or the dialog was closed.
    bool Choose(const QString& code);

signals:
    void SignalDone();

private slots:
    void OnItemClicked(QListWidgetItem* item);

private:
    QPointer<GraphicsProxyPage> page_;
    QListWidget* list_ = nullptr;   // owned by the page
    QStringList languages_;
    QString backgroundName_;
    bool close_on_choice_;
};
