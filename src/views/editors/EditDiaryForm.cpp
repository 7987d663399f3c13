/*
 * Keeps three things in step in the diary window: the entry being edited, the date box, and the
 * tabs for the entries of the same day. Picking a tab, a date or New first asks CanCloseRecord,
 * then loads a stored entry or starts a new one. In the other direction, field links and domain
 * notices refill the date box and tabs from the data. Those refills run with signals blocked, so
 * they are not mistaken for the person's choice. BuildTabs leaves its result in m_shownTab and
 * m_tabsDate, which the other handlers compare against.
 */
#include "EditDiaryForm.h"

#include "ui_EditInfoBaseForm.h"

#include "Diary.h"
#include "EditDiaryFrame.h"
#include "images/ImagesStore.h"
#include "dateedit/InputDateForm.h"
#include "richtext/ycDBRichViewEdit.h"
#include "databound/ycDataSource.h"
#include "dateedit/ycDateEdit.h"
#include "domain/ycDomainNotificationMgr.h"
#include "databound/ycFieldDataLink.h"
#include "ycOptions.h"

#include <QAction>
#include <QMenu>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Gives null for a null record as well as for one of another class, so callers need just one test.
TDiary *AsDiary(TInfoObject *record)
{
    return dynamic_cast<TDiary *>(record);
}

QIcon IconKindIcon(int kind)
{
    return TImagesStore::Icon(TImagesStore::DiaryIconKindImageIndex(kind));
}

} // namespace

