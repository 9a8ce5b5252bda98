// Cost of building the key trees from the packed resource file: the whole theme (base file and
// the size500 preset), the keyboard layouts of the six interface languages, and the style
// lookup a widget makes when it is built.
#include "core/settings/ConfFormat.h"
#include "core/settings/ISettings.h"
#include "core/resources/ResolvePath.h"
#include "core/resources/ResourceFile.h"
#include "core/settings/Theme.h"
#include "core/settings/ThemePresets.h"

#include <QGraphicsWidget>
#include <QGuiApplication>
#include <QTextCodec>

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

namespace {

using Files = QList<boost::shared_ptr<Core::ConfigFile>>;

boost::shared_ptr<Core::ConfigFile> Resource(const QString& path, bool preset)
{
    return boost::make_shared<Core::ConfigFile>(Resources::ResolvePath(path), preset);
}

Files ThemeFiles()
{
    return {Resource(Core::SharedRoot() + "/ThemeBase.conf", false),
            Resource(Core::SharedThemeRoot() + "/VortMobile/Theme.conf", true)};
}

void BM_LoadTheme(benchmark::State& state)
{
    const Files files = ThemeFiles();
    for (auto _ : state) {
        Core::Theme theme(Core::ConfSettingsFormat(), QTextCodec::codecForName("UTF-8"), files);
        if (!theme.css)
            state.SkipWithError("theme not found in the resource file");
        benchmark::DoNotOptimize(theme.root);
    }
}
BENCHMARK(BM_LoadTheme)->Unit(benchmark::kMicrosecond);

void BM_LoadKeyboards(benchmark::State& state)
{
    Files files;
    for (const char* language : {"cs", "en", "es", "hy", "it", "ru", "numbers"})
        files << Resource(QStringLiteral(":/localized/%1/size500/Keyboard/Keyboard.conf").arg(language), false);
    for (auto _ : state) {
        Core::Theme keyboard(Core::ConfSettingsFormat(), nullptr, files);
        benchmark::DoNotOptimize(keyboard.root);
    }
}
BENCHMARK(BM_LoadKeyboards)->Unit(benchmark::kMicrosecond);

void BM_CollectStyle(benchmark::State& state)
{
    Core::Theme::instance_ = boost::make_shared<Core::Theme>(Core::ConfSettingsFormat(),
                                                             QTextCodec::codecForName("UTF-8"), ThemeFiles());
    QGraphicsWidget parent;
    QGraphicsWidget widget(&parent);
    widget.setObjectName("k");
    std::map<QString, QVariant> style;
    for (auto _ : state) {
        Core::Theme::WidgetStyleValues(&widget, style);
        benchmark::DoNotOptimize(style.size());
    }
    Core::Theme::instance_.reset();
}
BENCHMARK(BM_CollectStyle);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!Resources::RegisterResourceFile(QStringLiteral(QZ_BENCH_RESOURCE_FILE))) {
        fprintf(stderr, "resource file %s not readable\n", QZ_BENCH_RESOURCE_FILE);
        return 1;
    }
    Core::ISettings::theme_prefix = QStringLiteral("size500");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
