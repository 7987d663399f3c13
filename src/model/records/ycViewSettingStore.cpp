/*
 * Connects the view setting objects to the open data file. THeViewSettingStore finds rows through
 * the gateway and converts them between TViewSettingData and the plain TViewSettingRow; the other
 * two classes answer from the record classes and the folder table. TViewSettingSources keeps one
 * installed set of the three for the whole program and hands it to the settings and managers it
 * creates. A set must be installed before Open, Manager or the accessors are called.
 */
#include "ycViewSettingStore.h"

#include "util/ycException.h"
#include "util/ycFormat.h"
#include "ycInfoClass.h"
#include "ycInfoTypes.h"

namespace {

const QString ViewSettingTable = QStringLiteral("T_ViewSetting");
const QString FolderTable = QStringLiteral("T_Folder");
const QString GeneralColumn = QStringLiteral("C_GeneralViewSetting");
const QString GridColumn = QStringLiteral("C_GridViewSetting");

// Either all three pointers are set or none; Install keeps it so, and IsInstalled relies on it by
// testing the store alone.
struct TSources
{
    std::unique_ptr<IViewSettingStore> store;
    std::unique_ptr<IViewSettingDefaults> defaults;
    std::unique_ptr<IFolderTree> folders;
};

// Created on the first call, so it does not depend on the order in which static objects of other
// source files are initialised.
TSources &Sources()
{
    static TSources sources;
    return sources;
}

// Keeps the order of the query and returns an empty list for no rows. The query must select C_ID.
QList<int> ReadIDs(const IDataSetSourcePtr &rows)
{
    TDataSet &dataSet = rows->GetDataSet();
    QList<int> ids;
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next())
        ids << dataSet.FieldByName(QStringLiteral("C_ID")).AsInteger();
    return ids;
}

} // namespace

// --- TViewSettingData ----------------------------------------------------------------------

QString TViewSettingData::GetGeneralViewSettingText() const
{
    return FieldByName(GeneralColumn).AsString();
}

void TViewSettingData::SetGeneralViewSettingText(const QString &text)
{
    SetText(GeneralColumn, text);
}

QString TViewSettingData::GetGridViewSettingText() const
{
    return FieldByName(GridColumn).AsString();
}

void TViewSettingData::SetGridViewSettingText(const QString &text)
{
    SetText(GridColumn, text);
}

// Clears the field for an empty text, so reading and writing back a NULL column leaves it NULL
// instead of an empty string.
void TViewSettingData::SetText(const QString &column, const QString &text)
{
    TField &field = FieldByName(column);
    if (text.isEmpty())
        field.Clear();
    else
        field.SetAsString(text);
}

// Copies all values into a plain struct, so callers can keep the result without the data set
// behind it.
TViewSettingRow TViewSettingData::ToRow() const
{
    TViewSettingRow row;
    row.id = GetID();
    row.infoTypeID = GetInfoTypeID();
    row.folderID = GetFolderID();
    row.viewSettingType = GetViewSettingType();
    row.generalViewSetting = GetGeneralViewSettingText();
    row.gridViewSetting = GetGridViewSettingText();
    return row;
}

// Leaves out the id: the row's identity is settled when the data object is created, before this
// call.
void TViewSettingData::AssignRow(const TViewSettingRow &row)
{
    SetInfoTypeID(row.infoTypeID);
    SetFolderID(row.folderID);
    SetViewSettingType(row.viewSettingType);
    SetGeneralViewSettingText(row.generalViewSetting);
    SetGridViewSettingText(row.gridViewSetting);
}

// --- TViewSettingGateway -------------------------------------------------------------------

QString TViewSettingGateway::FindViewSettingCondition(int infoTypeID, int kind, int folderID)
{
    // NULL needs its own test, since in SQL "= NULL" matches no row. Type 3, kind 2 and folder 8
    // give "C_InfoTypeID = 3 AND C_ViewSettingType = 2 AND C_FolderID = 8"; with kind 1 the last
    // part becomes "C_FolderID IS NULL" and the 8 is ignored.
    const QString folder = kind == vstFolder ? FormatArgs(QStringLiteral("C_FolderID = %d"), folderID)
                                             : QStringLiteral("C_FolderID IS NULL");
    return FormatArgs(QStringLiteral("C_InfoTypeID = %d AND C_ViewSettingType = %d AND %s"), infoTypeID, kind,
                      folder);
}

IDataSetSourcePtr TViewSettingGateway::FindViewSetting(int infoTypeID, int kind, int folderID, int cursorKind)
{
    // Ordered by C_ID so that, should several rows match, the store picks the same one each time:
    // the first.
    return THeDataGateway::FindWhere(ViewSettingTable, FindViewSettingCondition(infoTypeID, kind, folderID),
                                     cursorKind, QStringLiteral("*"), QStringLiteral("C_ID"));
}

// --- THeViewSettingStore -------------------------------------------------------------------

