#pragma once
// The window in which one record is edited. Every record type has an editor
// class derived from this one; the base finds or reuses an editor for a
// record, loads a new or stored record (a new one filed in the editor's
// folder), binds the controls to the record's row through dsInfo, validates
// and saves, asks before unsaved changes are lost, deletes, steps through the
// rows of the view behind it and keeps closed editors hidden for reuse.

#include "dialogs/DataEditorBaseForm.h"
#include "InfoRecordNavigator.h"
#include "domain/ycDomainBase.h"
#include "domain/ycDomainNotificationMgr.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

namespace Ui {
class EditInfoBaseForm;
}

class QAction;
class QLineEdit;
class TDataSource;
class TEditInfoAllFieldsFrame;
class TFieldDataLink;
class TInfoClass;
class TInfoObject;
class QLabel;
class TOnChangedEventManager;
class TycDateEditBase;
class TycDBDateEdit;
class TycDBRichViewEdit;

class TEditInfoBaseForm : public TDataEditorBaseForm, public IDomainObserver
{
    Q_OBJECT

public:
    using TFactory = std::function<TEditInfoBaseForm *()>;
    // Runs once on a new record before the window shows it (callback data
    // travels in the closure).
    using TInitCallback = std::function<void(TInfoObject &record)>;

    ~TEditInfoBaseForm() override;

    // --- the editor classes ---
    static void RegisterEditForm(const TInfoClass &infoClass, TFactory factory);
    static TFactory EditFormClassOf(const TInfoClass &infoClass);
    static TEditInfoBaseForm *OpenInfo(const TInfoClass &infoClass, int folderID, int recordID);
    static TEditInfoBaseForm *OpenInfoWithKey(const TInfoClass &infoClass, int folderID, const QVariant &key,
                                              int recordID);
    static TEditInfoBaseForm *NewInfo(const TInfoClass &infoClass, const TInitCallback &init, int folderID);
    static TEditInfoBaseForm *ShowEditor(const TInfoClass &infoClass, const TInitCallback &init,
                                         const QVariant &key, int recordID, int folderID);

    virtual const TInfoClass &InfoClass() const = 0;

    // --- state ---
    TInfoObject *Record() const { return m_record.get(); }
    const QVariant &Key() const { return m_key; }
    int FolderID() const { return m_folderID; }
    // Hidden and without a record, waiting to be reused.
    bool IsIdle() const;
    // Closed and waiting to be freed: never reused or found again.
    bool IsFreeing() const { return m_freeing; }
    TDataSource *DataSource() const { return m_dsInfo; }

    // --- operations other windows use ---
    // NoneID: the type's root folder.
    void SetFolder(int folderID);
    void DisableChangeEvents();
    void EnableChangeEvents();
    bool ChangeEventsDisabled() const;
    // Loads the record (editors extend it: the key may name a part of it).
    virtual void Setup(int folderID, int recordID, const TInitCallback &init, const QVariant &key);
    void LoadRecordByID(int recordID, const QVariant &key);
    void NewRecordInEditor(int folderID, const TInitCallback &init);
    // Shows the window with its stored placement, restored when minimised,
    // and brings it to the front.
    void ShowAndActivate();

    // Validation, then the save; False (the window stays on its record) when
    // either failed.
    bool SaveRecord();
    // The close question; True when the window may close or move on.
    bool CanCloseRecord();
    // Freed without a question (the data file closes).
    void CloseWithoutQuestion();
    // What the close question's Yes does, with no person to ask (the program
    // ends by a signal): the changes are saved when the record validates.
    // Nothing is shown and no question waits for an answer; False, with
    // what would have been shown, when the changes were not saved.
    bool SaveWithoutQuestion(QString &reason);
    // Damage closes the data file under an editor with unsaved changes: the
    // window stays, its text can still be read and copied, nothing can be
    // saved until the same file is open again.
    void Detach();
    bool IsDetached() const { return m_detached; }
    // What a close would ask about: changes not saved, a date not read.
    bool HasUnsavedChanges() { return m_record && (m_detached || IsModified()); }
    // The file is open again: the editor shows its record from it with the
    // changes typed before still unsaved.
    void Reattach();
    // Steps to the record of that id (Next, Previous ... give it).
    void GoToRecord(int recordID);
    void UpdateNavigationActions();
    QAction *Action(const QString &name) const;