TEditDiaryForm::TEditDiaryForm()
    : m_actFileNew(new QAction(tr("New Diary"), this))
    , m_actActionGotoDate(new QAction(tr("Go to Date..."), this))
    , m_actActionChangeDateOfDiary(new QAction(tr("Change Date..."), this))
    , m_edtGotoDate(new TycDateEdit)
    , m_tcDiarySelector(new QTabBar)
    , m_fraEditDiary(new TEditDiaryFrame)
    , m_dateLink(new TFieldDataLink(this))
    , m_titleLink(new TFieldDataLink(this))
    , m_iconKindLink(new TFieldDataLink(this))
{
    setWindowTitle(tr("Diary"));
    m_actFileNew->setObjectName(QStringLiteral("actFileNew"));
    m_actActionGotoDate->setObjectName(QStringLiteral("actActionGotoDate"));
    m_actActionChangeDateOfDiary->setObjectName(QStringLiteral("actActionChangeDateOfDiary"));
    m_actFileNew->setIcon(TImagesStore::Icon(TImagesStore::DiaryImageIndex()));
    for (QAction *action : {m_actFileNew, m_actActionGotoDate, m_actActionChangeDateOfDiary})
        action->setShortcutContext(Qt::WindowShortcut);
    connect(m_actFileNew, &QAction::triggered, this, &TEditDiaryForm::actFileNewExecute);
    connect(m_actActionGotoDate, &QAction::triggered, this, &TEditDiaryForm::actActionGotoDateExecute);
    connect(m_actActionChangeDateOfDiary, &QAction::triggered, this,
            &TEditDiaryForm::actActionChangeDateOfDiaryExecute);

    // Entries are filed by date: no folders, and New takes the place of Save and New.
    ui->actFileSaveAndNew->setVisible(false);
    ui->actActionCopyTo->setVisible(false);
    ui->actActionFolder->setVisible(false);
    ui->mnuFile->insertAction(ui->actFileSaveAndClose, m_actFileNew);
    ui->mnuFile->insertSeparator(ui->actFileSaveAndClose);
    ui->mnuActions->insertAction(ui->actActionCopyTo, m_actActionGotoDate);
    ui->mnuActions->insertAction(ui->actActionCopyTo, m_actActionChangeDateOfDiary);
    const QList<QAction *> toolbar = ui->tbMain->actions();
    // Taken before anything is inserted, so New and its separator land ahead of the old first
    // action. With an empty toolbar it is null, and insertAction then appends.
    QAction *first = toolbar.isEmpty() ? nullptr : toolbar.first();
    ui->tbMain->insertAction(first, m_actFileNew);
    ui->tbMain->insertSeparator(first);
    QAction *close = ui->actFileClose;
    ui->tbMain->insertAction(close, m_actActionGotoDate);
    ui->tbMain->insertAction(close, m_actActionChangeDateOfDiary);
    ui->tbMain->insertSeparator(close);

    auto *content = new QWidget(ClientArea());
    content->setObjectName(QStringLiteral("pnlDiary"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The box, the tab bar and the frame were created without a parent; from here on the content
    // panel owns them.
    m_edtGotoDate->setParent(content);
    m_edtGotoDate->setObjectName(QStringLiteral("edtGotoDate"));
    m_edtGotoDate->SetDateButtons(TycDateButtons(dbToday));
    m_edtGotoDate->hide();
    m_tcDiarySelector->setParent(content);
    m_tcDiarySelector->setObjectName(QStringLiteral("tcDiarySelector"));
    m_tcDiarySelector->setExpanding(false);
    m_tcDiarySelector->setDrawBase(true);
    m_tcDiarySelector->setIconSize(QSize(16, 16));
    m_fraEditDiary->setParent(content);
    m_fraEditDiary->setObjectName(QStringLiteral("fraEditDiary"));
    m_fraEditDiary->SetDataSource(m_dsInfo);
    layout->addWidget(m_edtGotoDate);
    layout->addWidget(m_tcDiarySelector);
    layout->addWidget(m_fraEditDiary, 1);
    AddContent(content);
    connect(m_tcDiarySelector, &QTabBar::currentChanged, this, &TEditDiaryForm::tcDiarySelectorChange);
    connect(m_edtGotoDate, &TycDateEditBase::dateChanged, this,
            &TEditDiaryForm::edtGotoDatePropertiesEditValueChanged);

    // The date decides which entries belong in the tabs, so its link rebuilds them all. Title and
    // icon affect just the entry's own tab, which is refreshed in place.
    for (auto [link, field] : {std::pair{m_dateLink, TDiary::DateFieldName()},
                               std::pair{m_titleLink, TDiary::NameFieldName()},
                               std::pair{m_iconKindLink, QStringLiteral("C_IconKind")}}) {
        link->SetFieldName(field);
        link->SetDataSource(m_dsInfo);
    }
    m_dateLink->SetOnDataChange([this]() {
        if (!Record())
            return;
        SetGotoDateSilently(ShownDate());
        BuildTabs();
    });
    m_titleLink->SetOnDataChange([this]() { RefreshOwnTab(); });
    m_iconKindLink->SetOnDataChange([this]() { RefreshOwnTab(); });

    TDomainNotificationMgr &notices = TDomainNotificationMgr::Instance();
    // The last argument switches the registration on; the destructor makes the same calls with
    // false, and the two sets must stay matched.
    notices.RegisterInsertedObserver(this, TDiary::StaticClassName(), true);
    notices.RegisterUpdatedObserver(this, TDiary::StaticClassName(), true);
    resize(680, 580);
}

TEditDiaryForm::~TEditDiaryForm()
{
    TDomainNotificationMgr &notices = TDomainNotificationMgr::Instance();
    notices.RegisterInsertedObserver(this, TDiary::StaticClassName(), false);
    notices.RegisterUpdatedObserver(this, TDiary::StaticClassName(), false);
    // The handlers capture this window and use its members. The links are made with the window as
    // owner and can outlive this destructor body, so they must have nothing left to call.
    for (TFieldDataLink *link : {m_dateLink, m_titleLink, m_iconKindLink})
        link->SetOnDataChange({});
}

const TInfoClass &TEditDiaryForm::StaticInfoClass()
{
    return TDiary::StaticInfoClass();
}

QList<TycDBRichViewEdit *> TEditDiaryForm::GetRichViewEdits() const
{
    return {m_fraEditDiary->ContentEdit()};
}

void TEditDiaryForm::SetupControls()
{
    // The diary writes in its own default font, not the comment font.
    QColor color;
    const QFont font = TOptions::Instance().GetDefaultDiaryFont(&color);
    for (TycDBRichViewEdit *edit : GetRichViewEdits())
        edit->SetDefaultFont(font, color);
}

void TEditDiaryForm::RegisterChangeHandlers(TOnChangedEventManager &)
{
    // The date box and the tabs check ChangeEventsDisabled themselves: both
    // are filled by code while a record is bound.
}

QWidget *TEditDiaryForm::GetInitialFocusControl() const
{
    return m_fraEditDiary->ContentEdit();
}

// NullDate stands for no diary or no current row. SetGotoDateSilently then empties the date box
// and BuildTabs shows no tabs.
TDateTime TEditDiaryForm::ShownDate() const
{
    auto *diary = AsDiary(Record());
    return diary && diary->HasCurrentRecord() ? diary->GetDate() : NullDate;
}

int TEditDiaryForm::TabRecordID(int index) const
{
    return m_tcDiarySelector->tabData(index).toInt();
}

// --- binding and tabs ----------------------------------------------------------------------

void TEditDiaryForm::ShowAllFields()
{
    TEditInfoBaseForm::ShowAllFields();
    m_fraEditDiary->SetInfo(Record());
    SetGotoDateSilently(ShownDate());
    BuildTabs();
}

void TEditDiaryForm::SetGotoDateSilently(TDateTime date)
{
    // Without the blocker, filling the box would reach edtGotoDatePropertiesEditValueChanged and
    // start a jump to the date just shown.
    const QSignalBlocker blocker(m_edtGotoDate);
    if (date == NullDate)
        m_edtGotoDate->ClearDate();
    else
        m_edtGotoDate->SetDate(date);
}

// Rebuilds the bar from nothing on each call. With entries 4, 7 and 9 on the day and 7 in the
// editor, it makes three tabs in the gateway's order and m_shownTab is 1.
void TEditDiaryForm::BuildTabs()
{
    TDiary *diary = AsDiary(Record());
    const QSignalBlocker blocker(m_tcDiarySelector);
    // Removing and adding tabs changes the current one. The blocker holds back the signal, and the
    // flag makes tcDiarySelectorChange ignore a call that comes while the bar is half built.
    m_buildingTabs = true;
    while (m_tcDiarySelector->count() > 0)
        m_tcDiarySelector->removeTab(0);
    m_shownTab = -1;
    m_tabsDate = ShownDate();
    if (diary && m_tabsDate != NullDate) {
        const QList<int> ids = TDiaryGateway::GetIDsOfDate(m_tabsDate);
        // A new entry counts as NoneID, so it is never looked for among the stored ids.
        const int ownID = diary->IsNew() ? NoneID : diary->GetID();
        // False for a new entry, and also for a stored one whose date was changed in the editor
        // but not yet saved: its id is still filed under the old day.
        const bool listed = ownID != NoneID && ids.contains(ownID);
        // One entry alone on its day needs no tabs.
        const bool alone = listed ? ids.size() == 1 : ids.isEmpty();
        // A stored entry with ids {7} and own id 7 is alone, and so is a new entry on an empty
        // day. A new entry on a day holding {4} is not: it gets tab 0 and entry 4 gets tab 1.
        if (!alone) {
            // An entry that is not (or not yet) stored on this day comes first.
            if (!listed) {
                m_shownTab = m_tcDiarySelector->addTab(IconKindIcon(diary->GetIconKind()), diary->GetDisplayName());
                m_tcDiarySelector->setTabData(m_shownTab, ownID);
            }
            for (int id : ids) {
                int index = -1;
                // The own tab takes its title and icon from the record in the editor, so unsaved
                // edits show there too.
                if (id == ownID) {
                    index = m_tcDiarySelector->addTab(IconKindIcon(diary->GetIconKind()), diary->GetDisplayName());
                    m_shownTab = index;
                } else {
                    // An object is made for each other entry of the day just to read its icon and
                    // title, on each rebuild.
                    auto other = TDiary::Create(id, false);
                    index = m_tcDiarySelector->addTab(IconKindIcon(other->GetIconKind()), other->GetDisplayName());
                }
                m_tcDiarySelector->setTabData(index, id);
            }
        }
    }
    // Still under the blocker, so selecting the own tab does not count as a request to open it.
    if (m_shownTab >= 0)
        m_tcDiarySelector->setCurrentIndex(m_shownTab);
    m_tcDiarySelector->setVisible(m_tcDiarySelector->count() > 0);
    m_buildingTabs = false;
}

void TEditDiaryForm::RefreshOwnTab()
{
    // m_shownTab is -1 when the entry is alone on its day, and then there is no tab to refresh.
    TDiary *diary = AsDiary(Record());
    if (!diary || m_shownTab < 0 || m_shownTab >= m_tcDiarySelector->count() || !diary->HasCurrentRecord())
        return;
    m_tcDiarySelector->setTabText(m_shownTab, diary->GetDisplayName());
    m_tcDiarySelector->setTabIcon(m_shownTab, IconKindIcon(diary->GetIconKind()));
}

void TEditDiaryForm::tcDiarySelectorChange(int index)
{
    if (m_buildingTabs || ChangeEventsDisabled() || index < 0 || index == m_shownTab)
        return;
    const int id = TabRecordID(index);
    // Only the tabs of stored entries lead anywhere; the shown entry may be
    // left only after the save question.
    if (id == NoneID || !CanCloseRecord()) {
        // The bar has already moved to the clicked tab when this signal arrives. It is set back
        // silently so that it again marks the entry still in the editor.
        const QSignalBlocker blocker(m_tcDiarySelector);
        m_tcDiarySelector->setCurrentIndex(m_shownTab);
        return;
    }
    LoadRecordByID(id, QVariant());
}

// --- dates -------------------------------------------------------------------------------------

void TEditDiaryForm::edtGotoDatePropertiesEditValueChanged()
{
    // An emptied date box is no destination and is ignored, as are changes made while change
    // events are disabled.
    if (ChangeEventsDisabled() || !Record() || m_edtGotoDate->IsEmptyDate())
        return;
    GotoDate(m_edtGotoDate->Date());
}

void TEditDiaryForm::GotoDate(TDateTime date)
{
    if (!CanCloseRecord()) {
        // The person chose to stay, so the box returns from the date typed to that of the entry
        // still shown.
        SetGotoDateSilently(ShownDate());
        return;
    }
    // The whole part of a TDateTime is the day and the fraction the time: 45000.75 becomes 45000,
    // so a time of day does not affect the lookup or the new entry's date.
    const TDateTime day = std::floor(date);
    const QList<int> ids = TDiaryGateway::GetIDsOfDate(day);
    if (!ids.isEmpty()) {
        LoadRecordByID(ids.first(), QVariant());
        return;
    }
    // The callback dates the new entry with the day asked for. It holds its own copy of the day,
    // so it does not depend on this call's variables.
    NewRecordInEditor(FolderID(), [day](TInfoObject &record) {
        if (TDiary *diary = AsDiary(&record))
            diary->SetDate(day);
    });
}

void TEditDiaryForm::actActionGotoDateExecute()
{
    TDateTime date = Today();
    // Cancelling ends here with nothing asked or changed; the save question comes in GotoDate,
    // once a date has been given.
    if (TInputDateForm::Execute(tr("Go to Date"), tr("Please input date:"), Today(), NullDate, NullDate, this, date))
        GotoDate(date);
}

void TEditDiaryForm::actActionChangeDateOfDiaryExecute()
{
    TDiary *diary = AsDiary(Record());
    if (!diary)
        return;
    TDateTime date = diary->GetDate();
    // The dialog starts from the entry's present date and writes the answer back into date. The
    // new date goes into the record in the editor; this method does not save it.
    if (TInputDateForm::Execute(tr("Change Diary Date"), tr("Please input new diary date:"), date, NullDate, NullDate,
                                this, date))
        diary->SetDate(date);
}

void TEditDiaryForm::actFileNewExecute()
{
    // The empty callback means no date is set from here, unlike the new entry GotoDate makes.
    if (CanCloseRecord())
        NewRecordInEditor(FolderID(), {});
}

// --- saving and notices ------------------------------------------------------------------------

bool TEditDiaryForm::Save()
{
    // A new entry, or one moved to another day, now stands among that day's entries.
    if (!SaveRecord())
        return false;
    // Not reached when saving fails, so the tabs then stay as they were. After a first save the
    // entry has an id, and its tab no longer carries NoneID.
    BuildTabs();
    return true;
}

// Handles both inserted and updated entries. A rebuild is due when the entry has a tab here or its
// date is the day shown. With tabs for day 45000, an entry moved to 45001 is caught by its old
// tab, and one moved in from 45001 by its new date.
void TEditDiaryForm::EntryChanged(TDomainObject *object)
{
    TDiary *diary = AsDiary(Record());
    if (!diary || !object || m_tabsDate == NullDate)
        return;
    const int id = object->GetID();
    bool shownHere = false;
    for (int i = 0; i < m_tcDiarySelector->count(); ++i)
        shownHere = shownHere || TabRecordID(i) == id;
    const QVariant date = object->GetFieldValue(TDiary::DateFieldName());
    // The time of day is dropped before comparing, and an entry without a date matches no day.
    const bool ofThisDay = !date.isNull() && std::floor(date.toDouble()) == m_tabsDate;
    // This editor's own entry is saved through this window; its tab follows
    // the row already.
    if ((shownHere || ofThisDay) && (diary->IsNew() || id != diary->GetID()))
        BuildTabs();
}

void TEditDiaryForm::ObjectDeleted(TDomainObject *object)
{
    TEditInfoBaseForm::ObjectDeleted(object);
    // Read after the base class has dealt with the deletion, so the test sees the record as that
    // left it.
    if (!Record() || !object)
        return;
    for (int i = 0; i < m_tcDiarySelector->count(); ++i)
        if (TabRecordID(i) == object->GetID()) {
            // Leaves the loop at once, because the rebuild replaces the tabs being counted. A
            // deleted entry without a tab here changes nothing in the bar.
            BuildTabs();
            return;
        }
}
