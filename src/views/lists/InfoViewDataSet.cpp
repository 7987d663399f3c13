/*
 * Builds and keeps current the rows of a record list. A maker from the registry picks the query
 * and passes the new data set through Opened, which decrypts, adjusts and sorts the rows before
 * anyone sees them. From then on, record notices are tested by Accepts and folder notices renew
 * the sub-folder ids that Accepts reads. Row changes, sorting and filtering end in
 * NotifyChangeListeners, so navigators can ask the Can-questions again. Locate and Filter share
 * one extra filter condition, and whether filtering is switched on tells them apart.
 */
#include "InfoViewDataSet.h"

#include "domain/HeDataMapperBase.h"
#include "ycContactColumns.h"
#include "util/ycException.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "ycInfoBase.h"
#include "ycInfoClass.h"
#include "ycInfoMapper.h"
#include "ycInfoTypes.h"
#include "ycPasswordObject.h"

#include <QHash>

namespace {

// The map lives inside the function so that it exists from the first call on, even when a
// descendant registers itself during static initialization. It is keyed by class name, and
// inserting a name again replaces the earlier makers.
QHash<QString, TInfoViewDataSetClass> &DataSetClassMap()
{
    static QHash<QString, TInfoViewDataSetClass> map;
    return map;
}

QString FolderClassName()
{
    return TFolder::StaticClassName();
}

} // namespace

// --- the registry ---------------------------------------------------------------------

void TInfoViewDataSet::RegisterDataSetClass(const TInfoClass &infoClass, const TInfoViewDataSetClass &dataSetClass)
{
    DataSetClassMap().insert(infoClass.ClassName(), dataSetClass);
}

void TInfoViewDataSet::UnregisterDataSetClass(const TInfoClass &infoClass)
{
    DataSetClassMap().remove(infoClass.ClassName());
}

// Returns a copy of the makers, so a later unregistering does not disturb a caller that holds one.
// A class nobody registered gets the plain TInfoViewDataSet, which sorts after opening and not in
// the query.
TInfoViewDataSetClass TInfoViewDataSet::DataSetClassOf(const TInfoClass &infoClass)
{
    const auto found = DataSetClassMap().constFind(infoClass.ClassName());
    return found != DataSetClassMap().constEnd() ? *found : ClassOf<TInfoViewDataSet>();
}

// --- creation -------------------------------------------------------------------------

std::unique_ptr<TInfoViewDataSet> TInfoViewDataSet::Create(const TInfoClass &infoClass, const TArgs &args)
{
    return DataSetClassOf(infoClass).create(infoClass, args);
}

// The maker sets no folder and neither show flag. Accepts recognises a find result by exactly that
// combination.
std::unique_ptr<TInfoViewDataSet> TInfoViewDataSet::CreateFromQuery(IDataSetSourcePtr query, const QString &orderBy,
                                                                     const TInfoClass &infoClass)
{
    return DataSetClassOf(infoClass).createFromQuery(std::move(query), orderBy, infoClass);
}

std::unique_ptr<TInfoViewDataSet> TInfoViewDataSet::CreateForFind(const QString &condition,
                                                                   const TInfoClass &infoClass, const QString &orderBy)
{
    const TInfoViewDataSetClass dataSetClass = DataSetClassOf(infoClass);
    // A blank condition would leave the WHERE clause without an expression, so it becomes one that
    // is true for every row.
    const QString where = condition.trimmed().isEmpty() ? QStringLiteral("1=1") : condition;
    // The order goes into the SQL only for a class that sorts there. Otherwise the query runs
    // unordered and the order text passed to the maker below lets Opened sort the rows.
    IDataSetSourcePtr query = THeDataGateway::FindWhere(infoClass.TableName(), where, ckDetached, QStringLiteral("*"),
                                                        dataSetClass.sortsInQuery ? orderBy : QString());
    return dataSetClass.createFromQuery(std::move(query), orderBy, infoClass);
}

// The record class is held by reference and has to outlive the data set. The arguments are copied,
// and the sub-folder ids among them change later as folders change.
TInfoViewDataSet::TInfoViewDataSet(IDataSetSourcePtr query, const TInfoClass &infoClass, const TArgs &args)
    : TLiveDomainDataSet(std::move(query), nullptr, infoClass.ClassName()), m_infoClass(infoClass),
      m_folderID(args.folderID), m_showAll(args.showAll), m_showDeleted(args.showDeleted),
      m_includeSubFolders(args.includeSubFolders), m_subFolderIDs(args.subFolderIDs), m_orderBy(args.orderBy)
{
    // The live data set registered for the record class while this part was
    // not yet made; the folders are this part's own.
    auto &manager = TDomainNotificationMgr::Instance();
    manager.RegisterInsertedObserver(this, FolderClassName(), true);
    manager.RegisterUpdatedObserver(this, FolderClassName(), true);
    manager.RegisterDeletedObserver(this, FolderClassName(), true);
    m_registered = true;
}

