#pragma once
// The base of every persistent record. A domain object keeps no values of its
// own: they are the columns of the current row of a data set it reaches
// through a row source, read and written by column name. It loads, saves and
// deletes itself through the mapper registered for its class name.
//
// Construction is two-phase, because the steps that record classes override
// (Init, InitNew, AfterLoad, RegisterFieldHandlers, RegisterObservers) cannot
// run from a C++ constructor: create objects with Class::Create,
// Class::CreateFromRow or Class::CreateCopy, which hand out a TDomainObjectPtr
// whose deleter runs the unregistering steps before the destructor.

#include "util/ycContnrs.h"
#include "db/ycDB.h"
#include "db/ycDataSet.h"
#include "util/ycDateTime.h"
#include "ycDomainClass.h"
#include "ycDomainNotificationMgr.h"
#include "ycFieldOnChangeInfos.h"
#include "util/ycNoRefInterfacedObject.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class TDomainObject;
class IDataMapperSource;

struct TDomainObjectDeleter
{
    void operator()(TDomainObject *object) const;
};

template <typename T>
using TDomainObjectPtr = std::unique_ptr<T, TDomainObjectDeleter>;

// The mappers' view of an object.
class IDomainObjectStore
{
public:
    virtual ~IDomainObjectStore() = default;
    virtual void AttachDataSetSource(IDataSetSourcePtr source) = 0;
    virtual void BeforeSave() = 0;
    virtual void BeforeWrite() = 0;
    virtual void BeforeStore() = 0;
    virtual void AfterLoad() = 0;
};

// The view of validation and record finders.
class IDomainObject
{
public:
    virtual ~IDomainObject() = default;
    virtual TDomainObject *GetObject() = 0;
    virtual QString GetTableName() const = 0;
    virtual QString GetKeyFieldName() const = 0;
    virtual int GetID() const = 0;
    virtual QVariant GetFieldValue(const QString &column) const = 0;
};

class IDomainMemento
{
public:
    virtual ~IDomainMemento() = default;
    virtual void Restore(TDomainObject *object) = 0;
};

// Row-change and destroy listeners: methods taking the object, removed by
// their identity (TMethod::Bind(listener, &Class::Member)).
using TDomainObjectMethod = TMethod<TDomainObject *>;
using TDomainObjectMethodList = TMethodList<TDomainObject *>;

