#pragma once
// The fixed indexes into the program's small image list and the pictures
// behind them. The record classes' image operations return these numbers,
// folder trees, grids, menus and the options dialog show them; one index
// names the same picture at every size (16 for menus and trees, 24 for the
// navigation bar's large buttons).

#include <QIcon>
#include <QPixmap>

class TImagesStore
{
public:
    TImagesStore() = delete;

    static constexpr int FolderImageIndex() { return 18; }
    static constexpr int FolderSelectedImageIndex() { return 19; }
    static constexpr int RootFolderImageIndex() { return 64; }
    static constexpr int RootFolderSelectedImageIndex() { return 64; }
    static constexpr int DeletedRecordsImageIndex() { return 20; }
    static constexpr int DeletedRecordsSelectedImageIndex() { return 20; }
    static constexpr int RecycleBinImageIndex() { return 20; }

    static constexpr int ContactImageIndex() { return 21; }
    static constexpr int AllContactsImageIndex() { return 21; }
    static constexpr int AllContactsSelectedImageIndex() { return 21; }
    static constexpr int CalendarImageIndex() { return 24; }
    static constexpr int DiaryImageIndex() { return 25; }
    static constexpr int AllDiariesImageIndex() { return 25; }
    static constexpr int AllDiariesSelectedImageIndex() { return 25; }
    static constexpr int EventImageIndex() { return 26; }
    static constexpr int AllEventsImageIndex() { return 26; }
    static constexpr int AllEventsSelectedImageIndex() { return 26; }
    static constexpr int TaskImageIndex() { return 27; }
    static constexpr int AllTasksImageIndex() { return 27; }
    static constexpr int AllTasksSelectedImageIndex() { return 27; }
    static constexpr int TodayImageIndex() { return 35; }
    static constexpr int NoteImageIndex() { return 36; }
    static constexpr int AllNotesImageIndex() { return 36; }
    static constexpr int AllNotesSelectedImageIndex() { return 36; }
    static constexpr int PasswordImageIndex() { return 37; }
    static constexpr int AllPasswordsImageIndex() { return 37; }
    static constexpr int AllPasswordsSelectedImageIndex() { return 37; }
    static constexpr int FavoriteURLImageIndex() { return 39; }
    static constexpr int AllFavoriteURLsImageIndex() { return 39; }
    static constexpr int AllFavoriteURLsSelectedImageIndex() { return 39; }
    static constexpr int OptionsPageImageIndex() { return 43; }
    static constexpr int SearchImageIndex() { return 44; }
    static constexpr int StickyNoteImageIndex() { return 45; }
    static constexpr int AllStickyNotesImageIndex() { return 45; }
    static constexpr int AllStickyNotesSelectedImageIndex() { return 45; }
    static constexpr int SoftRegCodeImageIndex() { return 46; }
    static constexpr int AllSoftRegCodesImageIndex() { return 46; }
    static constexpr int AllSoftRegCodesSelectedImageIndex() { return 46; }
    static constexpr int EmailAccountImageIndex() { return 47; }
    static constexpr int AllEmailAccountsImageIndex() { return 47; }
    static constexpr int AllEmailAccountsSelectedImageIndex() { return 47; }
    static constexpr int FTPAccountImageIndex() { return 48; }
    static constexpr int AllFTPAccountsImageIndex() { return 48; }
    static constexpr int AllFTPAccountsSelectedImageIndex() { return 48; }
    static constexpr int HighPriorityImageIndex() { return 65; }
    static constexpr int LowPriorityImageIndex() { return 66; }
    // The calendar's marks on an occurrence of a series and on an item with a reminder.
    static constexpr int RecurrenceImageIndex() { return 67; }
    static constexpr int ReminderImageIndex() { return 68; }

    // Kinds 1 (Cloudy) to 11 (Love) sit at 53 to 63; any other kind, the
    // "no icon" kind 0 included, has no image (-1).
    static constexpr int DiaryIconKindImageIndex(int kind) { return kind >= 1 && kind <= 11 ? kind + 52 : -1; }

    // One past the highest fixed index: the length of each image list.
    static constexpr int ImageCount() { return 69; }

    // False for the indexes no picture is fixed at (they stay blank).
    static bool HasImage(int index);
    // The picture at that index drawn size x size pixels; a transparent
    // pixmap for an index without a picture.
    static QPixmap Image(int index, int size = 16, qreal devicePixelRatio = 1.0);
    // The picture at the usual sizes; a null icon for an index without one.
    static QIcon Icon(int index);
};