TInfoViewDataSet::~TInfoViewDataSet()
{
    // The folder registrations have to end here: during the base destructor a virtual call no
    // longer reaches this class's RegisterObservers. The flag skips this when they have already
    // been taken back.
    if (m_registered) {
        auto &manager = TDomainNotificationMgr::Instance();
        manager.RegisterInsertedObserver(this, FolderClassName(), false);
        manager.RegisterUpdatedObserver(this, FolderClassName(), false);
        manager.RegisterDeletedObserver(this, FolderClassName(), false);
    }
}

// The order of the steps matters. Decryption comes first so that AfterQueryOpened works on clear
// values, and sorting follows the hook because a descendant may change the values sorted by, as
// the events' list does with start times.
std::unique_ptr<TInfoViewDataSet> TInfoViewDataSet::Opened(std::unique_ptr<TInfoViewDataSet> dataSet)
{
    dataSet->UnscrambleRows();
    dataSet->AfterQueryOpened();
    if (!dataSet->SortsInQuery() && !dataSet->m_orderBy.isEmpty())
        dataSet->ApplySort();
    // Set last, since the steps before may still write to the rows.
    if (dataSet->m_showDeleted)
        dataSet->SetReadOnly(true);
    return dataSet;
}

// Picks the query by the same precedence Accepts uses: without a folder, showAll wins over
// showDeleted. A find result brings its own query and does not come through here, hence the
// assertion.
IDataSetSourcePtr TInfoViewDataSet::ChooseQuery(const TInfoClass &infoClass, const TArgs &args, bool sortsInQuery)
{
    const QString table = infoClass.TableName();
    const QString order = sortsInQuery ? args.orderBy : QString();
    if (args.folderID == NoneID) {
        YC_ASSERT(args.showAll || args.showDeleted);
        return args.showAll ? TInfoObjectGateway::FindNotDeleted(table, ckDetached, order)
                            : TInfoObjectGateway::FindDeleted(table, ckDetached, order);
    }
    const int typeID = infoClass.GetInfoTypeID();
    if (args.includeSubFolders && !args.subFolderIDs.isEmpty()) {
        // The root folder with its sub-folders is read as all records not deleted, which spares a
        // query listing every folder id.
        if (args.folderID == TInfoTypeMgr::Instance().GetRootFolderID(typeID))
            return TInfoObjectGateway::FindNotDeleted(table, ckDetached, order);
        // The shown folder is added to a copy, because the sub-folder ids do not include it and
        // Accepts tests it separately.
        QList<int> folders = args.subFolderIDs;
        folders.append(args.folderID);
        return TInfoObjectGateway::FindInFolders(table, ckDetached, typeID, folders, order);
    }
    return TInfoObjectGateway::FindInFolder(table, ckDetached, typeID, args.folderID, order);
}

void TInfoViewDataSet::UnscrambleRows()
{
    // The grid shows the secrets of the password types in clear (masked by
    // the columns); the rows come scrambled from the file.
    const auto probe = m_infoClass.Create();
    // The probe record is created only to learn whether the type is a password type and which of
    // its fields are encrypted. For other types the cast gives null and the rows stay as they are.
    if (const auto *secret = dynamic_cast<const TPasswordObject *>(probe.get()))
        TPasswordObject::DecryptDataSet(DataSet(), secret->EncryptedFieldNames());
}

// --- what the view accepts ----------------------------------------------------------------

bool TInfoViewDataSet::Accepts(TDomainObject *object)
{
    auto *record = dynamic_cast<TInfoObject *>(object);
    YC_ASSERT(record != nullptr);
    // These tests have to agree with ChooseQuery, or a changed record would appear in or vanish
    // from the list differently than after reopening it.
    if (m_folderID == NoneID) {
        if (m_showAll)
            return !record->GetDeletedFlag();
        if (m_showDeleted)
            return record->GetDeletedFlag();
        // A find result only refreshes or drops the rows it has.
        return !record->GetDeletedFlag() && RowOf(record->GetID()) >= 0;
    }
    if (record->GetDeletedFlag())
        return false;
    const TInfoFolders &folders = record->GetFolders();
    if (folders.Contains(m_folderID))
        return true;
    return m_includeSubFolders && folders.ContainsAny(m_subFolderIDs);
}

