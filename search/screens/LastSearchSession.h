#pragma once

#include "cartography/screen/IReferencePoint.h"
#include "ui/framework/FrameContext.h"

#include <QString>

namespace Search {

// The last search session: it follows the user from the search screen into the screens opened
// from its results, in the local data of their switch contexts. It knows the phrase last
// searched, the reference point of that search, the phrases that found nothing and the object
// finally chosen. GUI thread.
class LastSearchSession : public System::IFrameLocalData
{
public:
    ~LastSearchSession() override;

    virtual QString GetPhrase() const = 0;
    virtual const Cartography::IReferencePoint::Data& GetReferencePoint() const = 0;
    virtual void RecordPhraseWithoutResults(const QString& phrase) = 0;
    virtual void RecordChosenObject(int classId, int objectId) = 0;
};

} // namespace Search
