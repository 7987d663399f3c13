#pragma once
// The record views of notes, desktop notes and the five password types:
// their grid columns over the common record view.

#include "InfoViewBaseForm.h"
#include "lists/RecordViewTables.h"

class TNoteViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TNoteViewForm(QWidget *parent = nullptr);

protected:
    TCommentFrameFactory GetCommentFrameClass() const override;
};

class TStickyNoteViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TStickyNoteViewForm(QWidget *parent = nullptr);

protected:
    TCommentFrameFactory GetCommentFrameClass() const override;
};

// A password type's view: its secret columns show asterisks.
class TSecretViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    TSecretViewForm(const TInfoClass &infoClass, const std::vector<TViewFieldEntry> &columns,
                    const QStringList &secretFields, QWidget *parent = nullptr);
};

class TEmailAccountViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TEmailAccountViewForm(QWidget *parent = nullptr);
    TycGridView *GetGridView() const override { return m_grdListMainBandedView; }

private:
    TycGridView *m_grdListMainBandedView;
};

namespace RecordViewColumns {

// A grid column of the entry: booleans as check boxes, dates as dates,
// secrets masked.
TycGridColumn ColumnOf(const QString &prefix, const TViewFieldEntry &entry, const QStringList &secretFields);
// The creation and modification times: date and short time.
TycGridColumn TimeColumn(const QString &prefix, const TViewFieldEntry &entry);

} // namespace RecordViewColumns
