#pragma once
// The columns of a grid setting as a check list the person orders (within a
// band) and shows or hides; columns nobody arranges (Fixed) are not listed.

#include <QWidget>

class QAction;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class TGridViewCustomizer;
class TGridViewSetting;

class TCustomizeGridColumnsFrame : public QWidget
{
    Q_OBJECT

public:
    TCustomizeGridColumnsFrame(TGridViewSetting &setting, TGridViewCustomizer &customizer, QWidget *parent = nullptr);

    // At least one column must stay shown; says so and returns false.
    bool Check();
    void WriteToSetting(TGridViewSetting &setting) const;

    bool CanMoveUp() const;
    bool CanMoveDown() const;
    void MoveUp();
    void MoveDown();

    QListWidget *ColumnsList() const { return m_clbColumns; }
    QAction *MoveUpAction() const { return m_actMoveUp; }
    QAction *MoveDownAction() const { return m_actMoveDown; }

    // Display names "Band|Column" are in one band when the parts before the
    // last "|" agree (letter case ignored).
    static bool IsSameBand(const QString &a, const QString &b);

private:
    void Fill();
    void Exchange(int a, int b);
    void UpdateActions();

    TGridViewSetting &m_setting;
    TGridViewCustomizer &m_customizer;
    QListWidget *m_clbColumns;
    QToolBar *m_toolBar;
    QAction *m_actMoveUp;
    QAction *m_actMoveDown;
};
