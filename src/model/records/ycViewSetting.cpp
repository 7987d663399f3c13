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
    : m_store(store), m_defaults(defaults)
{
    YC_ASSERT(kind != vstFolder || folderID != NoneID);
    const int folder = kind == vstFolder ? folderID : NoneID;
    if (std::optional<TViewSettingRow> row = store.FindViewSetting(infoTypeID, kind, folder)) {
        m_row = *row;
        return;
    }
    m_row.infoTypeID = infoTypeID;
    m_row.folderID = folder;
    m_row.viewSettingType = kind;
    if (kind != vstDefault)
        CopyDefaultLayout();
}

// A type without its default-layout row keeps the built-in defaults of its
// record class.
void TViewSetting::CopyDefaultLayout()
{
    const std::optional<TViewSettingRow> defaults = m_store.FindViewSetting(m_row.infoTypeID, vstDefault, NoneID);
    if (!defaults)
        return;
    SetGeneralViewSettingText(defaults->generalViewSetting);
    if (m_row.viewSettingType == vstFindResult) {
        GetGeneralViewSetting().ShowDetails = false;
        GetGeneralViewSetting().ShowComment = false;
    }
    SetGridViewSettingText(defaults->gridViewSetting);
    m_modified = false;
}

TGeneralViewSetting &TViewSetting::GetGeneralViewSetting()
{
    if (!m_general)
        m_general = std::make_unique<TGeneralViewSetting>(m_defaults.GetDefaultGeneralViewSetting(m_row.infoTypeID),
                                                          m_row.generalViewSetting);
    return *m_general;
}

TGridViewSetting &TViewSetting::GetGridViewSetting()
{
    if (!m_grid)
        m_grid = std::make_unique<TGridViewSetting>(m_defaults.GetDefaultStretchColumnName(m_row.infoTypeID),
                                                    m_row.gridViewSetting);
    return *m_grid;
}

QString TViewSetting::GetGeneralViewSettingText()
{
    if (m_general)
        m_row.generalViewSetting = m_general->SaveToXML();
    return m_row.generalViewSetting;
}

QString TViewSetting::GetGridViewSettingText()
{
    if (m_grid)
        m_row.gridViewSetting = m_grid->SaveToXML();
    return m_row.gridViewSetting;
}

void TViewSetting::SetGeneralViewSettingText(const QString &text)
{
    m_row.generalViewSetting = text;
    m_modified = true;
    if (m_general)
        m_general->LoadFromXML(text);
}

void TViewSetting::SetGridViewSettingText(const QString &text)
{
    m_row.gridViewSetting = text;
    m_modified = true;
    if (m_grid)
        m_grid->LoadFromXML(text);
}

void TViewSetting::WriteObjects()
{
    GetGeneralViewSettingText();
    GetGridViewSettingText();
}

void TViewSetting::Save()
{
    WriteObjects();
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

bool TViewSettingManager::IsCurrent(TViewSettingType kind, int folderID) const
{
    return m_current.GetViewSettingType() == kind && (kind != vstFolder || m_current.GetFolderID() == folderID);
}

void TViewSettingManager::CopyTo(const Layout &layout, TViewSettingType kind, int folderID)
{
    YC_ASSERT(kind == vstFolder || kind == vstAllRecords || kind == vstRecycleBin || kind == vstFindResult);
    TViewSetting target(m_store, m_defaults, m_current.GetInfoTypeID(), folderID, kind);
    target.SetGridViewSettingText(layout.grid);
    target.SetGeneralViewSettingText(layout.general);
    target.Save();
}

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
    const Layout layout = CurrentLayout();
    CopyToFolderTree(layout, m_folders.GetRootFolderID(m_current.GetInfoTypeID()), true, 0);
    for (const TViewSettingType kind : {vstAllRecords, vstRecycleBin, vstFindResult}) {
        if (!IsCurrent(kind, NoneID))
            CopyTo(layout, kind, NoneID);
    }
}

void TViewSettingManager::ApplyToSubFolders()
{
    YC_ASSERT(m_current.GetFolderID() != NoneID);
    CopyToFolderTree(CurrentLayout(), m_current.GetFolderID(), false, 0);
}

void TViewSettingManager::ApplyToViewType(TViewSettingType kind)
{
    YC_ASSERT(kind == vstAllRecords || kind == vstRecycleBin || kind == vstFindResult);
    CopyTo(CurrentLayout(), kind, NoneID);
}

// A type without its default-layout row goes back to its record class's
// built-in layout.
void TViewSettingManager::ResetToDefault()
{
    const int type = m_current.GetInfoTypeID();
    const std::optional<TViewSettingRow> row = m_store.FindViewSetting(type, vstDefault, NoneID);
    const Layout layout = row ? Layout{row->gridViewSetting, row->generalViewSetting}
                              : Layout{TGridViewSetting(m_defaults.GetDefaultStretchColumnName(type)).SaveToXML(),
                                       TGeneralViewSetting::DefaultXML(m_defaults.GetDefaultGeneralViewSetting(type))};
    m_current.SetGridViewSettingText(layout.grid);
    m_current.SetGeneralViewSettingText(layout.general);
    m_current.Save();
}
