#pragma once
// Keeps the records of a repaired file whose parent rows were lost: a
// reference that leads nowhere is mended the way a new record would have it
// (the default calendar, the type's top folder, no label), a record without
// any folder is filed in a folder of rescued records under its type's top
// folder, and only rows that are no records (folder links, photos,
// attachments, a series' occurrences, layouts) are dropped with their
// record or parent. A lost category comes back as a placeholder of its
// type under its own id, so that the records tagged with it stay tagged.

#include <QString>

class TycSQLiteConnection;

class THeOrphanRescue
{
public:
    static constexpr const char *FolderName = "Rescued records";
    static constexpr const char *CategoryName = "Rescued category";

    struct TResult
    {
        int filed = 0;      // records filed in a folder of rescued records
        int categories = 0; // placeholders of lost categories
    };
    static TResult Run(TycSQLiteConnection &target);

private:
    static int RestoreLostCategories(TycSQLiteConnection &target);
    static void MendReferences(TycSQLiteConnection &target);
    static void DropLinksOfLostRecords(TycSQLiteConnection &target);
    static int FileUnfiledRecords(TycSQLiteConnection &target);
};
