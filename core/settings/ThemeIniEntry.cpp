#include "core/settings/ThemeIniEntry.h"

#include <QPair>

namespace Core {

namespace {

QStringList Names(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

const Theme::KeyNode* Walk(const Theme::KeyNode* node, const QStringList& names, int count)
{
    for (int i = 0; node && i < count; ++i)
        node = node->Child(names.at(i));
    return node;
}

QString JoinPath(const QString& path, const QString& name)
{
    return path.isEmpty() ? name : path + QLatin1Char('/') + name;
}

} // namespace

ThemeIniEntry::ThemeIniEntry(const boost::shared_ptr<Theme>& tree, const QString& group)
    : tree_(tree)
{
    groups_.prepend(group);
}

void ThemeIniEntry::BeginGroup(const QString& group)
{
    const QString current = groups_.isEmpty() ? QString() : groups_.first();
    groups_.prepend(current + QLatin1Char('/') + group);
}

void ThemeIniEntry::EndGroup()
{
    if (!groups_.isEmpty())
        groups_.removeFirst();
}

const Theme::KeyNode* ThemeIniEntry::CurrentNode() const
{
    if (!tree_ || !tree_->root)
        return nullptr;
    if (groups_.isEmpty())
        return tree_->root.get();
    const QStringList names = Names(groups_.first());
    return Walk(tree_->root.get(), names, names.size());
}

QStringList ThemeIniEntry::ChildGroups()
{
    QStringList groups;
    if (const Theme::KeyNode* node = CurrentNode())
        for (const auto& child : node->children)
            groups.append(child.first);
    return groups;
}

QStringList ThemeIniEntry::AllKeys()
{
    // The whole tree, breadth-first from the root, whatever the current group.
    QStringList keys;
    if (!tree_ || !tree_->root)
        return keys;
    QList<QPair<const Theme::KeyNode*, QString>> queue{{tree_->root.get(), QString()}};
    while (!queue.isEmpty()) {
        const auto [node, path] = queue.takeFirst();
        for (const auto& value : node->values)
            keys.append(JoinPath(path, value.first));
        for (const auto& child : node->children)
            queue.append({child.second.get(), JoinPath(path, child.first)});
    }
    return keys;
}

QStringList ThemeIniEntry::ChildKeys()
{
    QStringList keys;
    if (const Theme::KeyNode* node = CurrentNode())
        for (const auto& value : node->values)
            keys.append(value.first);
    return keys;
}

bool ThemeIniEntry::SetValue(const QString&, const QVariant&) { return false; }
bool ThemeIniEntry::SetBool(const QString&, bool) { return false; }
bool ThemeIniEntry::SetDouble(const QString&, double) { return false; }
bool ThemeIniEntry::SetInt(const QString&, int) { return false; }
bool ThemeIniEntry::SetLongLong(const QString&, qint64) { return false; }
bool ThemeIniEntry::SetString(const QString&, const QString&) { return false; }
bool ThemeIniEntry::SetEncodedString(const QString&, const QString&) { return false; }

QVariant ThemeIniEntry::Value(const QString& key, const QVariant& defaultValue, bool* found)
{
    if (found)
        *found = false;
    const QStringList names = Names(key);
    if (names.isEmpty())
        return defaultValue;
    const Theme::KeyNode* node = Walk(CurrentNode(), names, names.size() - 1);
    if (!node)
        return defaultValue;
    const auto it = node->values.find(names.last());
    if (it == node->values.end())
        return defaultValue;
    if (found)
        *found = true;
    return it->second;
}

QString ThemeIniEntry::GetString(const QString& key, const QString& defaultValue, bool* found)
{
    return Value(key, defaultValue, found).toString();
}

QString ThemeIniEntry::GetEncodedString(const QString& key, const QString& defaultValue, bool* found)
{
    // Theme values are stored plain.
    return GetString(key, defaultValue, found);
}

int ThemeIniEntry::GetInt(const QString& key, int defaultValue, bool* found)
{
    return Value(key, defaultValue, found).toInt();
}

qint64 ThemeIniEntry::GetLongLong(const QString& key, qint64 defaultValue, bool* found)
{
    return Value(key, defaultValue, found).toLongLong();
}

double ThemeIniEntry::GetDouble(const QString& key, double defaultValue, bool* found)
{
    return Value(key, defaultValue, found).toDouble();
}

bool ThemeIniEntry::GetBool(const QString& key, bool defaultValue, bool* found)
{
    return Value(key, defaultValue, found).toBool();
}

void ThemeIniEntry::Remove(const QString&) {}

bool ThemeIniEntry::Contains(const QString& key)
{
    const Theme::KeyNode* current = CurrentNode();
    if (!current)
        return false;
    const QStringList names = Names(key);
    if (names.isEmpty())
        return true;
    const Theme::KeyNode* node = Walk(current, names, names.size() - 1);
    if (!node)
        return false;
    return node->values.count(names.last()) > 0 || node->Child(names.last()) != nullptr;
}

void ThemeIniEntry::RemoveGroup() {}

} // namespace Core
