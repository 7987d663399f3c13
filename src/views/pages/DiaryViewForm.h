#pragma once
// The diary's record view: its entries by icon, date and title, the selected
// entry edited in the lower pane. Entries are filed by date, not by folder,
// so the folder commands are hidden.

#include "InfoViewBaseForm.h"
#include "panes/RecordAllFieldsFrames.h"

class TDiaryViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TDiaryViewForm(QWidget *parent = nullptr);

    bool IsCopyToFolderVisible() const override { return false; }
    bool IsFoldersVisible() const override { return false; }
    // The date is edited in the pane, not in the grid, yet it is found,
    // imported and exported like any other column.
    bool IsFindableColumn(int column) const override;

protected:
    TCommentFrameFactory GetCommentFrameClass() const override;

private:
    bool IsDateColumn(int column) const;
};

// The details pane: title and the record's times.
class TDiaryAllFieldsFrame : public TRecordAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TDiaryAllFieldsFrame(QWidget *parent = nullptr);
};
