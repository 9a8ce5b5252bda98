#include "ui/manager/SelectFsDlg.h"

#include "core/settings/Directories.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "system/registry/Resolve.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"
#include "ui/toolkit/primitives/GraphicsImagePrimitive.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"

namespace {

Core::ISettingEntryPtr PlacesEntry()
{
    const auto settings = Resolve<Core::ISettings>();
    return settings ? settings->GetEntry(QStringLiteral("Places"), 0) : Core::ISettingEntryPtr();
}

} // namespace

SelectFsWidget::SelectFsWidget(SelectFsDlg* dialog) : GraphicsListWidget(nullptr, Qt::Vertical, Qt::AlignTop), dialog_(dialog)
{
    Core::Theme::ApplyWidgetStyle(this, false);
}

void SelectFsWidget::ClearEntries()
{
    Clear();
}

void SelectFsWidget::SetEntries(const QString& path, const QList<QFileInfo>& entries)
{
    ClearEntries();
    if (restricted_.isEmpty() && Core::IsDeveloperBuild())
        restricted_.insert(QStringLiteral("/"), {QStringLiteral("bin"), QStringLiteral("lib")});
    auto* pathLine = new GraphicsTextPrimitive(
        path.isEmpty() ? System::UIString("SelectFsWidget", "Storage Devices") : System::UIString(path), this);
    QGraphicsVortWidget::SetObjectNameAndApplyTheme(pathLine, QStringLiteral("SelectFsWidget_path"));
    AddItem(pathLine, 0);
    const QSet<QString> restricted = restricted_[path];
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName().isEmpty() ? entry.absolutePath() : entry.fileName();
        if (name == QLatin1String("..")) {
            auto* up = new GraphicsTextButtonPrimitive(QString(), System::UIString(name),
                                                       Qt::AlignCenter | Qt::TextWordWrap, this);
            connect(up, SIGNAL(SignalClicked()), dialog_, SLOT(OnCd()));
            AddItem(up, 0);
            continue;
        }
        const bool isRestricted = restricted.contains(name);
        System::UIString text(name);
        if (isRestricted)
            text = System::UIString("SelectFsWidget", "%1 [Access is restricted]").arg(name);
        auto* label = new GraphicsTextPrimitive(text);
        auto* button = new GraphicsAdvButtonPrimitive(QString(), this, new GraphicsImagePrimitive(nullptr),
                                                      GraphicsPanelPrimitive::StretchMinimal, label,
                                                      GraphicsPanelPrimitive::StretchExpanding);
        const bool directory = entry.isDir();
        QGraphicsVortWidget::SetObjectNameAndApplyTheme(
            button, directory ? QStringLiteral("SelectFsWidget_dirEntry") : QStringLiteral("SelectFsWidget_fileEntry"));
        connect(button, SIGNAL(SignalClicked()), dialog_, directory ? SLOT(OnCd()) : SLOT(OnSelect()));
        button->setEnabled(!isRestricted);
        AddItem(button, 0);
    }
    if (QGraphicsVortWidget* firstEntry = ItemAt(1))
        firstEntry->setFocus(Qt::OtherFocusReason);
}

SelectFsDlg::SelectFsDlg(const QString& initialPath, const System::UIString& caption, const QStringList& nameFilters,
                         bool dirsOnly, const QString& placeKey, const QString& rootPath,
                         const System::UIString& leftText, const System::UIString& rightText)
    : ModalDialogT<SelectFsWidget>(MadeLater(), caption, leftText, rightText, true, true)
    , initialPath_(initialPath)
    , nameFilters_(nameFilters)
    , dirsOnly_(dirsOnly)
    , rootPath_(rootPath)
    , placeKey_(placeKey)
{
    // Made once the dialog is one: the list's buttons report to its slots.
    SetWidget(new SelectFsWidget(this));
    Core::Theme::ApplyStyle(this, nullptr, false);
}

bool SelectFsDlg::IsButtonEnabled(int button) const
{
    if (button == LeftButton)
        return true;
    const QString path = dir_.absolutePath();
    return !drivesView_ && !path.isEmpty() && QFileInfo(path).isWritable();
}

