#include "app/screens/CityChoiceWidget.h"

#include "app/screens/CityDeleteFrame.h"
#include "app/screens/CityFileNames.h"
#include "app/screens/PublishedButtons.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "network/update/ICityLoadFrame.h"
#include "system/registry/Resolve.h"
#include "ui/framework/IModalDialog.h"
#include "ui/framework/IScreenManager.h"
#include "ui/manager/SelectFsDlg.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

#include <QMetaObject>

#include <algorithm>

QZ_WIDGET_FACTORY_ITEM(ICityChoiceWidget, CityChoiceWidget, CityChoiceFrame);

namespace {

System::UIString SentenceCased(System::UIString text)
{
    text.AddTransform(System::UIString::SentenceCaser::Instance());
    return text;
}

System::UIString ReleaseLine(const QDate& released, const QString& path)
{
    return path.isEmpty() ? System::UIString() : AppScreens::MonthAndYear(released);
}

void OpenDialog(ModalDialogBase* dialog)
{
    if (const auto manager = Resolve<System::IScreenManager>())
        manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
    else
        dialog->deleteLater();
}

} // namespace

CityChoiceButton::CityChoiceButton(QGraphicsItem* parent, const QString& title, const QDate& released,
                                   const Core::IDataFileList::FileInfo& info)
    : GraphicsDoubleLineButtonPrimitive(SentenceCased(System::UIString(title)), ReleaseLine(released, info.path),
                                        parent)
    , title_(title)
    , path_(info.path)
    , state_(1)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

CityChoiceButton::CityChoiceButton(QGraphicsItem* parent, const QString& title, const System::UIString& message,
                                   const Core::IDataFileList::FileInfo& info)
    : GraphicsDoubleLineButtonPrimitive(System::UIString(title), message, parent)
    , title_(title)
    , path_(info.path)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void CityChoiceButton::Click()
{
    const auto manager = Resolve<System::IScreenManager>();
    if (manager && manager->IsInputBlocked())
        return;
    switch (state_) {
    case 1:
        emit SignalCitySelected(title_.toString(), path_);
        break;
    case 2:
        if (const auto loader = Resolve<Network::ICityLoadFrame>())
            loader->OfferCities();
        break;
    case 3:
        if (const auto frame = Resolve<CityDeleteFrame>())
            if (manager)
                manager->ShowScreenFrame(frame, System::MakeFrameContext(), 1, QVariant());
        break;
    default:
        break;
    }
}

CityChoiceSimpleButton::CityChoiceSimpleButton(QGraphicsItem* parent, System::ISimpleButton* button)
    : QSimpleButtonGraphicsItem(Qt::Horizontal, parent, button)
{
    Build(button ? button->GetCaption() : System::UIString());
}

CityChoiceSimpleButton::CityChoiceSimpleButton(QGraphicsItem* parent, const System::UIString& caption)
    : QSimpleButtonGraphicsItem(Qt::Horizontal, parent, nullptr)
{
    Build(caption);
}

void CityChoiceSimpleButton::Build(const System::UIString& caption)
{
    if (!caption.isEmpty())
        AddItem(new GraphicsTextPrimitive(caption, this), StretchPreferred);
    image_ = new GraphicsImagePrimitive(this, objectName());
    AddItem(image_, StretchMinimal);
    Core::Theme::ApplyWidgetStyle(this, false);
}

QString CityChoiceSimpleButton::imageName() const { return image_->imageName(); }
void CityChoiceSimpleButton::setImageName(const QString& name) { image_->setImageName(name); }
int CityChoiceSimpleButton::imageAlignment() const { return image_->alignment(); }
void CityChoiceSimpleButton::setImageAlignment(int alignment) { image_->setAlignment(alignment); }
QPointF CityChoiceSimpleButton::imageOffset() const { return image_->imageOffset(); }
void CityChoiceSimpleButton::setImageOffset(const QPointF& offset) { image_->setImageOffset(offset); }

