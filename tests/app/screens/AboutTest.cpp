// The about screen over a city file with links, a support address and a publisher text.
#include "app/screens/AboutFrame.h"
#include "app/screens/AboutWidget.h"
#include "core/common/IHtmlFrame.h"
#include "location/device/IMailSender.h"
#include "system/build/AppConstants.h"
#include "system/registry/Resolve.h"
#include "tests/app/screens/ScreenFakes.h"
#include "tests/core/datafiles/DataFileFixture.h"
#include "ui/toolkit/primitives/GraphicsTextPrimitive.h"
#include "ui/toolkit/buttons/GraphicsCheckedButtons.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

// Keeps the last message it was asked to compose and the last text it was asked to show.
class MailAndText : public System::QZComponentBase, public Mobility::IMailSender, public IHtmlFrame
{
public:
    MailAndText() : QZComponentBase("MailAndText") {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Mobility::IMailSender>(this);
        System::ComponentPrivate::RegisterInterface<IHtmlFrame>(this);
    }
    bool SendMail(const QString& to, const QString& subject, const QString& body) override
    {
        mail = QStringList{to, subject, body};
        return true;
    }
    void ShowFile(const System::UIString& caption, const QString& path, bool, bool, bool) override
    {
        shown = QStringList{caption.toString(), path};
    }
    void ShowText(const System::UIString& caption, const System::UIString& text, bool, bool rich, bool) override
    {
        shown = QStringList{caption.toString(), text.toString()};
        richText = rich;
    }
    QStringList mail;
    QStringList shown;
    bool richText = false;
};

class About : public TestSupport::DataFileHome
{
protected:
    void SetUp() override
    {
        DataFileHome::SetUp();
        manager_ = Add(new TestSupport::MenuScreenManager);
        sender_ = Add(new MailAndText);
        frame_ = Add(new AboutFrame);
    }
    void TearDown() override
    {
        frame_->OnHidden({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DataFileHome::TearDown();
    }
    void OpenCity(const TestSupport::CityFile& spec)
    {
        ASSERT_EQ(dataFile_->OpenDataFile(WriteCity(QStringLiteral("town.qzdat"), spec)), 1);
    }
    // "object name|first line|second line" of every entry.
    QStringList Entries()
    {
        frame_->OnShowing({});
        auto* widget = dynamic_cast<AboutWidget*>(frame_->GetWidget());
        QStringList entries;
        for (int i = 0; i < widget->Count(); ++i) {
            QGraphicsVortWidget* item = widget->ItemAt(i);
            if (auto* button = qobject_cast<GraphicImageTwoLineButton*>(item))
                entries << item->objectName() + '|' + button->FirstLine().toString() + '|' +
                               button->SecondLine().toString();
            else if (auto* text = qobject_cast<GraphicsTextPrimitive*>(item))
                entries << item->objectName() + '|' + text->text().toString();
        }
        return entries;
    }

    TestSupport::MenuScreenManager* manager_ = nullptr;
    MailAndText* sender_ = nullptr;
    AboutFrame* frame_ = nullptr;
};

TEST_F(About, ACityWithLinksSupportAndPublisher)
{
    TestSupport::CityFile spec;
    spec.bd = 41640;
    spec.minfo = L"Map data: <a href=\"http://maps.example.org/\">Example Maps</a>";
    spec.extlinks = R"({"tuvo_site":{"text":"www.city.example","link":"http://www.city.example/"},)"
                    R"("tuvo_copyright":{"text":"City Maps","link":"http://maps.city.example/"}})";
    spec.m_sup = "help@city.example";
    OpenCity(spec);
    EXPECT_EQ(Entries(), (QStringList{
                             "AboutWidget-website|tuvoMobile 3.19.4|www.city.example",
                             "AboutWidget-whatsnew|What's New|",
                             "AboutWidget-email|E-mail|help@city.example",
                             "AboutWidget-license|User Agreement|",
                             "AboutWidget-datafile|City data|Demo city (January 2014, v1.0)",
                             QStringLiteral("AboutWidget-copyright|") + AppConstants::GetCopyright().toString() + "|City Maps",
                             "AboutWidget-aboutFonts|Roboto Fonts Information|",
                         }));

    frame_->OnDataPublisherClick();
    EXPECT_EQ(sender_->shown, (QStringList{"City data", QString::fromStdWString(spec.minfo)}));
    EXPECT_TRUE(sender_->richText);
    frame_->OnEmailClick();
    EXPECT_EQ(sender_->mail.value(0), QStringLiteral("help@city.example"));
    EXPECT_EQ(sender_->mail.value(1), QStringLiteral("tuvoMobile 3.19.4, Demo-1.0"));
    frame_->OnFontsLicenseClick();
    EXPECT_EQ(sender_->shown.value(0), QStringLiteral("Roboto Font License"));
}

TEST_F(About, WithoutLinksOrCityTheMakersAddressesServe)
{
    EXPECT_EQ(AboutFrame::GetSiteLink(), std::make_pair(QStringLiteral("http://www.vellumark.example/"),
                                                        QStringLiteral("http://www.vellumark.example/")));
    EXPECT_EQ(AboutFrame::GetSupportAddress(), QString::fromLatin1(AppConstants::GetSupportEmail()));
    const QStringList entries = Entries();
    EXPECT_FALSE(entries.join(';').contains(QLatin1String("AboutWidget-datafile")));
    EXPECT_TRUE(entries.last().startsWith(QLatin1String("AboutWidget-aboutFonts")));
    frame_->OnEmailClick();
    EXPECT_EQ(sender_->mail.value(1), QStringLiteral("tuvoMobile 3.19.4"));
    EXPECT_EQ(sender_->mail.value(2), QString());   // no phone-model provider: no device block

    // A link with an empty target counts as missing.
    TestSupport::CityFile spec;
    spec.extlinks = R"({"tuvo_copyright":{"text":"Nobody","link":""}})";
    OpenCity(spec);
    EXPECT_EQ(AboutFrame::GetCompanyLink().second, QStringLiteral("http://company.vellumark.example/"));
}

TEST(AboutTexts, TheInternalsComeInAShortAndAnExtendedForm)
{
    const QString shortForm = AboutFrame::BuildInternalsText(false, QStringLiteral("\n")).toString();
    const QString extended = AboutFrame::BuildInternalsText(true, QStringLiteral("\n")).toString();
    EXPECT_TRUE(shortForm.startsWith(QStringLiteral("Built: Jan 20 2015 18:13:09\n")));
    EXPECT_TRUE(shortForm.contains(QLatin1String("Extended logs: STRIPPED\n")));
    EXPECT_FALSE(shortForm.contains(QLatin1String("Qt library version")));
    EXPECT_TRUE(extended.contains(QStringLiteral("Base Qt Version: %1\n").arg(QLatin1String(QT_VERSION_STR))));
    EXPECT_TRUE(extended.contains(QStringLiteral("Qt library version: %1\n").arg(QLatin1String(qVersion()))));
    EXPECT_TRUE(extended.endsWith('\n'));
    EXPECT_EQ(AboutFrame::BuildProgramVersionText().toString(), QStringLiteral("tuvoMobile 3.19.4"));   // no beta mark
}

} // namespace
