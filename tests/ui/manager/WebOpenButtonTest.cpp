// The web open button opens its address first, then clicks; without an opener it only clicks.
#include "system/registry/ComponentRegistry.h"
#include "system/services/IWebOpener.h"
#include "ui/manager/WebOpenButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class JournalOpener : public System::QZComponentBase, public System::IWebOpener
{
public:
    explicit JournalOpener(std::vector<std::string>* journal) : QZComponentBase("JournalOpener"), journal_(journal) {}
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<System::IWebOpener>(this);
    }
    bool Open(const QString&) override { return true; }
    bool OpenUrl(QString address) override
    {
        journal_->push_back("open " + address.toStdString());
        return true;
    }

private:
    std::vector<std::string>* journal_;
};

TEST(WebOpenButtonTest, ATapOpensTheAddressBeforeItsClick)
{
    std::vector<std::string> journal;
    WebOpenButton button(QStringLiteral("site"), nullptr, System::UIString(QStringLiteral("Web site")),
                         QStringLiteral("example.com"));
    QObject::connect(&button, &GraphicsButtonPrimitive::SignalClicked, [&] { journal.push_back("clicked"); });
    button.Click();   // no web opener: the click alone
    EXPECT_EQ(journal, std::vector<std::string>{"clicked"});

    const auto holder = System::MakeComponentHolder(new JournalOpener(&journal));
    journal.clear();
    button.Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"open example.com", "clicked"}));
    EXPECT_EQ(button.objectName(), QStringLiteral("site"));
    ASSERT_EQ(button.ItemCount(), 2);
    EXPECT_EQ(button.ItemAt(0)->objectName(), QStringLiteral("icon"));
}

} // namespace
