#pragma once

#include "engine/io/IReadFile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>

#include <limits>

namespace MapDataVersion {

// What the map data of a city declare about themselves. Constant once made.
class IMapVersion
{
public:
    virtual ~IMapVersion() = default;
    virtual int format_major() const = 0;
    virtual int format_minor() const = 0;
    // 1 when labels are placed dynamically, 0 when they come precomputed.
    virtual int labeling_type() const = 0;
    // True when the traffic layer may restyle roads.
    virtual bool road_style_update_support() const = 0;
};

// The version read from the "map_3d_meta_info" document of a read file (null allowed; the file
// stays the caller's and is read only here). Format 1.0, static labels and no road restyling
// stand wherever the document, an element or an attribute is missing or unusable; a malformed
// document gives all four defaults.
class MapVersion : public IMapVersion
{
public:
    MapVersion() = default;
    explicit MapVersion(tme::tml::IReadFile* file)
    {
        if (!file || file->getSize() <= 0 || file->getSize() > std::numeric_limits<int>::max())
            return;
        QByteArray text(static_cast<int>(file->getSize()), '\0');
        file->read(text.data(), static_cast<std::size_t>(text.size()));
        // The document is a zero-terminated text: a zero byte, or what a short read left out, ends it.
        const int end = text.indexOf('\0');
        if (end >= 0)
            text.truncate(end);
        Read(text);
    }
    int format_major() const override { return major_; }
    int format_minor() const override { return minor_; }
    int labeling_type() const override { return labeling_; }
    bool road_style_update_support() const override { return roadStyleUpdate_ != 0; }

private:
    // The attributes of the first element of each name under the root; empty when the document
    // is not a well-formed "map_3d_meta_info".
    static QHash<QString, QXmlStreamAttributes> Children(const QByteArray& text)
    {
        QHash<QString, QXmlStreamAttributes> children;
        QXmlStreamReader reader(text);
        if (!reader.readNextStartElement() || reader.name() != QLatin1String("map_3d_meta_info"))
            return {};
        while (reader.readNextStartElement()) {
            const QString name = reader.name().toString();
            if (!children.contains(name))
                children.insert(name, reader.attributes());
            reader.skipCurrentElement();
        }
        while (!reader.atEnd())
            reader.readNext();
        return reader.hasError() ? QHash<QString, QXmlStreamAttributes>() : children;
    }

    static QString Attribute(const QHash<QString, QXmlStreamAttributes>& children, const char* element,
                             const char* attribute)
    {
        const auto it = children.constFind(QLatin1String(element));
        return it == children.cend() ? QString() : it->value(QLatin1String(attribute)).toString();
    }

    static void ReadUnsigned(const QString& text, int& field)
    {
        bool ok = false;
        const uint value = text.toUInt(&ok, 10);
        if (ok)
            field = static_cast<int>(value);
    }

    void Read(const QByteArray& text)
    {
        const auto children = Children(text);
        ReadUnsigned(Attribute(children, "format_version", "major"), major_);
        ReadUnsigned(Attribute(children, "format_version", "minor"), minor_);
        const QString type = Attribute(children, "labeling", "type");
        if (type == QLatin1String("dynamic"))
            labeling_ = 1;
        else if (type == QLatin1String("static"))
            labeling_ = 0;
        const QString road = Attribute(children, "traffic", "road_style_update_support");
        bool isNumber = false;
        const int number = road.toInt(&isNumber, 10);
        if (isNumber)
            roadStyleUpdate_ = number != 0;
        else if (road == QLatin1String("true") || road == QLatin1String("false"))
            roadStyleUpdate_ = road == QLatin1String("true");
    }

    int major_ = 1;
    int minor_ = 0;
    int labeling_ = 0;
    int roadStyleUpdate_ = 0;
};

} // namespace MapDataVersion
