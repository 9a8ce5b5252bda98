#include "core/settings/Theme.h"

#include "core/settings/ConfFormat.h"

#include <QFile>
#include <QGraphicsWidget>
#include <QMetaObject>
#include <QObject>
#include <QTextCodec>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <vector>

namespace Core {

const Theme::KeyNode::Ptr Theme::KeyNode::InvalidKeyPtr = boost::make_shared<Theme::KeyNode>();
boost::shared_ptr<Theme> Theme::instance_;
const float Theme::theme_factor_default = 1.0f;
float Theme::theme_factor = Theme::theme_factor_default;
const QString Theme::key_theme_factor = QStringLiteral("VortMobile/ThemeFactor");

namespace {

Theme::KeyNode* Find(const Theme::KeyNode::Map& map, const QString& name)
{
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

QStringList PathNames(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

using KeyValues = QMap<QString, QVariant>;

// All keys and values of one file. Conf files are read directly rather than through
// QSettings, whose per-path cache would hand back values scaled by an earlier factor.
KeyValues ReadFile(const QString& path, QSettings::Format format, QTextCodec* codec)
{
    KeyValues values;
    if (format == ConfSettingsFormat()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            readConfFile(file, values);
        return values;
    }
    QSettings settings(path, format);
    if (codec)
        settings.setIniCodec(codec);
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

} // namespace

Theme::KeyNode* Theme::KeyNode::Child(const QString& name) const
{
    return Find(children, name);
}

Theme::KeyNode* Theme::KeyNode::Descendant(const QString& name) const
{
    return Find(descendants, name);
}

Theme::Theme(QSettings::Format format, QTextCodec* codec,
             const QList<boost::shared_ptr<ConfigFile>>& files)
    : root(boost::make_shared<KeyNode>())
{
    theme_factor = theme_factor_default;
    float factor = theme_factor_default;
    for (const auto& file : files) {
        if (file && file->presetFile && !file->path.isEmpty()) {
            factor = ReadFile(file->path, format, codec)
                         .value(key_theme_factor, theme_factor_default).toFloat();
            break;
        }
    }

    std::vector<KeyValues> opened;
    for (const auto& file : files) {
        if (!file || file->path.isEmpty())
            continue;
        theme_factor = file->presetFile ? theme_factor_default : factor;
        opened.push_back(ReadFile(file->path, format, codec));
    }
    theme_factor = factor;

    // Each key takes its value from the last file that has it.
    for (auto file = opened.begin(); file != opened.end(); ++file) {
        for (auto key = file->constBegin(); key != file->constEnd(); ++key) {
            const bool overridden = std::any_of(file + 1, opened.end(),
                                                [&](const KeyValues& later) { return later.contains(key.key()); });
            if (!overridden)
                StoreKey(key.key(), key.value());
        }
    }
    css = root->Child(QStringLiteral("css"));
}

void Theme::StoreKey(const QString& key, const QVariant& value)
{
    KeyNode* node = nullptr;
    QString name;
    const int rule = key.indexOf(QLatin1Char('>'));
    if (rule < 0) {
        QStringList names = PathNames(key);
        if (names.size() < 2)
            return;
        name = names.takeLast();
        node = GetOrCreateNode(root->children, names);
    } else {
        KeyNode* left = GetOrCreateNode(root->children, PathNames(key.left(rule)));
        QStringList right = PathNames(key.mid(rule + 1));
        if (!left || right.size() < 2)
            return;
        name = right.takeLast();
        node = GetOrCreateNode(left->descendants, right);
    }
    if (node && value.isValid())
        node->values[name] = value;
}

Theme::KeyNode* Theme::GetOrCreateNode(KeyNode::Map& map, const QStringList& names)
{
    KeyNode* node = nullptr;
    KeyNode::Map* current = &map;
    for (const QString& name : names) {
        KeyNode::Ptr& slot = (*current)[name];
        if (!slot)
            slot = boost::make_shared<KeyNode>();
        node = slot.get();
        current = &node->children;
    }
    return node;
}

void Theme::MergeNodeValues(const KeyNode* node, const QString& objectName, bool nameOnly,
                            std::map<QString, QVariant>& result)
{
    if (!node)
        return;
    if (!nameOnly)
        for (const auto& value : node->values)
            result[value.first] = value.second;
    if (objectName.isEmpty())
        return;
    if (const KeyNode* named = node->Child(objectName))
        for (const auto& value : named->values)
            result[value.first] = value.second;
}

void Theme::CollectStyle(QObject* object, QObject* parent, bool nameOnly,
                         std::map<QString, QVariant>& result)
{
    result.clear();
    const boost::shared_ptr<Theme> theme = instance_;
    if (!theme || !theme->css || !object)
        return;
    const QString className = QString::fromLatin1(object->metaObject()->className());
    const QString objectName = object->objectName();
    MergeNodeValues(theme->css->Child(className), objectName, nameOnly, result);
    if (!parent)
        return;
    const KeyNode* parentClass = theme->css->Child(QString::fromLatin1(parent->metaObject()->className()));
    if (!parentClass)
        return;
    MergeNodeValues(parentClass->Descendant(className), objectName, nameOnly, result);
    const QString parentName = parent->objectName();
    if (parentName.isEmpty())
        return;
    if (const KeyNode* named = parentClass->Child(parentName))
        MergeNodeValues(named->Descendant(className), objectName, nameOnly, result);
}

void Theme::ApplyStyle(QObject* object, QObject* parent, bool nameOnly)
{
    if (!object)
        return;
    std::map<QString, QVariant> values;
    CollectStyle(object, parent, nameOnly, values);
    for (const auto& value : values)
        object->setProperty(value.first.toLatin1().constData(), value.second);
}

void Theme::ApplyWidgetStyle(QGraphicsWidget* widget, bool nameOnly)
{
    if (widget)
        ApplyStyle(widget, widget->parentWidget(), nameOnly);
}

void Theme::WidgetStyleValues(QGraphicsWidget* widget, std::map<QString, QVariant>& result)
{
    result.clear();
    if (widget)
        CollectStyle(widget, widget->parentWidget(), false, result);
}

} // namespace Core
