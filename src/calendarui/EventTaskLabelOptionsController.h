#pragma once
// Renaming the event or task labels of the data file from a page of swatches
// and edits. The labels fill the pairs in the order of their label type; the
// row without a label is not shown, and labels whose names are fixed show
// read-only. Names move between labels freely (two labels may swap names in
// one save): every shown label first gets a unique temporary name, then its
// final one, in one transaction.

#include "OptionsBaseFrame.h"

#include <QList>
#include <QString>
#include <memory>

class QFrame;
class QLineEdit;

class TEventTaskLabelOptionsController
{
public:
    virtual ~TEventTaskLabelOptionsController() = default;
    TEventTaskLabelOptionsController(const TEventTaskLabelOptionsController &) = delete;
    TEventTaskLabelOptionsController &operator=(const TEventTaskLabelOptionsController &) = delete;

    // False refuses leaving the page: an edited name that is empty or equal
    // to another label's name (letter case ignored). The page is shown
    // first, then the message; the edit gets the focus.
    bool Check(TOptionsBaseFrame *page, const TShowOptionsPage &showPage) const;
    // Writes the names when some name was edited; whether one was. Raises the
    // database's error after rolling everything back; the edits then still
    // count as edited, so the next save tries again.
    bool Save();

    int LabelCount() const { return int(m_labels.size()); }

protected:
    // The swatches and edits in order, as many of each.
    TEventTaskLabelOptionsController(QList<QFrame *> swatches, QList<QLineEdit *> edits);
    // Fills the pairs from the label table; subclasses call it once built.
    void Load();

    virtual QString GetLabelClassName() const = 0;
    // The row that stands for "no label"; it is not shown.
    virtual int GetNoLabelID() const { return 1; }
    virtual bool CanChangeName(int labelType) const = 0;

private:
    struct TLabelEdit
    {
        QFrame *swatch = nullptr;
        QLineEdit *edit = nullptr;
        int labelID = 0;
        bool shown = false;
        bool editable = false;
    };

    bool IsEdited(const TLabelEdit &label) const;
    QString Problem(int index) const;

    QList<TLabelEdit> m_labels;
};

class TEventLabelOptionsController : public TEventTaskLabelOptionsController
{
public:
    TEventLabelOptionsController(QList<QFrame *> swatches, QList<QLineEdit *> edits);

protected:
    QString GetLabelClassName() const override { return QStringLiteral("TEventLabel"); }
    // The built-in meanings keep their names; the four custom labels
    // (types 7-10) are the user's.
    bool CanChangeName(int labelType) const override { return labelType >= 7 && labelType <= 10; }
};

class TTaskLabelOptionsController : public TEventTaskLabelOptionsController
{
public:
    TTaskLabelOptionsController(QList<QFrame *> swatches, QList<QLineEdit *> edits);

protected:
    QString GetLabelClassName() const override { return QStringLiteral("TTaskLabel"); }
    bool CanChangeName(int) const override { return true; }
};
