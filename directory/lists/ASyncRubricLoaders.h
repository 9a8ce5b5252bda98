#pragma once

#include "system/objects/IASyncActiveObjectPagedLoader.h"

#include <QList>

#include <boost/shared_ptr.hpp>

class GraphicsListPagedWidget;

namespace Directory {

class Rubric1;

// The loader of a level-1 rubric's list of level-3 rubrics. Its queue starts with one entry
// carrying the level-1 rubric (EntryOf); on the worker that entry yields no object but the
// level-3 rubrics in name order and the end marker, queued unpaused. The entry counts as
// delivered, so the first page holds one rubric less.
class ASyncRubric1r3Loader : public IASyncActiveObjectPagedLoader<GraphicsListPagedWidget>
{
public:
    explicit ASyncRubric1r3Loader(QObject* widget);

    static System::ASyncId EntryOf(const boost::shared_ptr<Rubric1>& rubric);

protected:
    System::IActiveObjectPtr LoadObject(const System::ASyncId& entry) override;
};

// The loader of a given list of rubric objects, delivered as they are, a page at a time.
template <class W>
class ASyncRubricsLoader : public IASyncActiveObjectPagedLoader<W>
{
public:
    explicit ASyncRubricsLoader(QObject* widget) : IASyncActiveObjectPagedLoader<W>(widget) {}

    // GUI thread: drops the current load and starts delivering `rubrics` at once.
    void SetRubrics(const QList<System::IActiveObjectPtr>& rubrics)
    {
        this->Reset();
        QList<System::ASyncId> entries;
        entries.reserve(rubrics.size() + 1);
        for (const System::IActiveObjectPtr& rubric : rubrics)
            entries.append(System::ASyncId(0, 0, rubric));
        entries.append(System::ASyncId::EOL);
        this->Enqueue(entries, false);
    }
};

} // namespace Directory
