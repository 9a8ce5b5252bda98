#include "search/filters/FiltersWrapper.h"

#include <QMutexLocker>

#include <boost/make_shared.hpp>

namespace Core {

bool FiltersWrapper::SimpleFilterStopper::IsStopped() const
{
    return stopped.load();
}

FiltersWrapper::FiltersWrapper()
    : stopper(boost::make_shared<SimpleFilterStopper>())
    , mutex(QMutex::Recursive)
{
}

FiltersWrapper::~FiltersWrapper() = default;

void FiltersWrapper::Stop()
{
    stopper->stopped.store(true);
}

bool FiltersWrapper::HasLoadedResult() const
{
    QMutexLocker lock(&mutex);
    return loaded_result.has_value();
}

void FiltersWrapper::SetLoadedResult(const FiltersInitData& data)
{
    QMutexLocker lock(&mutex);
    ClearCaption();
    loaded_result = data;
}

bool FiltersWrapper::HasCachedCaption() const
{
    QMutexLocker lock(&mutex);
    return !selection_key.isEmpty();
}

void FiltersWrapper::ClearCaption()
{
    QMutexLocker lock(&mutex);
    if (!selection_key.isNull())
        selection_key = QString();
}

QString FiltersWrapper::Caption()
{
    QMutexLocker lock(&mutex);
    if (!HasCachedCaption())
        RebuildCaption();
    return selection_key;
}

void FiltersWrapper::RebuildCaption()
{
    // Without a filter list nothing restricts the list: the key stays null.
    ClearCaption();
}

} // namespace Core
