#pragma once
// The navigator of one or several record types: its folder tree and the
// folder commands that the main window's File > Folder menu and the folder
// popup call on the active panel's navigator.

#include "WorkPage.h"

#include <QList>
#include <QString>

class QMenu;

class IInfoNavigator : public IWorkPageNavigator
{
public:
    virtual int GetInfoTypeID() const = 0;
    virtual void SetInfoTypeID(int infoTypeID) = 0;
    // The id of the selected folder node; NoneID when no folder is selected.
    virtual int GetSelectedFolderID() const = 0;
    // The folder tree's popup menu, or nullptr.
    virtual QMenu *GetFolderPopupMenu() const = 0;
    virtual void SetFolderPopupMenu(QMenu *menu) = 0;

    virtual void NewFolder() = 0;
    virtual void DeleteFolder() = 0;
    virtual void EditFolder() = 0;
    virtual void MoveFolderUp() = 0;
    virtual void MoveFolderDown() = 0;
    virtual void MoveFolder() = 0;

    virtual bool CanNewFolder() const = 0;
    virtual bool CanDeleteFolder() const = 0;
    virtual bool CanEditFolder() const = 0;
    virtual bool CanMoveFolderUp() const = 0;
    virtual bool CanMoveFolderDown() const = 0;
    virtual bool CanMoveFolder() const = 0;
};

// The filter pane of a record type's navigator (events and tasks have one):
// empty texts and no effect without a pane.
class IInfoViewFilterInfo
{
public:
    virtual ~IInfoViewFilterInfo() = default;
    virtual QString GetFilterXml() const = 0;
    virtual void SetFilterXml(const QString &xml) = 0;
    virtual QString GetFilterCondition() const = 0;
};

// The folders the Search navigator restricts a search to.
class IFindInfoFoldersConditionInfo
{
public:
    virtual ~IFindInfoFoldersConditionInfo() = default;
    virtual QList<int> GetFolderIDs() const = 0;
    virtual bool GetIncludeSubFolders() const = 0;
    virtual QString GetFoldersCondition() const = 0;
};
