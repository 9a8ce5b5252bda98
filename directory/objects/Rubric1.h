#pragma once

#include "core/datafiles/VortDataActiveObject.h"
#include "data/tables/directory/tbl_rub1.h"
#include "system/objects/ActiveObject.h"

#include <QList>
#include <QString>

#include <boost/optional.hpp>
#include <boost/shared_ptr.hpp>

#include <mutex>

namespace Directory {

class Rubric2;
class Rubric3;

// A first-level rubric: one row of "rub1". Its name is read when it is made; its second-level
// rubrics, its third-level rubric ids in name order and their objects on first use, each once.
// Shared between threads: the lists are built under the object's mutex and handed out as copies.
class Rubric1 : public Core::VortDataActiveObject<System::ActiveObject<System::IActiveObject>, VortData::tbl_rub1, true>
{
public:
    // Throws std::invalid_argument "Invalid rubric1 object id." when the row gives no name while
    // a data-file component is registered; without one the caption stays empty.
    explicit Rubric1(int id);
    // Reads nothing.
    Rubric1(const QString& caption, int id);

    static int ObjectType() { return Core::VortDataObjectType<VortData::tbl_rub1, true>::ObjectType(); }

    std::int32_t GetId() const override { return id_; }
    System::UIString GetTypeCaption() const override;
    System::UIString GetCaption() const override { return System::UIString(caption_); }
    void Open() override;
    bool CanOpen() const override;

    // The second-level rubrics in table order. Throws unicore::exception "DirectoryManager is
    // absent" on the first call without the directory services (the list then stays empty).
    QList<boost::shared_ptr<Rubric2>> GetRubrics2();
    // The captions of the second-level rubrics joined by ", "; empty for fewer than two.
    System::UIString GetRubrics2Caption();
    // Every third-level rubric id under the rubric ordered by name: names that begin with neither
    // a basic Latin letter nor a digit first, then Latin, then digits, each in code-unit order;
    // one id per name (the later one), none for an empty name.
    QList<int> GetRubric3Ids();
    // The objects of GetRubric3Ids. Throws as GetRubrics2.
    QList<boost::shared_ptr<Rubric3>> GetRubrics3();

private:
    const QString caption_;
    const int id_;
    std::recursive_mutex mutex_; // guards the three lists
    boost::optional<QList<boost::shared_ptr<Rubric2>>> rubrics2_;
    boost::optional<QList<int>> rubric3Ids_;
    boost::optional<QList<boost::shared_ptr<Rubric3>>> rubrics3_;
};

} // namespace Directory
