#pragma once

#include "system/registry/QZComponentBase.h"

#include <boost/shared_ptr.hpp>

#include <mutex>

namespace Core {

// Gives filters access to the open city's tables; made per city on first use.
class IDataProviderFactory;

// The component "FilterEngine", through which the rest of the system gets result filters. It
// keeps, for the open city, the factory that gives filters access to the tables, and lets it go
// when the city is about to close, so that lists built afterwards read the next city. It
// registers its own class as the interface it implements.
class FilterEngine : public System::QZComponentBase
{
    Q_OBJECT

public:
    FilterEngine();
    ~FilterEngine() override;

    // Connects the data file's "about to close" signal.
    void Initialize() override;
    void Register() override;

    // The open city's provider factory, or null while none was made.
    boost::shared_ptr<IDataProviderFactory> ProviderFactory() const;

public slots:
    void OnDataFileAboutToClose();

protected:
    // For the filters that build on the engine: keeps the factory made for the open city.
    void SetProviderFactory(const boost::shared_ptr<IDataProviderFactory>& factory);

private:
    mutable std::mutex mutex_;
    boost::shared_ptr<IDataProviderFactory> providerFactory_;
};

} // namespace Core
