#pragma once

#include <QMap>
#include <QString>

#include <boost/shared_ptr.hpp>

namespace System {
class IActiveObject;
}

namespace PublicTransport {
class IPublicTransportRoute;
class IPublicTransportStoppingPlatform;
}

namespace Core {

// One error report: the address of the maker's web form with the report in its query. The
// subclass constructors compute it; empty until then.
class Feedback
{
public:
    virtual ~Feedback() = default;
    const QString& GetUrl() const { return url_; }
    void SetUrl(const QString& url) { url_ = url; }

private:
    QString url_;
};

// Collects the parameters of a report (ascending by name; adding a name again replaces its
// value) and builds the form address. Construction sets the common parameters from the
// application and the open city: "lang", "special[product]", "special[city]" (the city's Latin
// name), "special[versionShell]" and "special[versionDb]" (city texts empty when none is open).
// GUI thread.
class FeedbackUrlBuilder
{
public:
    FeedbackUrlBuilder();
    virtual ~FeedbackUrlBuilder() = default;
    // "type" of report kind 0-6; any other number counts as 0 ("notFound").
    void SetType(unsigned number);
    void AddParameter(const QString& key, const QString& value) { params_[key] = value; }
    // The user-scope setting "Core"/"ErrorReportingServerDomain" (the default server when the key
    // is absent; a stored empty text is used as it is), "/" unless it ends with one, "form.html",
    // then "?" and key=value pairs joined by "&". Values are percent-encoded, so a text holding
    // "&", "=" or "#" stays one value.
    QString BuildUrl() const;
    // The setting's default: the maker's error-report server.
    static QString DefaultServer();

private:
    QMap<QString, QString> params_;
};

// Titles: an object's title speaks of the object found at the current position when the object
// is "My location", and of the object a geocoded map point was named after; it is that object's
// caption, or its description when the caption is empty. A place's title tries the description
// first and then the caption.

// Kind 0 with "what" (the search text, also when empty) and "where" (the open city's name).
class FeedbackUnexpectedSearchResult : public Feedback
{
public:
    explicit FeedbackUnexpectedSearchResult(const QString& text);
};

// Kind 1 with "filialId" (the uid of the filial the object's id names, in decimal; -1 when its
// table gives none), "filialName" (its title) and "filialAddress" (its own description).
class FeedbackFilialDataError : public Feedback
{
public:
    explicit FeedbackFilialDataError(const boost::shared_ptr<System::IActiveObject>& filial);
};

// Kind 2 with "place" and "placeTitle" (a place's title) of a map object. A place is the centre
// of the object's own spatial object (the invalid map point without one) as
// "longitude,latitude" from the map data component, ten decimals each; empty when there is no
// map data component.
class FeedbackMapDataError : public Feedback
{
public:
    explicit FeedbackMapDataError(const boost::shared_ptr<System::IActiveObject>& object);
};

// Kinds 3 and 4 with "startPoint", "endPoint" (the places of the objects themselves),
// "startPointTitle" and "endPointTitle" (places' titles).
class FeedbackBadPublicTransportRoute : public Feedback
{
public:
    FeedbackBadPublicTransportRoute(const boost::shared_ptr<System::IActiveObject>& start,
                                    const boost::shared_ptr<System::IActiveObject>& finish);
};

class FeedbackBadCarRoute : public Feedback
{
public:
    FeedbackBadCarRoute(const boost::shared_ptr<System::IActiveObject>& start,
                        const boost::shared_ptr<System::IActiveObject>& finish);
};

// Kind 5 with "routeNumber" (the route's name, which carries its number) and "routeType" (the
// translated name of its transport kind, context "FeedbackRouteName"; "Route" for an unknown
// kind). A null route leaves the address empty.
class FeedbackPublicTransportItemError : public Feedback
{
public:
    explicit FeedbackPublicTransportItemError(const boost::shared_ptr<PublicTransport::IPublicTransportRoute>& route);
};

// Kind 6 with "place" and "placeTitle" (its title, caption first) of a station.
class FeedbackNewPublicTransportItemForStation : public Feedback
{
public:
    explicit FeedbackNewPublicTransportItemForStation(const boost::shared_ptr<System::IActiveObject>& station);
};

// Kind 6 with "place" and "placeTitle" (its caption) of the platform's active object; both empty
// when the platform has none. A null platform leaves the address empty.
class FeedbackNewPublicTransportItemForPlatform : public Feedback
{
public:
    explicit FeedbackNewPublicTransportItemForPlatform(
        const boost::shared_ptr<PublicTransport::IPublicTransportStoppingPlatform>& platform);
};

} // namespace Core
