#include "ycGridDelegate.h"

#include "util/ycDateTime.h"
#include "ycGridModel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// An editor sits on the selected row and, left to itself, is drawn without
// frame or background: its text, all selected, looks like the row around it.
// A frame and the base colour of an editable box set it apart.
void ShowAsEditor(QWidget *editor)
{
    editor->setAutoFillBackground(true);
    editor->setBackgroundRole(QPalette::Base);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setFrame(true);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(editor))
        spin->setFrame(true);
    else if (auto *combo = qobject_cast<QComboBox *>(editor))
        combo->setFrame(true);
}

} // namespace

TycGridDelegate::TycGridDelegate(TycGridModel &model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

QWidget *TycGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    const TycGridColumn &column = m_model.Column(index.column());
    QWidget *editor = nullptr;
    if (column.kind == TycGridColumnKind::ImageCombo) {
        auto *combo = new QComboBox(parent);
        for (const TycGridComboItem &item : column.items)
            combo->addItem(item.image, item.description, item.value);
        // activated, not currentIndexChanged: only the person's own choice
        // saves, never the editor being filled from the cell.
        if (column.postOnChange) {
            auto *self = const_cast<TycGridDelegate *>(this); // createEditor is const only by signature
            connect(combo, &QComboBox::activated, self, [self, combo]() { emit self->entryChosen(combo); });
        }
        editor = combo;
    } else if (column.kind == TycGridColumnKind::Date) {
        auto *date = new QDateEdit(parent);
        date->setCalendarPopup(true);
        // The lowest date stands for "no date" so that a date can be cleared.
        date->setSpecialValueText(QStringLiteral(" "));
        date->setMinimumDate(QDate(1753, 1, 1));
        editor = date;
    } else if (!column.editMask.pattern().isEmpty()) {
        // A line edit whatever the value's type: a number column would
        // otherwise get a spin box, which knows nothing of the mask.
        auto *line = new QLineEdit(parent);
        line->setValidator(new QRegularExpressionValidator(column.editMask, line));
        editor = line;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    if (editor)
        ShowAsEditor(editor);
    m_openEditor = editor;
    return editor;
}

void TycGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant value = index.data(Qt::EditRole);
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setCurrentIndex(-1);
        for (int i = 0; i < combo->count(); i++)
            if (combo->itemData(i).toString() == value.toString())
                combo->setCurrentIndex(i);
        return;
    }
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        const bool empty = value.isNull() || value.toDouble() >= NullDate || !IsDateInRange(value.toDouble());
        date->setDate(empty ? date->minimumDate() : DateTimeToQDate(value.toDouble()));
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && line->validator()) {
        line->setText(value.toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TycGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, combo->currentIndex() < 0 ? QVariant() : combo->currentData(), Qt::EditRole);
        return;
    }
    if (auto *date = qobject_cast<QDateEdit *>(editor)) {
        const QDate chosen = date->date();
        model->setData(index, chosen == date->minimumDate() ? QVariant() : QVariant(QDateToDateTime(chosen)),
                       Qt::EditRole);
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && line->validator()) {
        // Half-typed text (an empty percent) is no value: the cell keeps its own.
        if (line->hasAcceptableInput())
            model->setData(index, line->text(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
