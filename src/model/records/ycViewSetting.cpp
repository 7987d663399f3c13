/*
 * Loads, edits and saves the layout of one record view, and copies a layout to other views of the
 * same record type. A TViewSetting starts from its stored row or from a copy of the type's default
 * layout; its row holds the texts and its setting objects hold edits made through the getters.
 * Save first brings the objects' state into the row and then stores the row. TViewSettingManager
 * takes both texts of the current setting and writes them through a temporary TViewSetting for
 * each target.
 */
#include "ycViewSetting.h"

#include "util/ycException.h"

namespace {

// Folder trees are shallow; a cycle in damaged folder rows must not recurse
// without end.
constexpr int MaxFolderDepth = 256;

} // namespace

// TViewSetting

TViewSetting::TViewSetting(IViewSettingStore &store, const IViewSettingDefaults &defaults, int infoTypeID,
                           int folderID, TViewSettingType kind)
    : m_store(store),
      m_defaults(defaults),
      m_general(TSpoiltSettings::ViewLayoutName(), MakeGeneral(defaults, infoTypeID)),
      m_grid(TSpoiltSettings::ViewLayoutName(), MakeGrid(defaults, infoTypeID))
{
    YC_ASSERT(kind != vstFolder || folderID != NoneID);
    // A folder passed with another kind is dropped, so the row is looked up and later stored with
    // a NULL folder.
    const int folder = kind == vstFolder ? folderID : NoneID;
    if (std::optional<TViewSettingRow> row = store.FindViewSetting(infoTypeID, kind, folder)) {
        m_row = *row;
        return;
    }
    m_row.infoTypeID = infoTypeID;
    m_row.folderID = folder;
    m_row.viewSettingType = kind;
    // For vstDefault the lookup above has just missed the very row that CopyDefaultLayout would
    // read.
    if (kind != vstDefault)
        CopyDefaultLayout();
}

TStoredSetting<TGeneralViewSetting>::TMake TViewSetting::MakeGeneral(const IViewSettingDefaults &defaults,
                                                                      int infoTypeID)
{
    // Captures the defaults by reference and the type by value, so the defaults object must
    // outlive the setting: the maker can run long after the constructor.
    return [&defaults, infoTypeID](const QString &text) {
        return std::make_unique<TGeneralViewSetting>(defaults.GetDefaultGeneralViewSetting(infoTypeID), text);
    };
}

TStoredSetting<TGridViewSetting>::TMake TViewSetting::MakeGrid(const IViewSettingDefaults &defaults, int infoTypeID)
{
    return [&defaults, infoTypeID](const QString &text) {
        return std::make_unique<TGridViewSetting>(defaults.GetDefaultStretchColumnName(infoTypeID), text);
    };
}

// A type without its default-layout row keeps the built-in defaults of its
// record class.
void TViewSetting::CopyDefaultLayout()
{
    const std::optional<TViewSettingRow> defaults = m_store.FindViewSetting(m_row.infoTypeID, vstDefault, NoneID);
    if (!defaults)
        return;
    SetGeneralViewSettingText(defaults->generalViewSetting);
    // The getter builds the object from the text just set, and the panes are hidden on that object
    // only. The row keeps the copied text until WriteObjects runs, while GetGeneralViewSettingText
    // already shows the change.
    if (m_row.viewSettingType == vstFindResult) {
        GetGeneralViewSetting().ShowDetails = false;
        GetGeneralViewSetting().ShowComment = false;
    }
    SetGridViewSettingText(defaults->gridViewSetting);
    // The setters above raised the flag; a fresh copy of the defaults is no change yet. IsNew
    // still holds, because only the texts are copied and not the default row's id.
    m_modified = false;
}

TGeneralViewSetting &TViewSetting::GetGeneralViewSetting()
{
    return m_general.Get(m_row.generalViewSetting);
}

TGridViewSetting &TViewSetting::GetGridViewSetting()
{
    return m_grid.Get(m_row.gridViewSetting);
}

QString TViewSetting::GetGeneralViewSettingText()
{
    // Edits made through the reference from GetGeneralViewSetting never touch the row, so once the
    // object exists it is the current state.
    return m_general.IsBuilt() ? GetGeneralViewSetting().SaveToXML() : m_row.generalViewSetting;
}

QString TViewSetting::GetGridViewSettingText()
{
    return m_grid.IsBuilt() ? GetGridViewSetting().SaveToXML() : m_row.gridViewSetting;
}

void TViewSetting::SetGeneralViewSettingText(const QString &text)
{
    m_row.generalViewSetting = text;
    m_modified = true;
    m_general.Load(text);
}

void TViewSetting::SetGridViewSettingText(const QString &text)
{
    m_row.gridViewSetting = text;
    m_modified = true;
    m_grid.Load(text);
}