std::optional<TViewSettingRow> THeViewSettingStore::FindViewSetting(int infoTypeID, int kind, int folderID)
{
    IDataSetSourcePtr rows = TViewSettingGateway::FindViewSetting(infoTypeID, kind, folderID, ckReadOnly);
    rows->First();
    if (rows->Eof())
        return std::nullopt;
    return TViewSettingData::CreateFromRow(rows, true, false, false)->ToRow();
}

void THeViewSettingStore::SaveViewSetting(TViewSettingRow &row)
{
    // A row that is gone since it was read (by a folder delete that raced
    // the view) is written again as a new row rather than lost; the key
    // generator gives the new row its id.
    TViewSettingData::TPtr data = TViewSettingData::Create(row.id, true);
    // Writes every column except the id, so an updated row and a newly created one end up with the
    // same content.
    data->AssignRow(row);
    data->Save();
    // Hands a newly given id back to the caller, whose next save then finds this row instead of
    // adding another.
    row.id = data->GetID();
}

// --- TInfoClassViewSettingDefaults ---------------------------------------------------------

namespace {

// Turns an unknown type into an exception, so the callers can use the reference without a null
// check.
const TInfoClass &InfoClassOf(int infoTypeID)
{
    const TInfoClass *infoClass = TInfoTypeMgr::Instance().GetInfoClass(infoTypeID);
    if (!infoClass)
        throw Exception(FormatArgs(QStringLiteral("The data file has no record type with the id %d."), infoTypeID));
    return *infoClass;
}

} // namespace

TGeneralViewSettingDefaults TInfoClassViewSettingDefaults::GetDefaultGeneralViewSetting(int infoTypeID) const
{
    return InfoClassOf(infoTypeID).GetDefaultGeneralViewSetting();
}

QString TInfoClassViewSettingDefaults::GetDefaultStretchColumnName(int infoTypeID) const
{
    return InfoClassOf(infoTypeID).GetDefaultStretchColumnName();
}

// --- THeFolderTree -------------------------------------------------------------------------

int THeFolderTree::GetRootFolderID(int infoTypeID) const
{
    // A root is a folder of the type without a parent. If there are several, the first by C_Order
    // counts.
    const QString condition =
        FormatArgs(QStringLiteral("C_InfoTypeID = %d AND C_ParentID IS NULL"), infoTypeID);
    const QList<int> roots =
        ReadIDs(THeDataGateway::FindWhere(FolderTable, condition, ckReadOnly, QStringLiteral("C_ID"),
                                          QStringLiteral("C_Order")));
    if (roots.isEmpty())
        throw Exception(FormatArgs(QStringLiteral("The record type with the id %d has no root folder."), infoTypeID));
    return roots.first();
}

// A folder without children gives an empty list, which is what ends the recursion in
// TViewSettingManager.
QList<int> THeFolderTree::GetChildFolderIDs(int folderID) const
{
    return ReadIDs(THeDataGateway::FindWhere(FolderTable, FormatArgs(QStringLiteral("C_ParentID = %d"), folderID),
                                             ckReadOnly, QStringLiteral("C_ID"), QStringLiteral("C_Order")));
}

// --- TViewSettingSources -------------------------------------------------------------------

IViewSettingStore &TViewSettingSources::Store()
{
    YC_ASSERT(IsInstalled());
    return *Sources().store;
}

const IViewSettingDefaults &TViewSettingSources::Defaults()
{
    YC_ASSERT(IsInstalled());
    return *Sources().defaults;
}

const IFolderTree &TViewSettingSources::Folders()
{
    YC_ASSERT(IsInstalled());
    return *Sources().folders;
}

void TViewSettingSources::InstallDataFileSources()
{
    Install(std::make_unique<THeViewSettingStore>(), std::make_unique<TInfoClassViewSettingDefaults>(),
            std::make_unique<THeFolderTree>());
}

// Replacing or clearing the set destroys the previous objects. Settings and managers hold plain
// references to them, so none that was opened on the old set may be used afterwards.
void TViewSettingSources::Install(std::unique_ptr<IViewSettingStore> store,
                                  std::unique_ptr<IViewSettingDefaults> defaults, std::unique_ptr<IFolderTree> folders)
{
    TSources &sources = Sources();
    // One missing source drops the whole set, the earlier one included; a partial set would pass
    // IsInstalled and then fail in Defaults or Folders.
    if (!store || !defaults || !folders) {
        sources = {};
        return;
    }
    sources = {std::move(store), std::move(defaults), std::move(folders)};
}

bool TViewSettingSources::IsInstalled()
{
    return Sources().store != nullptr;
}

// The result belongs to the caller but refers to the installed store and defaults, so it must not
// outlive them.
std::unique_ptr<TViewSetting> TViewSettingSources::Open(int infoTypeID, int folderID, TViewSettingType kind)
{
    return std::make_unique<TViewSetting>(Store(), Defaults(), infoTypeID, folderID, kind);
}

// The manager keeps a reference to the setting, which must live as long as the manager does.
TViewSettingManager TViewSettingSources::Manager(TViewSetting &current)
{
    return TViewSettingManager(Store(), Defaults(), Folders(), current);
}
