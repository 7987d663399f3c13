#pragma once
// An item of the category lists: sorted by name without regard to case, and
// carrying the category's id.

#include <QListWidgetItem>

class TCategoryListItem : public QListWidgetItem
{
public:
    TCategoryListItem(const QString &name, int categoryID);

    int CategoryID() const;
    bool operator<(const QListWidgetItem &other) const override;

    // The item carrying the id, or nullptr.
    static TCategoryListItem *Find(const QListWidget &list, int categoryID);
};
