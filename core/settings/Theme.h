#pragma once

#include "core/settings/ConfigFile.h"
#include "core/settings/ThemePresets.h"

#include <QList>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <boost/shared_ptr.hpp>

#include <map>

class QGraphicsWidget;
class QObject;
class QTextCodec;

namespace Core {

// A read-only key tree built from configuration files (theme, keyboard layouts, a city's own
// settings). Built on one thread, immutable afterwards, so it may then be read from any thread.
// Style application (ApplyStyle and friends) runs on the GUI thread.
class Theme
{
public:
    class KeyNode
    {
    public:
        using Ptr = boost::shared_ptr<KeyNode>;
        using Map = std::map<QString, Ptr>;

        // The node of that name one step below, or null.
        KeyNode* Child(const QString& name) const;
        // The rule node of that name (key syntax "left>right"), or null.
        KeyNode* Descendant(const QString& name) const;

        Map children;
        std::map<QString, QVariant> values;
        Map descendants;

        // The "not found" node handed out by read-only entries; never changed.
        static const Ptr InvalidKeyPtr;
    };

    // Reads the files in list order (later files win for the same key) with the format and,
    // when not null, the codec. Files that do not exist contribute nothing. Leaves
    // theme_factor at the factor of the first preset file (1.0 without one).
    Theme(QSettings::Format format, QTextCodec* codec,
          const QList<boost::shared_ptr<ConfigFile>>& files);

    // The node reached by walking `names` from `map`, creating missing nodes; null for no names.
    static KeyNode* GetOrCreateNode(KeyNode::Map& map, const QStringList& names);

    // The style values of an object from the current theme's "css" rules; empty without a
    // current theme. With `nameOnly` only the values of nodes named after the object count.
    static void CollectStyle(QObject* object, QObject* parent, bool nameOnly,
                             std::map<QString, QVariant>& result);
    // Sets the collected values as properties of the object; nothing for a null object.
    static void ApplyStyle(QObject* object, QObject* parent, bool nameOnly);
    // ApplyStyle with the widget's parent widget as parent; nothing for a null widget.
    static void ApplyWidgetStyle(QGraphicsWidget* widget, bool nameOnly);
    static void WidgetStyleValues(QGraphicsWidget* widget, std::map<QString, QVariant>& result);

    boost::shared_ptr<KeyNode> root;
    KeyNode* css = nullptr;   // the root's child "css", owned by root; null when absent

    // The current theme; empty until the first theme is loaded. GUI thread.
    static boost::shared_ptr<Theme> instance_;
    // Factor of "@mult(" values while a file is read; process-wide, set by tree builds only
    // (no two builds run at once).
    static float theme_factor;
    static const float theme_factor_default;
    static const QString key_theme_factor;

private:
    void StoreKey(const QString& key, const QVariant& value);
    static void MergeNodeValues(const KeyNode* node, const QString& objectName, bool nameOnly,
                                std::map<QString, QVariant>& result);
};

} // namespace Core
