/*
 * Edits label names in pairs of a colour swatch and a line edit. Load fills the pairs from the
 * label table, Check refuses empty or duplicate names, and Save writes the names in one
 * transaction. The edits' modified flag decides what counts as changed: Load clears it, typing
 * sets it, and Save clears it after the commit.
 */
#include "EventTaskLabelOptionsController.h"

#include "domain/HeDataMapperBase.h"
#include "EventLabel.h"
#include "domain/ycDomainBase.h"
#include "domain/ycDomainClass.h"
#include "util/ycException.h"
#include "util/ycFormat.h"
#include "widgets/ycGraphics.h"
#include "util/ycMsgBox.h"
#include "domain/ycTransactionScope.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QUuid>

namespace {

QString Tr(const char *text)
{
    return QCoreApplication::translate("TEventTaskLabelOptionsController", text);
}

void PaintSwatch(QFrame *swatch, const QColor &color)
{
    // Filled and outlined in the label's colour.
    swatch->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid %1; }")
                              .arg(color.name()));
}

} // namespace

TEventTaskLabelOptionsController::TEventTaskLabelOptionsController(QList<QFrame *> swatches, QList<QLineEdit *> edits)
{
    // Pairs are formed by index; a swatch list shorter than the edits would be read past its end.
    YC_ASSERT(swatches.size() == edits.size());
    for (qsizetype i = 0; i < edits.size(); ++i) {
        TLabelEdit label;
        label.swatch = swatches[i];
        label.edit = edits[i];
        m_labels << label;
    }
}

void TEventTaskLabelOptionsController::Load()
{
    const TDomainClassInfo &info = TDomainClassRegistry::Find(GetLabelClassName());
    IDataSetSourcePtr rows =
        THeDataGateway::FindAll(info.tableName, ckReadOnly, QStringLiteral("*"), QStringLiteral("C_LabelType"));
    TDataSet &dataSet = rows->GetDataSet();
    qsizetype next = 0;
    // Reading stops when the pairs are used up, so further rows are not shown.
    for (dataSet.First(); !dataSet.Eof() && next < m_labels.size(); dataSet.Next()) {
        const int id = dataSet.FieldByName(info.keyFieldName).AsInteger();
        // The no-label row takes no pair and does not advance next: for rows no-label, A, B, A
        // goes to pair 0 and B to pair 1.
        if (id == GetNoLabelID())
            continue;
        TLabelEdit &label = m_labels[next++];
        label.labelID = id;
        label.shown = true;
        label.editable = CanChangeName(dataSet.FieldByName(QStringLiteral("C_LabelType")).AsInteger());
        PaintSwatch(label.swatch, TColorToQColor(dataSet.FieldByName(QStringLiteral("C_Color")).AsInteger()));
        label.edit->setText(dataSet.FieldByName(info.nameFieldName).AsString());
        label.edit->setModified(false);
        label.edit->setReadOnly(!label.editable);
        if (!label.editable) {
            QPalette palette = label.edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Button));
            label.edit->setPalette(palette);
        }
    }
    // A file with fewer labels leaves the last pairs unused.
    for (; next < m_labels.size(); ++next) {
        m_labels[next].edit->clear();
        m_labels[next].edit->setEnabled(false);
        m_labels[next].swatch->setEnabled(false);
    }
}

bool TEventTaskLabelOptionsController::IsEdited(const TLabelEdit &label) const
{
    // The flag records typing, not a difference: a name changed and then retyped as it was still
    // counts as edited.
    return label.shown && label.editable && label.edit->isModified();
}

QString TEventTaskLabelOptionsController::Problem(int index) const
{
    // Names are compared trimmed and without regard to case, against fixed labels too: beside
    // "Work", the entry " work " is a duplicate. An empty result means the name is acceptable.
    const QString name = m_labels[index].edit->text().trimmed();
    if (name.isEmpty())
        return FormatArgs(Tr("%0:s cannot be empty!"), Tr("Name"));
    for (int other = 0; other < m_labels.size(); ++other) {
        if (other != index && m_labels[other].shown
            && m_labels[other].edit->text().trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return FormatArgs(Tr("%0:s cannot be duplicate!"), Tr("Name"));
    }
    return {};
}

bool TEventTaskLabelOptionsController::Check(TOptionsBaseFrame *page, const TShowOptionsPage &showPage) const
{
    for (int i = 0; i < m_labels.size(); ++i) {
        // Untouched names are not checked themselves, but an edited one is still compared with
        // them.
        if (!IsEdited(m_labels[i]))
            continue;
        const QString problem = Problem(i);
        if (problem.isEmpty())
            continue;
        // The callback is optional. It runs before the message and the focus change, so the page
        // can be in front by then.
        if (showPage)
            showPage(page);
        TMsgBoxUtils::ShowInfo(problem, page);
        m_labels[i].edit->setFocus();
        m_labels[i].edit->selectAll();
        return false;
    }
    return true;
}

bool TEventTaskLabelOptionsController::Save()
{
    bool edited = false;
    for (const TLabelEdit &label : m_labels)
        edited = edited || IsEdited(label);
    // Without an edit no transaction is opened, and the caller learns that nothing changed.
    if (!edited)
        return false;
    const QString className = GetLabelClassName();
    TTransactionScope transaction;
    // Names are unique: a temporary unique name on every label first lets
    // any two of them exchange names in the second pass.
    for (const TLabelEdit &label : m_labels) {
        // To swap A and B directly, the first row would become B while the second still holds B.
        // With placeholders in both rows, B and then A can be written without a clash.
        if (label.shown)
            TEventTaskLabelGatewayBase::UpdateName(className, label.labelID,
                                                   QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
    }
    for (const TLabelEdit &label : m_labels) {
        if (!label.shown)
            continue;
        const QString name = label.edit->text().trimmed();
        if (IsEdited(label)) {
            // Through the mapper, so the views that show the label hear of it.
            auto object = TDomainObject::CreateOf(className, label.labelID, true);
            object->EnsureEditing();
            object->SetName(name);
            object->Save();
        } else {
            // Unedited labels hold a placeholder from the first pass too, so their names must be
            // written back.
            TEventTaskLabelGatewayBase::UpdateName(className, label.labelID, name);
        }
    }
    transaction.Commit();
    // Only a committed rename is done with: a rolled-back one stays edited
    // and goes in with the next save.
    for (const TLabelEdit &label : m_labels)
        if (label.shown)
            label.edit->setModified(false);
    return true;
}

TEventLabelOptionsController::TEventLabelOptionsController(QList<QFrame *> swatches, QList<QLineEdit *> edits)
    : TEventTaskLabelOptionsController(std::move(swatches), std::move(edits))
{
    // A virtual call made in the base constructor would not reach an override in this class, so
    // Load runs here, after the base has stored the pairs.
    Load();
}

TTaskLabelOptionsController::TTaskLabelOptionsController(QList<QFrame *> swatches, QList<QLineEdit *> edits)
    : TEventTaskLabelOptionsController(std::move(swatches), std::move(edits))
{
    // Loading again waits until the base has stored the pairs it fills.
    Load();
}