bool SelectFsDlg::IsInsideRoot(const QString& path) const
{
    // Inside by path, not by text: "/data/city2" does not lie inside "/data/city".
    if (rootPath_.isEmpty())
        return true;
    const QString root = QDir::cleanPath(QDir(rootPath_).absolutePath());
    const QString candidate = QDir::cleanPath(QDir(path).absolutePath());
    return candidate == root || candidate.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

QString SelectFsDlg::StartDirectory() const
{
    QString start = initialPath_;
    if (const auto places = placeKey_.isEmpty() ? Core::ISettingEntryPtr() : PlacesEntry()) {
        if (places->ChildKeys().contains(placeKey_)) {
            const QString remembered = places->GetString(placeKey_);
            if (!remembered.isEmpty() && IsInsideRoot(remembered) && QDir(remembered).exists())
                start = remembered;
        }
    }
    if (!start.isEmpty() && IsInsideRoot(start) && QDir(start).exists())
        return start;
    if (!rootPath_.isEmpty())
        return rootPath_;
    const auto settings = Resolve<Core::ISettings>();
    const QString home = settings ? settings->HomeDir() : QString();
    return !home.isEmpty() && QDir(home).exists() ? home : QStringLiteral("/");
}

void SelectFsDlg::OnAnimationFinished()
{
    if (initialised_)
        return;
    initialised_ = true;
    if (!rootPath_.isEmpty() && !QDir(rootPath_).exists())
        rootPath_.clear();
    dir_ = QDir(StartDirectory());
    ChangeDirectory(QStringLiteral("."));
}

void SelectFsDlg::ChangeDirectory(const QString& name)
{
    QString pathText;
    QList<QFileInfo> entries;
    if (dir_.isRoot() && name == QLatin1String("..")) {
        drivesView_ = true;
        pathText = QDir::toNativeSeparators(QStringLiteral("/"));
        for (const QFileInfo& drive : QDir::drives()) {
            if (drive.exists())
                entries.append(drive);
        }
    } else {
        QDir target = dir_;
        if (target.cd(name) && IsInsideRoot(target.absolutePath()))
            dir_ = target;
        pathText = QDir::toNativeSeparators(dir_.absolutePath());
        const QDir::Filters filters = dirsOnly_ ? QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot
                                                : QDir::Dirs | QDir::Files | QDir::Readable | QDir::AllDirs
                                                      | QDir::NoDotAndDotDot;
        entries = dir_.entryInfoList(nameFilters_, filters, QDir::Name | QDir::DirsFirst | QDir::IgnoreCase);
        const bool atTop = !rootPath_.isEmpty() && QDir(rootPath_) == dir_;
        const bool atSlash = dir_.isRoot() && QDir(pathText) == QDir(QDir::toNativeSeparators(QStringLiteral("/")));
        if (!atTop && !atSlash)
            entries.prepend(QFileInfo(QStringLiteral("..")));
        drivesView_ = false;
    }
    Widget()->SetEntries(pathText, entries);
    UpdateDialog(2);
}

void SelectFsDlg::OnCd()
{
    if (auto* button = qobject_cast<GraphicsAdvButtonPrimitive*>(sender()))
        ChangeDirectory(button->Text().toString());
}

void SelectFsDlg::OnSelect()
{
    auto* button = qobject_cast<GraphicsAdvButtonPrimitive*>(sender());
    if (!button)
        return;
    RememberPlace();
    Close();
    emit Selected(dir_.absolutePath() + QDir::separator() + button->Text().toString());
}

void SelectFsDlg::RememberPlace()
{
    if (placeKey_.isEmpty())
        return;
    if (const auto places = PlacesEntry())
        places->SetString(placeKey_, QDir::toNativeSeparators(dir_.absolutePath()));
}

void SelectFsDlg::ButtonClicked(PanelButton button)
{
    if (button != RightButton)
        return;
    RememberPlace();
    emit Selected(QDir::toNativeSeparators(dir_.absolutePath()));
}

SelectDirDlg::SelectDirDlg(const QString& initialPath, const System::UIString& caption, const QString& placeKey,
                           const QString& rootPath)
    : SelectFsDlg(initialPath, caption, QStringList(), true, placeKey, rootPath, ModalDialogBase::CancelText(),
                  ModalDialogBase::ApplyText())
{
}

SelectFileDlg::SelectFileDlg(const QString& initialPath, const System::UIString& caption, const QString& nameFilter,
                             const QString& placeKey, const QString& rootPath)
    : SelectFsDlg(initialPath, caption, QStringList{nameFilter}, false, placeKey, rootPath,
                  ModalDialogBase::CancelText(), ModalDialogBase::NoText())
{
}
