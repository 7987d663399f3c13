#include "ViewsModule.h"

#include "CalendarModel.h"
#include "Contact.h"
#include "ContactAllFieldsFrame.h"
#include "EmailAccount.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "Note.h"
#include "Password.h"
#include "RecordAllFieldsFrames.h"
#include "SoftRegCode.h"
#include "StickyNote.h"

namespace {

template <class Record>
void RegisterRows(const std::vector<TViewFieldEntry> &rows)
{
    TInfoDetailsFrame::RegisterDetailsFrame(Record::StaticInfoClass(), [&rows](QWidget *parent) {
        return new TRecordAllFieldsFrame(rows, {}, parent);
    });
}

template <class Record>
void RegisterSecretRows(const std::vector<TViewFieldEntry> &rows)
{
    TInfoDetailsFrame::RegisterDetailsFrame(Record::StaticInfoClass(), [&rows](QWidget *parent) {
        return new TRecordAllFieldsFrame(rows, Record::GetEncryptedFieldNames(), parent);
    });
}

const std::vector<TViewFieldEntry> &StickyNoteDetailsRows()
{
    static const std::vector<TViewFieldEntry> rows = [] {
        std::vector<TViewFieldEntry> result;
        for (const TViewFieldEntry &entry : RecordViewTables::StickyNoteColumns())
            if (QLatin1String(entry.field) != QLatin1String("C_Content"))
                result.push_back(entry);
        return result;
    }();
    return rows;
}

void RegisterDetailsFrames()
{
    TInfoDetailsFrame::RegisterDetailsFrame(TContact::StaticInfoClass(), [](QWidget *parent) {
        return new TContactAllFieldsFrame(parent);
    });
    RegisterRows<TNote>(RecordViewTables::NoteColumns());
    RegisterRows<TStickyNote>(StickyNoteDetailsRows());
    RegisterSecretRows<TPassword>(RecordViewTables::PasswordColumns());
    RegisterSecretRows<TSoftRegCode>(RecordViewTables::SoftRegCodeColumns());
    RegisterSecretRows<TFTPAccount>(RecordViewTables::FTPAccountColumns());
    RegisterSecretRows<TFavoriteURL>(RecordViewTables::FavoriteURLColumns());
    TInfoDetailsFrame::RegisterDetailsFrame(TEmailAccount::StaticInfoClass(), [](QWidget *parent) {
        return new TRecordAllFieldsFrame(RecordViewTables::EmailAccountBands(),
                                         TEmailAccount::GetEncryptedFieldNames(), parent);
    });
}

} // namespace

void TViewsModule::Register()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    TCalendarModel::Register();
    RegisterDetailsFrames();
}
