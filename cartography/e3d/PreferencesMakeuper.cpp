#include "cartography/e3d/PreferencesMakeuper.h"

#include "cartography/e3d/IPreferences.h"
#include "core/settings/ISettingEntry.h"
#include "core/settings/ISettings.h"
#include "system/registry/Resolve.h"

#include <boost/make_shared.hpp>

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace Cartography {

namespace {

using Group = tme::tmrender::DrawingVersionGroup;
using Version = tme::tmrender::DrawingVersion;
using Lod = tme::tmrender::DrawingVersionLod;

const wchar_t* const kAfterMarkers = L"dynamic:screen:after_markers";
const wchar_t* const kAfterTexts = L"dynamic:screen:after_texts";

bool BeginsWith(const std::wstring& name, const wchar_t* prefix)
{
    return name.compare(0, std::wcslen(prefix), prefix) == 0;
}

bool OneOf(const std::wstring& name, std::initializer_list<const wchar_t*> names)
{
    return std::any_of(names.begin(), names.end(), [&name](const wchar_t* n) { return name == n; });
}

Version VersionOf(std::initializer_list<Lod> lods, float maxVisibleScale = 0.0f)
{
    Version version;
    version.max_visible_scale = maxVisibleScale;
    version.lods.assign(lods.begin(), lods.end());
    return version;
}

Lod LodOf(const wchar_t* phase, const std::wstring& style, float minVisibleScale)
{
    Lod lod;
    lod.phase = phase;
    lod.style = style;
    lod.min_visible_scale = minVisibleScale;
    return lod;
}

// One identifiable screen entry with the two drawing versions.
Group ScreenGroup(const Version& drawing, const Version& selection)
{
    Group group;
    Group::Entry& entry = group.entries[tme::tmrender::screen];
    entry.drawing_version = drawing;
    entry.selection_drawing_version = selection;
    entry.identify = std::make_pair(0.0f, 0.0f);
    return group;
}

// One level after the markers, the same when selected (or with "_sel" appended).
class SingleLevelMaker : public PreferencesMakeuper
{
public:
    Group Makeup(const std::wstring& name) const override
    {
        return ScreenGroup(VersionOf({LodOf(kAfterMarkers, name, 0.0f)}),
                           VersionOf({LodOf(kAfterMarkers, SelectionStyle(name), 0.0f)}));
    }

protected:
    virtual std::wstring SelectionStyle(const std::wstring& name) const { return name; }
};

class SelectedSuffixMaker : public SingleLevelMaker
{
protected:
    std::wstring SelectionStyle(const std::wstring& name) const override { return name + L"_sel"; }
};

class PreferencesMakeuperOrgMarkers : public PreferencesMakeuper
{
public:
    bool CanMakeup(const std::wstring& name) const override
    {
        return BeginsWith(name, L"org_single_marker ") || BeginsWith(name, L"org_multi_marker ");
    }
    Group Makeup(const std::wstring& name) const override
    {
        const QStringList parts = QString::fromStdWString(name).split(QLatin1Char(' '));
        const std::wstring kind = parts.value(0).toStdWString();
        const int layer = parts.value(1).toInt();  // 0 when not a number
        int scaleMarker = 0;
        int scaleShadow = -1;
        if (const auto entry = Core::GetSettingEntry(QStringLiteral("MarkerGeneralizationSettings"), 5)) {
            entry->BeginGroup(QStringLiteral("Layer%1").arg(layer));
            scaleMarker = entry->GetInt(QStringLiteral("scaleMarker"), 0);
            scaleShadow = entry->GetInt(QStringLiteral("scaleShadow"), -1);
            entry->EndGroup();
        }
        Version drawing = VersionOf({LodOf(kAfterTexts, kind + L"(fixed_width)", 0.0f), LodOf(kAfterTexts, kind, 8000.0f)},
                                    float(scaleShadow >= 0 ? scaleShadow : scaleMarker));
        if (scaleShadow >= 0 && scaleMarker > 0)
            drawing.lods.push_back(LodOf(L"markers", kind + L"_shadowed", float(scaleMarker)));
        return ScreenGroup(drawing, VersionOf({LodOf(kAfterTexts, kind + L"_sel(fixed_width)", 0.0f),
                                               LodOf(kAfterTexts, kind + L"_sel", 8000.0f)}));
    }
};

class PreferencesMakeuperWalkingArrow : public SingleLevelMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override { return BeginsWith(name, L"walking_arrow:"); }
};

// Traffic lines are drawn with the styles of the city's traffic engine; none serves a city here.
class PreferencesMakeuperTrafficLine : public PreferencesMakeuper
{
public:
    bool CanMakeup(const std::wstring& name) const override { return BeginsWith(name, L"traffic_line"); }
    Group Makeup(const std::wstring&) const override { throw std::runtime_error("Cannot get Jam manager"); }
};

class PreferencesMakeuperLine : public SingleLevelMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override { return BeginsWith(name, L"line:"); }
};

