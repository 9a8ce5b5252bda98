#pragma once

#include "app/screens/CityChoiceFrame.h"
#include "core/common/IDataFile.h"
#include "system/jobs/Job.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/manager/GlassDlg.h"
#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"
#include "ui/widgets/QSimpleButtonGraphicsItem.h"

#include <QDate>
#include <QPointer>

class GraphicsImagePrimitive;

// One city of the list. State 1 (usable): a tap emits SignalCitySelected(title, path); 2 (too
// old or too new): opens the city download screen; 3 (damaged): opens the city deletion screen;
// other states do nothing. Taps during a frame switch are ignored.
class CityChoiceButton : public GraphicsDoubleLineButtonPrimitive
{
    Q_OBJECT
public:
    // A usable file: the title sentence-cased, then the release month and year (none without a path).
    CityChoiceButton(QGraphicsItem* parent, const QString& title, const QDate& released,
                     const Core::IDataFileList::FileInfo& info);
    // An entry with a message as its second line; state 0 until set.
    CityChoiceButton(QGraphicsItem* parent, const QString& title, const System::UIString& message,
                     const Core::IDataFileList::FileInfo& info);

    void Click() override;
    int State() const { return state_; }
    void SetState(int state) { state_ = state; }
    QString Path() const { return path_; }

signals:
    void SignalCitySelected(QString title, QString path);

private:
    System::UIString title_;
    QString path_;
    int state_ = 0;
};

// A button another screen contributes below the cities: the component's caption and a themed
// picture named after the component.
class CityChoiceSimpleButton : public QSimpleButtonGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString imageName READ imageName WRITE setImageName)
    Q_PROPERTY(int imageAlignment READ imageAlignment WRITE setImageAlignment)
    Q_PROPERTY(QPointF imageOffset READ imageOffset WRITE setImageOffset)
public:
    CityChoiceSimpleButton(QGraphicsItem* parent, System::ISimpleButton* button);
    CityChoiceSimpleButton(QGraphicsItem* parent, const System::UIString& caption);

    QString imageName() const;
    void setImageName(const QString& name);
    int imageAlignment() const;
    void setImageAlignment(int alignment);
    QPointF imageOffset() const;
    void setImageOffset(const QPointF& offset);

private:
    void Build(const System::UIString& caption);

    GraphicsImagePrimitive* image_ = nullptr;   // child item
};

// The "Loading..." dialog of a validation; cancelling it (left button) or destroying it cancels
// its job.
class ValidateDataFileDlg : public GlassDlg
{
    Q_OBJECT
public:
    explicit ValidateDataFileDlg(const QString& title);

    System::ThreadJobImpl<System::JobImplQt, CityChoiceFrame::ValidateData> job;

protected:
    void ButtonClicked(PanelButton button) override;
};

// The city choice screen's list: one entry per city data file of result 1, 2, 3 or 5 (one per
// package, by title), then the enabled buttons published under "cat_city_choice_frame_button"
// in order-key order. A tap on a usable city opens it (after a background check behind a
// cancellable dialog when it was never validated) and shows the main menu. GUI thread only.
class CityChoiceWidget : public GraphicsListWidget,
                         public ICityChoiceWidget,
                         public WidgetFactoryItem<ICityChoiceWidget, CityChoiceWidget, CityChoiceFrame>
{
    Q_OBJECT
public:
    explicit CityChoiceWidget(CityChoiceFrame* frame);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    void LoadCities() override;
    bool QueryTransitionHint() override { return false; }
    void ChooseFromFile() override;

    // The text of the error dialog for an open or read result; empty: no dialog.
    static System::UIString OpenErrorText(int result);
    // Whether a validation is under way (its dialog open).
    bool IsValidating() const { return !dialog_.isNull(); }

public slots:
    void OnCityValidated(int id);
    void OnCityValidatedCancel();
    void OnMessage(System::UIString caption, System::UIString message);
    void OnCityClicked(QString title, QString path);
    void OnFileSelected(QString path);
    // Opens a file that passed its check and shows the main menu, or the error of the result.
    void OpenValidated(QString path);

private:
    // Opens a file recorded as validated; false when the file was never validated.
    bool OpenIfValidated(const QString& path);
    void ShowOpenError(int result);
    void StartValidation(const QString& title, const QString& path);

    QPointer<ValidateDataFileDlg> dialog_;
    QString pendingTitle_;
    QString pendingPath_;
};
