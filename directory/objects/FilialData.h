#pragma once

#include "core/datafiles/QueryCache.h"
#include "core/datafiles/SortedLookups.h"
#include "data/tables/directory/tbl_fil.h"
#include "system/objects/IActiveObject.h"
#include "directory/objects/ExtraAttributes.h"
#include "directory/objects/WorkSchedule.h"
#include "system/objects/Lazy.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Directory {

// One discount of a filial: its id, six texts (header, description, conditions, promo code,
// coupon link and its text), the begin and end times and the text of its warning.
struct FilialDiscount
{
    int id = 0;
    QString texts[6];
    int values[2] = {0, 0};
    QString warning;
};

// The lists of one filial, each read on first use. `id` is the filial id.
struct FilialDiscounts
{
    explicit FilialDiscounts(int id) : id(id) {}
    void Load();
    const int id;
    std::map<int, FilialDiscount> discounts;
};

struct FilialRubrics3
{
    explicit FilialRubrics3(int id) : id(id) {}
    void Load();
    const int id;
    QList<System::IActiveObjectPtr> rubrics; // third-level rubric objects, none empty
};

struct FilialPaymentTypeList
{
    explicit FilialPaymentTypeList(int id) : id(id) {}
    void Load();
    const int id;
    QList<int> types;
};

// A contact: its type letter ('p' phone, 'f' fax, 'm' e-mail, 'w' web, 's' Skype, ...), the
// value as shown, its detail (a display name, a phone extension), its plain form and comment.
struct Contact
{
    int type = 0;
    QString value;
    QString detail;
    QString pureValue;
    QString comment;
};

struct ContactGroup
{
    QString name;
    QList<Contact> contacts;
};

struct ContactDataList
{
    explicit ContactDataList(int id) : id(id) {}
    void Load();
    const int id;
    QList<ContactGroup> groups; // in table order; a name that comes back starts a new group
};

// A link of the filial to an outside page or photo.
struct PlusOne
{
    QString link;
    QString alias;
    QString type;
    QString partner;
    std::uint64_t uid = 0;

    // 2 for the type "page", 1 for "photo", 0 otherwise (exact comparison).
    int Kind() const;
};

struct PlusOneData
{
    explicit PlusOneData(int id) : id(id) {}
    void Load();
    const int id;
    QList<PlusOne> plusOnes;
};

// The record of one filial as the directory objects see it, kept by its organization (one per
// filial, never copied) and loaded on first read; its lists load on their own first reads. A
// record with id 0 or a negative position never loads.
struct FilialData
{
    FilialData(int filialId, int index);
    void Load();

    const int id;
    const int index; // position among the organization's filials, from 0
    bool isRealFilial = true;
    QString title;
    QString address;    // the street texts of the filial's addresses, joined with " / "
    QString postIndex;
    QString office;
    int mapObjectId = 0;
    bool hasPosition = false;
    int x = 0;
    int y = 0;
    QString adComment;
    QString adCommentWarning;
    QString buildingName;

    System::Lazy<FilialDiscounts> discounts;
    System::Lazy<FilialRubrics3> rubrics;
    System::Lazy<FilialWorkTime> workTime; // its key and comment are set with the record
    System::Lazy<FilialPaymentTypeList> paymentTypes;
    System::Lazy<ContactDataList> contacts;
    System::Lazy<ExtraAttributesList> extraAttributes;
    System::Lazy<PlusOneData> plusOnes;
};

// The run of an organization's filials in the filial table's organization query: its first
// filial and count, the count held to the rows the table has; {0, 0} for none.
std::pair<std::uint32_t, std::uint32_t> FilialRunOf(VortData::tbl_fil::i_query_org& query, std::uint32_t organization);
// A run of filials held to the rows of the open city's filial table; {0, 0} when it starts past
// them.
std::pair<std::uint32_t, std::uint32_t> BoundFilialRun(std::uint32_t first, std::uint32_t count);
// The same for the runs of organization records read elsewhere.
void BoundFilialRuns(std::vector<Core::SortItem>& organizations);

// A data-file text as a QString: null for no text.
QString WideText(const wchar_t* text);
QString WideText(const std::wstring& text);

// The third-level rubric objects that the rubric link query `getter` of the calling thread's
// query cache lists for `key`, in its order; rubrics that cannot be made are left out.
QList<System::IActiveObjectPtr> Rubric3ObjectsOf(VortData::itf_rub::i_query_rub* (Core::QueryCache::*getter)(), int key);

// The object of a third-level rubric through the registered factories; empty when none makes it.
System::IActiveObjectPtr MakeRubric3Object(int rubricId);

} // namespace Directory
