/*
 * Implements an integer list and a string stack over m_items, with indexes checked before access.
 */
#include "ycContnrs.h"

void RaiseListIndexError(qsizetype index)
{
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

int TIntegerList::Add(qint32 value)
{
    m_items.append(value);
    return int(m_items.size()) - 1;
}

void TIntegerList::AddArray(const QList<qint32> &values)
{
    m_items.append(values);
}

void TIntegerList::Delete(int index)
{
    CheckListIndex(index, m_items.size());
    m_items.removeAt(index);
}

qint32 TIntegerList::GetItem(int index) const
{
    CheckListIndex(index, m_items.size());
    return m_items.at(index);
}

// Returns the index the value had, or a negative number when absent; unlike Delete, a miss raises
// no error.
int TIntegerList::Remove(qint32 value)
{
    const int index = IndexOf(value);
    if (index >= 0)
        m_items.removeAt(index);
    return index;
}

QString TStringStack::Peek() const
{
    YC_ASSERT(!m_items.isEmpty());
    return m_items.last();
}

QString TStringStack::Pop()
{
    // Peek makes the check for an empty stack and copies the text before its element is removed.
    const QString top = Peek();
    m_items.removeLast();
    return top;
}
