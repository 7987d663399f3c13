#include "DemoDataBuilder.h"

#include "DemoDataTables.h"
#include "HeDBFileBase.h"
#include "ShellInfoTypes.h"
#include "ycDB.h"
#include "ycDateTime.h"
#include "ycException.h"
#include "ycFormat.h"
#include "ycKeyGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <functional>

namespace {

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

TDemoDataBuilder::TDemoDataBuilder(TycConnectionBase &connection)
    : m_connection(connection)
{
}

void TDemoDataBuilder::Build(const QString &fileName)
{
    // Built aside and renamed into place: a failed build leaves no file that
    // looks finished.
    const QString aside = fileName + QStringLiteral(".building");
    QFile::remove(aside);
    THeDBFileBase *dataFile = THeDBFileBase::Instance();
    try {
        dataFile->CreateAndOpen(aside, QString());
        TycConnectionBase &connection = *dataFile->GetConnection();
        TDemoDataBuilder builder(connection);
        connection.BeginTrans();
        try {
            builder.AddFolders();
            builder.AddCategories();
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
        dataFile->Close();
    } catch (...) {
        dataFile->Close();
        QFile::remove(aside);
        throw;
    }
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw Exception(FormatArgs(QStringLiteral("Cannot replace %s."), fileName));
    if (!QFile::rename(aside, fileName))
        throw Exception(FormatArgs(QStringLiteral("Cannot rename %0:s to %1:s."), aside, fileName));
}

int TDemoDataBuilder::TypeID(const QString &className)
{
    const TShellInfoType *type = TShellInfoTypes::FindByClassName(className);
    YC_ASSERT(type != nullptr);
    const IDataSetSourcePtr row = m_connection.OpenQuery(
        QStringLiteral("SELECT C_ID FROM T_InfoType WHERE C_InfoTypeGUID = %1").arg(m_connection.StrToSQL(type->guid)),
        ckReadOnly);
    YC_ASSERT(!row->GetDataSet().IsEmpty());
    return row->GetDataSet().FieldByName(QStringLiteral("C_ID")).AsInteger();
}

int TDemoDataBuilder::AddFolder(int typeID, int parentID, int order, const QString &name)
{
    const int id = TKeyGeneratorBase::Instance(true)->NewKey(QStringLiteral("T_Folder"), QStringLiteral("C_ID"));
    const QString now = m_connection.DateTimeToSQL(Now());
    m_connection.ExecSQL(QStringLiteral("INSERT INTO T_Folder (C_ID, C_CreationTime, C_LastModificationTime, "
                                        "C_ParentID, C_InfoTypeID, C_Order, C_Name) VALUES (%1, %2, %2, %3, %4, %5, %6)")
                             .arg(m_connection.IntToSQL(id), now, m_connection.IntToSQL(parentID),
                                  m_connection.IntToSQL(typeID), m_connection.IntToSQL(order),
                                  m_connection.StrToSQL(name)));
    return id;
}

int TDemoDataBuilder::AddCategory(int typeID, const QString &name)
{
    const int id = TKeyGeneratorBase::Instance(true)->NewKey(QStringLiteral("T_Category"), QStringLiteral("C_ID"));
    m_connection.ExecSQL(QStringLiteral("INSERT INTO T_Category (C_ID, C_InfoTypeID, C_Name) VALUES (%1, %2, %3)")
                             .arg(m_connection.IntToSQL(id), m_connection.IntToSQL(typeID),
                                  m_connection.StrToSQL(name)));
    return id;
}

void TDemoDataBuilder::AddFolders()
{
    // A type's root folder has the type's id.
    std::function<void(int, int, const std::vector<TDemoFolder> &)> addLevel =
        [&](int typeID, int parentID, const std::vector<TDemoFolder> &folders) {
            int order = 0;
            for (const TDemoFolder &folder : folders) {
                const int id = AddFolder(typeID, parentID, ++order, Text(folder.name));
                addLevel(typeID, id, folder.subFolders);
            }
        };
    for (const TDemoTypeFolders &type : DemoFolders()) {
        const int typeID = TypeID(Text(type.className));
        addLevel(typeID, typeID, type.folders);
    }
}

void TDemoDataBuilder::AddCategories()
{
    for (const TDemoTypeCategories &type : DemoCategories()) {
        const int typeID = TypeID(Text(type.className));
        for (const char *name : type.names)
            AddCategory(typeID, Text(name));
    }
}
