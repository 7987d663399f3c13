#pragma once
// A temporary encrypted data file with two small record tables and the
// domain classes, mapper and observer the persistence tests use.

#include "domain/HeDataMapperBase.h"
#include "domain/ycDomainBase.h"
#include "domain/ycDomainNotificationMgr.h"
#include "domain/ycKeyGenerator.h"
#include "db/ycSQLiteDB.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Records with time stamps, saved by TSampleMapper.
class TSample : public THeModificationTrackObjectBase
{
    YC_DOMAIN_CLASS(TSample)
public:
    int GetCount() const { return GetInteger(QStringLiteral("C_Count")); }
    void SetCount(int value) { SetInteger(QStringLiteral("C_Count"), value); }
    TDateTime GetWhen() const { return GetDateTime(QStringLiteral("C_When")); }
    void SetWhen(TDateTime value) { SetDateTime(QStringLiteral("C_When"), value); }

    void BeforeSave() override;
    void BeforeWrite() override;
    void BeforeStore() override;
    void AfterLoad() override;

    static QStringList *log; // steps of the save path, when a test listens
};

// A subclass of TSample with its own table and no mapper of its own.
class TSpecialSample : public TSample
{
    YC_DOMAIN_CLASS(TSpecialSample)
};

// Plain records (no time stamps), saved by the default mapper.
class TPlain : public TDomainObject
{
    YC_DOMAIN_CLASS(TPlain)
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }
};

// The record mapper of TSample: after the main row it runs an optional
// extension, as record mappers write their associated rows.
class TSampleMapper : public THeModificationTrackObjectMapperBase
{
public:
    void Save(TDomainObject *object) override;
    static std::function<void(TDomainObject *)> extension;
};

class TRecordingObserver : public IDomainObserver
{
public:
    void ObjectInserted(TDomainObject *object) override { Record(QStringLiteral("inserted"), object); }
    void ObjectUpdated(TDomainObject *object) override { Record(QStringLiteral("updated"), object); }
    void ObjectDeleted(TDomainObject *object) override { Record(QStringLiteral("deleted"), object); }
    void RegisterFor(const QString &className, bool doRegister = true);

    QStringList calls; // "inserted TSample 1"
    std::function<void(TDomainObject *)> onCall;

private:
    void Record(const QString &kind, TDomainObject *object);
};

class DomainFileTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    void Reopen();
    int CountRows(const QString &table, const QString &condition = QStringLiteral("1=1"));
    QVariant ValueOf(const QString &sql);

    QTemporaryDir dir;
    QString fileName;
    std::unique_ptr<TycSQLiteConnection> connection;
};
