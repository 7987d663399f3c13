#pragma once
// Binds one control to one field of a data source's current row.
//
// The control registers three callbacks: OnDataChange (show Value(): another
// row, a reread data set, or a change of this field, also one another
// control or the record's own rules made), OnUpdateData (answer the value the
// person entered; asked before the row posts or is left, and on UpdateRecord)
// and OnReadOnlyChange. OnDataChange runs with the link "loading": a change
// the control reports meanwhile is not the person's and is ignored.
//
// The control reports the person's first change with Modified(): the row
// goes into edit state, or, when the link is read-only, the control is told
// to show the field again. The pending value is written on UpdateRecord (the
// control's focus-out), before any post or move out of the edit, before the
// source, its data set or the field changes, and when the source goes away.
// A link going away with its control cannot ask it any more: forms write
// their pending values (TDataSource::UpdateRecord) before they close.

#include "db/ycDataSet.h"
#include "ycDataSource.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

// Which field of which data source a control edits; the data checker finds
// the control of a failed column through it (properties "dataSource" and
// "dataField").
struct TycDataBinding
{
    QPointer<QObject> DataSource;
    QString DataField;
};

class TFieldDataLink : public QObject
{
    Q_OBJECT

public:
    using TDataChangeEvent = std::function<void()>;
    using TUpdateDataEvent = std::function<QVariant()>;
    using TReadOnlyChangeEvent = std::function<void(bool readOnly)>;

    // The control is the parent and the owner of the callbacks.
    explicit TFieldDataLink(QObject *control);
    ~TFieldDataLink() override;

    QObject *Control() const { return parent(); }

    // --- binding ---
    void SetDataSource(TDataSource *source);
    TDataSource *DataSource() const { return m_source; }
    void SetFieldName(const QString &fieldName);
    const QString &FieldName() const { return m_binding.DataField; }
    const TycDataBinding &Binding() const { return m_binding; }
    TDataSet *DataSet() const;
    // nullptr without a data set or when it has no such column.
    TField *Field() const;
    // Bound to an open data set that has the field.
    bool Active() const { return Field() != nullptr; }

    // --- the value ---
    // The field's value in the current row; null without one.
    QVariant Value() const;
    // The value as text (a blob read as UTF-8); empty without one.
    QString Text() const;
    // Puts the row in edit state and writes the value (the control's own
    // commands, not typing). Raises when the link is read-only.
    void SetValue(const QVariant &value);

    // --- editing ---
    // The control's own read-only flag, joined with the data set's and the field's.
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const;
    // Puts the row in edit state. False when read-only or the data set refuses.
    bool Edit();
    // The person changed the control's value.
    void Modified();
    bool IsModified() const { return m_modified; }
    bool IsLoading() const { return m_loading > 0; }
    // Writes the pending value now; a value the field cannot hold raises and
    // stays pending.
    void UpdateRecord();
    // UpdateRecord for a control's focus-out: an error is shown, not raised.
    bool TryUpdateRecord();
    // Drops the pending value and shows the field again (Esc).
    void Reset();

    // --- callbacks ---
    void SetOnDataChange(TDataChangeEvent handler) { m_onDataChange = std::move(handler); }
    void SetOnUpdateData(TUpdateDataEvent handler) { m_onUpdateData = std::move(handler); }
    void SetOnReadOnlyChange(TReadOnlyChangeEvent handler) { m_onReadOnlyChange = std::move(handler); }

private:
    friend class TDataSource;
    // From the data source.
    void DataEvent(const TDataChange &change);
    void DataSetReplaced();
    void SourceDestroyed();

    void Rebind(const std::function<void()> &change);
    void PublishBinding();
    void LoadControl();
    void LoadIfChanged();
    bool ShownRowDiffers() const;
    void CheckReadOnly();
    void WriteValue(TField &field, const QVariant &value);

    QPointer<TDataSource> m_source;
    TycDataBinding m_binding;
    bool m_controlReadOnly = false;
    bool m_lastReadOnly = true;
    bool m_modified = false;
    int m_loading = 0;
    bool m_writing = false;
    // What the control shows, so a change elsewhere in the row, or a reread
    // that left this row and field as they were, does not reload it.
    QVariant m_shownValue;
    TBookmark m_shownRow;
    bool m_shown = false;

    TDataChangeEvent m_onDataChange;
    TUpdateDataEvent m_onUpdateData;
    TReadOnlyChangeEvent m_onReadOnlyChange;
};
