#pragma once
// The rows one record view shows: the records of one type in one folder
// (optionally with its sub-folders), all records, the deleted records, or a
// find result. It follows every committed change of its record class and of
// the folders below the shown one, sorts, locates and filters, and tells its
// change listeners whenever its rows changed. A record type may substitute
// its own descendant through RegisterDataSetClass.

#include "InfoRecordNavigator.h"
#include "domain/ycDomainDataSet.h"
#include "ycViewSettings.h"

#include <QList>
#include <functional>
#include <memory>

class TInfoClass;
class TInfoViewDataSet;

// How the registry makes a data set of a registered class; the two makers
// stand in for the class's two constructors.
struct TInfoViewDataSetClass
{
    struct TArgs
    {
        int folderID;
        bool showAll = false;
        bool showDeleted = false;
        QString orderBy;
        bool includeSubFolders = false;
        QList<int> subFolderIDs;
    };
    std::function<std::unique_ptr<TInfoViewDataSet>(const TInfoClass &, const TArgs &)> create;
    std::function<std::unique_ptr<TInfoViewDataSet>(IDataSetSourcePtr, const QString &, const TInfoClass &)>
        createFromQuery;
    bool sortsInQuery = false;
};

class TInfoViewDataSet : public TLiveDomainDataSet, public IInfoRecordNavigator
{
public:
    using TArgs = TInfoViewDataSetClass::TArgs;

    ~TInfoViewDataSet() override;

    // The data set of the class registered for the record class.
    static std::unique_ptr<TInfoViewDataSet> Create(const TInfoClass &infoClass, const TArgs &args);
    static std::unique_ptr<TInfoViewDataSet> CreateFromQuery(IDataSetSourcePtr query, const QString &orderBy,
                                                             const TInfoClass &infoClass);
    // The record class's table filtered by the condition ("1=1" when empty).
    static std::unique_ptr<TInfoViewDataSet> CreateForFind(const QString &condition, const TInfoClass &infoClass,
                                                           const QString &orderBy);

    // A descendant registers the makers of its class:
    // RegisterDataSetClass(TEvent::StaticInfoClass(), ClassOf<TEventViewDataSet>()); ClassOf needs
    // the descendant's constructor (query, record class, arguments) public.
    static void RegisterDataSetClass(const TInfoClass &infoClass, const TInfoViewDataSetClass &dataSetClass);
    static void UnregisterDataSetClass(const TInfoClass &infoClass);
    static TInfoViewDataSetClass DataSetClassOf(const TInfoClass &infoClass);
    template <class T>
    static TInfoViewDataSetClass ClassOf(bool sortsInQuery = false);

    const TInfoClass &InfoClass() const { return m_infoClass; }
    int GetFolderID() const { return m_folderID; }
    bool GetShowAll() const { return m_showAll; }
    bool GetShowDeleted() const { return m_showDeleted; }
    bool GetIncludeSubFolders() const { return m_includeSubFolders; }
    const QList<int> &GetSubFolderIDs() const { return m_subFolderIDs; }
    const QString &GetSortText() const { return m_orderBy; }

    // " ORDER BY C_Title,C_Company DESC"; a text equal but for letter case
    // changes nothing.
    void SetSortText(const QString &orderBy);
    // Locate moves the cursor to a matching row only; a miss leaves it
    // where it was. False when no row matched.
    bool LocateOrFilter(TLocateOrFilterType kind, const QString &text);
    void ClearLocateOrFilter();
    QString BuildLocateCondition(const QString &text) const;
    // The filter pane's condition.
    void SetMainFilter(const QString &condition);

    // IInfoRecordNavigator over the rows, by record id.
    int GetInfoType() override;
    bool CanFirst(int recordID) override;
    bool CanPrior(int recordID) override;
    bool CanNext(int recordID) override;
    bool CanLast(int recordID) override;
    int First(int recordID) override;
    int Prior(int recordID) override;
    int Next(int recordID) override;
    int Last(int recordID) override;
    void AddChangeListener(const TInfoRecordNavigatorChange &listener) override;
    void RemoveChangeListener(const TInfoRecordNavigatorChange &listener) override;
    void NotifyChangeListeners();

    using TDomainDataSet::First;
    using TDomainDataSet::Last;
    using TDomainDataSet::Next;
    using TDomainDataSet::Prior;

    // Folder tracking comes in with the record notices.
    void ObjectInserted(TDomainObject *object) override;
    void ObjectUpdated(TDomainObject *object) override;
    void ObjectDeleted(TDomainObject *object) override;

    // The id of the cursor row's record, the none id without rows.
    int CurrentID() const;
    // The row of the record, -1 when it is not shown.
    int RowOf(int recordID) const;

protected:
    TInfoViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args);
    // Runs once the rows are open (the makers call it).
    virtual void AfterQueryOpened() {}
    virtual bool SortsInQuery() const { return false; }

    bool Accepts(TDomainObject *object) override;
    void RegisterObservers(bool doRegister) override;
    void RowInserted(TDomainObject *object) override;
    void RowUpdated(TDomainObject *object) override;
    void RowDeleted() override;
    void DoAfterPost() override;
    void DoAfterDelete() override;

    static IDataSetSourcePtr ChooseQuery(const TInfoClass &infoClass, const TArgs &args, bool sortsInQuery);
    // The steps after the rows are open, shared by both makers.
    static std::unique_ptr<TInfoViewDataSet> Opened(std::unique_ptr<TInfoViewDataSet> dataSet);

private:
    void ApplySort();
    void UnscrambleRows();
    void TrackFolder(TDomainObject *folder);
    bool IsOwnFolder(const TDomainObject *object) const;
    bool LocateNext(const QString &condition);
    bool FindMatch(const QString &condition);
    bool ExtraFilterInForce() const;
    int MoveTo(int recordID, const std::function<void()> &move);
    int KeyIndex() const;

    const TInfoClass &m_infoClass;
    int m_folderID;
    bool m_showAll;
    bool m_showDeleted;
    bool m_includeSubFolders;
    QList<int> m_subFolderIDs;
    QString m_orderBy;
    bool m_registered = false;
    TMethodList<IInfoRecordNavigator *> m_listeners;
};

template <class T>
TInfoViewDataSetClass TInfoViewDataSet::ClassOf(bool sortsInQuery)
{
    TInfoViewDataSetClass result;
    result.sortsInQuery = sortsInQuery;
    result.create = [sortsInQuery](const TInfoClass &infoClass, const TArgs &args) {
        return Opened(std::unique_ptr<TInfoViewDataSet>(
            new T(ChooseQuery(infoClass, args, sortsInQuery), infoClass, args)));
    };
    result.createFromQuery = [](IDataSetSourcePtr query, const QString &orderBy, const TInfoClass &infoClass) {
        TArgs args{NoneID};
        args.orderBy = orderBy;
        return Opened(std::unique_ptr<TInfoViewDataSet>(new T(std::move(query), infoClass, args)));
    };
    return result;
}