ValidateDataFileDlg::ValidateDataFileDlg(const QString& title)
    : GlassDlg(System::UIString(title), System::UIString("ValidateDataFileDlg", "Loading..."), LoadingName(), QString(),
               System::UIString("ValidateDataFileDlg", "Cancel"), ModalDialogBase::NoText(), true, true)
{
}

void ValidateDataFileDlg::ButtonClicked(PanelButton button)
{
    if (button == LeftButton)
        job.Cancel();
}

CityChoiceWidget::CityChoiceWidget(CityChoiceFrame*)
    : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop)
{
    qRegisterMetaType<System::UIString>("System::UIString");
    Core::Theme::ApplyWidgetStyle(this, false);
}

System::UIString CityChoiceWidget::OpenErrorText(int result)
{
    switch (result) {
    case 0:
    case 5: return System::UIString("CityChoiceWidget", "The file damaged.");
    case 2: return System::UIString("CityChoiceWidget", "Requires a more recent data file version.");
    case 3: return System::UIString("CityChoiceWidget", "Requires a more recent program version.");
    case 4: return System::UIString("CityChoiceWidget", "The file is for another platform.");
    default: return System::UIString();
    }
}

void CityChoiceWidget::LoadCities()
{
    if (auto* panel = qobject_cast<GraphicsPanelPrimitive*>(contentWidget()))
        panel->Clear();
    if (const auto list = Resolve<Core::IDataFileList>()) {
        QList<Core::IDataFileList::FileInfo> files =
            list->GetDataFileList(true, &Core::IDataFileList::FileInfo::PkgSort);
        std::sort(files.begin(), files.end(),
                  [](const auto& a, const auto& b) { return a.name < b.name; });
        for (const Core::IDataFileList::FileInfo& info : files) {
            CityChoiceButton* button = nullptr;
            const QString name = AppScreens::CityFileName(info);
            switch (info.status) {
            case 1: button = new CityChoiceButton(nullptr, name, AppScreens::ReleaseDate(info.baseDate), info); break;
            case 2:
                button = new CityChoiceButton(
                    nullptr, name, System::UIString("CityChoiceWidget", "The map is too old, please update it."), info);
                button->SetState(2);
                break;
            case 3:
                button = new CityChoiceButton(
                    nullptr, name,
                    System::UIString("CityChoiceWidget", "The map is in new format, please update the shell."), info);
                button->SetState(2);
                break;
            case 5:
                button = new CityChoiceButton(
                    nullptr, name,
                    System::UIString("CityChoiceWidget", "The map file is damaged. Please remove it and download again."),
                    info);
                button->SetState(3);
                break;
            default: continue;
            }
            connect(button, &CityChoiceButton::SignalCitySelected, this, &CityChoiceWidget::OnCityClicked);
            AddItem(button, 0);
        }
    }
    for (const auto& button : AppScreens::AvailableButtonsInOrder("cat_city_choice_frame_button"))
        AddItem(new CityChoiceSimpleButton(nullptr, button.get()), 0);
}

void CityChoiceWidget::ChooseFromFile()
{
    const auto manager = Resolve<System::IScreenManager>();
    if (!manager || manager->IsModalDialogShown())
        return;
    const auto settings = Resolve<Core::ISettings>();
    auto* dialog = new SelectFsDlg(settings ? settings->CityDir() : QString(),
                                   System::UIString("CityChoiceWidget", "Open tuvoMobile map"),
                                   QStringList{QStringLiteral("*.qzdat")}, false, QStringLiteral("Datafiles"), QString(),
                                   ModalDialogBase::CancelText(), ModalDialogBase::NoText());
    connect(dialog, &SelectFsDlg::Selected, this, &CityChoiceWidget::OnFileSelected);
    manager->OpenModalDialog(System::MakeModalDialogPtr(dialog));
}