// Declares the class-level identity of a domain class. Put it first in the
// class body: YC_DOMAIN_CLASS(TContact)
#define YC_DOMAIN_CLASS(Class)                                                                   \
public:                                                                                          \
    using TPtr = TDomainObjectPtr<Class>;                                                        \
    static QString StaticClassName() { return QStringLiteral(#Class); }                          \
    static const TDomainClassInfo &StaticClassInfo()                                             \
    {                                                                                            \
        static const TDomainClassInfo info = TDomainObject::MakeClassInfo<Class>(StaticClassName()); \
        return info;                                                                             \
    }                                                                                            \
    const TDomainClassInfo &DomainClass() const override { return StaticClassInfo(); }          \
    static TPtr Create(int id = NoneID, bool updatable = true)                                   \
    {                                                                                            \
        return TDomainObject::CreateAs<Class>(id, updatable);                                    \
    }                                                                                            \
    static TPtr CreateFromRow(const IDataSetSourcePtr &row, bool doAfterLoad, bool updatable, bool copyRow) \
    {                                                                                            \
        return TDomainObject::CreateFromRowAs<Class>(row, doAfterLoad, updatable, copyRow);      \
    }                                                                                            \
    static TPtr CreateCopy(const TDomainObject &source, bool updatable)                          \
    {                                                                                            \
        return TDomainObject::CreateCopyAs<Class>(source, updatable);                            \
    }                                                                                            \
                                                                                                 \
private:

class TDomainObject : public TNoRefInterfacedObject,
                      public IDomainObjectStore,
                      public IDomainObserver,
                      public IDomainObject
{
public:
    TDomainObject();
    ~TDomainObject() override;

    // --- class level ---
    virtual const TDomainClassInfo &DomainClass() const = 0;
    QString ClassName() const { return DomainClass().className; }
    static QString KeyFieldName() { return QStringLiteral("C_ID"); }
    static QString NameFieldName() { return QStringLiteral("C_Name"); }
    static QString TableName() { return {}; } // empty: "T_" + entity name
    static QString EntityNameOf(const QString &className) { return className.mid(1); }
    static QString TableNameOf(const QString &className);
    template <typename T>
    static TDomainClassInfo MakeClassInfo(const QString &className);

    // Creation by class name, for code that holds only the name.
    static TDomainObjectPtr<TDomainObject> CreateOf(const QString &className, int id, bool updatable);
    static TDomainObjectPtr<TDomainObject> CreateFromRowOf(const QString &className, const IDataSetSourcePtr &row,
                                                           bool doAfterLoad, bool updatable, bool copyRow);
    static TDomainObjectPtr<TDomainObject> CreateCopyOf(const TDomainObject &source, bool updatable);
    static QString GetNameOf(const QString &className, int id);
    static QString GetDisplayNameOf(const QString &className, int id);

    // --- observer operations, empty here ---
    void ObjectInserted(TDomainObject *object) override {}
    void ObjectUpdated(TDomainObject *object) override {}
    void ObjectDeleted(TDomainObject *object) override {}

    // --- steps record classes override ---
    void BeforeSave() override;
    void BeforeWrite() override;
    void BeforeStore() override {}
    void AfterLoad() override {}
    virtual QString GetName() const;
    virtual void Init() {}
    virtual void InitNew() {}
    virtual void Assign(const TDomainObject &source) {}
    virtual void CurrentRowChanged() {}
    virtual void RegisterFieldHandlers() {}
    virtual void RegisterObservers(bool doRegister) {}
    virtual bool GetModified() const;
    virtual void SetModified(bool modified);
    virtual void AfterClone() {}

    // --- IDomainObject ---
    TDomainObject *GetObject() override { return this; }
    QString GetTableName() const override { return DomainClass().tableName; }
    QString GetKeyFieldName() const override { return DomainClass().keyFieldName; }
    QString GetNameFieldName() const { return DomainClass().nameFieldName; }
    int GetID() const override;
    QVariant GetFieldValue(const QString &column) const override;

    // --- the row ---
    void AttachDataSetSource(IDataSetSourcePtr source) override;
    const IDataSetSourcePtr &RowSource() const { return m_row; }
    // Moves the object onto another row of its table: the current values are
    // copied into it and the field subscriptions follow. Mappers use it to
    // turn a live row whose insert was rolled back into a pending insert.
    void ReplaceRow(IDataSetSourcePtr row);
    TDataSet &DataSet() const;
    bool OwnsRow() const { return m_ownsRow; }
    TField &FieldByName(const QString &column) const;
    bool HasCurrentRecord() const;
    void EnsureEditing();

    // --- persistence (each through a fresh mapper of the class) ---
    void Save();
    void Delete();
    void Validate();
    void CheckDelete();

    // --- identity and the null conventions ---
    void SetID(int id);
    void ClearID() { SetID(NoneID); }
    bool IsNew() const { return GetID() == NoneID; }
    void SetName(const QString &name);
    QString GetDisplayName() const;
    TDateTime GetDateTime(const QString &column) const;
    void SetDateTime(const QString &column, TDateTime value);
    int GetInteger(const QString &column) const;
    void SetInteger(const QString &column, int value);
    static int ReadIntegerField(const TField &field);

    // --- change handling ---
    template <typename T>
    void SubscribeFieldChange(const QString &column, void (T::*handler)())
    {
        static_assert(std::is_base_of_v<TDomainObject, T>);
        DoSubscribe(column, TFieldHandler::Of(handler));
    }
    template <typename T>
    void UnsubscribeFieldChange(const QString &column, void (T::*handler)())
    {
        DoUnsubscribe(column, TFieldHandler::Of(handler).key);
    }
    template <typename A, typename B>
    void LinkFieldChangeHandlers(void (A::*a)(), void (B::*b)())
    {
        Subscriptions().LinkPartners(TFieldHandler::Of(a).key, TFieldHandler::Of(b).key);
    }
    void BeginUpdate() { ++m_updateLock; }
    void EndUpdate() { --m_updateLock; }
    int UpdateLock() const { return m_updateLock; }

    void AddRowChangeListener(const TDomainObjectMethod &listener);
    void RemoveRowChangeListener(const TDomainObjectMethod &listener);
    void AddDestroyListener(const TDomainObjectMethod &listener);
    void RemoveDestroyListener(const TDomainObjectMethod &listener);

    // --- copies ---
    TDomainObjectPtr<TDomainObject> Clone(bool updatable);
    std::shared_ptr<IDomainMemento> CreateMemento();
    void RestoreMemento(const std::shared_ptr<IDomainMemento> &memento);
    bool IsDuplicateOf(const QString &columns, const QVariant &values);
    // A read-only object of the same class over an in-memory copy of the
    // current row; the notices hand it to observers when this object shares a
    // grid's row or may be gone before the outermost commit.
    TDomainObjectPtr<TDomainObject> CreateDetachedCopy() const;

    // Runs RegisterObservers(false) and the destroy listeners; the deleter of
    // TDomainObjectPtr calls it before deleting.
    void BeforeDestruction();

protected:
    template <typename T>
    static TDomainObjectPtr<T> CreateAs(int id, bool updatable);
    template <typename T>
    static TDomainObjectPtr<T> CreateFromRowAs(const IDataSetSourcePtr &row, bool doAfterLoad, bool updatable,
                                               bool copyRow);
    template <typename T>
    static TDomainObjectPtr<T> CreateCopyAs(const TDomainObject &source, bool updatable);

private:
    friend struct TDomainObjectDeleter;
    std::unique_ptr<IDataMapperSource> MapperSource() const;
    void ConstructLoad(int id, bool updatable);
    void ConstructFromRow(const IDataSetSourcePtr &row, bool doAfterLoad, bool updatable, bool copyRow);
    void FinishConstruction();
    TFieldOnChangeInfos &Subscriptions();
    void DoSubscribe(const QString &column, TFieldHandler handler);
    void DoUnsubscribe(const QString &column, const QByteArray &key);
    void FieldChanged(TField &field);
    void InstallScrollHandler();
    void DataSetAfterScroll(TDataSet &dataSet);
    void ReleaseSharedRow();

    IDataSetSourcePtr m_row;
    bool m_ownsRow = false;
    std::unique_ptr<TFieldOnChangeInfos> m_subscriptions;
    int m_updateLock = 0;
    bool m_scrollHandlerInstalled = false;
    TDataSet::TDataSetNotifyEvent m_savedScrollHandler;
    std::unique_ptr<TDomainObjectMethodList> m_rowChangeListeners;
    std::unique_ptr<TDomainObjectMethodList> m_destroyListeners;
    bool m_destructionStarted = false;
};

// Holds a read-only clone and writes it back into an object of its class.
class TDomainMemento : public IDomainMemento
{
public:
    explicit TDomainMemento(TDomainObjectPtr<TDomainObject> snapshot);
    void Restore(TDomainObject *object) override;
    const TDomainObject &Snapshot() const { return *m_snapshot; }

private:
    TDomainObjectPtr<TDomainObject> m_snapshot;
};

// Records whose tables carry the two time stamps.
class THeModificationTrackObjectBase : public TDomainObject
{
public:
    static QString CreationTimeFieldName() { return QStringLiteral("C_CreationTime"); }
    static QString LastModificationTimeFieldName() { return QStringLiteral("C_LastModificationTime"); }

    TDateTime GetCreationTime() const { return GetDateTime(CreationTimeFieldName()); }
    void SetCreationTime(TDateTime value) { SetDateTime(CreationTimeFieldName(), value); }
    TDateTime GetLastModificationTime() const { return GetDateTime(LastModificationTimeFieldName()); }
    void SetLastModificationTime(TDateTime value) { SetDateTime(LastModificationTimeFieldName(), value); }
    // Stamps both columns with one reading of the clock; the creation time
    // only when it is still empty.
    void Touch();
};

// ---------------------------------------------------------------------------

template <typename T>
TDomainClassInfo TDomainObject::MakeClassInfo(const QString &className)
{
    TDomainClassInfo info;
    info.className = className;
    info.tableName = T::TableName().isEmpty() ? TableNameOf(className) : T::TableName();
    info.keyFieldName = T::KeyFieldName();
    info.nameFieldName = T::NameFieldName();
    if constexpr (!std::is_abstract_v<T>)
        info.factory = [] { return static_cast<TDomainObject *>(new T()); };
    if (info.factory)
        TDomainClassRegistry::Register(info);
    return info;
}

template <typename T>
TDomainObjectPtr<T> TDomainObject::CreateAs(int id, bool updatable)
{
    TDomainObjectPtr<T> object(new T());
    object->ConstructLoad(id, updatable);
    return object;
}

template <typename T>
TDomainObjectPtr<T> TDomainObject::CreateFromRowAs(const IDataSetSourcePtr &row, bool doAfterLoad, bool updatable,
                                                   bool copyRow)
{
    TDomainObjectPtr<T> object(new T());
    object->ConstructFromRow(row, doAfterLoad, updatable, copyRow);
    return object;
}

template <typename T>
TDomainObjectPtr<T> TDomainObject::CreateCopyAs(const TDomainObject &source, bool updatable)
{
    TDomainObjectPtr<T> object = CreateFromRowAs<T>(source.RowSource(), false, updatable, true);
    object->Assign(source);
    return object;
}

// Holds an object's update lock for a scope, so that its field-change
// handlers stay quiet while its row is rewritten; released on every path.
class TDomainObjectUpdateLock
{
public:
    explicit TDomainObjectUpdateLock(TDomainObject &object) : m_object(object) { m_object.BeginUpdate(); }
    ~TDomainObjectUpdateLock() { m_object.EndUpdate(); }
    TDomainObjectUpdateLock(const TDomainObjectUpdateLock &) = delete;
    TDomainObjectUpdateLock &operator=(const TDomainObjectUpdateLock &) = delete;

private:
    TDomainObject &m_object;
};
