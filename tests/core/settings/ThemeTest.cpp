#include "core/settings/ConfFormat.h"
#include "core/resources/ResolvePath.h"
#include "core/resources/ResourceFile.h"
#include "core/settings/ISettings.h"
#include "core/settings/Theme.h"
#include "core/settings/ThemeIniEntry.h"
#include "core/settings/ThemePresets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsWidget>
#include <QTemporaryDir>
#include <QTextCodec>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

namespace {

using Core::ConfigFile;
using Core::ISettings;
using Core::Theme;
using Files = QList<boost::shared_ptr<ConfigFile>>;

class ThemeFixture : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& text)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    boost::shared_ptr<Theme> Build(const Files& files)
    {
        return boost::make_shared<Theme>(Core::ConfSettingsFormat(), QTextCodec::codecForName("UTF-8"), files);
    }
    static boost::shared_ptr<ConfigFile> File(const QString& path, bool preset = false)
    {
        return boost::make_shared<ConfigFile>(path, preset);
    }
    void TearDown() override
    {
        Theme::instance_.reset();
        Theme::theme_factor = Theme::theme_factor_default;
    }

    QTemporaryDir dir_;
};

TEST(ThemePresets, PresetForScreen)
{
    const struct { int w, h; const char* preset; } cases[] = {
        {854, 480, "size500"}, {480, 854, "size500"},  {1280, 720, "size900"},
        {1920, 1080, "size1500"}, {1500, 900, "size900"}, {400, 300, "size300"},
        {401, 301, "size400"}, {0, 0, "size300"},      {-5, 100000, "size300"}};
    for (const auto& c : cases)
        EXPECT_EQ(Core::ThemePresetForScreen(c.w, c.h), QString(c.preset)) << c.w << "x" << c.h;
    EXPECT_EQ(Core::ThemePresetIndex("size900"), 3);
    EXPECT_EQ(Core::ThemePresetIndex("Size900"), -1);
}

TEST(ThemePresets, SelectTheme)
{
    const struct {
        const char* requested; const char* normal; const char* small; int w, h;
        const char* theme; const char* normalAfter; const char* smallAfter;
    } cases[] = {
        {"size900", "size500", "size300", 854, 480, "size900", "size900", "size300"},
        {"size400", "size500", "", 854, 480, "size500", "size500", "size400"},
        {"size500", "size500", "size300", 1920, 1080, "size500", "size500", "size300"},
        {"custom", "", "", 1280, 720, "size900", "size900", "size500"},
        {"", "bogus", "size1500", 400, 300, "size300", "size300", "size300"},
    };
    for (const auto& c : cases) {
        Core::SetThemePrefixes(c.normal, c.small);
        Core::SelectTheme(c.requested, c.w, c.h, false);
        EXPECT_EQ(ISettings::theme_prefix, QString(c.theme)) << c.requested;
        EXPECT_EQ(ISettings::theme_normal_prefix, QString(c.normalAfter)) << c.requested;
        EXPECT_EQ(ISettings::theme_small_prefix, QString(c.smallAfter)) << c.requested;
    }
    Core::SetThemePrefixes("size500", "size300");
    Core::SelectTheme("size400", 854, 480, true);
    EXPECT_EQ(ISettings::theme_prefix, QString("size400"));
    ISettings::theme_prefix = "size300";
}

TEST(ThemePresets, ChoiceTypeRecordsHowTheThemeWasChosen)
{
    const struct {
        const char* requested; bool allowed; const char* theme; int type;
    } cases[] = {
        {"size300", true, "size300", 3},     // the setting names a preset
        {"size900", true, "size900", 3},
        {"", true, "size500", 1},            // the preset for the screen
        {"custom", true, "size500", 1},      // not a preset: as if none was named
        {"size300", false, "size500", 1},    // forced to the normal preset
    };
    for (const auto& c : cases) {
        Core::SetThemePrefixes("size500", "size300");
        ISettings::theme_choice_type = 0;
        Core::SelectTheme(c.requested, 854, 480, c.allowed);
        EXPECT_EQ(*ISettings::ThemePrefix(), QString(c.theme)) << c.requested << c.allowed;
        EXPECT_EQ(ISettings::ThemeChoiceType(), c.type) << c.requested << c.allowed;
    }

    // This build allows no choice: the start-up selection ignores a stored small preset.
    EXPECT_FALSE(ISettings::IsThemeChoiceAllowed());
    Core::SetThemePrefixes("size500", "size300");
    ::SelectTheme("size300");
    EXPECT_EQ(*ISettings::ThemePrefix(), QString("size500"));
    EXPECT_EQ(*ISettings::ThemeNormalPrefix(), QString("size500"));
    EXPECT_EQ(*ISettings::ThemeSmallPrefix(), QString("size300"));
    EXPECT_EQ(ISettings::ThemeChoiceType(), 1);

    // The accessors follow later changes of the prefixes.
    const QString* small = ISettings::ThemeSmallPrefix();
    Core::SetThemePrefixes("size900", "size400");
    EXPECT_EQ(*small, QString("size400"));
    EXPECT_EQ(*ISettings::ThemeNormalPrefix(), QString("size900"));
    ISettings::theme_prefix = "size300";
    ISettings::theme_choice_type = 0;
}

