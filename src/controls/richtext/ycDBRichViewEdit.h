#pragma once
// The rich-text control of every rich-text column: a panel holding the
// editing frame, bound to one blob column. Showing a record never changes
// it; the column is written only after the person changed the text, when the
// editor is left and before the row posts. A stored text of a newer version
// or a damaged one is shown read-only and never written back.

#include "databound/ycFieldDataLink.h"

#include <QWidget>

class TDataSource;
class TycDBRichViewEditFrame;
class TycRichViewEdit;

class TycDBRichViewEdit : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QObject *dataSource READ DataSourceObject WRITE SetDataSourceObject)
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool AdvancedEdit READ AdvancedEdit WRITE SetAdvancedEdit)
    Q_PROPERTY(bool ToolbarVisible READ ToolbarVisible WRITE SetToolbarVisible)

public:
    explicit TycDBRichViewEdit(QWidget *parent = nullptr);
    ~TycDBRichViewEdit() override;

    TycDBRichViewEditFrame *Frame() const { return m_frame; }
    TycRichViewEdit *Editor() const;
    TFieldDataLink *DataLink() const { return m_link; }

    TDataSource *DataSource() const;
    void SetDataSource(TDataSource *source);
    QObject *DataSourceObject() const;
    void SetDataSourceObject(QObject *source);
    QString DataField() const;
    void SetDataField(const QString &field);

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool AdvancedEdit() const;
    void SetAdvancedEdit(bool advanced);
    bool ToolbarVisible() const;
    void SetToolbarVisible(bool visible);

    // Text without a font or colour of its own shows in these; no colour
    // keeps the palette's text colour.
    void SetDefaultFont(const QFont &font, const QColor &color = QColor());
    void SetDefaultFontAttributes(const QString &name, const QColor &color, int size);

public slots:
    // The main window's File commands while this editor has the focus.
    void PageSetup();
    void Print();
    void PrintPreview();

private:
    void LoadFromField();
    QVariant PendingValue() const;
    void ContentsChanged();
    void ApplyReadOnly();

    TycDBRichViewEditFrame *m_frame;
    TFieldDataLink *m_link;
    bool m_readOnly = false;
    bool m_linkReadOnly = false;
    bool m_loading = false;
};
