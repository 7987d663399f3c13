/*
 * Keeps the category id in the item's user data and orders items by name; Find casts without a
 * check, so the list may hold only items of this class.
 */
#include "CategoryListItem.h"

#include <QListWidget>

TCategoryListItem::TCategoryListItem(const QString &name, int categoryID)
    : QListWidgetItem(name)
{
    setData(Qt::UserRole, categoryID);
}

int TCategoryListItem::CategoryID() const
{
    return data(Qt::UserRole).toInt();
}

bool TCategoryListItem::operator<(const QListWidgetItem &other) const
{
    // Names equal apart from case, such as "Work" and "work", are ordered by exact text.
    const int order = QString::localeAwareCompare(text().toLower(), other.text().toLower());
    return order != 0 ? order < 0 : text() < other.text();
}

TCategoryListItem *TCategoryListItem::Find(const QListWidget &list, int categoryID)
{
    for (int row = 0; row < list.count(); ++row) {
        auto *item = static_cast<TCategoryListItem *>(list.item(row));
        if (item->CategoryID() == categoryID)
            return item;
    }
    return nullptr;
}
