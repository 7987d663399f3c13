#pragma once
// Word lists: what the user typed into a few combo boxes, remembered in
// plain text files (one entry a line, "<list>.txt") in the word-list folder.

#include <QString>
#include <QStringList>

class TMRUItemsManager
{
public:
    TMRUItemsManager() = delete;

    static QString GetFileName(const QString &listName);

    // Clears the list and loads the file when there is one. A file that cannot
    // be read leaves the list empty and gives false: a combo box without its
    // history is no reason to stop an editor.
    static bool LoadItems(const QString &listName, QStringList &items);
    // Replace (or no file yet): the file becomes the given list. Otherwise the
    // stored entries keep their order and the given ones they lack (compared
    // without letter case) are appended. The file keeps its encoding, and
    // each line it held its bytes. Raises Exception, writing nothing, when
    // the stored list cannot be read, the file cannot take an entry (a
    // letter its encoding lacks) or cannot be written.
    static void SaveItems(const QString &listName, const QStringList &items, bool replace);

    // The stored entries followed by the given ones they lack, as SaveItems writes them.
    static QStringList MergeItems(const QStringList &stored, const QStringList &items);

    static bool LoadCompanies(QStringList &items) { return LoadItems(Companies(), items); }
    static void SaveCompanies(const QStringList &items, bool replace = false) { SaveItems(Companies(), items, replace); }
    static bool LoadDepartments(QStringList &items) { return LoadItems(Departments(), items); }
    static void SaveDepartments(const QStringList &items, bool replace = false) { SaveItems(Departments(), items, replace); }
    static bool LoadSalutations(QStringList &items) { return LoadItems(Salutations(), items); }
    static void SaveSalutations(const QStringList &items, bool replace = false) { SaveItems(Salutations(), items, replace); }
    static bool LoadWorkPositions(QStringList &items) { return LoadItems(WorkPositions(), items); }
    static void SaveWorkPositions(const QStringList &items, bool replace = false) { SaveItems(WorkPositions(), items, replace); }
    static bool LoadSoundFiles(QStringList &items) { return LoadItems(SoundFiles(), items); }
    static void SaveSoundFiles(const QStringList &items, bool replace = false) { SaveItems(SoundFiles(), items, replace); }
    static bool LoadFindTexts(QStringList &items) { return LoadItems(FindTexts(), items); }
    static void SaveFindTexts(const QStringList &items, bool replace = false) { SaveItems(FindTexts(), items, replace); }

    static QString Companies() { return QStringLiteral("Companies"); }
    static QString Departments() { return QStringLiteral("Departments"); }
    static QString Salutations() { return QStringLiteral("Salutations"); }
    static QString WorkPositions() { return QStringLiteral("WorkPositions"); }
    static QString SoundFiles() { return QStringLiteral("SoundFiles"); }
    static QString FindTexts() { return QStringLiteral("FindTexts"); }

private:
    static QStringList ReadFile(const QString &fileName); // raises Exception
};
