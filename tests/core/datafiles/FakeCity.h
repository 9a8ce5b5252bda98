#pragma once

#include "core/datafiles/QueryCache.h"
#include "data/langservice/LangServiceOpFactory.h"
#include "system/registry/ComponentRegistry.h"
#include "system/registry/QZComponentBase.h"
#include "tests/core/datafiles/NullDataFile.h"
#include "tests/data/container/DataFileBytes.h"

#include <boost/make_shared.hpp>

namespace TestSupport {

// A data-file component with a chosen statistics code, week format and open file.
class FakeCity : public System::QZComponentBase, public NullDataFile
{
public:
    FakeCity(QString code, int week, boost::shared_ptr<VortData::vort_data_file> file = {})
        : QZComponentBase("FakeCity"), code_(std::move(code)), week_(week), file_(std::move(file))
    {
    }
    void Initialize() override {}
    void Register() override
    {
        RegisterComponent();
        System::ComponentPrivate::RegisterInterface<Core::IDataFile>(this);
    }
    QString GetStatCode() override { return code_; }
    int GetWorkWeekFormat() override { return week_; }
    boost::shared_ptr<VortData::vort_data_file> GetDataFile() override { return file_; }
    boost::shared_ptr<Core::QueryCache> GetThreadQueryCache() override
    {
        if (!cache_)
            cache_ = boost::make_shared<Core::QueryCache>(file_);
        return cache_;
    }

private:
    QString code_;
    int week_;
    boost::shared_ptr<VortData::vort_data_file> file_;
    boost::shared_ptr<Core::QueryCache> cache_;
};

inline boost::shared_ptr<VortData::vort_data_file> OpenCityBytes(const datafile_builder::bytes& bytes)
{
    return boost::make_shared<VortData::vort_data_file>(file_of(bytes), false,
                                                        LangService::LangServiceOpFactory::GetRussianLangServiceOp());
}

} // namespace TestSupport
