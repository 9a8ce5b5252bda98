#pragma once

#include "core/datafiles/IDataFilesValidator.h"
#include "system/jobs/Job.h"

#include <QMap>
#include <QObject>
#include <QString>

Q_DECLARE_INTERFACE(Core::IDataFilesValidator, "IDataFilesValidator")

namespace Core {

// The validator made by the data-file list. Members are used on the owner's thread only; the
// worker writes only its own job's result record.
class DataFilesValidator : public QObject, public IDataFilesValidator
{
    Q_OBJECT
    Q_INTERFACES(Core::IDataFilesValidator)

public:
    // Installed file path (as the package record gives it) to whether it passed.
    struct ValidateDataFilesResult
    {
        virtual ~ValidateDataFilesResult() = default;
        QMap<QString, bool> files;
    };

    DataFilesValidator();
    ~DataFilesValidator() override;

    void Validate() override;
    void ValidateAsync(const boost::function<void()>& finished) override;
    bool IsValid(const PackageInfo& package) override;

    // Checks every installed city package's file in key order; false when `cancel` stopped it
    // (between files). Any thread.
    static bool ValidationWorker(int id, const bool& cancel, ValidateDataFilesResult& result);

public slots:
    void OnValidationJobFinished(int id);

private:
    bool complete_ = false;
    boost::function<void()> finished_;
    ValidateDataFilesResult result_;
    System::ThreadJobImpl<System::JobImplQt, ValidateDataFilesResult> job_;
};

} // namespace Core
