#pragma once
// The comment pane below a record view's grid: it shows and edits the
// current record's comment or content column through the view's data
// source, so what is typed is written before the grid leaves the row.

#include <QWidget>

class QPlainTextEdit;
class TDataSource;
class TFieldDataLink;
class TInfoObject;
class TycDBRichViewEdit;

class TInfoCommentFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TInfoCommentFrame(QWidget *parent = nullptr) : QWidget(parent) {}
    virtual void SetDataSource(TDataSource *source) = 0;
    virtual void SetDataField(const QString &fieldName) = 0;
    virtual void SetInfo(TInfoObject *record) { Q_UNUSED(record); }
};

// The rich-text comment pane with its toolbar.
class TInfoRichViewEditCommentFrame : public TInfoCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoRichViewEditCommentFrame(QWidget *parent = nullptr);
    void SetDataSource(TDataSource *source) override;
    void SetDataField(const QString &fieldName) override;
    TycDBRichViewEdit *Editor() const { return m_edtComment; }

protected:
    void SetAdvancedEdit(bool advanced);

private:
    TycDBRichViewEdit *m_edtComment;
};

// The same with the extended toolbar (notes).
class TInfoAdvancedRichViewEditCommentFrame : public TInfoRichViewEditCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoAdvancedRichViewEditCommentFrame(QWidget *parent = nullptr);
};

// A plain memo (desktop notes).
class TInfoMemoCommentFrame : public TInfoCommentFrame
{
    Q_OBJECT

public:
    explicit TInfoMemoCommentFrame(QWidget *parent = nullptr);
    void SetDataSource(TDataSource *source) override;
    void SetDataField(const QString &fieldName) override;
    QPlainTextEdit *Memo() const { return m_mmComment; }

private:
    QPlainTextEdit *m_mmComment;
    TFieldDataLink *m_link;
};
