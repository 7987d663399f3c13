#pragma once
// Views of TSample records over in-memory copies of the file, a name rule, a
// mapper that can refuse or fail deletes, and a recorder for the messages.

#include "DomainTestSupport.h"

#include "domain/ycDomainDataSet.h"
#include "util/ycException.h"
#include "util/ycMsgBoxRecorder.h"

// Names must not be empty; with `unique` they must not repeat either.
class TNameRule : public IDomainValidator
{
public:
    void Validate(IDomainObject &object, IRecordFinder &finder) override;
    bool unique = false;
};

// Refuses to delete records whose name starts with "keep"; `failDelete`
// makes the delete itself fail after the check passed.
class TGuardedSampleMapper : public TSampleMapper
{
public:
    void ValidateDelete(TDomainObject *object) override;
    void Delete(TDomainObject *object) override;
    static bool failDelete;
};

class DomainViewTest : public DomainFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    int AddSample(const QString &name, int count = 1);
    void SaveElsewhere(int id, const QString &name, int count = -1);
    void DeleteElsewhere(int id);
    IDataSetSourcePtr OpenRows(const QString &condition = QStringLiteral("1=1"));
    std::unique_ptr<TLiveDomainDataSet> OpenView(const QString &condition = QStringLiteral("1=1"));
    QString NameInFile(int id);
    static QStringList Names(const TDomainDataSet &view);

    TNameRule rule;
    TMsgBoxRecorder messages;
};
