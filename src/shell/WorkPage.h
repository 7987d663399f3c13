#pragma once
// What the main window, the navigators and the work pages say to each other.
// The right-hand side of the main window always shows one work page; the
// navigator of the active navigation-bar panel decides which one and tells
// the main window through IWorkPageNavigatorListener. Any part of the program
// opens a page through CurrentWorkPageShower().

#include "ycWorkPageKind.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;
class TWorkPageBaseForm;


// One choice of start page or Go-to target.
struct TWorkPageKindInfo
{
    TWorkPageKind kind = wpkInfo;
    QString infoClassName; // the record class for wpkInfo, empty otherwise
    QString caption;
    int imageIndex = -1; // into the main image list
};
using TWorkPageKindInfoDynArray = QList<TWorkPageKindInfo>;

// Today, Calendar, one row per record type in display order (the diary row
// captioned with its singular name), Search, Recycle Bin: 15 rows.
TWorkPageKindInfoDynArray GetWorkPageKindInfos();
TWorkPageKindInfo GetSearchWorkPageKindInfo();
TWorkPageKindInfo GetRecycleBinWorkPageKindInfo();

// How a page is made: the listener creates it inside the main window's client
// panel. WorkPageClassOf<TContactViewForm>() names a page class.
struct TWorkPageClass
{
    QString className;
    std::function<TWorkPageBaseForm *(QWidget *parent)> create;
};

template <typename Page>
TWorkPageClass WorkPageClassOf(const QString &className)
{
    return {className, [](QWidget *parent) -> TWorkPageBaseForm * { return new Page(parent); }};
}

class IWorkPageShower
{
public:
    virtual ~IWorkPageShower() = default;
    // Brings up the page of that kind (and record type, for wpkInfo).
    virtual void ShowWorkPageOfKind(TWorkPageKind kind, int infoTypeID) = 0;
    // The kind and record type of what is shown.
    virtual void GetWorkPageKind(TWorkPageKind &kind, int &infoTypeID) = 0;
};

class IWorkPageNavigatorListener
{
public:
    virtual ~IWorkPageNavigatorListener() = default;
    // Creates the new page behind the current one, which stays in front
    // until FinishShowWorkPage.
    virtual TWorkPageBaseForm *ShowWorkPage(const TWorkPageClass &pageClass) = 0;
    // Shows the new page, lets it paint, then frees the previous page.
    virtual void FinishShowWorkPage() = 0;
    // The current page, or the shared empty page when there is none.
    virtual TWorkPageBaseForm *GetCurrentWorkPage() = 0;
    virtual bool CanLeaveWorkPage(QString &reason) = 0;
    virtual void SaveWorkPageState() = 0;
    virtual void SetWorkPageCaption(const QString &caption) = 0;
};

// Every navigator implements it; navigators are usually also
// IWorkPageShower so the main window can route a kind to them.
class IWorkPageNavigator
{
public:
    virtual ~IWorkPageNavigator() = default;
    virtual IWorkPageNavigatorListener *GetListener() = 0;
    virtual void SetListener(IWorkPageNavigatorListener *listener) = 0;
    // Shows this navigator's page for its current selection.
    virtual void Activate() = 0;
};

// The main window's shower, or nullptr while there is no main window.
IWorkPageShower *CurrentWorkPageShower();
// The main window registers itself (nullptr when it goes).
void SetCurrentWorkPageShower(IWorkPageShower *shower);
