/*
 * Runs the life of an editor window, from finding or building it to closing it or keeping it empty
 * for reuse. ShowEditor asks the registry first and otherwise calls a factory and then Create,
 * which has to run before the window is used. Loads pass through LoadRecord, which swaps m_record
 * and points m_dsInfo, the source of the bound controls, at the new row. Saving is ValidateRecord
 * followed by SaveChanges, and DropRecord empties the window. A detached window keeps showing its
 * record but refuses to save until Reattach has loaded it again.
 */
#include "EditInfoBaseForm.h"

#include "ui_EditInfoBaseForm.h"

#include "panes/EditInfoAllFieldsFrame.h"
#include "EditInfoFormRegistry.h"
#include "ModalFormMonitor.h"
#include "dialogs/SelectCategoriesForm.h"
#include "dialogs/SelectContactsForm.h"
#include "dialogs/SelectFolderForm.h"
#include "dialogs/SelectFoldersForm.h"
#include "databound/ycDBCheckBox.h"
#include "databound/ycDBComboBox.h"
#include "dateedit/ycDBDateEdit.h"
#include "dateedit/ycDateBox.h"
#include "databound/ycDBEdit.h"
#include "databound/ycDBMemo.h"
#include "richtext/ycDBRichViewEdit.h"
#include "ycDataChecker.h"
#include "databound/ycDataSource.h"
#include "db/ycDB.h"
#include "ycEventManager.h"
#include "util/ycException.h"
#include "databound/ycFieldDataLink.h"
#include "ycFormBounds.h"
#include "util/ycFormat.h"
#include "ycInfoBase.h"
#include "ycInfoTypes.h"
#include "util/ycMsgBox.h"
#include "ycOptions.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QMap>
#include <QScreen>
#include <QStackedWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace {

// The map is built at the first call, so a registration made during static initialisation finds it
// ready. It is keyed by class name, and a second registration for a class replaces the first.
QMap<QString, TEditInfoBaseForm::TFactory> &EditFormClassMap()
{
    static QMap<QString, TEditInfoBaseForm::TFactory> map;
    return map;
}

QList<QRect> AvailableScreens()
{
    QList<QRect> screens;
    for (QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    return screens;
}

// The folder still exists (another window may have deleted it meanwhile).
bool FolderExists(int folderID)
{
    if (folderID == NoneID)
        return false;
    // The table is asked each time, because the folder may have gone since the window was opened.
    // No row means Eof right after First.
    IDataSetSourcePtr rows = GetCurrentConnection()->OpenQuery(
        QStringLiteral("SELECT C_ID FROM T_Folder WHERE C_ID = %1").arg(folderID), ckReadOnly);
    TDataSet &dataSet = rows->GetDataSet();
    dataSet.First();
    return !dataSet.Eof();
}

// Brings the pages holding a control to the front.
void RevealPages(QWidget *control)
{
    // child is always the widget directly below parent, so when parent is a stack, child is the
    // page to show. The walk goes on to the top, which also opens the outer pages when tabs are
    // nested.
    for (QWidget *child = control, *parent = control->parentWidget(); parent;
         child = parent, parent = parent->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(parent);
        if (!stack)
            continue;
        // A tab widget's pages are switched through its tabs.
        if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
            tabs->setCurrentWidget(child);
        else
            stack->setCurrentWidget(child);
    }
}

// A control the window shows once its page is in front: hidden itself, or
// in a part the window hid, it takes no part in the record.
bool ShownOnItsPage(const QWidget *control, const QWidget *window)
{
    // A stack hides every page but the current one, so a hidden widget directly under a
    // QStackedWidget does not count as hidden. The walk stops before the window, so a window not
    // yet shown makes no difference.
    for (const QWidget *widget = control; widget && widget != window; widget = widget->parentWidget())
        if (widget->isHidden() && !qobject_cast<const QStackedWidget *>(widget->parentWidget()))
            return false;
    return true;
}

// Copies what the person changed in the old row onto the record read again;
// the record's own key stays.
void CopyChangedFields(const TDataSet &from, TInfoObject &record)
{
    TDataSet &to = record.DataSet();
    // A row that is only being browsed takes no values until Edit; a row in another state, such as
    // a new one, is left as it is.
    if (to.State() == TDataSetState::Browse)
        to.Edit();
    const QString key = record.GetKeyFieldName();
    for (const auto &field : to.Fields()) {
        const TField *source = from.FindField(field->FieldName());
        // Skips columns the old row lacks, the key in any letter case, and equal values, so that
        // only real differences are written.
        if (!source || field->FieldName().compare(key, Qt::CaseInsensitive) == 0 || source->Value() == field->Value())
            continue;
        if (source->Value().isNull())
            field->Clear();
        else
            field->SetValue(field->Normalize(source->Value()));
    }
}

// The data checker's control service while an editor checks: the control of
// an invalid field may sit on a page that is not in front.
class TRevealingControlService : public IDataControlService
{
public:
    // The constructor installs the object and keeps the service it replaces; the destructor puts
    // that one back. Nested objects therefore have to go in reverse order, as local variables do.
    TRevealingControlService() : m_inner(TycDataChecker::SetControlService(this)) {}
    ~TRevealingControlService() override { TycDataChecker::SetControlService(m_inner); }

    QList<QObject *> ChildControls(QObject *control) const override { return Inner().ChildControls(control); }
    bool IsBoundTo(QObject *control, const QString &columnName) const override
    {
        return Inner().IsBoundTo(control, columnName);
    }
    void FocusControl(QObject *control) override
    {
        // The page comes to the front before the focus is set, or the person would not see which
        // field is meant.
        if (auto *widget = qobject_cast<QWidget *>(control))
            RevealPages(widget);
        Inner().FocusControl(control);
    }

private:
    // Without an earlier service the object's own default answers. That member is mutable because
    // this const method returns it for changing.
    IDataControlService &Inner() const { return m_inner ? *m_inner : m_default; }

    IDataControlService *m_inner;
    mutable TQObjectControlService m_default;
};

// The message boxes while no person is there to answer (the program ends
// by a signal): nothing is shown, what would have been shown is kept as the
// reason, and every question is answered so that nothing more is done.
class TUnattendedMsgBoxes : public IMsgBoxService
{
public:
    // Installed and restored like the control service above, so the silence lasts only as long as
    // the object lives.
    TUnattendedMsgBoxes() : m_inner(TMsgBoxUtils::SetService(this)) {}
    ~TUnattendedMsgBoxes() override { TMsgBoxUtils::SetService(m_inner); }

    int Show(const TMsgBoxRequest &request) override
    {
        // Texts are kept in the order they arrive and Texts() joins them with line breaks, so
        // several refusals give a reason of several lines.
        m_texts << request.text;
        switch (request.kind) {
        case TMsgBoxKind::YesNo:
            return mbaNo;
        case TMsgBoxKind::YesNoCancel:
            return mbaCancel;
        default:
            return mbaNone;
        }
    }
    QString Texts() const { return m_texts.join(QLatin1Char('\n')); }

private:
    IMsgBoxService *m_inner;
    QStringList m_texts;
};

// Runs an editor's step through the data checker.
bool CheckStep(IDataEditor *editor, const std::function<void()> &step)
{
    // The service lives for this one step, so a field refused during it is brought into view.
    // Callers take false as a refusal and stop.
    const TRevealingControlService service;
    return TycDataChecker::Check(editor, step);
}

} // namespace

