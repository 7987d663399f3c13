/*
 * Gives the view tests their fixture: SetUp registers the sample classes, puts the guarded mapper
 * in charge of TSample and installs the name rule, and TearDown removes the rule again. The
 * helpers that write go through domain objects, so the mapper and the rule apply to them and open
 * views see their work as changes made in another window. Views hold detached copies of the rows,
 * while NameInFile asks the file itself.
 */
#include "DomainDataSetTestSupport.h"

bool TGuardedSampleMapper::failDelete = false;

void TNameRule::Validate(IDomainObject &object, IRecordFinder &finder)
{
    const QString column = object.GetObject()->GetNameFieldName();
    const QVariant name = object.GetFieldValue(column);
    if (name.toString().isEmpty())
        throw Exception(QStringLiteral("Name cannot be empty!"));
    // With unique left at false a test may store the same name twice, as pasting a copy does.
    if (unique && finder.Exists(column, name, object.GetObject(), object.GetID()))
        throw Exception(QStringLiteral("Name cannot be duplicate!"));
}

void TGuardedSampleMapper::ValidateDelete(TDomainObject *object)
{
    if (object->GetName().startsWith(QStringLiteral("keep")))
        throw Exception(QStringLiteral("This record is in use."));
}

void TGuardedSampleMapper::Delete(TDomainObject *object)
{
    if (failDelete)
        throw EycDBException(QStringLiteral("disk I/O error"));
    TSampleMapper::Delete(object);
}

void DomainViewTest::SetUp()
{
    DomainFileTest::SetUp();
    TDomainClassRegistry::Register<TSample>();
    TDomainClassRegistry::Register<TPlain>();
    TMapperRegistry::Register<TGuardedSampleMapper>(QStringLiteral("TSample"));
    TDataMapper::SetValidator(&rule);
}

void DomainViewTest::TearDown()
{
    // The rule is a member of this fixture and was passed as a plain pointer, so it has to be
    // taken out before the fixture is destroyed.
    TDataMapper::SetValidator(nullptr);
    // Being static, the switch would carry over into the next test if this one ended early.
    TGuardedSampleMapper::failDelete = false;
    DomainFileTest::TearDown();
}

int DomainViewTest::AddSample(const QString &name, int count)
{
    auto sample = TSample::Create();
    sample->SetName(name);
    sample->SetCount(count);
    sample->Save();
    return sample->GetID();
}

void DomainViewTest::SaveElsewhere(int id, const QString &name, int count)
{
    auto sample = TSample::Create(id);
    sample->SetName(name);
    // A negative count, the default, keeps the stored one.
    if (count >= 0)
        sample->SetCount(count);
    sample->Save();
}

void DomainViewTest::DeleteElsewhere(int id)
{
    TSample::Create(id)->Delete();
}

IDataSetSourcePtr DomainViewTest::OpenRows(const QString &condition)
{
    return connection->OpenQuery(
        QStringLiteral("SELECT * FROM T_Sample WHERE %1 ORDER BY C_ID").arg(condition), ckDetached);
}

std::unique_ptr<TLiveDomainDataSet> DomainViewTest::OpenView(const QString &condition)
{
    return std::make_unique<TLiveDomainDataSet>(OpenRows(condition), nullptr, QStringLiteral("TSample"));
}

QString DomainViewTest::NameInFile(int id)
{
    return ValueOf(QStringLiteral("SELECT C_Name FROM T_Sample WHERE C_ID = %1").arg(id)).toString();
}

QStringList DomainViewTest::Names(const TDomainDataSet &view)
{
    const TDataSet &dataSet = view.DataSet();
    const int column = dataSet.FieldIndex(QStringLiteral("C_Name"));
    QStringList names;
    for (int row = 0; row < dataSet.RecordCount(); ++row)
        names << dataSet.ValueAt(row, column).toString();
    return names;
}
