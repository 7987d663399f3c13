/*
 * Writes the rows a repair kept aside out of the open data file into a CSV file the user names.
 * Run drives it: it reads the rows from the SQLite connection, warns with their count, asks for a
 * name and passes the rows the map of scrambled columns for writing. Nothing is written before the
 * user has agreed and chosen a file. CommandCaption looks up the menu text that the dialog's title
 * and the repair summary share.
 */
#include "HeLostAndFoundExport.h"

#include "DialogFactory.h"
#include "HeDBFileBase.h"
#include "HeLostAndFound.h"
#include "HeRepairSummary.h"
#include "MainFormActionTable.h"
#include "db/ycSQLiteDB.h"
#include "util/ycFormat.h"
#include "util/ycMsgBox.h"
#include "ycInfoClass.h"
#include "ycPasswordObject.h"

#include <QFileInfo>

namespace {

// The columns each record type keeps scrambled, by its table.
THeSecretColumns SecretColumns()
{
    THeSecretColumns secrets;
    for (const TInfoClass *type : THeRepairSummary::RecordTypes()) {
        // The scrambled field names are asked of an object, not of its type, so a throwaway record
        // is created for each type. A type whose record is not a TPasswordObject gets no entry.
        const auto probe = type->Create();
        if (const auto *secret = dynamic_cast<const TPasswordObject *>(probe.get()))
            secrets.insert(type->TableName(), secret->EncryptedFieldNames());
    }
    return secrets;
}

// "Mine (rows kept aside).csv" beside the data file.
QString AskFileName(QWidget *owner, const QString &dataFileName)
{
    const QFileInfo dataFile(dataFileName);
    const auto dialog = TDialogFactory::CreateSaveCSVFileDialog(owner, dataFile.absolutePath());
    dialog->setWindowTitle(THeLostAndFoundExport::CommandCaption());
    // "My Information.hef" suggests "My Information (rows kept aside).csv". Only the last suffix
    // is dropped, so "a.b.hef" keeps "a.b".
    dialog->selectFile(dataFile.completeBaseName() + QStringLiteral(" (rows kept aside).csv"));
    return dialog->Execute() ? dialog->FileName() : QString();
}

QString WarningText(int rows)
{
    return FormatArgs(QStringLiteral("The %d row(s) kept aside will be written to a file that is not encrypted.\n\n"
                                     "Passwords and registration codes among them are written in clear text: "
                                     "anyone who can read the file can read them. Keep the file where only you can "
                                     "read it and delete it once you no longer need it.\n\n"
                                     "Do you want to write the file?"),
                      rows);
}

} // namespace

QString THeLostAndFoundExport::CommandCaption()
{
    for (const TMainActionDef &def : MainActionDefs())
        if (qstrcmp(def.name, ActionName) == 0)
            return QString::fromLatin1(def.caption).remove(QStringLiteral("..."));
    return {};
}

bool THeLostAndFoundExport::Run(QWidget *owner)
{
    THeDBFileBase *dataFile = THeDBFileBase::Instance();
    auto *connection = dynamic_cast<TycSQLiteConnection *>(dataFile->GetConnection());
    // The cast gives null for a connection that is not a SQLite one; that case ends like a closed
    // file.
    if (!dataFile->IsOpen() || !connection) {
        TMsgBoxUtils::ShowInfo(QStringLiteral("No data file is open."), owner);
        return false;
    }
    // Damage met while reading goes on to the repair question, as in any command.
    const THeUnplacedRows rows = THeLostAndFound::Read(*connection);
    if (rows.Count() == 0) {
        TMsgBoxUtils::ShowInfo(QStringLiteral("This file keeps no rows aside."), owner);
        return false;
    }
    if (!TMsgBoxUtils::AskYesNo(WarningText(rows.Count()), 2, owner))
        return false;
    const QString fileName = AskFileName(owner, dataFile->GetFileName());
    if (fileName.isEmpty())
        return false;
    // Only building the column map and writing are guarded here. An exception from Read above
    // passes through to the caller.
    try {
        rows.Write(fileName, SecretColumns());
    } catch (const Exception &error) {
        TMsgBoxUtils::ShowWarning(error.Message(), owner);
        return false;
    }
    TMsgBoxUtils::ShowInfo(FormatArgs(QStringLiteral("%d row(s) kept aside were written to %s."), rows.Count(),
                                      fileName),
                           owner);
    return true;
}