    // IDataEditor: the data binding alone finds an invalid field's control.
    quint8 GetControlSearchFlags() const override;

    // IDomainObserver: the deletion of the shown record closes the editor.
    void ObjectInserted(TDomainObject *) override {}
    void ObjectUpdated(TDomainObject *) override {}
    void ObjectDeleted(TDomainObject *object) override;

protected:
    TEditInfoBaseForm();
    // The construction steps that call overridden operations; ShowEditor
    // runs them right after the class's factory constructed the window.
    void Create(const TInitCallback &init, const QVariant &key, int recordID, int folderID);

    // Descendants put their pages here.
    QWidget *ClientArea() const;
    // The form's widgets go into the client area, their data-aware controls
    // bound to dsInfo.
    template <class Form>
    void SetupContent(Form &form)
    {
        auto *content = new QWidget(ClientArea());
        form.setupUi(content);
        AddContent(content);
    }
    void AddContent(QWidget *content);
    // A button inside the box that runs the handler.
    static void AddEditButton(QLineEdit *edit, const std::function<void()> &handler);

    virtual QList<TycDBRichViewEdit *> GetRichViewEdits() const { return {}; }
    virtual int GetMaxIdleForms() const { return 0; }
    virtual void SetupControls();
    virtual void RegisterChangeHandlers(TOnChangedEventManager &) {}
    virtual QWidget *GetAllFieldsParent() const { return nullptr; }
    virtual bool Save() { return SaveRecord(); }
    virtual void ShowAllFields();
    virtual void AfterValidate() {}
    virtual void AfterSave() {}
    virtual void ClearModified() {}
    virtual void DeleteRecord();
    virtual void PrepareSave();
    virtual QWidget *GetInitialFocusControl() const;
    virtual QString GetRecordTitle() const;
    virtual bool IsNewRecord() const;
    virtual bool IsModified();
    virtual bool IsExtraModified() const { return false; }
    // The date boxes whose typed text every save takes first: those a
    // person can see on their page.
    virtual QList<TycDateEditBase *> TypedDateEdits() const;

    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Escape: the editor is a window, not a dialog to dismiss.
    void reject() override;

    TDataSource *m_dsInfo;
    std::unique_ptr<Ui::EditInfoBaseForm> ui;

private:
    void CreateActions();
    void BindDateEdit(TycDBDateEdit &edit);
    // initStored: init runs on a stored record too.
    void LoadRecord(int recordID, const TInitCallback &init, bool initStored = false);
    void LinkToFolder(TInfoObject &record) const;
    void BindRecord();
    void UpdateCaption();
    void FocusInitialControl();
    bool ValidateRecord();
    bool TakeTypedDates();
    bool HasUnreadDate() const;
    bool CanCloseDetached();
    void LoadRecordWithChanges(int recordID, const TInitCallback &apply);
    void ShowDetached(bool detached);
    bool SaveChanges();
    void DropMissingFolders(TInfoObject &record) const;
    void DropRecord();
    void FormClose();
    void ReadPlacement();
    void WritePlacement();
    void NavigatorChanged(IInfoRecordNavigator *sender);
    void Navigate(int (IInfoRecordNavigator::*move)(int));
    void UpdateCopyToFolder();

    void actFileSaveAndCloseExecute();
    void actFileSaveAndNewExecute();
    void actFileSaveExecute();
    void actFileDeleteExecute();
    void actFileCloseExecute();
    void actActionCopyToExecute();

    TDomainObjectPtr<TInfoObject> m_record;
    int m_folderID = NoneID;
    QVariant m_key;
    std::unique_ptr<TOnChangedEventManager> m_events;
    int m_changeEventsOff = 0;
    TEditInfoAllFieldsFrame *m_allFieldsFrame = nullptr;
    TFieldDataLink *m_nameLink = nullptr;
    // The destructor can no longer ask InfoClass.
    QString m_observedClassName;
    bool m_created = false;
    bool m_destroying = false;
    bool m_closeWithoutQuestion = false;
    bool m_freeing = false;
    bool m_placementRead = false;
    bool m_detached = false;
    QLabel *m_detachedNotice = nullptr;
    QList<QPointer<QAction>> m_detachedActions;
    QList<QPointer<QWidget>> m_detachedButtons;
};
