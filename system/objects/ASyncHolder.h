#pragma once

#include <QObject>

#include <boost/shared_ptr.hpp>

namespace System {

class ASyncHolderPrivate
{
public:
    virtual ~ASyncHolderPrivate() = default;
};

// Owns a loader T made for `widget`, which receives its signals (and, for paged loaders, is
// the guarded widget). Sets the loader's self reference. The loader is kept out of the
// widget's child list, so only the shared pointers (this holder, a running worker) own it.
template <class T>
class ASyncHolder : public ASyncHolderPrivate
{
public:
    explicit ASyncHolder(QObject* widget) : loader_(new T(widget))
    {
        loader_->setParent(nullptr);
        loader_->SelfReference() = loader_;
    }
    ~ASyncHolder() override { loader_.reset(); }

    T* operator->() const { return loader_.get(); }
    T* get() const { return loader_.get(); }
    const boost::shared_ptr<T>& loader() const { return loader_; }

private:
    boost::shared_ptr<T> loader_;
};

} // namespace System
