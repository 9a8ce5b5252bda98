// The paragraph list of the HTML frame and dialog: cutting, portions, links and the dialog's pause.
#include "system/registry/ComponentRegistry.h"
#include "system/services/IWebOpener.h"
#include "ui/framework/IInternalLinkOpener.h"
#include "ui/manager/HtmlDialog.h"
#include "ui/manager/HtmlDialogWidget.h"
#include "ui/toolkit/panels/GraphicsLabels.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace html_widget_test {

void RunEvents()
{
    for (int i = 0; i < 50; ++i)
        QCoreApplication::processEvents();
}

using Journal = std::vector<std::string>;

class LinkOpeners : public System::QZComponentBase, public System::IWebOpener, public System::IInternalLinkOpener
{
public:
    explicit LinkOpeners(Journal* journal) : QZComponentBase("LinkOpeners"), journal_(journal) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IWebOpener>(this);
        System::ComponentPrivate::RegisterInterface<System::IInternalLinkOpener>(this);
    }
    bool Open(const QString&) override { return true; }
    bool OpenUrl(QString address) override
    {
        journal_->push_back("web " + address.toStdString());
        return true;
    }
    bool CanOpen(const QString& uri) override { return uri.startsWith(QLatin1String("tuvomobile:")); }
    boost::shared_ptr<System::Runnable> GetRunnableForInternalLink(const QString& uri) override
    {
        if (uri != QLatin1String("tuvomobile:known"))
            return {};
        struct Action : System::Runnable
        {
            Journal* journal;
            bool Run() override
            {
                journal->push_back("run");
                return true;
            }
        };
        auto runnable = boost::make_shared<Action>();
        runnable->journal = journal_;
        return runnable;
    }

private:
    Journal* journal_;
};

TEST(HtmlDialogWidgetTest, CutsRichTextAtParagraphsAndPlainTextAtLines)
{
    struct Case
    {
        bool rich;
        QString text;
        QStringList paragraphs;
        int labels;
    };
    const Case cases[] = {
        {true, QStringLiteral("<p>One</p><p>Two <b>bold</b></p>"), {QStringLiteral("One"), QStringLiteral("Two <b>bold</b>")}, 2},
        {true, QStringLiteral("Lead<p></p><p>Tail</P>"), {QStringLiteral("Lead"), QString(), QStringLiteral("Tail</P>")}, 2},
        {false, QStringLiteral("  first \n\n\tthird\n"), {QStringLiteral("first"), QString(), QStringLiteral("third"), QString()}, 2},
        {false, QStringLiteral("<p>kept</p>"), {QStringLiteral("<p>kept</p>")}, 1},
    };
    for (const Case& c : cases) {
        HtmlDialogWidget widget;
        widget.SetRichText(c.rich);
        widget.SetText(System::UIString(c.text), true);
        EXPECT_EQ(widget.Paragraphs(), c.paragraphs) << c.text.toStdString();
        EXPECT_EQ(widget.Count(), 0) << "labels come through the event loop";
        RunEvents();
        EXPECT_EQ(widget.NextParagraph(), c.paragraphs.size());
        EXPECT_EQ(widget.Count(), c.labels) << "empty paragraphs get no label: " << c.text.toStdString();
    }
}

TEST(HtmlDialogWidgetTest, AnUnsplitTextIsOneLabelAtOnce)
{
    HtmlDialogWidget widget;
    widget.SetAddingPaused(true);
    widget.SetText(System::UIString(QStringLiteral("<p>a</p><p>b</p>")), false);
    EXPECT_EQ(widget.Count(), 1);
    EXPECT_EQ(widget.Paragraphs(), QStringList{QStringLiteral("<p>a</p><p>b</p>")});
    EXPECT_EQ(widget.ItemAt(0)->objectName(), QStringLiteral("html_label"));
}

TEST(HtmlDialogWidgetTest, PortionsStopOnceTheScreenIsWellAheadAndResumeOnScroll)
{
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("Line %1").arg(i);
    HtmlDialogWidget widget;
    widget.SetRichText(false);
    widget.resize(480, 60);
    widget.SetAddingPaused(true);
    widget.SetText(System::UIString(lines.join('\n')), true);
    RunEvents();
    EXPECT_EQ(widget.Count(), 0) << "paused";

    widget.SetAddingPaused(false);
    RunEvents();
    const int first = widget.Count();
    EXPECT_GE(first, 5) << "the first portion always comes";
    EXPECT_LT(first, 200) << "a short screen does not take the whole text";
    EXPECT_FALSE(widget.NeedsMoreParagraphs());

    widget.setOffset(widget.maximumOffset());
    RunEvents();
    EXPECT_GT(widget.Count(), first);

    widget.SetText(System::UIString(QStringLiteral("x\ny")), true);
    EXPECT_EQ(widget.NextParagraph(), 0);
    EXPECT_EQ(widget.Count(), 0);
}