// Keeps the folder observers in step with the record observers, and records the state so that the
// destructor does not unregister twice.
void TInfoViewDataSet::RegisterObservers(bool doRegister)
{
    TLiveDomainDataSet::RegisterObservers(doRegister);
    auto &manager = TDomainNotificationMgr::Instance();
    manager.RegisterInsertedObserver(this, FolderClassName(), doRegister);
    manager.RegisterUpdatedObserver(this, FolderClassName(), doRegister);
    manager.RegisterDeletedObserver(this, FolderClassName(), doRegister);
    m_registered = doRegister;
}

// --- folder tracking -------------------------------------------------------------------------

bool TInfoViewDataSet::IsOwnFolder(const TDomainObject *object) const
{
    if (!object || object->ClassName() != FolderClassName())
        return false;
    const auto *folder = dynamic_cast<const TFolder *>(object);
    // Folders of all record types send notices under one class name, so the type decides whether
    // this list's folder tree is concerned.
    return folder && folder->GetInfoTypeID() == m_infoClass.GetInfoTypeID();
}

void TInfoViewDataSet::TrackFolder(TDomainObject *)
{
    // A folder that moves in or out of the tree takes its own sub-folders
    // along, so the list is read again as the folder's descendants are now.
    if (m_folderID == NoneID || !m_includeSubFolders)
        return;
    // Accepts reads this list for later record notices. With a stale list, records in a newly
    // added sub-folder would be refused and those of a folder moved away still accepted.
    m_subFolderIDs = TFolderUtils::GetSubFolderIDs(m_infoClass.GetInfoTypeID(), m_folderID, false);
}

void TInfoViewDataSet::ObjectInserted(TDomainObject *object)
{
    if (IsOwnFolder(object))
        TrackFolder(object);
    else
        TLiveDomainDataSet::ObjectInserted(object);
}

void TInfoViewDataSet::ObjectUpdated(TDomainObject *object)
{
    if (IsOwnFolder(object))
        TrackFolder(object);
    else
        TLiveDomainDataSet::ObjectUpdated(object);
}

void TInfoViewDataSet::ObjectDeleted(TDomainObject *object)
{
    if (IsOwnFolder(object)) {
        m_subFolderIDs.removeAll(object->GetID());
        TrackFolder(object);
    } else {
        TLiveDomainDataSet::ObjectDeleted(object);
    }
}

// --- change listeners ------------------------------------------------------------------------

void TInfoViewDataSet::RowInserted(TDomainObject *object)
{
    // The base runs first here and in the four methods below, so that listeners asking CanNext or
    // CurrentID already see the changed rows.
    TLiveDomainDataSet::RowInserted(object);
    NotifyChangeListeners();
}

void TInfoViewDataSet::RowUpdated(TDomainObject *object)
{
    TLiveDomainDataSet::RowUpdated(object);
    NotifyChangeListeners();
}

void TInfoViewDataSet::RowDeleted()
{
    TLiveDomainDataSet::RowDeleted();
    NotifyChangeListeners();
}

void TInfoViewDataSet::DoAfterPost()
{
    TLiveDomainDataSet::DoAfterPost();
    NotifyChangeListeners();
}

void TInfoViewDataSet::DoAfterDelete()
{
    TLiveDomainDataSet::DoAfterDelete();
    NotifyChangeListeners();
}

void TInfoViewDataSet::AddChangeListener(const TInfoRecordNavigatorChange &listener)
{
    m_listeners.Add(listener);
}

void TInfoViewDataSet::RemoveChangeListener(const TInfoRecordNavigatorChange &listener)
{
    m_listeners.Remove(listener);
}

void TInfoViewDataSet::NotifyChangeListeners()
{
    m_listeners.Call(this);
}

// --- sorting --------------------------------------------------------------------------------

void TInfoViewDataSet::SetSortText(const QString &orderBy)
{
    // Choosing the same order again would cost a sort and a needless notice.
    if (orderBy.compare(m_orderBy, Qt::CaseInsensitive) == 0)
        return;
    m_orderBy = orderBy;
    ApplySort();
    NotifyChangeListeners();
}

void TInfoViewDataSet::ApplySort()
{
    // An edit still open is posted before the rows are reordered beneath it. The bookmark is taken
    // after that, so it marks the row as posted.
    PostPendingChanges();
    TDataSetControlsOff controlsOff(DataSet());
    const TBookmark bookmark = DataSet().GetBookmark();
    THeDataGateway::Connection().Sort(*Source(), m_orderBy, SortsInQuery());
    // A sort done by the query fetches the rows anew, with their secrets encrypted again. A sort
    // in memory keeps the clear values, and decrypting those a second time would spoil them.
    if (SortsInQuery())
        UnscrambleRows();
    GotoBookmarkIfValid(bookmark);
}

