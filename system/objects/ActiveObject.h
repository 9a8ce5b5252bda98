#pragma once

#include "system/objects/IActiveObject.h"
#include "system/objects/SpatialObject.h"
#include "system/strings/UIString.h"

#include <QString>

namespace System {

// Base template of every concrete active object: derives from the interface I (itself an
// IActiveObject) and supplies the defaults. GetType, GetId and GetTypeCaption stay abstract.
template <class I>
class ActiveObject : public I
{
public:
    // "|", set once at static initialisation.
    static const QString StableStringSeparator;

    bool IsCurrentLocation() const override { return false; }
    UIString GetCaption() const override { return UIString(); }
    UIString GetName() const override { return this->GetCaption(); }
    QList<QString> GetAliases() const override { return QList<QString>(); }
    QString GetDescription() const override { return QString(); }
    // Kind string, "|", decimal id. An unregistered type gives an empty first field.
    QString GetStableString() const override
    {
        return QStringLiteral("%2%1%3")
            .arg(StableStringSeparator,
                 QString::fromLatin1(GetActiveObjectClassName(this->GetType()).c_str()),
                 QString::number(this->GetId()));
    }
    boost::shared_ptr<SpatialObject> GetSpatialObject() const override
    {
        return boost::shared_ptr<SpatialObject>();
    }
    IActiveObject* GetTarget() override { return this; }
    ActiveObjectType GetTargetType() const override { return this->GetType(); }
    std::int32_t GetTargetId() const override { return this->GetId(); }
    void Open() override {}
    bool CanOpen() const override { return false; }
    void ShowOnMap() override {}
};

template <class I>
const QString ActiveObject<I>::StableStringSeparator = QStringLiteral("|");

} // namespace System