// --- the editor classes -------------------------------------------------------

void TEditInfoBaseForm::RegisterEditForm(const TInfoClass &infoClass, TFactory factory)
{
    EditFormClassMap().insert(infoClass.ClassName(), std::move(factory));
}

TEditInfoBaseForm::TFactory TEditInfoBaseForm::EditFormClassOf(const TInfoClass &infoClass)
{
    // A class that was never registered gives an empty factory, which ShowEditor catches with its
    // assertion.
    return EditFormClassMap().value(infoClass.ClassName());
}

TEditInfoBaseForm *TEditInfoBaseForm::OpenInfo(const TInfoClass &infoClass, int folderID, int recordID)
{
    return ShowEditor(infoClass, {}, QVariant(), recordID, folderID);
}

TEditInfoBaseForm *TEditInfoBaseForm::OpenInfoWithKey(const TInfoClass &infoClass, int folderID,
                                                      const QVariant &key, int recordID)
{
    return ShowEditor(infoClass, {}, key, recordID, folderID);
}

TEditInfoBaseForm *TEditInfoBaseForm::NewInfo(const TInfoClass &infoClass, const TInitCallback &init, int folderID)
{
    // NoneID as the record's id is what asks for a new record.
    return ShowEditor(infoClass, init, QVariant(), NoneID, folderID);
}

TEditInfoBaseForm *TEditInfoBaseForm::ShowEditor(const TInfoClass &infoClass, const TInitCallback &init,
                                                 const QVariant &key, int recordID, int folderID)
{
    // The registry receives init, key and id as well: for a window it returns, nothing is loaded
    // here, only the folder is set and the window shown.
    TEditInfoBaseForm *editor = TEditInfoFormRegistry::Instance().FindOrReuseEditor(
        infoClass.GetInfoTypeID(), folderID, init, key, recordID);
    if (editor) {
        editor->SetFolder(folderID);
        editor->ShowAndActivate();
        return editor;
    }
    const TFactory factory = EditFormClassOf(infoClass);
    YC_ASSERT(bool(factory));
    editor = factory();
    try {
        // Create is separate from the constructor because it calls virtual methods such as
        // InfoClass and SetupControls, which would not reach the editor class while the base is
        // being built.
        editor->Create(init, key, recordID, folderID);
    } catch (...) {
        // Nobody else owns the window yet. Its destructor looks at m_created to see how much of
        // Create has to be undone.
        delete editor;
        throw;
    }
    editor->ShowAndActivate();
    return editor;
}

// --- construction ------------------------------------------------------------

TEditInfoBaseForm::TEditInfoBaseForm()
    : TDataEditorBaseForm(nullptr, Qt::Window)
    , m_dsInfo(new TDataSource(this))
    , ui(std::make_unique<Ui::EditInfoBaseForm>())
{
    ui->setupUi(this);
    // Drops the first letter of the class name: "TEditInfoBaseForm" becomes "EditInfoBaseForm".
    // While this constructor runs, metaObject() is still the base class's, whichever editor is
    // being built.
    setObjectName(QString::fromLatin1(metaObject()->className()).mid(1));
    setSizeGripEnabled(true);
    CreateActions();
}

