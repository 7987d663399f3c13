#pragma once
// A diary entry in its editor window. Tabs above the entry list the other
// entries of its day; choosing one opens it here (after the save question).
// The person can jump to another date (its first entry, or a new one dated
// that day) and move the entry to another date.

#include "EditInfoBaseForm.h"
#include "util/ycDateTime.h"

class QTabBar;
class TEditDiaryFrame;
class TFieldDataLink;
class TycDateEdit;

class TEditDiaryForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    TEditDiaryForm();
    ~TEditDiaryForm() override;

    static const TInfoClass &StaticInfoClass();
    const TInfoClass &InfoClass() const override { return StaticInfoClass(); }

    TEditDiaryFrame *DiaryFrame() const { return m_fraEditDiary; }
    QTabBar *DiarySelector() const { return m_tcDiarySelector; }
    TycDateEdit *GotoDateEdit() const { return m_edtGotoDate; }
    // The record id each tab stands for (NoneID: the new entry).
    int TabRecordID(int index) const;

    // The first entry of that date, or a new entry dated that day, once the
    // shown entry may be closed.
    void GotoDate(TDateTime date);

    // IDomainObserver: other entries of the shown day change its tabs.
    void ObjectInserted(TDomainObject *object) override { EntryChanged(object); }
    void ObjectUpdated(TDomainObject *object) override { EntryChanged(object); }
    void ObjectDeleted(TDomainObject *object) override;

protected:
    QList<TycDBRichViewEdit *> GetRichViewEdits() const override;
    void SetupControls() override;
    void RegisterChangeHandlers(TOnChangedEventManager &events) override;
    bool Save() override;
    void ShowAllFields() override;
    QWidget *GetInitialFocusControl() const override;

private:
    TDateTime ShownDate() const;
    void BuildTabs();
    void RefreshOwnTab();
    void SetGotoDateSilently(TDateTime date);
    void EntryChanged(TDomainObject *object);

    void tcDiarySelectorChange(int index);
    void edtGotoDatePropertiesEditValueChanged();
    void actFileNewExecute();
    void actActionGotoDateExecute();
    void actActionChangeDateOfDiaryExecute();

    QAction *m_actFileNew;
    QAction *m_actActionGotoDate;
    QAction *m_actActionChangeDateOfDiary;
    TycDateEdit *m_edtGotoDate;
    QTabBar *m_tcDiarySelector;
    TEditDiaryFrame *m_fraEditDiary;
    TFieldDataLink *m_dateLink;
    TFieldDataLink *m_titleLink;
    TFieldDataLink *m_iconKindLink;
    int m_shownTab = -1;
    bool m_buildingTabs = false;
    // The date the tabs were built for.
    TDateTime m_tabsDate = NullDate;
};
