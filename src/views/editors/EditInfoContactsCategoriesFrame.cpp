/*
 * Shows the names of a record's contacts and categories in two read-only boxes side by side, each
 * with a button that opens the matching selection dialog. SetInfo attaches the record and
 * registers four listeners on it, and from then on the record's notifications keep the boxes
 * current. A row change refreshes both texts and the buttons, while a contacts or categories
 * change rewrites just its own box. When the record is destroyed the frame drops its pointer,
 * which the button handlers, the destructor and HasCurrentRow test before using it.
 */
#include "EditInfoContactsCategoriesFrame.h"

#include "dialogs/SelectCategoriesForm.h"
#include "dialogs/SelectContactsForm.h"
#include "util/ycException.h"
#include "ycInfoBase.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

TEditInfoContactsCategoriesFrame::TEditInfoContactsCategoriesFrame(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("fraContactsCategories"));
    m_pnlContacts = MakePanel(QStringLiteral("pnlContacts"), m_edtContacts, QStringLiteral("edtContacts"),
                              m_btnContacts, QStringLiteral("btnContacts"), tr("Contacts..."));
    m_pnlCategories = MakePanel(QStringLiteral("pnlCategories"), m_edtCategories, QStringLiteral("edtCategories"),
                                m_btnCategories, QStringLiteral("btnCategories"), tr("Categories..."));
    connect(m_btnContacts, &QPushButton::clicked, this, [this]() {
        if (m_record)
            TSelectContactsForm::Execute(*m_record, window());
    });
    connect(m_btnCategories, &QPushButton::clicked, this, [this]() {
        if (m_record)
            TSelectCategoriesForm::Execute(*m_record, window());
    });
    // The panels are placed by hand, not by a layout, so the frame has to state its own height.
    // Both this line and sizeHint read the contacts panel, which must exist by now.
    setMinimumHeight(m_pnlContacts->sizeHint().height());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    Refresh();
}

TEditInfoContactsCategoriesFrame::~TEditInfoContactsCategoriesFrame()
{
    // A record that outlives the frame would otherwise keep calling handlers of a deleted object.
    if (m_record)
        Listen(false);
}

// Builds one half of the frame and hands the new box and button back through the reference
// parameters. The panel is a child of the frame, and Qt deletes it with its contents.
QWidget *TEditInfoContactsCategoriesFrame::MakePanel(const QString &name, QLineEdit *&edit, const QString &editName,
                                                     QPushButton *&button, const QString &buttonName,
                                                     const QString &caption)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(name);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 2, 4, 2);
    edit = new QLineEdit(panel);
    edit->setObjectName(editName);
    edit->setReadOnly(true);
    edit->setFrame(false);
    edit->setBackgroundRole(QPalette::Button);
    edit->setAutoFillBackground(true);
    // A line edit paints its text area with the Base colour, so Base takes the button colour to
    // make the box look like a label.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
    button = new QPushButton(caption, panel);
    button->setObjectName(buttonName);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return panel;
}

QSize TEditInfoContactsCategoriesFrame::sizeHint() const
{
    return {400, m_pnlContacts->sizeHint().height()};
}

void TEditInfoContactsCategoriesFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FrameResize();
}

void TEditInfoContactsCategoriesFrame::FrameResize()
{
    // The right panel takes the remainder, so an odd width leaves no gap: at 401 the contacts get
    // 200 and the categories 201.
    const int half = width() / 2;
    m_pnlContacts->setGeometry(0, 0, half, height());
    m_pnlCategories->setGeometry(half, 0, width() - half, height());
}

void TEditInfoContactsCategoriesFrame::SetInfo(TInfoObject *record)
{
    if (record == m_record)
        return;
    // Listen works on m_record, so the old record must be released before the pointer changes and
    // the new one attached after it.
    if (m_record)
        Listen(false);
    m_record = record;
    if (m_record)
        Listen(true);
    Refresh();
}

void TEditInfoContactsCategoriesFrame::SetReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    Refresh();
}

void TEditInfoContactsCategoriesFrame::Listen(bool listen)
{
    // The bindings are built afresh on both calls, so removal names the same object and method
    // pairs that were added. A listener added in one branch needs its counterpart in the other.
    const auto rowChanged = TDomainObjectMethod::Bind(this, &TEditInfoContactsCategoriesFrame::RowChanged);
    const auto destroyed = TDomainObjectMethod::Bind(this, &TEditInfoContactsCategoriesFrame::RecordDestroyed);
    const auto contacts = TInfoObjectMethod::Bind(this, &TEditInfoContactsCategoriesFrame::ContactsChanged);
    const auto categories = TInfoObjectMethod::Bind(this, &TEditInfoContactsCategoriesFrame::CategoriesChanged);
    if (listen) {
        m_record->AddRowChangeListener(rowChanged);
        m_record->AddDestroyListener(destroyed);
        m_record->AddContactsChangedHandler(contacts);
        m_record->AddCategoriesChangedHandler(categories);
    } else {
        m_record->RemoveRowChangeListener(rowChanged);
        m_record->RemoveDestroyListener(destroyed);
        m_record->RemoveContactsChangedHandler(contacts);
        m_record->RemoveCategoriesChangedHandler(categories);
    }
}

bool TEditInfoContactsCategoriesFrame::HasCurrentRow() const
{
    return m_record && m_record->HasCurrentRecord();
}

void TEditInfoContactsCategoriesFrame::Refresh()
{
    // Read-only blocks the buttons alone; the names stay visible.
    const bool enabled = HasCurrentRow() && !m_readOnly;
    m_btnContacts->setEnabled(enabled);
    m_btnCategories->setEnabled(enabled);
    UpdateContactsText();
    UpdateCategoriesText();
}

void TEditInfoContactsCategoriesFrame::RowChanged(TDomainObject *)
{
    Refresh();
}

void TEditInfoContactsCategoriesFrame::RecordDestroyed(TDomainObject *)
{
    // The record removes nothing any more: its lists are going.
    m_record = nullptr;
}

void TEditInfoContactsCategoriesFrame::ContactsChanged(TInfoObject *record)
{
    YC_ASSERT(record == m_record);
    UpdateContactsText();
}

void TEditInfoContactsCategoriesFrame::CategoriesChanged(TInfoObject *record)
{
    YC_ASSERT(record == m_record);
    UpdateCategoriesText();
}

void TEditInfoContactsCategoriesFrame::UpdateContactsText()
{
    // Without a current row the box is emptied, so names from an earlier row do not linger.
    m_edtContacts->setText(HasCurrentRow() ? m_record->GetContacts().GetNamesText() : QString());
}

void TEditInfoContactsCategoriesFrame::UpdateCategoriesText()
{
    m_edtCategories->setText(HasCurrentRow() ? m_record->GetCategories().GetNamesText() : QString());
}