class PreferencesMakeuperSelectableRGVSymbol : public SingleLevelMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override
    {
        return OneOf(name, {L"Crossroad:UTurnRestricted", L"Crossroad:UTurnAllowed", L"Crossroad:StartPoint",
                            L"Crossroad:PotentialPoint", L"Crossroad:Unidirectional", L"Crossroad:RestrictedEndpoint",
                            L"Crossroad:AllowedEndpoint", L"Event:AddCrossroadEditable", L"Crossroad",
                            L"Crossroad_sel", L"Crossroad_signaled"}) ||
               BeginsWith(name, L"Event:Complex");
    }
};

class PreferencesMakeuperNonSelectableRGVSymbol : public SingleLevelMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override
    {
        return OneOf(name, {L"Invisible Object", L"RGV:GPSMarker", L"AddCrossroad:Point", L"AddCrossroad:PointNew",
                            L"Graph:LinkDirectionPolygon", L"Graph:LinkDirectionPolygonDocking",
                            L"Graph:LinkDirectionPolygonBorder", L"Graph:LinkDirectionLine",
                            L"Graph:LinkDirectionLineDocking", L"Graph:LinkDirectionLineBorder",
                            L"Graph:LinkWidthPolygon", L"Graph:LinkWidthPolygonDocking",
                            L"Graph:LinkWidthPolygonBorder", L"Graph:LinkWidthPolygonBorderDocking",
                            L"Graph:LinkWidth", L"Graph:LinkWidthText", L"Graph:LinkWidthTextDocking",
                            L"Graph:TransitionPoint", L"Graph:LinkTurnAllowedPolygon", L"Graph:LinkTurnAllowedLine",
                            L"Test:LinkPoint", L"Test:LinkExtremePoint", L"Test:LinkArrow"}) ||
               BeginsWith(name, L"Event:") || BeginsWith(name, L"Graph:SpeedLimit") ||
               BeginsWith(name, L"Graph:TimedSpeedLimit");
    }
};

class PreferencesMakeuperSelectableRGVLines : public SingleLevelMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override
    {
        return OneOf(name, {L"Crossroad:AllowedLink", L"Crossroad:RestrictedLink", L"Test:DrivewayLine",
                            L"Test:UnpavedRoadLine", L"Test:CityMainRoadLine", L"Test:CityHighwayLine",
                            L"Test:FederalRoadLine", L"Test:IntercityRoadLine", L"Test:OtherRoadLine"});
    }
};

class PreferencesMakeuperNonSelectableRGVLines : public SingleLevelMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override
    {
        return OneOf(name, {L"track:current", L"track:current:point", L"track:aux", L"track:aux:point",
                            L"AddCrossroad:Link", L"AddCrossroad:Arrow", L"Test:LinkAzimutLine", L"Test:LinkLine",
                            L"Test:ExtentLine", L"Test:ExtentBoxLine", L"Test:LinkTreeLine", L"Test:CrossroadTreeLine",
                            L"Test:AttributedLine", L"Test:RedLine", L"Test:GreenLine", L"Test:BlueLine",
                            L"Test:BoxLineMagenta", L"Test:BoxLinePink", L"Test:BoxLinePurple"});
    }
};