void TEditInfoBaseForm::CreateActions()
{
    connect(ui->actFileSaveAndClose, &QAction::triggered, this, &TEditInfoBaseForm::actFileSaveAndCloseExecute);
    connect(ui->actFileSaveAndNew, &QAction::triggered, this, &TEditInfoBaseForm::actFileSaveAndNewExecute);
    connect(ui->actFileSave, &QAction::triggered, this, &TEditInfoBaseForm::actFileSaveExecute);
    connect(ui->actFileDelete, &QAction::triggered, this, &TEditInfoBaseForm::actFileDeleteExecute);
    connect(ui->actFileClose, &QAction::triggered, this, &TEditInfoBaseForm::actFileCloseExecute);
    connect(ui->actViewFirstRecord, &QAction::triggered, this,
            [this]() { Navigate(&IInfoRecordNavigator::First); });
    connect(ui->actViewPriorRecord, &QAction::triggered, this,
            [this]() { Navigate(&IInfoRecordNavigator::Prior); });
    connect(ui->actViewNextRecord, &QAction::triggered, this,
            [this]() { Navigate(&IInfoRecordNavigator::Next); });
    connect(ui->actViewLastRecord, &QAction::triggered, this,
            [this]() { Navigate(&IInfoRecordNavigator::Last); });
    connect(ui->actActionCopyTo, &QAction::triggered, this, &TEditInfoBaseForm::actActionCopyToExecute);
    connect(ui->actActionFolder, &QAction::triggered, this, [this]() {
        // The window outlives its record, so the commands check for one before opening a dialog on
        // it.
        if (m_record)
            TSelectFoldersForm::Execute(*m_record, this);
    });
    connect(ui->actActionCategory, &QAction::triggered, this, [this]() {
        if (m_record)
            TSelectCategoriesForm::Execute(*m_record, this);
    });
    connect(ui->actActionContact, &QAction::triggered, this, [this]() {
        if (m_record)
            TSelectContactsForm::Execute(*m_record, this);
    });
    // The shortcuts work wherever the focus is inside this window, and not from other windows.
    for (QAction *action : findChildren<QAction *>())
        action->setShortcutContext(Qt::WindowShortcut);
}

void TEditInfoBaseForm::Create(const TInitCallback &init, const QVariant &key, int recordID, int folderID)
{
    m_events = std::make_unique<TOnChangedEventManager>();
    RegisterChangeHandlers(*m_events);
    // The name is kept because the destructor needs it to unregister, when InfoClass() of the
    // editor class can no longer be called.
    m_observedClassName = InfoClass().ClassName();
    TDomainNotificationMgr::Instance().RegisterDeletedObserver(this, m_observedClassName, true);
    SetupControls();
    // Enter confirms what was typed into a box (a date, an amount); in an
    // editor window it must not also press the first button of the window.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(false);
    TEditInfoFormRegistry::Instance().Add(this);
    // Set before the load: if Setup throws, the destructor still takes the window out of the
    // registry and ends the observer registration.
    m_created = true;
    Setup(folderID, recordID, init, key);
    if (IInfoRecordNavigator *navigator = CurrentInfoRecordNavigator())
        navigator->AddChangeListener(TInfoRecordNavigatorChange::Bind(this, &TEditInfoBaseForm::NavigatorChanged));
}

TEditInfoBaseForm::~TEditInfoBaseForm()
{
    // The editor classes' parts are gone: nothing may reach them any more.
    m_destroying = true;
    // DropRecord below changes the data source, and the name link would answer by calling
    // UpdateCaption on a half-destroyed window.
    if (m_nameLink)
        m_nameLink->SetOnDataChange({});
    // A window whose Create did not get this far has no placement or registrations to deal with.
    if (m_created) {
        WritePlacement();
        TEditInfoFormRegistry::Instance().Remove(this);
        if (IInfoRecordNavigator *navigator = CurrentInfoRecordNavigator())
            navigator->RemoveChangeListener(
                TInfoRecordNavigatorChange::Bind(this, &TEditInfoBaseForm::NavigatorChanged));
        TDomainNotificationMgr::Instance().RegisterDeletedObserver(this, m_observedClassName, false);
    }
    DropRecord();
}

QWidget *TEditInfoBaseForm::ClientArea() const
{
    return ui->pnlClient;
}

void TEditInfoBaseForm::AddContent(QWidget *content)
{
    ClientArea()->layout()->addWidget(content);
    // Binds each data control of a type listed here, however deep it sits in the content. Other
    // controls stay unbound, so an editor that uses them has to link them itself.
    for (QWidget *child : content->findChildren<QWidget *>()) {
        if (auto *edit = qobject_cast<TycDBEdit *>(child))
            edit->SetDataSource(m_dsInfo);
        else if (auto *check = qobject_cast<TycDBCheckBox *>(child))
            check->SetDataSource(m_dsInfo);
        else if (auto *memo = qobject_cast<TycDBMemo *>(child))
            memo->SetDataSource(m_dsInfo);
        else if (auto *combo = qobject_cast<TycDBComboBox *>(child))
            combo->SetDataSource(m_dsInfo);
        else if (auto *rich = qobject_cast<TycDBRichViewEdit *>(child))
            rich->SetDataSource(m_dsInfo);
        else if (auto *date = qobject_cast<TycDBDateEdit *>(child))
            BindDateEdit(*date);
    }
    // Both comment boxes show the same column: what was typed in one is
    // written before the other page shows.
    for (QTabWidget *tabs : content->findChildren<QTabWidget *>())
        connect(tabs, &QTabWidget::currentChanged, this, [this]() {
            // Turning a page with no record loaded has nothing to write. The write goes through
            // the checker, so a bad value is reported instead of escaping from the signal.
            if (m_record)
                CheckStep(this, [this]() { m_dsInfo->UpdateRecord(); });
        });
}

void TEditInfoBaseForm::BindDateEdit(TycDBDateEdit &edit)
{
    // Unbound, a date editor stays read-only: it shows nothing and takes
    // nothing typed.
    edit.SetDataSourceOfDate(m_dsInfo);
    // The calendar column is optional; without one only the date is bound.
    if (!edit.DataFieldOfCalendar().isEmpty())
        edit.SetDataSourceOfCalendar(m_dsInfo);
}