TEST(ThemePresets, RelativeThemePath)
{
    ISettings::theme_prefix = "size500";
    EXPECT_EQ(Core::RelativeThemePath("/shared/size500/img/a.png"), QString("img/a.png"));
    EXPECT_EQ(Core::RelativeThemePath("/other/a.png"), QString("/other/a.png"));
    EXPECT_TRUE(Core::LocalizedThemeRoot().startsWith(":/localized/"));
    EXPECT_TRUE(Core::LocalizedThemeRoot().endsWith("/size500"));
    ISettings::theme_prefix = "size300";
}

TEST_F(ThemeFixture, PresetFileWinsAndScalesTheBase)
{
    const QString base = Write("base.conf", "[A]\nm=@mult(10)\nshared=base\nonly=base\n");
    const QString preset = Write("preset.conf", "[VortMobile]\nThemeFactor=2\n[A]\nshared=@mult(3)\n");
    const auto theme = Build({File(base), File(preset, true)});
    const Theme::KeyNode* a = theme->root->Child("A");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->values.at("m").toFloat(), 20.0f);       // base scaled by the preset's factor
    EXPECT_EQ(a->values.at("shared").toFloat(), 3.0f);   // preset value, unscaled
    EXPECT_EQ(a->values.at("only").toString(), QString("base"));
    EXPECT_EQ(Theme::theme_factor, 2.0f);
}

TEST_F(ThemeFixture, MissingFilesContributeNothing)
{
    const auto theme = Build({File(dir_.filePath("none.conf")), File(dir_.filePath("gone.conf"), true), File("")});
    EXPECT_TRUE(theme->root->children.empty());
    EXPECT_EQ(theme->css, nullptr);
    EXPECT_EQ(Theme::theme_factor, 1.0f);
}

TEST_F(ThemeFixture, KeySyntax)
{
    const auto theme = Build({File(Write("t.conf", "single=1\n@Invalid=x\n"
                                                   "[css]\nPanel>Button/m=1\n>B/x=2\nB/y=3\n"
                                                   "[css>Only]\nv=4\n"
                                                   "[A]\n//B//c=5\nnone=@Invalid()\n"))});
    EXPECT_TRUE(theme->root->values.empty());
    ASSERT_TRUE(theme->css);
    const Theme::KeyNode* rule = theme->css->Child("Panel") ? theme->css->Child("Panel")->Descendant("Button") : nullptr;
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->values.at("m").toString(), QString("1"));
    ASSERT_TRUE(theme->css->Descendant("Only"));
    EXPECT_EQ(theme->css->Descendant("Only")->values.at("v").toString(), QString("4"));
    EXPECT_EQ(theme->root->Child("A")->Child("B")->values.at("c").toString(), QString("5"));
    EXPECT_EQ(theme->root->Child("A")->values.count("none"), 0u);
}

class StyleFixture : public ThemeFixture
{
protected:
    void SetUp() override
    {
        Theme::instance_ = Build({File(Write("css.conf",
            "[css]\n"
            "QGraphicsWidget/a=class\nQGraphicsWidget/b=class\nQGraphicsWidget/c=class\n"
            "QGraphicsWidget/d=class\nQGraphicsWidget/e=class\nQGraphicsWidget/f=class\n"
            "QGraphicsWidget/k/b=name\nQGraphicsWidget/k/c=name\nQGraphicsWidget/k/d=name\n"
            "QGraphicsWidget/k/e=name\nQGraphicsWidget/k/f=name\n"
            "QObject>QGraphicsWidget/c=parent\nQObject>QGraphicsWidget/d=parent\n"
            "QObject>QGraphicsWidget/e=parent\nQObject>QGraphicsWidget/f=parent\n"
            "QObject>QGraphicsWidget/k/d=parentname\nQObject>QGraphicsWidget/k/e=parentname\n"
            "QObject>QGraphicsWidget/k/f=parentname\n"
            "QObject/t>QGraphicsWidget/e=named\nQObject/t>QGraphicsWidget/f=named\n"
            "QObject/t>QGraphicsWidget/k/f=namedname\n"))});
        parent_.setObjectName("t");
        widget_.setObjectName("k");
    }
    QObject parent_;
    QGraphicsWidget widget_;
};

