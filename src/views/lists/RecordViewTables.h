#pragma once
// The columns of each record type's grid and the rows of its details pane:
// field, caption and whether the column shows by default.

#include <QString>
#include <vector>

struct TViewFieldEntry
{
    const char *field;
    const char *caption;
    bool visible;
};

struct TViewBandEntry
{
    const char *name;
    const char *caption;
    std::vector<TViewFieldEntry> fields;
};

namespace RecordViewTables {

// Grid columns in grid order (after the icon column).
const std::vector<TViewFieldEntry> &ContactColumns();
// Details rows in their own order.
const std::vector<TViewFieldEntry> &ContactDetailsRows();
const std::vector<TViewFieldEntry> &NoteColumns();
const std::vector<TViewFieldEntry> &StickyNoteColumns();
const std::vector<TViewFieldEntry> &PasswordColumns();
const std::vector<TViewFieldEntry> &SoftRegCodeColumns();
const std::vector<TViewFieldEntry> &FTPAccountColumns();
const std::vector<TViewFieldEntry> &FavoriteURLColumns();
// The e-mail account's bands after the icon band.
const std::vector<TViewBandEntry> &EmailAccountBands();

} // namespace RecordViewTables
