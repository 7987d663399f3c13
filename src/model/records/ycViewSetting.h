#pragma once
// The saved layout of one record view: a row per record type, kind of view
// and (for one folder's view) folder. Views that never saved a layout start
// from the type's default-layout row. The data-file layer reads and writes
// the rows through IViewSettingStore; the record classes give the defaults
// through IViewSettingDefaults, and the folder tree the folders to copy to.

#include "util/ycDateTime.h"
#include "ycStoredSetting.h"
#include "ycViewSettings.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

enum TViewSettingType {
    vstAllRecords = 0,
    vstRecycleBin = 1,
    vstFolder = 2,
    vstFindResult = 3,
    vstDefault = 4, // the record type's default layout
};

// A T_ViewSetting row.
struct TViewSettingRow
{
    int id = NoneID; // NoneID until first saved
    int infoTypeID = NoneID;
    int folderID = NoneID; // NoneID stands for NULL
    int viewSettingType = vstAllRecords;
    QString generalViewSetting;
    QString gridViewSetting;
};

class IViewSettingStore
{
public:
    virtual ~IViewSettingStore() = default;
    // The row of that type and kind, and for kind 2 of that folder (else the
    // one whose folder is NULL).
    virtual std::optional<TViewSettingRow> FindViewSetting(int infoTypeID, int kind, int folderID) = 0;
    // Inserts a row without id (and gives it one) or updates the row.
    virtual void SaveViewSetting(TViewSettingRow &row) = 0;
};

class IViewSettingDefaults
{
public:
    virtual ~IViewSettingDefaults() = default;
    virtual TGeneralViewSettingDefaults GetDefaultGeneralViewSetting(int infoTypeID) const = 0;
    virtual QString GetDefaultStretchColumnName(int infoTypeID) const = 0;
};

class IFolderTree
{
public:
    virtual ~IFolderTree() = default;
    virtual int GetRootFolderID(int infoTypeID) const = 0;
    // The folder's children in their order.
    virtual QList<int> GetChildFolderIDs(int folderID) const = 0;
};

class TViewSetting
{
public:
    // Asserts that a folder's view names its folder. Without a stored row the
    // setting starts as a copy of the type's default layout; a find result's
    // then hides the details and comment panes.
    TViewSetting(IViewSettingStore &store, const IViewSettingDefaults &defaults, int infoTypeID, int folderID,
                 TViewSettingType kind);

    int GetInfoTypeID() const { return m_row.infoTypeID; }
    int GetFolderID() const { return m_row.folderID; }
    TViewSettingType GetViewSettingType() const { return TViewSettingType(m_row.viewSettingType); }
    bool IsNew() const { return m_row.id == NoneID; }
    bool IsModified() const { return m_modified; }

    // Built on first use from the type's defaults and the stored text; a
    // stored text that does not read gives the defaults and is kept in the
    // row until the layout is changed.
    TGeneralViewSetting &GetGeneralViewSetting();
    TGridViewSetting &GetGridViewSetting();

    // The text of the built object, else the stored one.
    QString GetGeneralViewSettingText();
    QString GetGridViewSettingText();
    // Stores the text and reads it onto the object; a text that does not
    // read leaves the defaults.
    void SetGeneralViewSettingText(const QString &text);
    void SetGridViewSettingText(const QString &text);

    // Writes the built objects into the row and the row into the data file.
    void Save();

private:
    void CopyDefaultLayout();
    void WriteObjects();
    static TStoredSetting<TGeneralViewSetting>::TMake MakeGeneral(const IViewSettingDefaults &defaults, int infoTypeID);
    static TStoredSetting<TGridViewSetting>::TMake MakeGrid(const IViewSettingDefaults &defaults, int infoTypeID);

    IViewSettingStore &m_store;
    const IViewSettingDefaults &m_defaults;
    TViewSettingRow m_row;
    bool m_modified = false;
    TStoredSetting<TGeneralViewSetting> m_general;
    TStoredSetting<TGridViewSetting> m_grid;
};

// Copies the current view's layout to other views of its record type.
class TViewSettingManager
{
public:
    TViewSettingManager(IViewSettingStore &store, const IViewSettingDefaults &defaults, const IFolderTree &folders,
                        TViewSetting &current);

    // The root folder, every folder below it (depth first, in folder order),
    // then all records, the recycle bin and the find results; never the
    // current setting's own row.
    void ApplyToAllViews();
    // Every folder below the current one, not the folder itself.
    void ApplyToSubFolders();
    // The one view of that kind: all records, the recycle bin or the find
    // results.
    void ApplyToViewType(TViewSettingType kind);
    // The type's default layout into the current setting, saved.
    void ResetToDefault();

private:
    struct Layout
    {
        QString grid;
        QString general;
    };
    Layout CurrentLayout();
    bool IsCurrent(TViewSettingType kind, int folderID) const;
    void CopyTo(const Layout &layout, TViewSettingType kind, int folderID);
    void CopyToFolderTree(const Layout &layout, int folderID, bool includeFolder, int depth);

    IViewSettingStore &m_store;
    const IViewSettingDefaults &m_defaults;
    const IFolderTree &m_folders;
    TViewSetting &m_current;
};