TEST_F(StyleFixture, PrecedenceOfRules)
{
    std::map<QString, QVariant> style;
    Theme::CollectStyle(&widget_, &parent_, false, style);
    const std::map<QString, QString> expected{{"a", "class"}, {"b", "name"},  {"c", "parent"},
                                              {"d", "parentname"}, {"e", "named"}, {"f", "namedname"}};
    ASSERT_EQ(style.size(), expected.size());
    for (const auto& value : expected)
        EXPECT_EQ(style[value.first].toString(), value.second) << value.first.toStdString();
}

TEST_F(StyleFixture, NameOnlyAndApply)
{
    std::map<QString, QVariant> style;
    Theme::CollectStyle(&widget_, &parent_, true, style);
    EXPECT_EQ(style.count("a"), 0u);
    EXPECT_EQ(style["f"].toString(), QString("namedname"));
    EXPECT_EQ(style["c"].toString(), QString("name"));

    Theme::ApplyStyle(&widget_, &parent_, false);
    EXPECT_EQ(widget_.property("f").toString(), QString("namedname"));
    Theme::ApplyStyle(nullptr, &parent_, false);
    Theme::ApplyWidgetStyle(nullptr, false);

    Theme::instance_.reset();
    Theme::CollectStyle(&widget_, &parent_, false, style);
    EXPECT_TRUE(style.empty());
}

TEST_F(ThemeFixture, ReadOnlyEntry)
{
    const auto theme = Build({File(Write("e.conf", "[Font]\nfamily=Sans\n[Font/Big]\nsizePx=24\n"))});
    Core::ThemeIniEntry entry(theme, "Font");
    bool found = false;
    EXPECT_EQ(entry.GetString("family", "x", &found), QString("Sans"));
    EXPECT_TRUE(found);
    EXPECT_EQ(entry.GetInt("Big/sizePx"), 24);
    EXPECT_EQ(entry.GetInt("Big/none", 7, &found), 7);
    EXPECT_FALSE(found);
    EXPECT_TRUE(entry.Contains("Big"));
    EXPECT_FALSE(entry.Contains("Small"));
    EXPECT_EQ(entry.ChildGroups(), QStringList{"Big"});
    EXPECT_EQ(entry.ChildKeys(), QStringList{"family"});
    EXPECT_EQ(entry.AllKeys(), (QStringList{"Font/family", "Font/Big/sizePx"}));   // from the root
    entry.BeginGroup("Big");
    EXPECT_EQ(entry.ChildKeys(), QStringList{"sizePx"});
    entry.EndGroup();
    EXPECT_FALSE(entry.SetString("family", "Serif"));
    EXPECT_FALSE(entry.SetValue("new", 1));
    entry.Remove("family");
    entry.RemoveGroup();
    EXPECT_EQ(entry.GetString("family"), QString("Sans"));

    Core::ThemeIniEntry missing(theme, "Nope");
    EXPECT_EQ(missing.GetString("family", "d"), QString("d"));
    EXPECT_TRUE(missing.ChildKeys().isEmpty());
    EXPECT_TRUE(missing.ChildGroups().isEmpty());
    EXPECT_FALSE(missing.Contains(""));
}

TEST_F(ThemeFixture, EntryPathsGroupsAndPlainValues)
{
    const auto theme = Build({File(Write("p.conf", "[fonts/title]\nsize=18\nunit=12px\n[x]\nb=2\n"))});
    theme->root->values[QStringLiteral("a")] = 1;   // conf files hold no keys outside a group
    Core::ThemeIniEntry entry(theme, "fonts");
    bool ok = false;
    EXPECT_EQ(entry.GetInt("title/size", 0, &ok), 18);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(entry.Contains("title"));
    EXPECT_TRUE(entry.Contains(""));
    EXPECT_TRUE(entry.Contains("/"));
    EXPECT_EQ(entry.Value("", 4, &ok), QVariant(4));
    EXPECT_EQ(entry.Value("title", 5, &ok), QVariant(5));   // a group is no value
    EXPECT_FALSE(ok);
    EXPECT_EQ(entry.GetInt("title/unit", 9, &ok), 0);       // found, does not convert
    EXPECT_TRUE(ok);
    EXPECT_EQ(entry.GetEncodedString("title/unit"), entry.GetString("title/unit"));
    EXPECT_FALSE(entry.SetInt("title/size", 3));
    entry.BeginGroup("title");
    EXPECT_EQ(entry.GetInt("size"), 18);
    entry.EndGroup();
    for (const char* group : {"fonts//title/", "/fonts/title", "fonts/title"})
        EXPECT_EQ(Core::ThemeIniEntry(theme, group).GetInt("size"), 18) << group;
    EXPECT_EQ(Core::ThemeIniEntry(theme, "Fonts/title").GetInt("size", -1), -1);
    EXPECT_EQ(entry.AllKeys(), (QStringList{"a", "x/b", "fonts/title/size", "fonts/title/unit"}));
}