void TEditInfoBaseForm::AddEditButton(QLineEdit *edit, const std::function<void()> &handler)
{
    QAction *button = edit->addAction(edit->style()->standardIcon(QStyle::SP_ArrowRight), QLineEdit::TrailingPosition);
    // The button's name comes from its box, so "edtURL" gives "edtURLButton" and Action() can find
    // it by that name.
    button->setObjectName(edit->objectName() + QStringLiteral("Button"));
    // The box is the context of the connection, so the handler is dropped when the box is
    // destroyed.
    connect(button, &QAction::triggered, edit, handler);
}

QAction *TEditInfoBaseForm::Action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void TEditInfoBaseForm::SetupControls()
{
    QColor color;
    const QFont font = TOptions::Instance().GetDefaultCommentFont(&color);
    for (TycDBRichViewEdit *edit : GetRichViewEdits())
        edit->SetDefaultFont(font, color);
}

// --- state -------------------------------------------------------------------

bool TEditInfoBaseForm::IsIdle() const
{
    // Empty and not waiting to be deleted. Without the m_freeing test a window on its way out
    // would count as free for reuse.
    return !m_freeing && !m_record;
}

void TEditInfoBaseForm::SetFolder(int folderID)
{
    // NoneID stands for the root folder of the editor's record type.
    m_folderID = folderID == NoneID ? TInfoTypeMgr::Instance().GetRootFolderID(InfoClass().GetInfoTypeID())
                                    : folderID;
}

void TEditInfoBaseForm::DisableChangeEvents()
{
    // A counter and not a flag, so pairs may nest: after two calls, events come back only with the
    // second enable. It is kept apart from m_events because that object does not exist before
    // Create.
    ++m_changeEventsOff;
    if (m_events)
        m_events->DisableEvents();
}

void TEditInfoBaseForm::EnableChangeEvents()
{
    --m_changeEventsOff;
    if (m_events)
        m_events->EnableEvents();
}

bool TEditInfoBaseForm::ChangeEventsDisabled() const
{
    return m_changeEventsOff > 0;
}

quint8 TEditInfoBaseForm::GetControlSearchFlags() const
{
    return csfBinding;
}

// --- loading -----------------------------------------------------------------

void TEditInfoBaseForm::Setup(int folderID, int recordID, const TInitCallback &init, const QVariant &key)
{
    // The folder has to be set first, since LoadRecord links a new record to m_folderID.
    SetFolder(folderID);
    m_key = key;
    LoadRecord(recordID, init);
}

void TEditInfoBaseForm::LoadRecordByID(int recordID, const QVariant &key)
{
    // No folder is passed, so the window falls back to the root folder for records begun in it
    // later.
    Setup(NoneID, recordID, {}, key);
}

void TEditInfoBaseForm::NewRecordInEditor(int folderID, const TInitCallback &init)
{
    Setup(folderID, NoneID, init, QVariant());
}

void TEditInfoBaseForm::LoadRecord(int recordID, const TInitCallback &init, bool initStored)
{
    // The new record is fetched before m_record is touched, so if it cannot be read the window
    // keeps the one it shows.
    TDomainObjectPtr<TInfoObject> record =
        TInfoObject::Downcast(TDomainObject::CreateOf(InfoClass().ClassName(), recordID, true));
    TDomainObjectPtr<TInfoObject> previous = std::move(m_record);
    {
        // Both records are locked and their controls switched off during the swap, so no control
        // reacts to a half-filled row. The inner block ends before previous is released, because
        // the locks refer to it.
        const TDomainObjectUpdateLock lock(*record);
        const TDataSetControlsOff controls(record->DataSet());
        std::unique_ptr<TDomainObjectUpdateLock> previousLock;
        std::unique_ptr<TDataSetControlsOff> previousControls;
        if (previous) {
            previousLock = std::make_unique<TDomainObjectUpdateLock>(*previous);
            previousControls = std::make_unique<TDataSetControlsOff>(previous->DataSet());
        }
        // The link comes before init, so the callback finds the folder in place and may change it.
        if (record->IsNew())
            LinkToFolder(*record);
        // init normally fills new records only. initStored lets Reattach lay unsaved changes over
        // a stored one.
        if (init && (record->IsNew() || initStored))
            init(*record);
        // record is empty from here on; the two guards above still refer to the same object, now
        // held by m_record.
        m_record = std::move(record);
        DisableChangeEvents();
        try {
            BindRecord();
        } catch (...) {
            // Keeps the counter balanced; otherwise one failed load would leave change events off
            // for good.
            EnableChangeEvents();
            throw;
        }
        EnableChangeEvents();
    }
    previous.reset();
    // The folder link and the values set by init are not the person's changes. With the mark
    // cleared, an untouched new record closes without a question.
    m_record->SetModified(false);
}

void TEditInfoBaseForm::LinkToFolder(TInfoObject &record) const
{
    const int rootID = TInfoTypeMgr::Instance().GetRootFolderID(InfoClass().GetInfoTypeID());
    // A folder deleted meanwhile leaves the record in the type's root folder.
    const int folderID = FolderExists(m_folderID) ? m_folderID : rootID;
    // The root folder's name comes from the type manager; other names are looked up by the
    // folder's id.
    const QString name = folderID == rootID ? TInfoTypeMgr::Instance().GetRootFolderName(InfoClass().GetInfoTypeID())
                                            : TDomainObject::GetNameOf(QStringLiteral("TFolder"), folderID);
    record.GetFolders().Add(folderID, name);
}

