#pragma once

#include "directory/objects/ExtraAttributes.h"
#include "system/objects/ActiveObjectId.h"

#include <QMetaType>
#include <QString>

#include <string>

#include <boost/shared_ptr.hpp>

namespace VortData {
class database;
}

namespace Directory {

class OrganizationFilial;
class OrganizationObjectsGroup;
class Rubric3;
class Rubric3ExtraAttr;

// What the directory objects ask of the directory manager: the texts it caches and the screens
// it opens. The manager implements it and registers it as a component interface; the objects
// find it through the registry, so they work (without those services) where it is missing.
class IDirectoryServices
{
public:
    virtual ~IDirectoryServices() = default;
    // The advertisement warning text of an id; empty for 0 or an unknown id. Any thread.
    virtual QString GetAdWarning(int id) = 0;
    // The name of a payment type; empty for an unknown id. Any thread.
    virtual QString GetPaymentTypeName(int id) = 0;
    // The lines of a filial's "extra" text (see MakeExtraAttributeLines). Any thread.
    virtual QList<ExtraAttributesCategory> GetFilialExtraAttributes(const std::string& text) = 0;
    // Screens, GUI thread: the filial's card, the list of an organization's filials, the
    // filial on the city map.
    virtual void OpenFilial(int filialId) = 0;
    virtual void OpenOrganizationFilials(int organizationId) = 0;
    virtual void ShowFilialOnMap(OrganizationFilial* filial) = 0;
    // The filial list of a filial group (its own identity) standing for `target`.
    virtual void OpenFilialGroup(const System::ActiveObjectId& group, const System::ActiveObjectId& target) = 0;
    // The screen of a first-level rubric; the organization list of a second-level rubric.
    virtual void OpenRubric1(int rubricId) = 0;
    virtual void OpenRubric2(int rubricId) = 0;
    // The organization list of a third-level rubric.
    virtual void OpenRubric3(Rubric3* rubric) = 0;
    // The organization list of a metarubric.
    virtual void OpenMetarubric(int metarubricId) = 0;
    // The organization list of the attribute's rubric, narrowed to the attribute.
    virtual void OpenRubric3ExtraAttr(Rubric3ExtraAttr* attribute) = 0;
    // The organization list of a result group.
    virtual void OpenOrganizationsGroup(OrganizationObjectsGroup* group) = 0;
};

// The open city's table database through the data-file component; null without either.
VortData::database* OpenCityDatabase();

// The registered directory services; empty when there are none.
boost::shared_ptr<IDirectoryServices> GetDirectoryServices();
// An object of a directory kind from the directory manager's factory, or through the factories
// registered for the kind when no directory services are registered; empty when none makes it.
System::IActiveObjectPtr MakeDirectoryObject(int type, int id);

// GetAdWarning of the registered services; empty without them.
QString GetAdWarning(int id);

} // namespace Directory