bool CityChoiceWidget::OpenIfValidated(const QString& path)
{
    const auto dataFile = Resolve<Core::IDataFile>();
    const bool never = false;
    if (!dataFile || !dataFile->ValidateDataFile(path, false, true, never, true))
        return false;
    OpenValidated(path);
    return true;
}

void CityChoiceWidget::OpenValidated(QString path)
{
    const auto dataFile = Resolve<Core::IDataFile>();
    if (!dataFile)
        return;
    const int result = dataFile->OpenDataFile(path);
    if (result == 1) {
        if (const auto manager = Resolve<System::IScreenManager>())
            manager->ShowMainMenu(false);
    } else {
        ShowOpenError(result);
    }
}

void CityChoiceWidget::ShowOpenError(int result)
{
    const System::UIString text = OpenErrorText(result);
    if (!text.isNull())
        QMetaObject::invokeMethod(this, "OnMessage", Qt::QueuedConnection,
                                  Q_ARG(System::UIString, System::UIString("CityChoiceWidget", "City choice")),
                                  Q_ARG(System::UIString, text));
}

void CityChoiceWidget::OnCityClicked(QString title, QString path)
{
    if (!Resolve<Core::IDataFile>() || OpenIfValidated(path))
        return;
    StartValidation(title, path);
}

void CityChoiceWidget::StartValidation(const QString& title, const QString& path)
{
    auto* dialog = new ValidateDataFileDlg(title);
    const auto manager = Resolve<System::IScreenManager>();
    // Read here, on the GUI thread: the job only sleeps for it.
    const int period = manager ? manager->defaultAnimationPeriod() : -1;
    dialog->job.Start(
        [path, period](int id, const bool& cancel, CityChoiceFrame::ValidateData& result) {
            return CityChoiceFrame::ValidateJob(id, cancel, result, path, period);
        },
        this, SLOT(OnCityValidated(int)));
    pendingTitle_ = title;
    pendingPath_ = path;
    connect(dialog, &ModalDialogBase::LeftBtn, this, &CityChoiceWidget::OnCityValidatedCancel);
    dialog_ = dialog;
    OpenDialog(dialog);
}

void CityChoiceWidget::OnCityValidated(int id)
{
    if (!dialog_ || !dialog_->job.HasJob() || !dialog_->job.IsCurrent(id))
        return;
    const int result = dialog_->job.Result().result;
    // The check has just passed: open the file without asking about it again.
    if (result == 0)
        QMetaObject::invokeMethod(this, "OpenValidated", Qt::QueuedConnection, Q_ARG(QString, pendingPath_));
    else if (result == 1)
        QMetaObject::invokeMethod(this, "OnMessage", Qt::QueuedConnection,
                                  Q_ARG(System::UIString, System::UIString("CityChoiceWidget", "Validating")),
                                  Q_ARG(System::UIString, System::UIString("CityChoiceWidget", "The file is corrupted.")));
    pendingTitle_.clear();
    pendingPath_.clear();
    dialog_->Close();
    dialog_.clear();
}

void CityChoiceWidget::OnCityValidatedCancel()
{
    pendingPath_.clear();
    pendingTitle_.clear();
    dialog_.clear();
}

void CityChoiceWidget::OnMessage(System::UIString caption, System::UIString message)
{
    OpenDialog(new GlassDlg(caption, message, QString(), QString(), ModalDialogBase::BackText(),
                            ModalDialogBase::NoText(), true, true));
    LoadCities();
}

void CityChoiceWidget::OnFileSelected(QString path)
{
    if (!Resolve<Core::IDataFile>() || OpenIfValidated(path))
        return;
    const auto list = Resolve<Core::IDataFileList>();
    if (!list)
        return;
    Core::IDataFileList::FileInfo info;
    const int result = list->ReadDataFileInfo(path, info);
    if (result == 1)
        QMetaObject::invokeMethod(this, "OnCityClicked", Qt::QueuedConnection, Q_ARG(QString, info.name),
                                  Q_ARG(QString, path));
    else
        ShowOpenError(result);
}