void TEditInfoBaseForm::BindRecord()
{
    m_dsInfo->SetDataSet(&m_record->DataSet());
    if (!m_nameLink) {
        // The caption follows the record's name as it is written.
        m_nameLink = new TFieldDataLink(this);
        m_nameLink->SetOnDataChange([this]() { UpdateCaption(); });
        m_nameLink->SetDataSource(m_dsInfo);
    }
    // The link is made once and outlives the records; only its field is named again for each of
    // them.
    m_nameLink->SetFieldName(m_record->GetNameFieldName());
    ShowAllFields();
    UpdateCaption();
    UpdateNavigationActions();
    UpdateCopyToFolder();
    // Queued because on first opening the window is shown only after Create returns.
    // FocusInitialControl tests m_record again, as the record may have gone by then.
    QMetaObject::invokeMethod(this, &TEditInfoBaseForm::FocusInitialControl, Qt::QueuedConnection);
}

void TEditInfoBaseForm::ShowAllFields()
{
    QWidget *parent = GetAllFieldsParent();
    if (!parent)
        return;
    // The frame is built with the first record and handed each later one. An editor that returns
    // no parent has no such page.
    if (!m_allFieldsFrame)
        m_allFieldsFrame = TEditInfoAllFieldsFrame::CreateIn(parent, m_record.get());
    else
        m_allFieldsFrame->SetInfo(m_record.get());
}

void TEditInfoBaseForm::UpdateCaption()
{
    // During destruction InfoClass() of the editor class is out of reach, hence the m_destroying
    // test.
    if (m_record && !m_destroying)
        setWindowTitle(Format(tr("%0:s - %1:s"), {GetRecordTitle(), InfoClass().GetInfoTypeName()}));
}

void TEditInfoBaseForm::UpdateCopyToFolder()
{
    // An unsaved record has no stored row to copy. SaveChanges calls this again, so the command
    // becomes available after the first save.
    ui->actActionCopyTo->setEnabled(m_record && !m_record->IsNew());
}

void TEditInfoBaseForm::actActionCopyToExecute()
{
    if (m_record && !m_record->IsNew())
        TSelectFolderForm::CopyToFolder(*m_record, m_folderID, this);
}

void TEditInfoBaseForm::FocusInitialControl()
{
    QWidget *control = GetInitialFocusControl();
    if (!control || !m_record)
        return;
    // The control may lie on a tab that is not in front, where the focus would not be seen.
    RevealPages(control);
    control->setFocus(Qt::OtherFocusReason);
}

QWidget *TEditInfoBaseForm::GetInitialFocusControl() const
{
    // By default the focus stays with the widget that had it last in this window; this may be
    // null, which the caller accepts.
    return focusWidget();
}

QString TEditInfoBaseForm::GetRecordTitle() const
{
    return m_record ? m_record->GetDisplayName() : QString();
}

bool TEditInfoBaseForm::IsNewRecord() const
{
    return m_record && m_record->IsNew();
}

bool TEditInfoBaseForm::IsModified()
{
    if (!m_record)
        return false;
    // Text still held in the controls goes into the row first, or the last edit would be missed.
    // This is why the method writes and is not const.
    m_dsInfo->UpdateRecord();
    // A typed date that was not read is a change the person sees.
    return m_record->GetModified() || IsExtraModified() || HasUnreadDate();
}

QList<TycDateEditBase *> TEditInfoBaseForm::TypedDateEdits() const
{
    QList<TycDateEditBase *> edits;
    // Leaves out boxes that are disabled, read-only or hidden by the window. A box on a tab in the
    // background counts, since the person may have typed there before turning the page.
    for (TycDateEditBase *edit : findChildren<TycDateEditBase *>())
        if (edit->isEnabled() && !edit->ReadOnly() && ShownOnItsPage(edit, this))
            edits << edit;
    return edits;
}