// --- locate and filter ----------------------------------------------------------------------

QString TInfoViewDataSet::BuildLocateCondition(const QString &text) const
{
    const TycConnectionBase &connection = THeDataGateway::Connection();
    const QString any = connection.GetAnyCharsWildcard();
    const QString escaped = connection.EscapeLikePattern(text, 0);
    const QString escapeClause = connection.GetLikeEscapeClause();
    // The name must begin with the text, while an abbreviation may match after any semicolon in
    // its field. With % as the wildcard, "ann" gives: name LIKE 'ann%' OR abbr LIKE '%;ann%'. The
    // typed text is escaped, so a wildcard in it counts as a plain character, and each LIKE needs
    // its own escape clause for that.
    auto conditionFor = [&](const QString &nameColumn) {
        QString result = FormatArgs(QStringLiteral("%s LIKE %s"), nameColumn,
                                    connection.StrToSQL(escaped + any)) + escapeClause;
        for (const QString &abbr : m_infoClass.GetAbbrFieldNames())
            result += QStringLiteral(" OR ")
                      + FormatArgs(QStringLiteral("%s LIKE %s"), abbr,
                                   connection.StrToSQL(any + QStringLiteral(";") + escaped + any))
                      + escapeClause;
        return result;
    };
    const QString nameColumn = m_infoClass.NameFieldName();
    QString condition = conditionFor(nameColumn);
    // Contacts are also found by full name, unless that already is the name column, where the
    // second half would only repeat the first.
    if (m_infoClass.ClassName() == QLatin1String("TContact") && nameColumn != TContactColumns::FullName)
        condition = QStringLiteral("(%1) OR (%2)").arg(condition, conditionFor(TContactColumns::FullName));
    return condition;
}

void TInfoViewDataSet::SetMainFilter(const QString &condition)
{
    TDataSetControlsOff controlsOff(DataSet());
    SetFilter(condition);
    NotifyChangeListeners();
}

bool TInfoViewDataSet::ExtraFilterInForce() const
{
    // Both tests are needed: after a Locate the extra condition may still be stored while
    // filtering is off, and then it hides no rows.
    return GetFiltered() && !GetExtraFilter().isEmpty();
}

void TInfoViewDataSet::ClearLocateOrFilter()
{
    TDataSetControlsOff controlsOff(DataSet());
    // Has to be read before the condition is cleared. Clearing what a Locate left behind changes
    // no rows, so listeners hear nothing then.
    const bool wasFiltered = ExtraFilterInForce();
    SetExtraFilter(QString());
    if (wasFiltered)
        NotifyChangeListeners();
}

bool TInfoViewDataSet::LocateOrFilter(TLocateOrFilterType kind, const QString &text)
{
    if (text.isEmpty()) {
        ClearLocateOrFilter();
        return true;
    }
    TDataSetControlsOff controlsOff(DataSet());
    const QString condition = BuildLocateCondition(text);
    if (kind == loftFilter) {
        // A Locate with the same text may have left this very condition stored but switched off.
        // In that case switching the filter on is enough.
        if (GetExtraFilter() != condition)
            SetExtraFilter(condition);
        else if (!GetFiltered())
            SetFiltered(true);
        NotifyChangeListeners();
        return !IsEmpty();
    }
    const bool wasFiltered = ExtraFilterInForce();
    const bool found = LocateNext(condition);
    // A Filter before shows fewer rows than the Locate after it.
    if (wasFiltered && !ExtraFilterInForce())
        NotifyChangeListeners();
    return found;
}

bool TInfoViewDataSet::LocateNext(const QString &condition)
{
    // The search runs through the filter, and a filter that hides every row
    // loses the cursor's place: a miss goes back to the row it stood on.
    const int before = CurrentID();
    const bool found = FindMatch(condition);
    // Going back is needed only when the cursor really moved, and there is nothing to return to
    // when the list was empty before the search.
    if (!found && before != NoneID && CurrentID() != before)
        Locate(before);
    return found;
}

