// The main window as the process-wide record navigator: every question goes
// to the current page when it is a record view.
#include "MainForm.h"

#include "domain/ycDomainBase.h"
#include "util/ycException.h"

// Asks the current page shower, not the form's own page. A null result means there is no shower or
// it does not act as a record navigator.
IInfoRecordNavigator *CurrentInfoRecordNavigator()
{
    return dynamic_cast<IInfoRecordNavigator *>(CurrentWorkPageShower());
}

void TMainForm::InitRecordNavigator()
{
    // The editors hear of every page switch and of every change the current
    // record view reports.
    AddWorkPageListener(this, [this]() { NotifyRecordNavigatorListeners(this); });
    // Subscribes once, when a page is created, so switching back to a page adds no second
    // subscription. Pages that are not record views fail the cast and are skipped.
    connect(this, &TMainForm::workPageCreated, this, [this](TWorkPageBaseForm *page) {
        if (auto *navigator = dynamic_cast<IInfoRecordNavigator *>(page))
            navigator->AddChangeListener(
                TInfoRecordNavigatorChange::Bind(this, &TMainForm::NotifyRecordNavigatorListeners));
    });
}

// Looked up afresh on each call, so the answer follows page switches. Null when there is no page
// or the page is not a record view.
IInfoRecordNavigator *TMainForm::CurrentRecordNavigator() const
{
    return dynamic_cast<IInfoRecordNavigator *>(m_currentPage.data());
}

// Ignores which navigator reported the change and passes the form instead, so listeners deal with
// one navigator whatever page is current.
void TMainForm::NotifyRecordNavigatorListeners(IInfoRecordNavigator *)
{
    m_recordNavigatorListeners.Call(this);
}

int TMainForm::GetInfoType()
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    return navigator ? navigator->GetInfoType() : NoneID;
}

// Without a record view the answer is false, as in the three methods below, and the page is not
// asked.
bool TMainForm::CanFirst(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    return navigator && navigator->CanFirst(recordID);
}

bool TMainForm::CanPrior(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    return navigator && navigator->CanPrior(recordID);
}

bool TMainForm::CanNext(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    return navigator && navigator->CanNext(recordID);
}

bool TMainForm::CanLast(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    return navigator && navigator->CanLast(recordID);
}

// Unlike CanFirst, this requires a record view to be current; a true result from CanFirst shows
// that there is one. Prior, Next and Last keep the same rule with their own checks.
int TMainForm::First(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    YC_ASSERT(navigator != nullptr);
    return navigator->First(recordID);
}

int TMainForm::Prior(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    YC_ASSERT(navigator != nullptr);
    return navigator->Prior(recordID);
}

int TMainForm::Next(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    YC_ASSERT(navigator != nullptr);
    return navigator->Next(recordID);
}

int TMainForm::Last(int recordID)
{
    IInfoRecordNavigator *navigator = CurrentRecordNavigator();
    YC_ASSERT(navigator != nullptr);
    return navigator->Last(recordID);
}

// Listeners are held by the form, not by a page, so they stay registered across page switches.
void TMainForm::AddChangeListener(const TInfoRecordNavigatorChange &listener)
{
    m_recordNavigatorListeners.Add(listener);
}

void TMainForm::RemoveChangeListener(const TInfoRecordNavigatorChange &listener)
{
    m_recordNavigatorListeners.Remove(listener);
}