class PreferencesMakeuperRGVGeoObject : public SelectedSuffixMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override { return BeginsWith(name, L"GeoObject:"); }
};

class PreferencesMakeuperIlvan : public PreferencesMakeuper
{
public:
    bool CanMakeup(const std::wstring& name) const override
    {
        return OneOf(name, {L"ilvan_ssi_vorwand", L"ilvan_ssi_vorwand_finished", L"ilvan_tuvo_vorwand",
                            L"ilvan_tuvo_vorwand_entrance", L"ilvan_tuvo_vorwand_building"});
    }
    Group Makeup(const std::wstring& name) const override
    {
        return ScreenGroup(
            VersionOf({LodOf(kAfterTexts, name + L"(fixed_width)", 0.0f), LodOf(kAfterTexts, name, 8000.0f)}),
            VersionOf({LodOf(kAfterTexts, name + L"_sel(fixed_width)", 0.0f), LodOf(kAfterTexts, name + L"_sel", 8000.0f)}));
    }
};

class PreferencesMakeuperIlvanEntrance : public SelectedSuffixMaker
{
public:
    bool CanMakeup(const std::wstring& name) const override { return BeginsWith(name, L"ilvan_entrance"); }
};

// The first maker that accepts the name; null when none does.
const PreferencesMakeuper* MakerOf(const std::wstring& name)
{
    for (const auto& maker : PreferencesMakeupers())
        if (maker->CanMakeup(name))
            return maker.get();
    return nullptr;
}

} // namespace

tme::tmrender::DrawingVersionGroup PreferencesMakeuper::Makeup(const std::wstring&) const
{
    Group group;
    group.entries[tme::tmrender::screen].identify = std::make_pair(0.0f, 0.0f);
    return group;
}

const QList<boost::shared_ptr<PreferencesMakeuper>>& PreferencesMakeupers()
{
    static const QList<boost::shared_ptr<PreferencesMakeuper>> makers = {
        boost::make_shared<PreferencesMakeuperOrgMarkers>(),
        boost::make_shared<PreferencesMakeuperWalkingArrow>(),
        boost::make_shared<PreferencesMakeuperTrafficLine>(),
        boost::make_shared<PreferencesMakeuperLine>(),
        boost::make_shared<PreferencesMakeuperSelectableRGVSymbol>(),
        boost::make_shared<PreferencesMakeuperNonSelectableRGVSymbol>(),
        boost::make_shared<PreferencesMakeuperSelectableRGVLines>(),
        boost::make_shared<PreferencesMakeuperNonSelectableRGVLines>(),
        boost::make_shared<PreferencesMakeuperRGVGeoObject>(),
        boost::make_shared<PreferencesMakeuperIlvan>(),
        boost::make_shared<PreferencesMakeuperIlvanEntrance>(),
    };
    return makers;
}

std::wstring ToMakeupName(const QString& name)
{
    const QString prefix = QStringLiteral("dvg:");
    return (name.startsWith(prefix) ? name.mid(prefix.size()) : name).toStdWString();
}

bool CanMakeupPreferences(const QString& name)
{
    return MakerOf(ToMakeupName(name)) != nullptr;
}

tme::tmrender::DrawingVersionGroup MakeupPreferences(const QString& name)
{
    const std::wstring converted = ToMakeupName(name);
    if (const PreferencesMakeuper* maker = MakerOf(converted))
        return maker->Makeup(converted);
    const auto preferences = Resolve<IPreferences>();
    return preferences ? preferences->GetPreferences(name) : tme::tmrender::DrawingVersionGroup();
}

} // namespace Cartography
