#pragma once
// The "All Fields" page of an editor: every field of the record in rows,
// narrowed to one field group chosen above them.

#include <QWidget>

class QComboBox;
class TInfoAllFieldsFrame;
class TInfoObject;

class TEditInfoAllFieldsFrame : public QWidget
{
    Q_OBJECT

public:
    // Made in the container (filling it) for the record's type and shown.
    static TEditInfoAllFieldsFrame *CreateIn(QWidget *container, TInfoObject *record);

    void SetInfo(TInfoObject *record);
    TInfoAllFieldsFrame *AllFieldsFrame() const { return m_frame; }
    QComboBox *FieldRangeTypes() const { return m_cboFieldRangeTypes; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit TEditInfoAllFieldsFrame(QWidget *parent);
    void Build(TInfoObject *record);
    void cboFieldRangeTypesPropertiesEditValueChanged();

    QComboBox *m_cboFieldRangeTypes = nullptr;
    TInfoAllFieldsFrame *m_frame = nullptr;
};
