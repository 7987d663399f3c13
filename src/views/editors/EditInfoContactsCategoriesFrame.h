#pragma once
// The strip at the bottom of an editor: the contacts the record is related to
// and the categories it belongs to, each a read-only line with the button of
// its choosing dialog. It follows the bound record's link lists.

#include <QWidget>

class QLineEdit;
class QPushButton;
class TDomainObject;
class TInfoObject;

class TEditInfoContactsCategoriesFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TEditInfoContactsCategoriesFrame(QWidget *parent = nullptr);
    ~TEditInfoContactsCategoriesFrame() override;

    TInfoObject *Info() const { return m_record; }
    // Nothing when it is the bound record already; nullptr unbinds.
    void SetInfo(TInfoObject *record);
    void SetReadOnly(bool readOnly);
    QSize sizeHint() const override;

    QLineEdit *ContactsEdit() const { return m_edtContacts; }
    QLineEdit *CategoriesEdit() const { return m_edtCategories; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *MakePanel(const QString &name, QLineEdit *&edit, const QString &editName, QPushButton *&button,
                       const QString &buttonName, const QString &caption);
    void Listen(bool listen);
    void Refresh();
    bool HasCurrentRow() const;
    void RowChanged(TDomainObject *object);
    void RecordDestroyed(TDomainObject *object);
    void ContactsChanged(TInfoObject *record);
    void CategoriesChanged(TInfoObject *record);
    void UpdateContactsText();
    void UpdateCategoriesText();
    void FrameResize();

    TInfoObject *m_record = nullptr;
    bool m_readOnly = false;
    QWidget *m_pnlContacts;
    QWidget *m_pnlCategories;
    QLineEdit *m_edtContacts = nullptr;
    QLineEdit *m_edtCategories = nullptr;
    QPushButton *m_btnContacts = nullptr;
    QPushButton *m_btnCategories = nullptr;
};
