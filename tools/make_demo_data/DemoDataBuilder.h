#pragma once
// Builds the sample data file that ships beside the program: a new file
// without a password, filled with a realistic set of records so a first
// start has something to show. Each kind of record is one step; a record
// type that joins the program adds its step to the list in Build().

#include <QString>

class TycConnectionBase;

class TDemoDataBuilder
{
public:
    // Replaces the file only once it is complete; raises Exception.
    static void Build(const QString &fileName);

private:
    explicit TDemoDataBuilder(TycConnectionBase &connection);

    void AddFolders();
    void AddCategories();

    int TypeID(const QString &className);
    int AddFolder(int typeID, int parentID, int order, const QString &name);
    int AddCategory(int typeID, const QString &name);

    TycConnectionBase &m_connection;
};