// Every conf file of the resource tree parses without a fault.
TEST(ThemeResources, ConfFilesParseCleanly)
{
    QDirIterator it(QStringLiteral(QZ_TEST_SOURCE_DIR "/resources"), {"*.conf"}, QDir::Files,
                    QDirIterator::Subdirectories);
    int count = 0;
    while (it.hasNext()) {
        QFile file(it.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QMap<QString, QVariant> map;
        EXPECT_TRUE(Core::readConfFile(file, map)) << file.fileName().toStdString();
        EXPECT_FALSE(map.isEmpty()) << file.fileName().toStdString();
        ++count;
    }
    EXPECT_GT(count, 0);
}

// The packed resource file serves every preset's theme and every language's keyboard layout.
TEST(ThemeResources, PresetsAndKeyboardsFromTheResourceFile)
{
    ASSERT_TRUE(Resources::RegisterResourceFile(QStringLiteral(QZ_TEST_RESOURCE_FILE)));
    const struct { const char* preset; float factor; } presets[] = {
        {"size300", 0.6f}, {"size400", 0.8f}, {"size500", 1.0f}, {"size900", 1.8f}, {"size1500", 3.0f}};
    for (const auto& p : presets) {
        ISettings::theme_prefix = p.preset;
        const Files files{
            boost::make_shared<ConfigFile>(Resources::ResolvePath(Core::SharedRoot() + "/ThemeBase.conf"), false),
            boost::make_shared<ConfigFile>(
                Resources::ResolvePath(Core::SharedThemeRoot() + "/VortMobile/Theme.conf"), true)};
        const auto theme = boost::make_shared<Theme>(Core::ConfSettingsFormat(), QTextCodec::codecForName("UTF-8"), files);
        Core::ThemeIniEntry font(theme, "fonts/Large");
        EXPECT_EQ(font.GetInt("sizePx"), qRound(32 * p.factor)) << p.preset;
        EXPECT_EQ(font.GetString("family"), QString("DejaVu Sans")) << p.preset;
        EXPECT_TRUE(theme->css) << p.preset;

        Files keyboards;
        for (const char* language : {"cs", "en", "es", "hy", "it", "ru", "numbers"})
            keyboards << boost::make_shared<ConfigFile>(Resources::ResolvePath(
                QStringLiteral(":/localized/%1/%2/Keyboard/Keyboard.conf").arg(language, p.preset)), false);
        const auto keyboard = boost::make_shared<Theme>(Core::ConfSettingsFormat(), nullptr, keyboards);
        for (const char* language : {"cs", "en", "es", "hy", "it", "ru", "numbers"}) {
            Core::ThemeIniEntry layout(keyboard, QStringLiteral("Keyboard/") + language);
            EXPECT_GE(layout.ChildGroups().size(), 2) << language << " " << p.preset;
            layout.BeginGroup("Buttons");
            EXPECT_GT(layout.ChildKeys().size(), 20) << language << " " << p.preset;
            EXPECT_EQ(layout.Value("space").userType(), QMetaType::QRectF);
        }
    }
    Core::ThemeIniEntry ru(boost::make_shared<Theme>(Core::ConfSettingsFormat(), nullptr,
        Files{boost::make_shared<ConfigFile>(Resources::ResolvePath(":/localized/ru/size300/Keyboard/Keyboard.conf"), false)}),
        "Keyboard/ru/Alternatives");
    EXPECT_EQ(ru.GetString(QString::fromUtf8("\xd0\xb5")), QString::fromUtf8("\xd1\x91"));
    ISettings::theme_prefix = "size300";
    Resources::UnregisterResourceFile(QStringLiteral(QZ_TEST_RESOURCE_FILE));
}

} // namespace
