#pragma once
// One diary entry as the diary view's lower pane and the body of the diary
// editor: a day panel naming the entry's date (with the spare calendar's)
// and its week and day of the year, the icon and title, the rich-text
// content and the contacts-and-categories strip.

#include "panes/InfoCommentFrame.h"

class QLabel;
class TEditInfoContactsCategoriesFrame;
class TFieldDataLink;
class TycDBColorImageComboBox;
class TycDBEdit;

class TEditDiaryFrame : public TInfoCommentFrame
{
    Q_OBJECT

public:
    explicit TEditDiaryFrame(QWidget *parent = nullptr);

    void SetDataSource(TDataSource *source) override;
    void SetDataField(const QString &fieldName) override;
    // A diary entry or nullptr.
    void SetInfo(TInfoObject *record) override;

    TycDBColorImageComboBox *IconKindCombo() const { return m_cbIconKind; }
    TycDBEdit *TitleEdit() const { return m_edtTitle; }
    TycDBRichViewEdit *ContentEdit() const { return m_edtContent; }
    TEditInfoContactsCategoriesFrame *ContactsCategoriesFrame() const { return m_fraContactsCategories; }
    QLabel *DayLabel() const { return m_lblWeekYearMonthDayInfo; }
    QLabel *WeekDayLabel() const { return m_lblWeekNumDayNumInfo; }

    // The image-combo items of the twelve icon kinds.
    static void FillIconKinds(TycDBColorImageComboBox *combo);

private:
    void ShowDayInfo();

    QWidget *m_pnlDayInfo;
    QLabel *m_lblWeekYearMonthDayInfo;
    QLabel *m_lblWeekNumDayNumInfo;
    TycDBColorImageComboBox *m_cbIconKind;
    TycDBEdit *m_edtTitle;
    TycDBRichViewEdit *m_edtContent;
    TEditInfoContactsCategoriesFrame *m_fraContactsCategories;
    TFieldDataLink *m_dateLink;
};