TEST(HtmlDialogWidgetTest, RecognisesBareWebAddresses)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com", true},  {"https://example.com/a?b=c", true}, {"ftp://files.example.com", true},
        {"HTTP://example.com", false}, {"http://example.com now", false},  {"http://a\tb", false},
        {"see http://a.b", false},     {"mailto:x@y.z", false},            {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlDialogWidget::IsWebLink(QString::fromUtf8(c.first)), c.second) << c.first;
}

TEST(HtmlDialogWidgetTest, LinksGoToTheInternalOpenerOrTheBrowser)
{
    Journal journal;
    HtmlDialogWidget plain;
    plain.SetRichText(false);
    plain.SetText(System::UIString(QStringLiteral("https://example.com\ntext")), false);
    plain.OnLinkActivated(QStringLiteral("https://example.com"));   // no openers: nothing happens
    EXPECT_TRUE(journal.empty());

    const auto holder = System::MakeComponentHolder(new LinkOpeners(&journal));
    auto* dialog = new HtmlDialog(System::UIString(QStringLiteral("c")), true, System::UIString(QStringLiteral("OK")),
                                  System::UIString());
    HtmlDialogWidget* widget = dialog->Widget();
    widget->OnLinkActivated(QStringLiteral("https://example.com"));
    widget->OnLinkActivated(QStringLiteral("tuvomobile:unknown"));
    EXPECT_FALSE(dialog->IsClosed());
    widget->OnLinkActivated(QStringLiteral("tuvomobile:known"));
    EXPECT_TRUE(dialog->IsClosed()) << "the dialog closes before the internal link runs";
    EXPECT_EQ(journal, (Journal{"web https://example.com", "run"}));
    delete dialog;
}

TEST(HtmlDialogWidgetTest, BareAddressesBecomeLinksOnlyWithAWebOpener)
{
    Journal journal;
    HtmlDialogWidget before;
    before.SetRichText(false);
    before.SetText(System::UIString(QStringLiteral("http://example.com")), false);
    EXPECT_FALSE(qobject_cast<GraphicsLinkLabelPlainText*>(before.ItemAt(0)));

    const auto holder = System::MakeComponentHolder(new LinkOpeners(&journal));
    for (bool rich : {false, true}) {
        HtmlDialogWidget widget;
        widget.SetRichText(rich);
        widget.SetText(System::UIString(QStringLiteral("http://example.com")), false);
        ASSERT_EQ(widget.Count(), 1);
        if (rich)
            ASSERT_TRUE(qobject_cast<GraphicsLinkLabelRichText*>(widget.ItemAt(0)));
        else
            ASSERT_TRUE(qobject_cast<GraphicsLinkLabelPlainText*>(widget.ItemAt(0)));
    }
}

TEST(HtmlDialogWidgetTest, TheDialogHoldsParagraphsBackUntilItsAnimationHasFinished)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("Paragraph \u00e9\nSecond").toUtf8());
    file.close();

    HtmlDialog dialog(System::UIString(QStringLiteral("c")), false, System::UIString(), System::UIString());
    EXPECT_TRUE(dialog.GetButtonText(System::IModalDialog::LeftButton).isEmpty());
    ASSERT_TRUE(dialog.LoadFile(path, true));
    RunEvents();
    EXPECT_EQ(dialog.Widget()->Count(), 0);
    dialog.OnAnimationFinished();
    RunEvents();
    EXPECT_EQ(dialog.Widget()->Paragraphs(), (QStringList{QStringLiteral("Paragraph \u00e9"), QStringLiteral("Second")}));
    EXPECT_EQ(dialog.Widget()->Count(), 2);

    EXPECT_FALSE(dialog.LoadFile(dir.filePath(QStringLiteral("missing.txt")), true));
    QFile empty(dir.filePath(QStringLiteral("empty.txt")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    EXPECT_FALSE(dialog.LoadFile(empty.fileName(), true));
    EXPECT_EQ(dialog.Widget()->Count(), 2) << "an unreadable file leaves the content as it was";
}

} // namespace html_widget_test