// A text the box cannot read stops the save at the box, whose hint says why:
// saving without it would drop what the person typed in silence.
bool TEditInfoBaseForm::TakeTypedDates()
{
    // Stops at the first box that cannot be read. Dates taken before it stay in the record, and
    // false ends the save.
    for (TycDateEditBase *edit : TypedDateEdits()) {
        if (edit->CommitTypedText())
            continue;
        ShowAndActivate();
        RevealPages(edit);
        edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

bool TEditInfoBaseForm::HasUnreadDate() const
{
    const QList<TycDateEditBase *> edits = TypedDateEdits();
    // Only asks and commits nothing, so it can be used to decide whether there are changes.
    return std::any_of(edits.begin(), edits.end(), [](const TycDateEditBase *edit) { return edit->HasUnreadText(); });
}

void TEditInfoBaseForm::PrepareSave()
{
    m_dsInfo->UpdateRecord();
}

// --- saving ------------------------------------------------------------------

bool TEditInfoBaseForm::SaveRecord()
{
    // SaveChanges runs only after validation passed, since it does not validate again.
    return ValidateRecord() && SaveChanges();
}

bool TEditInfoBaseForm::ValidateRecord()
{
    // Typed dates are taken before anything else, so that the checks below see them. Without a
    // record, or with its file closed, the save is refused.
    if (!m_record || m_detached || !TakeTypedDates())
        return false;
    if (!CheckStep(this, [this]() { PrepareSave(); }))
        return false;
    const bool modified = IsModified();
    if (modified && IsNewRecord()) {
        // LoadRecord cleared the modified marks after the folder and the links from init had been
        // added. They are marked again for a new record, so that Save counts them as changes.
        for (TAssociatedInfoType kind : {aitFolder, aitCategory, aitContact})
            if (TAssociatedInfos *links = m_record->FindAssociatedInfos(kind); links && links->GetCount() > 0)
                links->SetModified(true);
    }
    // An unchanged record is not validated again, but the editor's own AfterValidate below runs
    // either way.
    if (modified && !CheckStep(this, [this]() { m_record->Validate(); }))
        return false;
    // An editor's own check refuses the save by raising (EDataSetAbort once
    // it has shown its message).
    return CheckStep(this, [this]() { AfterValidate(); });
}

bool TEditInfoBaseForm::SaveChanges()
{
    // Asked anew because AfterValidate may have altered the record since the first test.
    if (IsModified()) {
        const bool saved = CheckStep(this, [this]() {
            // Done right before Save, so that the record is not linked to a folder deleted while
            // the window was open.
            DropMissingFolders(*m_record);
            const TDataSetControlsOff controls(m_record->DataSet());
            m_record->Save();
        });
        // After a failed save AfterSave is skipped and ClearModified is not called, so the person
        // can correct the record and try again.
        if (!saved)
            return false;
        UpdateCopyToFolder();
    }
    // Reached with nothing to save too, so an editor's AfterSave must cope with an unchanged
    // record.
    AfterSave();
    ClearModified();
    return true;
}

void TEditInfoBaseForm::DropMissingFolders(TInfoObject &record) const
{
    TAssociatedInfos *folders = record.FindAssociatedInfos(aitFolder);
    if (!folders)
        return;
    const QList<int> ids = folders->GetIDs();
    // The ids are gathered first and removed afterwards, so the list does not change while it is
    // being checked. With folders 4 and 7 and 7 deleted, 4 stays; with both deleted, the root
    // folder is added below.
    QList<int> missing;
    for (int id : ids)
        if (!FolderExists(id))
            missing << id;
    for (int id : missing)
        folders->Remove(id);
    // A record belongs to one folder at least (a deleted folder may have
    // left the list already).
    if (folders->GetCount() == 0) {
        const int typeID = InfoClass().GetInfoTypeID();
        folders->Add(TInfoTypeMgr::Instance().GetRootFolderID(typeID),
                     TInfoTypeMgr::Instance().GetRootFolderName(typeID));
    }
}

void TEditInfoBaseForm::DeleteRecord()
{
    // A new record has no stored row; dropping it from the window is enough.
    if (m_record && !m_record->IsNew())
        m_record->Delete();
}

// --- commands ----------------------------------------------------------------

void TEditInfoBaseForm::actFileSaveAndCloseExecute()
{
    if (SaveRecord()) {
        // The changes are stored, so closeEvent must not ask about them; it clears the flag once
        // the close is accepted.
        m_closeWithoutQuestion = true;
        close();
    }
}

void TEditInfoBaseForm::actFileSaveAndNewExecute()
{
    // The new record keeps m_folderID, so a series of records lands in the same folder. If the
    // save is refused, the current record stays.
    if (SaveRecord())
        LoadRecord(NoneID, {});
}

void TEditInfoBaseForm::actFileSaveExecute()
{
    Save();
}

void TEditInfoBaseForm::actFileDeleteExecute()
{
    if (!m_record)
        return;
    // A new record with nothing typed is thrown away without a question.
    if (!IsNewRecord() || IsModified()) {
        if (!TMsgBoxUtils::AskYesNo(Format(tr("Do you want to delete \"%0:s\"?"), {GetRecordTitle()}), 1, this))
            return;
        // When the deletion is refused the record stays in the window, open for work.
        if (!CheckStep(this, [this]() { DeleteRecord(); }))
            return;
    }
    // The record goes before the close, so that the window has nothing left to save.
    DropRecord();
    CloseWithoutQuestion();
}

void TEditInfoBaseForm::actFileCloseExecute()
{
    close();
}

// --- closing -----------------------------------------------------------------

bool TEditInfoBaseForm::CanCloseRecord()
{
    if (!m_record)
        return true;
    if (m_detached)
        return CanCloseDetached();
    // Pending input is written first, so that the question appears for text still in a control.
    PrepareSave();
    if (!IsModified())
        return true;
    // The window comes to the front so the person sees which record the question is about.
    ShowAndActivate();
    switch (TMsgBoxUtils::AskYesNoCancel(Format(tr("Do you want to save the changes of \"%0:s\"?"), {GetRecordTitle()}),
                                         1, this)) {
    case mbaYes:
        // Yes closes only when the save succeeds; a refused save keeps the window open with the
        // changes in it.
        return SaveRecord();
    case mbaNo:
        return true;
    default:
        return false;
    }
}

bool TEditInfoBaseForm::SaveWithoutQuestion(QString &reason)
{
    reason.clear();
    // Nothing to save counts as success.
    if (!m_record || m_freeing)
        return true;
    if (m_detached) {
        reason = tr("Its data file was closed for damage.");
        return false;
    }
    // From here to the end of the method messages are collected and not shown, so no step waits
    // for an answer.
    const TUnattendedMsgBoxes boxes;
    bool saved = CheckStep(this, [this]() { PrepareSave(); });
    saved = saved && (!IsModified() || SaveRecord());
    if (!saved)
        reason = boxes.Texts();
    // TakeTypedDates refuses by moving the focus and shows no message, so this case needs a reason
    // of its own.
    if (!saved && reason.isEmpty() && HasUnreadDate())
        reason = tr("A typed date was not read as a date.");
    return saved;
}

void TEditInfoBaseForm::Detach()
{
    if (!m_record || m_detached)
        return;
    // m_record stays loaded, so the person can still read and copy the text. A second call changes
    // nothing, which protects the lists of disabled commands.
    m_detached = true;
    ShowDetached(true);
}

void TEditInfoBaseForm::Reattach()
{
    if (!m_detached)
        return;
    // The old row is held apart from the record, because a load takes m_record away and a second
    // attempt may still need the row.
    const IDataSetSourcePtr typed = m_record->RowSource();
    const int recordID = m_record->IsNew() ? NoneID : m_record->GetID();
    // The record is read from the file open now; its changes go onto it
    // before the controls show it, and stay unsaved.
    const TInitCallback apply = [typed](TInfoObject &record) { CopyChangedFields(typed->GetDataSet(), record); };
    m_detached = false;
    // The commands come back before the load, because BindRecord then sets the navigation and copy
    // actions to suit the new record. In the other order they would all end up enabled.
    ShowDetached(false);
    try {
        LoadRecordWithChanges(recordID, apply);
    } catch (const Exception &) {
        // Still only the old record: it cannot be saved into this file.
        Detach();
        throw;
    }
    // LoadRecord ends by clearing the modified mark. It is set again so that closing asks about
    // the carried-over changes and saving writes them.
    m_record->DataSet().SetModified(true);
}

void TEditInfoBaseForm::LoadRecordWithChanges(int recordID, const TInitCallback &apply)
{
    try {
        // The true makes apply run on a stored record too, not just on a new one.
        LoadRecord(recordID, apply, true);
    } catch (const Exception &) {
        // The repair could not read the stored record: what was typed comes
        // back as a new one.
        if (recordID == NoneID)
            throw;
        LoadRecord(NoneID, apply, true);
    }
}

// The closed file takes nothing: the changes can only be left behind.
bool TEditInfoBaseForm::CanCloseDetached()
{
    ShowAndActivate();
    return TMsgBoxUtils::AskYesNo(
        Format(tr("The data file of \"%0:s\" is closed: its changes cannot be saved. Close it and lose them?"),
               {GetRecordTitle()}),
        2, this);
}

void TEditInfoBaseForm::ShowDetached(bool detached)
{
    if (!m_detachedNotice) {
        m_detachedNotice = new QLabel(this);
        m_detachedNotice->setObjectName(QStringLiteral("lblDetached"));
        m_detachedNotice->setWordWrap(true);
        m_detachedNotice->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_detachedNotice->setStyleSheet(QStringLiteral("QLabel { background: #fff4c2; padding: 6px; }"));
        m_detachedNotice->setText(tr("The data file was closed because it is damaged. The changes of this record "
                                     "are not saved and cannot be saved now; copy what you need before you close "
                                     "the window."));
        // Placed at the index of pnlClient, the notice appears just above the pages. This needs
        // the window's layout to be a box layout.
        qobject_cast<QBoxLayout *>(layout())->insertWidget(layout()->indexOf(ui->pnlClient), m_detachedNotice);
    }
    m_detachedNotice->setVisible(detached);
    if (!detached) {
        // Only what was recorded when detaching is enabled again, so commands that were already
        // off then stay off.
        for (QAction *action : std::as_const(m_detachedActions))
            if (action)
                action->setEnabled(true);
        for (QWidget *button : std::as_const(m_detachedButtons))
            if (button)
                button->setEnabled(true);
        // Emptied so that a later detachment starts a fresh record of what it disabled.
        m_detachedActions.clear();
        m_detachedButtons.clear();
        return;
    }
    // Every command but Close may reach the closed file: the actions and the
    // buttons of the pages (contacts, categories, pictures, attachments).
    for (QAction *action : findChildren<QAction *>()) {
        // Actions that open a menu stay enabled, since Close may have to be reached through one.
        // Actions already disabled are not recorded.
        if (action != ui->actFileClose && !action->menu() && action->isEnabled()) {
            action->setEnabled(false);
            m_detachedActions << action;
        }
    }
    for (QPushButton *button : ClientArea()->findChildren<QPushButton *>()) {
        if (button->isEnabled()) {
            button->setEnabled(false);
            m_detachedButtons << button;
        }
    }
}

void TEditInfoBaseForm::CloseWithoutQuestion()
{
    m_closeWithoutQuestion = true;
    close();
    // Reset here as well, so a later close asks again. The window still exists at this point,
    // because FormClose deletes it only through deleteLater.
    m_closeWithoutQuestion = false;
}

void TEditInfoBaseForm::closeEvent(QCloseEvent *event)
{
    // The record was dropped and the deletion ordered already, so FormClose must not run again.
    if (m_freeing) {
        event->accept();
        return;
    }
    if (!m_closeWithoutQuestion && !CanCloseRecord()) {
        event->ignore();
        return;
    }
    // The permission to skip the question holds for one close only.
    m_closeWithoutQuestion = false;
    event->accept();
    FormClose();
}

void TEditInfoBaseForm::reject()
{
    // A dialog's Escape hides it without its close question: the changes
    // would wait unseen in a hidden window.
    close();
}

void TEditInfoBaseForm::FormClose()
{
    const QString className = QString::fromLatin1(metaObject()->className());
    // With a limit of 2, a count of 1 keeps this window for reuse and a count of 2 lets it go.
    const bool keep =
        TEditInfoFormRegistry::Instance().CountIdleEditors(metaObject()->className()) < GetMaxIdleForms();
    if (keep)
        WritePlacement();
    DropRecord();
    if (keep)
        return;
    // Commands and notices of this window may still be running: it goes once
    // they returned.
    m_freeing = true;
    deleteLater();
}

void TEditInfoBaseForm::DropRecord()
{
    // Notice and disabled commands are undone so that a kept window is ready for its next record.
    // In the destructor this would serve nothing.
    if (m_detached && !m_destroying) {
        m_detached = false;
        ShowDetached(false);
    }
    // The source and the frame let go of the row first; they hold plain references to it that
    // would outlive the record.
    m_dsInfo->SetDataSet(nullptr);
    if (m_allFieldsFrame)
        m_allFieldsFrame->SetInfo(nullptr);
    m_record.reset();
}

void TEditInfoBaseForm::ObjectDeleted(TDomainObject *object)
{
    // The class is compared along with the id, as an id alone may belong to another kind of
    // object. A new record cannot be the one deleted.
    if (!m_record || m_record->IsNew() || object->ClassName() != m_record->ClassName()
        || object->GetID() != m_record->GetID())
        return;
    // Dropped first, so the close finds no record and does not offer to save a deleted one.
    DropRecord();
    CloseWithoutQuestion();
}

void TEditInfoBaseForm::changeEvent(QEvent *event)
{
    TDataEditorBaseForm::changeEvent(event);
    // Back from another program: an open modal dialog comes to the front.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        TModalFormMonitor::Instance()->BringModalToFront();
}

// --- placement ---------------------------------------------------------------

void TEditInfoBaseForm::ShowAndActivate()
{
    // Placement is read only while the window is hidden, so a window already on screen is not
    // moved when it is called to the front.
    if (!isVisible())
        ReadPlacement();
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}

void TEditInfoBaseForm::ReadPlacement()
{
    const std::optional<TFormBounds> bounds =
        TOptions::Instance().ReadFormBounds(QString::fromLatin1(metaObject()->className()));
    if (!bounds) {
        if (!m_placementRead) {
            // Centred on the screen at first.
            if (QScreen *screen = QGuiApplication::primaryScreen()) {
                QRect rect(QPoint(), size());
                // On a free area of 1920 by 1040 starting at 0,0, a window of 540 by 500 lands at
                // 690,270. This happens only once; a reused window without stored bounds stays
                // where the person left it.
                rect.moveCenter(screen->availableGeometry().center());
                move(rect.topLeft());
            }
        }
        m_placementRead = true;
        return;
    }
    m_placementRead = true;
    // The normal rectangle is set before the window is maximised, so that restoring it returns to
    // that rectangle. The screens are listed anew, since they may have changed since the bounds
    // were stored.
    setGeometry(TFormBounds::KeepVisible(bounds->rect, AvailableScreens()));
    if (bounds->state == TFormBounds::fbsMaximized)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void TEditInfoBaseForm::WritePlacement()
{
    // A window whose placement was never read was never shown through ShowAndActivate; writing its
    // default bounds would replace the stored ones.
    if (!m_placementRead)
        return;
    TFormBounds bounds;
    bounds.state = isMaximized() ? TFormBounds::fbsMaximized : TFormBounds::fbsNormal;
    // While maximised, geometry() is the full-screen size, so the rectangle to return to is stored
    // instead.
    bounds.rect = isMaximized() ? normalGeometry() : geometry();
    TOptions::Instance().WriteFormBounds(QString::fromLatin1(metaObject()->className()), bounds);
}

// --- navigation --------------------------------------------------------------

void TEditInfoBaseForm::NavigatorChanged(IInfoRecordNavigator *)
{
    UpdateNavigationActions();
}

void TEditInfoBaseForm::UpdateNavigationActions()
{
    IInfoRecordNavigator *navigator = CurrentInfoRecordNavigator();
    // The navigator must list the same type of record as this editor, or its ids would mean other
    // records. When usable is false the tests below stop before touching a null navigator.
    const bool usable = m_record && navigator && navigator->GetInfoType() == InfoClass().GetInfoTypeID();
    const int id = m_record ? m_record->GetID() : NoneID;
    ui->actViewFirstRecord->setEnabled(usable && navigator->CanFirst(id));
    ui->actViewPriorRecord->setEnabled(usable && navigator->CanPrior(id));
    ui->actViewNextRecord->setEnabled(usable && navigator->CanNext(id));
    ui->actViewLastRecord->setEnabled(usable && navigator->CanLast(id));
}

void TEditInfoBaseForm::Navigate(int (IInfoRecordNavigator::*move)(int))
{
    IInfoRecordNavigator *navigator = CurrentInfoRecordNavigator();
    if (!m_record || !navigator || navigator->GetInfoType() != InfoClass().GetInfoTypeID())
        return;
    // move is one of First, Prior, Next or Last; it returns the id of the record to show, or
    // NoneID, which GoToRecord handles.
    GoToRecord((navigator->*move)(m_record->GetID()));
}

void TEditInfoBaseForm::GoToRecord(int recordID)
{
    // With no record to go to, the window closes and asks about changes as usual.
    if (recordID == NoneID) {
        close();
        return;
    }
    if (m_record && recordID == m_record->GetID())
        return;
    // Changes are settled before anything moves; a cancelled question or a failed save leaves the
    // current record in place.
    if (!CanCloseRecord())
        return;
    // Looked up so that a record does not end up open in two windows: if another editor has it,
    // this one closes and that one comes to the front.
    TEditInfoBaseForm *other =
        TEditInfoFormRegistry::Instance().FindEditor(InfoClass().GetInfoTypeID(), recordID, QVariant());
    if (other && other != this) {
        // The save question was answered already.
        CloseWithoutQuestion();
        other->ShowAndActivate();
        return;
    }
    // The same window takes the new record. Its folder falls back to the type's root, because
    // LoadRecordByID passes none.
    LoadRecordByID(recordID, QVariant());
}
