#include "ui/system/FontManager.h"

#include "system/registry/ComponentRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

#include <atomic>

namespace System {

namespace {

std::atomic<FontManager::StyleSource> g_styleSource{nullptr};   // atomic

QColor ToColor(const QVariant& value)
{
    if (value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    return value.canConvert<QColor>() ? value.value<QColor>() : QColor();
}

QPointF ToPoint(const QVariant& value)
{
    return value.canConvert<QPointF>() ? value.toPointF() : QPointF();
}

} // namespace

void FontManager::SetStyleSource(StyleSource source)
{
    g_styleSource = source;
}

FontManager::FontManager(const QString& fontDir)
    : QZComponentBase("FontManager")
    , fontDir_(fontDir)
{
}

void FontManager::Initialize()
{
    AddFontFiles(fontDir_.isEmpty() ? QCoreApplication::applicationDirPath() + QStringLiteral("/bin/fonts")
                                    : fontDir_);
}

void FontManager::Deinitialize()
{
    QFontDatabase::removeAllApplicationFonts();
    QZComponentBase::Deinitialize();
}

void FontManager::Register()
{
    RegisterComponent();
    ComponentPrivate::RegisterInterface<IFontManager>(this);
}

int FontManager::AddFontFiles(const QString& dir)
{
    const QDir fonts(dir);
    int added = 0;
    for (const QString& name : fonts.entryList()) {
        if (name.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive)
            && QFontDatabase::addApplicationFont(fonts.absolutePath() + QLatin1Char('/') + name) >= 0)
            ++added;
    }
    return added;
}

void FontManager::SetFontSpec(const QString& styleName, const GraphicsFontSpec& spec)
{
    specs_.insert(styleName, spec);
}

GraphicsFontSpec FontManager::GetFontSpec(const QString& styleName)
{
    return specs_.value(styleName);
}

void FontManager::LoadFontSpec(const QString& styleName, GraphicsFontSpec& spec)
{
    const StyleSource source = g_styleSource;
    const StyleReader read = source ? source(QString::fromLatin1(styleName.toLatin1())) : StyleReader();
    if (!read)
        return;
    const QString family = read(QStringLiteral("family"), QString()).toString();
    const int weight = read(QStringLiteral("weight"), 0).toInt();
    const int stretch = read(QStringLiteral("stretch"), 0).toInt();
    const int sizePt = read(QStringLiteral("sizePt"), 0).toInt();
    const int sizePx = read(QStringLiteral("sizePx"), 0).toInt();
    const bool underline = read(QStringLiteral("underline"), false).toBool();
    const bool strikeOut = read(QStringLiteral("strikeOut"), false).toBool();
    const QColor color = ToColor(read(QStringLiteral("color"), QColor()));
    const QColor colorDisabled = ToColor(read(QStringLiteral("colorDisabled"), color));

    spec.SetFamily(family);
    if (sizePx >= 1)
        spec.SetPixelSize(sizePx);
    else
        spec.SetPointSize(sizePt);
    spec.SetWeight(weight);
    if (stretch > 0)
        spec.SetStretch(stretch);
    spec.SetUnderline(underline);
    spec.SetStrikeOut(strikeOut);
    spec.SetColor(color);
    spec.SetColorDisabled(colorDisabled);

    if (read(QStringLiteral("textShadow"), false).toBool()) {
        const QPointF delta = ToPoint(read(QStringLiteral("textShadowDelta"), QPointF()));
        const QColor shadow = ToColor(read(QStringLiteral("textShadowColor"), QColor()));
        const QColor shadowDisabled = ToColor(read(QStringLiteral("textShadowColorDisabled"), shadow));
        spec.SetShadow(delta, shadow, shadowDisabled);
    }
}

} // namespace System
