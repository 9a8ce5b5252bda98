#pragma once

#include "app/screens/LanguageChoiceFrame.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QStringList>

// One language of the list: its name in the interface language over its English name (hidden
// when equal). A tap emits SignalLanguageSelected(code) only.
class LanguageChoiceButton : public GraphicsDoubleLineButtonPrimitive
{
    Q_OBJECT
public:
    LanguageChoiceButton(const QString& code, const System::UIString& name, QGraphicsItem* parent = nullptr);
    void Click() override;
    QString Code() const { return code_; }

signals:
    void SignalLanguageSelected(QString code);

private:
    QString code_;
};

// The list of the interface languages whose translation the resources ship, by their names in
// the interface language. A choice of a two-letter code stores it as the user language,
// reloads the translation and emits SignalDone(). GUI thread only.
class LanguageChoiceWidget : public GraphicsListWidget,
                             public WidgetFactoryItem<ILanguageChoiceWidget, LanguageChoiceWidget, LanguageChoiceFrame>,
                             public ILanguageChoiceWidget
{
    Q_OBJECT
public:
    explicit LanguageChoiceWidget(LanguageChoiceFrame* frame = nullptr);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    void FillLanguages() override;
    // The codes listed, in list order.
    QStringList Codes() const;

signals:
    void SignalDone();

public slots:
    void OnLanguageSelected(QString code);
};
