#pragma once
// Builds the sample data file that ships beside the program: a new file
// without a password, filled through the record classes with a realistic set
// of records so a first start has something to show. Each kind of record is
// one step; a record type that joins the program adds its step to the list
// in Build().

#include <QString>

#include <map>
#include <utility>
#include <vector>

class TInfoClass;
class TInfoObject;
struct TDemoFiling;

class TDemoDataBuilder
{
public:
    // Replaces the file only once it is complete; raises Exception. Needs
    // the model registered and a GUI application (desktop notes are sized
    // to their text).
    static void Build(const QString &fileName);

private:
    TDemoDataBuilder() = default;
    void Fill();

    void AddFolders();
    void AddCategories();
    void AddNotes();
    void AddPasswords();
    void AddSoftRegCodes();
    void AddEmailAccounts();
    void AddFTPAccounts();
    void AddFavoriteURLs();
    void AddDiaries();
    void AddStickyNotes();
    void AddContacts();
    // After the contacts, whose saves made the birthday events.
    void FileBirthdayEvents();
    void AddEvents();
    void AddTasks();

    int AddFolder(const TInfoClass &infoClass, int parentID, const QString &name);
    // Files the record in its folder and categories and saves it.
    void FileAndSave(TInfoObject &record, const TDemoFiling &filing);
    void LinkContacts(TInfoObject &record, const std::vector<const char *> &titles) const;
    int FolderID(const TInfoClass &infoClass, const char *name) const;

    using TKey = std::pair<const TInfoClass *, QString>;
    std::map<TKey, int> m_folders;
    std::map<TKey, int> m_categories;
    std::map<QString, int> m_contacts; // by title
};