// A setting whose object was never built keeps its stored text exactly as it was read.
void TViewSetting::WriteObjects()
{
    if (m_general.IsBuilt())
        m_row.generalViewSetting = m_general.WriteText();
    if (m_grid.IsBuilt())
        m_row.gridViewSetting = m_grid.WriteText();
}

void TViewSetting::Save()
{
    WriteObjects();
    // The store gets the row by reference and fills in the id of a new one, so a second Save
    // updates instead of inserting again. If the store throws, the setting stays modified.
    m_store.SaveViewSetting(m_row);
    m_modified = false;
}

// TViewSettingManager

TViewSettingManager::TViewSettingManager(IViewSettingStore &store, const IViewSettingDefaults &defaults,
                                         const IFolderTree &folders, TViewSetting &current)
    : m_store(store), m_defaults(defaults), m_folders(folders), m_current(current)
{
}

TViewSettingManager::Layout TViewSettingManager::CurrentLayout()
{
    return {m_current.GetGridViewSettingText(), m_current.GetGeneralViewSettingText()};
}

// The folder decides only between folder views; the other kinds have one view per type, whatever
// folder is passed.
bool TViewSettingManager::IsCurrent(TViewSettingType kind, int folderID) const
{
    return m_current.GetViewSettingType() == kind && (kind != vstFolder || m_current.GetFolderID() == folderID);
}

void TViewSettingManager::CopyTo(const Layout &layout, TViewSettingType kind, int folderID)
{
    YC_ASSERT(kind == vstFolder || kind == vstAllRecords || kind == vstRecycleBin || kind == vstFindResult);
    // Picks up the target's existing row with its id, or starts a new one. Both texts are then
    // replaced, so nothing of the defaults copied by the constructor remains; a find result also
    // takes over the current view's details and comment panes.
    TViewSetting target(m_store, m_defaults, m_current.GetInfoTypeID(), folderID, kind);
    target.SetGridViewSettingText(layout.grid);
    target.SetGeneralViewSettingText(layout.general);
    target.Save();
}

// Visits the folder before its children. A current folder is skipped as a target, but the folders
// below it are still visited. Each copy is saved at once, so a failure further down leaves the
// earlier copies in the store. Depths 0 to 255 pass; a cycle fails the assertion at 256.
void TViewSettingManager::CopyToFolderTree(const Layout &layout, int folderID, bool includeFolder, int depth)
{
    YC_ASSERT(depth < MaxFolderDepth);
    if (includeFolder && !IsCurrent(vstFolder, folderID))
        CopyTo(layout, vstFolder, folderID);
    for (const int child : m_folders.GetChildFolderIDs(folderID))
        CopyToFolderTree(layout, child, true, depth + 1);
}

void TViewSettingManager::ApplyToAllViews()
{
    // Taken once before the walk, so every target gets the same texts.
    const Layout layout = CurrentLayout();
    CopyToFolderTree(layout, m_folders.GetRootFolderID(m_current.GetInfoTypeID()), true, 0);
    for (const TViewSettingType kind : {vstAllRecords, vstRecycleBin, vstFindResult}) {
        if (!IsCurrent(kind, NoneID))
            CopyTo(layout, kind, NoneID);
    }
}

void TViewSettingManager::ApplyToSubFolders()
{
    // Only a folder's view carries a folder id, so this also rules out the other kinds. With
    // current folder 5 and children 7 and 9, the layout goes to 7 and 9 and whatever lies below
    // them.
    YC_ASSERT(m_current.GetFolderID() != NoneID);
    CopyToFolderTree(CurrentLayout(), m_current.GetFolderID(), false, 0);
}

void TViewSettingManager::ApplyToViewType(TViewSettingType kind)
{
    // A folder's view is excluded because no folder id is passed on, which the TViewSetting
    // constructor would reject.
    YC_ASSERT(kind == vstAllRecords || kind == vstRecycleBin || kind == vstFindResult);
    CopyTo(CurrentLayout(), kind, NoneID);
}

// A type without its default-layout row goes back to its record class's
// built-in layout.
void TViewSettingManager::ResetToDefault()
{
    const int type = m_current.GetInfoTypeID();
    const std::optional<TViewSettingRow> row = m_store.FindViewSetting(type, vstDefault, NoneID);
    // Both cases end as a pair of texts, so a stored and a built-in layout take the same way
    // through the setters below.
    const Layout layout = row ? Layout{row->gridViewSetting, row->generalViewSetting}
                              : Layout{TGridViewSetting(m_defaults.GetDefaultStretchColumnName(type)).SaveToXML(),
                                       TGeneralViewSetting::DefaultXML(m_defaults.GetDefaultGeneralViewSetting(type))};
    m_current.SetGridViewSettingText(layout.grid);
    m_current.SetGeneralViewSettingText(layout.general);
    m_current.Save();
}