bool TInfoViewDataSet::FindMatch(const QString &condition)
{
    if (!GetFilter().isEmpty()) {
        // The filter pane's filter stays in force: the match is looked for
        // among the rows it lets through, then only the pane's filter is left.
        SetExtraFilter(condition);
        const bool found = !IsEmpty();
        TDomainDataSet::First();
        SetExtraFilter(QString());
        return found;
    }
    // A new condition starts at the first match. It stays stored with filtering off, so all rows
    // remain visible and the next call with the same text can tell that it is a repeat.
    if (GetExtraFilter() != condition) {
        SetExtraFilter(condition);
        SetFiltered(false);
        return FindFirst();
    }
    // A repeated Locate goes on from the cursor and wraps round to the first match after the last
    // one. With matches in rows 2 and 5 and the cursor on 2, calls land on 5, then 2 again.
    SetFiltered(false);
    return FindNext() || FindFirst();
}

// --- the record navigator --------------------------------------------------------------------

int TInfoViewDataSet::KeyIndex() const
{
    return DataSet().FieldIndex(m_infoClass.KeyFieldName());
}

int TInfoViewDataSet::RowOf(int recordID) const
{
    const TDataSet &dataSet = DataSet();
    const int key = KeyIndex();
    // Without this test the none id could match a row, and a missing key column would be read at
    // index -1.
    if (key < 0 || recordID == NoneID)
        return -1;
    for (int row = 0; row < dataSet.RecordCount(); ++row) {
        // A null key is skipped because toInt would turn it into 0, which could pass for a real
        // id.
        const QVariant &value = dataSet.ValueAt(row, key);
        if (!value.isNull() && value.toInt() == recordID)
            return row;
    }
    return -1;
}

int TInfoViewDataSet::CurrentID() const
{
    if (IsEmpty())
        return NoneID;
    const QVariant value = DataSet().Field(KeyIndex()).Value();
    return value.isNull() ? NoneID : value.toInt();
}

int TInfoViewDataSet::GetInfoType()
{
    return m_infoClass.GetInfoTypeID();
}

// The Can-questions read the rows by id and leave the cursor and any
// pending edit of the grid alone.
bool TInfoViewDataSet::CanFirst(int recordID)
{
    const TDataSet &dataSet = DataSet();
    // The count is tested first, so an empty list answers false without touching row 0. An id that
    // is not shown gets true whenever there are rows.
    return dataSet.RecordCount() > 0 && dataSet.ValueAt(0, KeyIndex()).toInt() != recordID;
}

bool TInfoViewDataSet::CanLast(int recordID)
{
    const TDataSet &dataSet = DataSet();
    const int count = dataSet.RecordCount();
    return count > 0 && dataSet.ValueAt(count - 1, KeyIndex()).toInt() != recordID;
}

bool TInfoViewDataSet::CanNext(int recordID)
{
    const int row = RowOf(recordID);
    // An unknown id is answered as for First, because Next then goes to the first row. With ids 5,
    // 8, 9: CanNext(8) tests 2 < 3 and is true, CanNext(9) tests 3 < 3 and is false, and
    // CanNext(7) is true since 5 is not 7.
    return row < 0 ? CanFirst(recordID) : row + 1 < DataSet().RecordCount();
}

bool TInfoViewDataSet::CanPrior(int recordID)
{
    const int row = RowOf(recordID);
    return row < 0 ? CanLast(recordID) : row > 0;
}

int TInfoViewDataSet::MoveTo(int recordID, const std::function<void()> &move)
{
    // A pending edit is saved with its message; an invalid one stays where
    // it is, and so does the cursor.
    if (!SavePendingChanges())
        return recordID;
    // Runs only after the save, so a move that looks up its row by id counts any change the save
    // made to the rows.
    move();
    return CurrentID();
}

int TInfoViewDataSet::First(int recordID)
{
    return MoveTo(recordID, [this]() { TDomainDataSet::First(); });
}

int TInfoViewDataSet::Last(int recordID)
{
    return MoveTo(recordID, [this]() { TDomainDataSet::Last(); });
}

int TInfoViewDataSet::Next(int recordID)
{
    // Moves relative to the given record, not to the cursor. On the last row nothing moves, and
    // Prior mirrors this with the last row for an unknown id and no move from row 0.
    return MoveTo(recordID, [this, recordID]() {
        const int row = RowOf(recordID);
        if (row < 0)
            TDomainDataSet::First();
        else if (row + 1 < DataSet().RecordCount())
            DataSet().SetRecNo(row + 1);
    });
}

int TInfoViewDataSet::Prior(int recordID)
{
    return MoveTo(recordID, [this, recordID]() {
        const int row = RowOf(recordID);
        if (row < 0)
            TDomainDataSet::Last();
        else if (row > 0)
            DataSet().SetRecNo(row - 1);
    });
}
