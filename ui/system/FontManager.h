#pragma once

#include "system/services/IFontManager.h"
#include "system/registry/QZComponentBase.h"
#include "ui/toolkit/look/GraphicsFontSpec.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace System {

// The font manager component ("FontManager"): adds the program's TrueType fonts to Qt's font
// database on first resolution and removes them when deinitialised, and keeps the font
// specifications of the theme's named styles. GUI thread only; the map is not locked.
class FontManager : public QZComponentBase, public IFontManager
{
    Q_OBJECT

public:
    // One theme group: the value of a key, or the default when the key is absent.
    using StyleReader = std::function<QVariant(const QString& key, const QVariant& defaultValue)>;
    // The theme-scope group of a style name; an empty reader when the theme offers no entry.
    // Installed by the settings layer, which lies above this one.
    using StyleSource = StyleReader (*)(const QString& styleName);
    static void SetStyleSource(StyleSource source);

    // Fonts come from `fontDir`; empty means the program's directory plus "/bin/fonts".
    explicit FontManager(const QString& fontDir = QString());

    void Initialize() override;
    void Deinitialize() override;
    void Register() override;

    void SetFontSpec(const QString& styleName, const GraphicsFontSpec& spec) override;
    GraphicsFontSpec GetFontSpec(const QString& styleName) override;
    void LoadFontSpec(const QString& styleName, GraphicsFontSpec& spec) override;

    // Adds every ".ttf" file (any letter case) of the directory to the font database;
    // answers how many were accepted. A missing directory adds nothing.
    static int AddFontFiles(const QString& dir);

private:
    QString fontDir_;
    QMap<QString, GraphicsFontSpec> specs_;
};

} // namespace System
