#pragma once
// The view layouts in the open data file: the T_ViewSetting rows as domain
// objects, the queries that find them, and the data-file side of the view
// setting objects (rows, record-class defaults, folder tree). The record
// model installs these at start-up; views reach them through
// TViewSettingSources.

#include "domain/HeDataMapperBase.h"
#include "domain/ycDomainBase.h"
#include "ycViewSetting.h"

#include <memory>

// A row of T_ViewSetting.
class TViewSettingData : public TDomainObject
{
    YC_DOMAIN_CLASS(TViewSettingData)
public:
    static QString TableName() { return QStringLiteral("T_ViewSetting"); }

    int GetInfoTypeID() const { return GetInteger(QStringLiteral("C_InfoTypeID")); }
    void SetInfoTypeID(int value) { SetInteger(QStringLiteral("C_InfoTypeID"), value); }
    // NULL reads as the none id and the none id writes NULL.
    int GetFolderID() const { return GetInteger(QStringLiteral("C_FolderID")); }
    void SetFolderID(int value) { SetInteger(QStringLiteral("C_FolderID"), value); }
    int GetViewSettingType() const { return GetInteger(QStringLiteral("C_ViewSettingType")); }
    void SetViewSettingType(int value) { SetInteger(QStringLiteral("C_ViewSettingType"), value); }
    // Empty text writes NULL, as a new file leaves the columns it has no
    // layout for.
    QString GetGeneralViewSettingText() const;
    void SetGeneralViewSettingText(const QString &text);
    QString GetGridViewSettingText() const;
    void SetGridViewSettingText(const QString &text);

    TViewSettingRow ToRow() const;
    void AssignRow(const TViewSettingRow &row);

private:
    void SetText(const QString &column, const QString &text);
};

class TViewSettingGateway
{
public:
    // The folder only counts for a folder's view; every other kind has none.
    static IDataSetSourcePtr FindViewSetting(int infoTypeID, int kind, int folderID, int cursorKind);
    static QString FindViewSettingCondition(int infoTypeID, int kind, int folderID);
};

// IViewSettingStore on the open data file. New rows take their key from the
// key generator; saves go through the row's mapper in a transaction.
class THeViewSettingStore : public IViewSettingStore
{
public:
    std::optional<TViewSettingRow> FindViewSetting(int infoTypeID, int kind, int folderID) override;
    void SaveViewSetting(TViewSettingRow &row) override;
};

// The defaults of the record class whose type has that id in the open file.
class TInfoClassViewSettingDefaults : public IViewSettingDefaults
{
public:
    TGeneralViewSettingDefaults GetDefaultGeneralViewSetting(int infoTypeID) const override;
    QString GetDefaultStretchColumnName(int infoTypeID) const override;
};

// The folders of the open data file.
class THeFolderTree : public IFolderTree
{
public:
    // Raises when the type has no root folder.
    int GetRootFolderID(int infoTypeID) const override;
    QList<int> GetChildFolderIDs(int folderID) const override;
};

// Where the views get their layouts from.
class TViewSettingSources
{
public:
    // Each of them asserts that the sources are installed.
    static IViewSettingStore &Store();
    static const IViewSettingDefaults &Defaults();
    static const IFolderTree &Folders();

    // The data-file sources.
    static void InstallDataFileSources();
    // Any argument nullptr uninstalls all three.
    static void Install(std::unique_ptr<IViewSettingStore> store, std::unique_ptr<IViewSettingDefaults> defaults,
                        std::unique_ptr<IFolderTree> folders);
    static bool IsInstalled();

    // A view's setting and a manager for it, on the installed sources.
    static std::unique_ptr<TViewSetting> Open(int infoTypeID, int folderID, TViewSettingType kind);
    static TViewSettingManager Manager(TViewSetting &current);
};
