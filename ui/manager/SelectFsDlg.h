#pragma once

#include "ui/manager/ModalDialogBase.h"
#include "ui/toolkit/lists/GraphicsListBaseWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QStringList>

class SelectFsDlg;

// The list of a file-system chooser: a path line, then one button per entry ("..", the
// directories, the files); every button reports to the dialog. GUI thread only.
class SelectFsWidget : public GraphicsListWidget
{
    Q_OBJECT
public:
    // `dialog` is not owned; it owns the widget.
    explicit SelectFsWidget(SelectFsDlg* dialog);

    // Rebuilds the list for a directory (an empty path: the storage devices) and focuses its
    // first entry.
    void SetEntries(const QString& path, const QList<QFileInfo>& entries);

private:
    void ClearEntries();

    SelectFsDlg* dialog_;
    QMap<QString, QSet<QString>> restricted_;   // per path line, the names shown as restricted
};

// The modal dialog that picks a directory or a file. It lists one directory at a time once its
// frame has appeared: tapping a directory enters it, tapping a file chooses it, the right button
// chooses the directory shown. The choice comes as Selected(path). With a place key it starts in
// the directory last chosen from (settings group "Places"); with a root path the user cannot
// leave that directory upwards. Opened on the screen manager's dialog stack, which deletes it.
// GUI thread only.
class SelectFsDlg : public ModalDialogT<SelectFsWidget>
{
    Q_OBJECT
public:
    SelectFsDlg(const QString& initialPath, const System::UIString& caption, const QStringList& nameFilters,
                bool dirsOnly, const QString& placeKey, const QString& rootPath, const System::UIString& leftText,
                const System::UIString& rightText);

    // The left button always; the right one in a writable directory, not among the devices.
    bool IsButtonEnabled(int button) const override;
    // The first time: lists the start directory.
    void OnAnimationFinished() override;
    // Enters a directory named relative to the one shown (".." goes up, past a drive root to
    // the storage devices) and lists it; a directory that cannot be entered, or one outside the
    // root path, leaves the dialog where it was.
    void ChangeDirectory(const QString& name);
    // The directory shown.
    QString CurrentPath() const { return dir_.absolutePath(); }
    bool IsShowingDrives() const { return drivesView_; }

signals:
    void Selected(QString path);

public slots:
    void OnCd();
    void OnSelect();

protected:
    void ButtonClicked(PanelButton button) override;

private:
    QString StartDirectory() const;
    bool IsInsideRoot(const QString& path) const;
    void RememberPlace();

    bool initialised_ = false;
    QString initialPath_;
    QDir dir_{QString()};
    bool drivesView_ = false;
    QStringList nameFilters_;
    bool dirsOnly_;
    QString rootPath_;
    QString placeKey_;
};

// Chooses a directory: "Cancel" and "Apply".
class SelectDirDlg : public SelectFsDlg
{
    Q_OBJECT
public:
    SelectDirDlg(const QString& initialPath, const System::UIString& caption, const QString& placeKey = QString(),
                 const QString& rootPath = QString());
};

// Chooses a file matching one name filter: "Cancel" only.
class SelectFileDlg : public SelectFsDlg
{
    Q_OBJECT
public:
    SelectFileDlg(const QString& initialPath, const System::UIString& caption, const QString& nameFilter,
                  const QString& placeKey = QString(), const QString& rootPath = QString());
};
