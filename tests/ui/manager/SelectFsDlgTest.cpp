// The file-system chooser: what it lists, where it starts, how far up it goes and what it
// reports.
#include "tests/core/settings/SettingsFixture.h"
#include "ui/manager/SelectFsDlg.h"
#include "ui/toolkit/buttons/GraphicsAdvButtonPrimitive.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class SelectFsDlgTest : public TestSupport::SettingsComponentHome
{
protected:
    void SetUp() override
    {
        SettingsComponentHome::SetUp();
        ASSERT_TRUE(tree_.isValid());
        for (const char* dir : {"city", "city/a", "city/b", "city2"})
            QDir(tree_.path()).mkpath(QString::fromLatin1(dir));
        for (const char* file : {"city/x.qzdat", "city/y.txt", "city/a/z.qzdat"}) {
            QFile f(tree_.filePath(QString::fromLatin1(file)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QString City() const { return QDir(tree_.filePath(QStringLiteral("city"))).absolutePath(); }
    static QStringList Entries(SelectFsDlg& dialog)
    {
        QStringList texts;
        for (int i = 1; dialog.Widget()->ItemAt(i); ++i) {
            auto* button = qobject_cast<GraphicsAdvButtonPrimitive*>(dialog.Widget()->ItemAt(i));
            texts << (button ? button->Text().toString() : QStringLiteral("?"));
        }
        return texts;
    }
    // Taps the entry with the given text.
    static void Tap(SelectFsDlg& dialog, const QString& text)
    {
        for (int i = 1; dialog.Widget()->ItemAt(i); ++i) {
            auto* button = qobject_cast<GraphicsAdvButtonPrimitive*>(dialog.Widget()->ItemAt(i));
            if (button && button->Text().toString() == text) {
                button->Click();
                return;
            }
        }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }

    QTemporaryDir tree_;
};

TEST_F(SelectFsDlgTest, ListsDirectoriesFirstAndOnlyTheFilesThatMatch)
{
    SelectFileDlg files(City(), System::UIString(QStringLiteral("Open")), QStringLiteral("*.qzdat"));
    EXPECT_TRUE(Entries(files).isEmpty()) << "nothing is listed before the frame has appeared";
    files.OnAnimationFinished();
    EXPECT_EQ(Entries(files), (QStringList{"..", "a", "b", "x.qzdat"}));
    EXPECT_TRUE(files.GetButtonText(System::IModalDialog::RightButton).isEmpty());

    SelectDirDlg dirs(City(), System::UIString(QStringLiteral("Choose")));
    dirs.OnAnimationFinished();
    EXPECT_EQ(Entries(dirs), (QStringList{"..", "a", "b"}));
    Tap(dirs, QStringLiteral("a"));
    EXPECT_EQ(dirs.CurrentPath(), City() + "/a");
    EXPECT_EQ(Entries(dirs), QStringList{".."});
    Tap(dirs, QStringLiteral(".."));
    EXPECT_EQ(dirs.CurrentPath(), City());
}

TEST_F(SelectFsDlgTest, TheRootPathIsTheTopAndASiblingWithTheSamePrefixLiesOutside)
{
    const QString sibling = QDir(tree_.filePath(QStringLiteral("city2"))).absolutePath();
    SelectDirDlg dialog(sibling, System::UIString(QStringLiteral("Choose")), QString(), City());
    dialog.OnAnimationFinished();
    EXPECT_EQ(dialog.CurrentPath(), City()) << "\"city2\" begins with \"city\" but is not inside it";
    EXPECT_EQ(Entries(dialog), (QStringList{"a", "b"})) << "no way up from the top";
    dialog.ChangeDirectory(QStringLiteral(".."));
    EXPECT_EQ(dialog.CurrentPath(), City());
    dialog.ChangeDirectory(QStringLiteral("../city2"));
    EXPECT_EQ(dialog.CurrentPath(), City());
    dialog.ChangeDirectory(QStringLiteral("a"));
    EXPECT_EQ(Entries(dialog), QStringList{".."});
}

TEST_F(SelectFsDlgTest, ChoosingAFileReportsItsPathAndTheDialogStartsThereNextTime)
{
    QString chosen;
    {
        SelectFileDlg dialog(City(), System::UIString(QStringLiteral("Open")), QStringLiteral("*.qzdat"),
                             QStringLiteral("Datafiles"));
        QObject::connect(&dialog, &SelectFsDlg::Selected, [&](const QString& path) { chosen = path; });
        dialog.OnAnimationFinished();
        Tap(dialog, QStringLiteral("a"));
        Tap(dialog, QStringLiteral("z.qzdat"));
        EXPECT_TRUE(dialog.IsClosed());
    }
    EXPECT_EQ(chosen, City() + "/a" + QDir::separator() + "z.qzdat");
    SelectFileDlg again(City(), System::UIString(QStringLiteral("Open")), QStringLiteral("*.qzdat"),
                        QStringLiteral("Datafiles"));
    again.OnAnimationFinished();
    EXPECT_EQ(again.CurrentPath(), City() + "/a");

    QDir(City() + "/a").removeRecursively();   // a remembered place that is gone is ignored
    SelectFileDlg third(City(), System::UIString(QStringLiteral("Open")), QStringLiteral("*.qzdat"),
                        QStringLiteral("Datafiles"));
    third.OnAnimationFinished();
    EXPECT_EQ(third.CurrentPath(), City());
}

TEST_F(SelectFsDlgTest, TheRightButtonChoosesTheDirectoryShownButNotAmongTheDevices)
{
    SelectDirDlg dialog(City(), System::UIString(QStringLiteral("Choose")), QStringLiteral("Home"));
    QString chosen;
    QObject::connect(&dialog, &SelectFsDlg::Selected, [&](const QString& path) { chosen = path; });
    dialog.OnAnimationFinished();
    EXPECT_TRUE(dialog.IsButtonEnabled(System::IModalDialog::RightButton));
    emit dialog.SignalButtonClicked(&dialog, System::IModalDialog::RightButton);
    EXPECT_EQ(chosen, QDir::toNativeSeparators(City()));
    EXPECT_TRUE(dialog.IsClosed());

    SelectDirDlg top(QStringLiteral("/"), System::UIString(QStringLiteral("Choose")));
    top.OnAnimationFinished();
    EXPECT_FALSE(Entries(top).contains(QStringLiteral(".."))) << "\"/\" has no way up";
    top.ChangeDirectory(QStringLiteral(".."));
    EXPECT_TRUE(top.IsShowingDrives());
    EXPECT_FALSE(top.IsButtonEnabled(System::IModalDialog::RightButton));
    EXPECT_TRUE(top.IsButtonEnabled(System::IModalDialog::LeftButton));
}

} // namespace
