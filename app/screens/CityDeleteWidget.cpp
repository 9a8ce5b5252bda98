#include "app/screens/CityDeleteWidget.h"

#include "app/screens/CityFileNames.h"
#include "core/settings/Theme.h"
#include "network/update/IUpdateNotifier.h"
#include "network/update/IUpdateService.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenManager.h"
#include "ui/manager/GlassDlg.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/buttons/DoubleLineTextPanelPrimitive.h"

#include <algorithm>

QZ_WIDGET_FACTORY_ITEM(ICityDeleteWidget, CityDeleteWidget, CityDeleteFrame);

CityDeleteCheckBox::CityDeleteCheckBox(int index, const System::UIString& caption, const QDate& released, int result,
                                       QGraphicsItem* parent)
    : GraphicsButtonPrimitive(Qt::Horizontal, parent)
    , index_(index)
    , caption_(caption)
    , released_(released)
    , result_(result)
    , texts_(new DoubleLineTextPanelPrimitive(this))
{
    SetCheckable(true);
    AddItem(texts_, StretchPreferred);
    AddItem(new GraphicsImagePrimitive(this), StretchMinimal);
    if (result == 0 || result == 4 || result == 5)
        setChecked(true);
    LanguageChanged();
    Core::Theme::ApplyWidgetStyle(this, false);
}

System::UIString CityDeleteCheckBox::SecondLine(const QDate& released, int result)
{
    if (released == UnknownDate())
        return System::UIString("CityDeleteCheckBox", "Unknown release date");
    System::UIString line = AppScreens::MonthAndYear(released);
    switch (result) {
    case 0: line.append(System::UIString("CityDeleteCheckBox", " (bad: undefined file type)")); break;
    case 2: line.append(System::UIString("CityDeleteCheckBox", " (bad: old file type)")); break;
    case 3: line.append(System::UIString("CityDeleteCheckBox", " (bad: please update Tuvo version)")); break;
    case 4: line.append(System::UIString("CityDeleteCheckBox", " (bad: another platform)")); break;
    case 5: line.append(System::UIString("CityDeleteCheckBox", " (bad: damaged file)")); break;
    default: break;
    }
    return line;
}

void CityDeleteCheckBox::LanguageChanged()
{
    texts_->SetTexts(caption_, SecondLine(released_, result_));
}

void CityDeleteCheckBox::Click()
{
    emit SignalCitySelected(size_t(index_));
}

CityDeleteWidget::CityDeleteWidget(CityDeleteFrame* frame)
    : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop)
{
    connect(this, &CityDeleteWidget::SignalEnableDeleteButton, frame, &CityDeleteFrame::OnEnableDeleteButton);
    connect(this, &CityDeleteWidget::SignalCitiesDeleted, frame, &CityDeleteFrame::OnDeletionEnded);
    Core::Theme::ApplyWidgetStyle(this, false);
}

bool CityDeleteWidget::FileOrder(const Core::IDataFileList::FileInfo& a, const Core::IDataFileList::FileInfo& b)
{
    if (a.name != b.name)
        return a.name < b.name;
    if (a.baseDate != b.baseDate)
        return a.baseDate < b.baseDate;
    return a.path < b.path;
}

void CityDeleteWidget::Fill()
{
    if (auto* panel = qobject_cast<GraphicsPanelPrimitive*>(contentWidget()))
        panel->Clear();
    files_.clear();
    checked_.clear();
    if (const auto list = Resolve<Core::IDataFileList>()) {
        list->ResetDataFileCache();
        files_ = list->GetDataFileList(false, &CityDeleteWidget::FileOrder);
        for (int i = 0; i < files_.size(); ++i) {
            const Core::IDataFileList::FileInfo& info = files_.at(i);
            const QDate released =
                info.baseDate != 0 ? AppScreens::ReleaseDate(info.baseDate) : CityDeleteCheckBox::UnknownDate();
            auto* box = new CityDeleteCheckBox(i, System::UIString(AppScreens::CityFileName(info)), released,
                                               info.status);
            connect(box, &CityDeleteCheckBox::SignalCitySelected, this, &CityDeleteWidget::OnCitySelected);
            AddItem(box, 0);
            if (box->IsChecked())
                OnCitySelected(size_t(i));
        }
    }
    emit SignalEnableDeleteButton(!checked_.isEmpty());
}

void CityDeleteWidget::SelectAll(bool on)
{
    for (int i = 0; i < Count(); ++i) {
        if (auto* box = qobject_cast<CityDeleteCheckBox*>(ItemAt(i))) {
            box->setChecked(on);
            if (on)
                checked_.insert(i);
            else
                checked_.remove(i);
        }
    }
    emit SignalEnableDeleteButton(!checked_.isEmpty());
}

void CityDeleteWidget::OnCitySelected(size_t index)
{
    const int i = int(index);
    if (checked_.contains(i))
        checked_.remove(i);
    else
        checked_.insert(i);
    emit SignalEnableDeleteButton(!checked_.isEmpty());
}

void CityDeleteWidget::DeleteChecked()
{
    if (!Resolve<Core::IDataFileList>())
        return;
    auto* dialog = new GlassDlg(System::UIString("CityDeleteWidget", "Delete cities"),
                                System::UIString("CityDeleteWidget", "Delete cities"), GlassDlg::LoadingName(),
                                QString(), System::UIString(), System::UIString(), false, false);
    dialog_ = dialog;
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));

    const auto dataFile = Resolve<Core::IDataFile>();
    const bool cityOpen = dataFile && dataFile->GetDataFile();
    const Core::IDataFileList::FileInfo open = cityOpen ? dataFile->GetDataFileInfo() : Core::IDataFileList::FileInfo();
    QList<QString> paths;
    for (const int index : checked_) {
        if (index < 0 || index >= files_.size())
            continue;
        const Core::IDataFileList::FileInfo& info = files_.at(index);
        if (cityOpen && Core::PackageVersion::Equal(info.package, open.package))
            dataFile->CloseDataFile();
        paths.append(info.path);
    }
    job_.Start([paths](int id, const bool& cancel, int& result) { return DeleteCheckedCities(id, cancel, result, paths); },
               this, SLOT(OnCitiesDeleted(int)));
}

bool CityDeleteWidget::DeleteCheckedCities(int, const bool&, int&, QList<QString> paths)
{
    if (const auto list = Resolve<Core::IDataFileList>())
        for (const QString& path : paths)
            list->DeleteDataFile(path);
    return true;
}

void CityDeleteWidget::OnCitiesDeleted(int)
{
    const auto service = Resolve<Network::IUpdateService>();
    const auto notifier = Resolve<Network::IUpdateNotifier>();
    if (service && notifier && notifier->HaveUpdates())
        service->RecheckUpdates();
    if (dialog_) {
        dialog_->Close();
        dialog_.clear();
    }
    emit SignalCitiesDeleted();
}
