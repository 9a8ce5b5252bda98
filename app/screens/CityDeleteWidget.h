#pragma once

#include "app/screens/CityDeleteFrame.h"
#include "core/common/IDataFile.h"
#include "system/jobs/Job.h"
#include "ui/framework/WidgetFactory.h"
#include "ui/toolkit/buttons/GraphicsButtonPrimitive.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QDate>
#include <QPointer>
#include <QSet>

class DoubleLineTextPanelPrimitive;
class GlassDlg;

// One city file of the deletion list: its name, its release month (or "Unknown release date"
// for 1 January 2000) with what is wrong with it, and a check mark. Checked at start when the
// file is unusable (result 0, 4 or 5). A tap toggles the mark, then emits SignalCitySelected.
class CityDeleteCheckBox : public GraphicsButtonPrimitive
{
    Q_OBJECT
public:
    CityDeleteCheckBox(int index, const System::UIString& caption, const QDate& released, int result,
                       QGraphicsItem* parent = nullptr);

    void Click() override;
    void LanguageChanged() override;
    // The second line of an entry.
    static System::UIString SecondLine(const QDate& released, int result);
    static QDate UnknownDate() { return QDate(2000, 1, 1); }
    DoubleLineTextPanelPrimitive* Texts() const { return texts_; }

signals:
    void SignalCitySelected(size_t index);

private:
    int index_;
    System::UIString caption_;
    QDate released_;
    int result_;
    DoubleLineTextPanelPrimitive* texts_;   // child item
};

// The deletion list: every known city file (rescanned), by title, then date, then path; removes
// the checked ones on a pool thread behind a "Delete cities" dialog, closing the open city
// first when it is among them. GUI thread, except the worker.
class CityDeleteWidget : public GraphicsListWidget,
                         public ICityDeleteWidget,
                         public WidgetFactoryItem<ICityDeleteWidget, CityDeleteWidget, CityDeleteFrame>
{
    Q_OBJECT
public:
    explicit CityDeleteWidget(CityDeleteFrame* frame);

    QGraphicsWidget* GetGraphicsWidget() override { return this; }
    void Fill() override;
    // Without the data-file list nothing happens (no dialog).
    void DeleteChecked() override;
    void SelectAll(bool on) override;

    const QSet<int>& Checked() const { return checked_; }
    const QList<Core::IDataFileList::FileInfo>& Files() const { return files_; }
    bool IsDeleting() const { return !dialog_.isNull(); }

    static bool DeleteCheckedCities(int jobId, const bool& cancel, int& result, QList<QString> paths);
    // The list's order: title, then release date, then path.
    static bool FileOrder(const Core::IDataFileList::FileInfo& a, const Core::IDataFileList::FileInfo& b);

signals:
    void SignalEnableDeleteButton(bool enable);
    void SignalCitiesDeleted();

public slots:
    void OnCitySelected(size_t index);
    // The job has ended: updates are rechecked when the update service and notifier exist; the
    // dialog closes and the frame is told in every case.
    void OnCitiesDeleted(int id);

private:
    QList<Core::IDataFileList::FileInfo> files_;
    QSet<int> checked_;
    System::ThreadJobImpl<System::JobImplQt, int> job_;
    QPointer<GlassDlg> dialog_;
};
