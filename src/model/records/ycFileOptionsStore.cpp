#include "ycFileOptionsStore.h"

#include "HeDBFileBase.h"
#include "domain/ycDataMapper.h"
#include "util/ycException.h"

namespace {

const QString FileOptionsTable = QStringLiteral("T_FileOptions");
const QString GeneralColumn = QStringLiteral("C_GeneralFileOptions");
const QString TaskPaneGridColumn = QStringLiteral("C_CalendarTaskPaneGridViewSetting");
// A new file writes its one options row with this id.
constexpr int FileOptionsRowID = 1;

void SetText(TField &field, const QString &text)
{
    // Blank stays NULL, as a new file writes options it has no text for.
    if (text.isEmpty())
        field.Clear();
    else
        field.SetAsString(text);
}

// The first row in edit state; a file that lost its row gets one in insert
// state, so that the options are not dropped at the save.
void EditOrInsertRow(IDataSetSource &rows)
{
    rows.First();
    if (!rows.Eof()) {
        rows.Edit();
        return;
    }
    rows.Insert();
    rows.FieldByName(QStringLiteral("C_ID")).SetAsInteger(FileOptionsRowID);
}

} // namespace

THeFileOptionsStore::THeFileOptionsStore(THeDBFileBase &dataFile)
    : m_connection(dataFile.GetConnection())
{
}

// Asks the current connection rather than the file object: the options may
// be saved from their destructor at program end, after the file object is
// gone (it clears the current connection when it goes).
bool THeFileOptionsStore::IsConnected() const
{
    return m_kept != nullptr && m_connection != nullptr && GetCurrentConnection() == m_connection
           && m_connection->Connected();
}

TycConnectionBase &THeFileOptionsStore::Connection() const
{
    YC_ASSERT(m_connection != nullptr);
    return *m_connection;
}

TFileOptionsRow THeFileOptionsStore::Load()
{
    m_kept = TDataGateway::FindAll(Connection(), FileOptionsTable, ckDetached, QStringLiteral("*"),
                                   QStringLiteral("C_ID"));
    EditOrInsertRow(*m_kept);
    return {m_kept->FieldByName(GeneralColumn).AsString(), m_kept->FieldByName(TaskPaneGridColumn).AsString()};
}

void THeFileOptionsStore::WriteKeptRow(const TFileOptionsRow &row)
{
    SetText(m_kept->FieldByName(GeneralColumn), row.generalFileOptions);
    SetText(m_kept->FieldByName(TaskPaneGridColumn), row.calendarTaskPaneGridViewSetting);
}

void THeFileOptionsStore::Save(const TFileOptionsRow &row)
{
    YC_ASSERT(m_kept != nullptr);
    WriteKeptRow(row);
    IDataSetSourcePtr target = TDataGateway::FindAll(Connection(), FileOptionsTable, ckUpdatable,
                                                     QStringLiteral("*"), QStringLiteral("C_ID"));
    EditOrInsertRow(*target);
    TDataSetUtils::CopyRowByName(*m_kept, *target);
    target->Post();
}
