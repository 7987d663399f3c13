/*
 * Edits a caller's view setting in place through a modal dialog. The setting, the customizer and
 * the info class are held by reference, so they must outlive it. The controls hold the pending
 * state: LoadFromSetting fills them, and SaveToSetting writes them back, after CheckSetting has
 * passed on OK and Apply.
 */
#pragma once
// "Customize View": a record list's columns, sort order and panes, and the
// copying of that layout to the type's other views.

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QMenu;
class QRadioButton;
class TCustomizeGridColumnsFrame;
class TGridViewCustomizer;
class TInfoClass;
class TViewSetting;
class TViewSettingManager;

namespace Ui {
class CustomizeInfoViewForm;
}

class TCustomizeInfoViewForm : public QDialog
{
    Q_OBJECT

public:
    using TApplyCallback = std::function<void()>;
    // The form must hold a label and two combos, numbered from 1, for each row.
    static constexpr int SortRowCount = 4;

    TCustomizeInfoViewForm(TViewSetting &setting, TGridViewCustomizer &customizer, const TInfoClass &infoClass,
                           TApplyCallback apply, QWidget *owner = nullptr);
    ~TCustomizeInfoViewForm() override;

    // True after OK; Apply may have changed the setting even when this returns false.
    static bool Execute(TViewSetting &setting, TGridViewCustomizer &customizer, const TInfoClass &infoClass,
                        QWidget *owner, TApplyCallback apply);

    // Overwrites the controls, dropping edits not yet saved.
    void LoadFromSetting();
    // The checks, each saying what is wrong; false keeps the dialog open.
    bool CheckSetting();
    void SaveToSetting();
    void Apply();
    void ResetToDefault();

    TCustomizeGridColumnsFrame *ColumnsFrame() const { return m_frame; }
    QMenu *ApplyToMenu() const { return m_pmApplyTo; }
    QAction *ApplyToAllSubFoldersViews() const { return m_actApplyToAllSubFoldersViews; }
    QAction *ApplyToAllCongenerViews() const { return m_actApplyToAllCongenerViews; }
    QAction *ApplyToAllInfosView() const { return m_actApplyToAllInfosView; }
    QAction *ApplyToDeletedInfosView() const { return m_actApplyToDeletedInfosView; }
    QAction *ApplyToFindResultsView() const { return m_actApplyToFindResultsView; }
    void accept() override;

private:
    void CreateApplyToActions();
    void LoadSortRows();
    void LoadGeneral();
    void UpdateApplyToItems();
    void SideClicked(bool detailsLeft);
    void ApplyTo(QAction *action);
    bool DiffersFromStored();
    // Writes the controls into the given setting without running the callback.
    void WriteInto(TViewSetting &setting);
    QComboBox *FieldCombo(int row) const;
    QComboBox *DirectionCombo(int row) const;

    std::unique_ptr<Ui::CustomizeInfoViewForm> ui;
    TViewSetting &m_setting;
    TGridViewCustomizer &m_customizer;
    const TInfoClass &m_infoClass;
    // May be empty; otherwise run after each save.
    TApplyCallback m_apply;
    std::unique_ptr<TViewSettingManager> m_manager;
    // Has the columns tab as its Qt parent and is replaced on each load, so do not keep the
    // pointer across LoadFromSetting.
    TCustomizeGridColumnsFrame *m_frame = nullptr;
    // Makes SideClicked return at once while the side buttons are being set.
    bool m_muteSides = false;
    QMenu *m_pmApplyTo;
    QAction *m_actApplyToAllSubFoldersViews;
    QAction *m_actApplyToAllCongenerViews;
    QAction *m_actApplyToAllInfosView;
    QAction *m_actApplyToDeletedInfosView;
    QAction *m_actApplyToFindResultsView;
};
