/*
 * Builds a data file of sample records and puts it in place once it is complete. Build creates the
 * file under a temporary name, runs Fill inside one transaction, then closes, opens up and renames
 * the file. Fill runs the steps in a fixed order; most walk a table of rows and save one record
 * per row. Folders, categories and contacts leave their IDs in maps, through which later steps
 * turn the names in the tables into links, so those steps have to come first. A name that is not
 * in its map fails an assertion.
 */
#include "DemoDataBuilder.h"

#include "CalendarMgr.h"
#include "Contact.h"
#include "DemoDataTables.h"
#include "Diary.h"
#include "EmailAccount.h"
#include "EventRecord.h"
#include "EventTaskGateways.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "HeDBFileBase.h"
#include "Note.h"
#include "Password.h"
#include "SoftRegCode.h"
#include "StickyNote.h"
#include "TaskRecord.h"
#include "db/ycDB.h"
#include "util/ycDateTime.h"
#include "util/ycException.h"
#include "ycJpegImage.h"
#include "richtext/ycRichDocContainer.h"
#include "ycContactTypes.h"
#include "ycFolder.h"
#include "util/ycFormat.h"
#include "ycInfoTypes.h"
#include "LunarCalendar.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>
#include <functional>

namespace {

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// The tables name record types by class name. A misspelt name fails the assertion, so callers can
// use the reference without a check.
const TInfoClass &InfoClassNamed(const char *className)
{
    const TInfoClass *infoClass = TInfoClass::FindByClassName(Text(className));
    YC_ASSERT(infoClass != nullptr);
    return *infoClass;
}

// An empty text in the tables leaves the column empty (NULL), as an editor
// leaves a box nobody typed in.
void SetText(TDomainObject &record, const char *column, const char *utf8)
{
    if (*utf8)
        record.FieldByName(QLatin1String(column)).SetAsString(Text(utf8));
}

// Most rich-text columns get plain UTF-8 text, as files from before the
// rich-text container hold it; the editor reads such blobs as plain text.
void SetPlainText(TInfoObject &record, const char *utf8)
{
    // The content column differs between record types, so the record is asked for it. An empty
    // text leaves the field untouched, as SetText does.
    TField *field = record.GetContentField();
    YC_ASSERT(field != nullptr);
    if (*utf8)
        field->SetAsBytes(QByteArray(utf8));
}

// --- rich notes: a heading, lists, a table and a picture, stored as the editor stores them

// A small "photo" of a dish, painted, so the sample needs no picture file.
QByteArray DishPicture()
{
    QImage image(240, 160, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so the whole picture is filled before anything is
    // painted on it.
    image.fill(QColor(0xE8, 0xDC, 0xC8));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xF8, 0xF8, 0xF4));
    painter.drawEllipse(QRectF(30, 20, 180, 120));
    // The gradient shares its centre (120, 80) with the sauce ellipse. Its radius of 70 exceeds
    // the ellipse's half width of 65, so the colour runs out to the rim without reaching the
    // padded area beyond the last stop.
    QRadialGradient sauce(QPointF(120, 80), 70);
    sauce.setColorAt(0, QColor(0xB0, 0x40, 0x20));
    sauce.setColorAt(1, QColor(0x70, 0x20, 0x10));
    painter.setBrush(sauce);
    painter.drawEllipse(QRectF(55, 38, 130, 84));
    painter.setBrush(QColor(0x60, 0xA0, 0x40));
    for (const QPointF &leaf : {QPointF(95, 60), QPointF(140, 70), QPointF(115, 95)})
        painter.drawEllipse(leaf, 6, 3);
    // Painting is ended before the image is read for encoding.
    painter.end();
    return TJpegImage::Encode(image, 85);
}

QString Escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The note's text as HTML: the title as heading, "- " lines as a bulleted
// list, "1. " lines as a numbered one, short lines alone as subheadings.
QString NoteHtml(const QString &title, const QString &content)
{
    QString html = QStringLiteral("<h2 style=\"color:#1F4E99\">%1</h2>").arg(Escaped(title));
    // Holds the tag of the list now open, "ul" or "ol", and is empty outside a list. At most one
    // list is open at a time, so lists do not nest.
    QString openList;
    const auto closeList = [&]() {
        if (!openList.isEmpty())
            html += QStringLiteral("</%1>").arg(openList);
        openList.clear();
    };
    for (const QString &line : content.split(QLatin1Char('\n'))) {
        const bool bullet = line.startsWith(QLatin1String("- "));
        // A number counts only with one or two digits before the first ". ": "1. Chop" has its dot
        // at 1 and "12. Serve" at 2, while "100. x" at 3 is too far in. "a. x" fails because toInt
        // gives 0.
        const int dot = line.indexOf(QLatin1String(". "));
        const bool numbered = dot > 0 && dot <= 2 && line.left(dot).toInt() > 0;
        const QString list = bullet ? QStringLiteral("ul") : numbered ? QStringLiteral("ol") : QString();
        // Only a change of kind closes and opens tags, so neighbouring items share one list. A
        // blank line has no kind and so ends the list; numbered items after it start a new "ol",
        // which counts from 1 again whatever number the text had.
        if (list != openList) {
            closeList();
            if (!list.isEmpty())
                html += QStringLiteral("<%1>").arg(list);
            openList = list;
        }
        // The marker is cut off because the list draws its own: 2 characters for "- ", and dot + 2
        // for numbers, which is 4 for "12. Serve". Of the other lines, those under 14 characters
        // without a full stop become subheadings: "Method" does, "Serve hot." becomes a paragraph.
        // Blank lines add nothing.
        if (!list.isEmpty())
            html += QStringLiteral("<li>%1</li>").arg(Escaped(line.mid(bullet ? 2 : dot + 2)));
        else if (!line.isEmpty() && line.size() < 14 && !line.contains(QLatin1Char('.')))
            html += QStringLiteral("<h4>%1</h4>").arg(Escaped(line));
        else if (!line.isEmpty())
            html += QStringLiteral("<p>%1</p>").arg(Escaped(line));
    }
    // A text that ends inside a list still has its tag open at this point.
    closeList();
    return html;
}

QString TimingTable()
{
    return QStringLiteral(
        "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" style=\"border-color:#000000\">"
        "<tr><td bgcolor=\"#DCE6F2\"><b>Step</b></td><td bgcolor=\"#DCE6F2\"><b>Minutes</b></td>"
        "<td bgcolor=\"#DCE6F2\"><b>Heat</b></td></tr>"
        "<tr><td>Blanch</td><td>3</td><td>high</td></tr>"
        "<tr><td>Caramelise</td><td>5</td><td>low</td></tr>"
        "<tr><td>Simmer</td><td>60</td><td>low</td></tr>"
        "<tr><td>Reduce</td><td>10</td><td>medium</td></tr></table>");
}

// Sample notes with real rich text; the rest keep plain text, as older
// files hold it.
void SetRichText(TInfoObject &record, const QString &title, const char *utf8, bool withTableAndPicture)
{
    TField *field = record.GetContentField();
    YC_ASSERT(field != nullptr);
    QString html = NoteHtml(title, Text(utf8));
    QList<TycRichPicture> pictures;
    if (withTableAndPicture) {
        const QByteArray jpeg = DishPicture();
        // The name is derived from the JPEG bytes and used twice, in the picture list and as the
        // image source in the HTML. The two must match for the text to find its picture.
        const QString name = TycRichDocContainer::PictureName(jpeg);
        pictures.append(TycRichPicture{name, QByteArrayLiteral("jpeg"), jpeg});
        html += QStringLiteral("<h4>Timing</h4>") + TimingTable()
            + QStringLiteral("<p><img src=\"%1\" width=\"240\" height=\"160\" /></p>").arg(name);
    }
    field->SetAsBytes(TycRichDocContainer::Write(QStringLiteral("<html><body>%1</body></html>").arg(html), pictures));
}

int LunarCalendarID()
{
    // The calendar is found by its GUID, and the ID comes from the data file just created, so this
    // can run only once that file is open.
    const TCalendar *lunar = TCalendarMgr::Instance()->FindByGUID(LunarCalendarGUID);
    if (!lunar)
        throw Exception(QStringLiteral("The new data file has no lunar calendar."));
    return lunar->GetID();
}

// The day a table row names, counted from the build day; a fixed date is a
// date of the record's own calendar.
TDateTime DayOf(const TDemoDay &day, const TEventTaskBase &record)
{
    // Week steps back to day 1 of the current week, then forward. If today is weekday 3, offset 1
    // with day 5 gives today - 2 + 7 + 4, nine days ahead. Coming gives the next such weekday,
    // counting today: day 1 gives (1 - 3 + 7) % 7 = 5 days ahead and day 3 gives 0. The added 7
    // keeps the remainder from going negative.
    const TDateTime today = Today();
    const int weekday = DayOfWeekISO(today);
    switch (day.anchor) {
    case TDemoAnchor::None: return NullDate;
    case TDemoAnchor::Today: return today + day.offset;
    case TDemoAnchor::Week: return today - (weekday - 1) + 7 * day.offset + (day.day - 1);
    case TDemoAnchor::Coming: return today + (day.day - weekday + 7) % 7;
    // Only the year and month are taken from the shifted date; the day comes from the table. It
    // has to exist in the month reached, whatever the build day, which holds for days 1 to 28.
    case TDemoAnchor::Month: {
        const QDate month = DateTimeToQDate(today).addMonths(day.offset);
        return EncodeDate(month.year(), month.month(), day.day);
    }
    // The record's calendar must be set before this is called, because the same year, month and
    // day name different dates in different calendars.
    case TDemoAnchor::Date: {
        const TCalendarArithmetic *calendar = record.GetCalendarArithmetic();
        YC_ASSERT(calendar != nullptr);
        return calendar->EncodeDate(day.date.year, day.date.month, day.date.day);
    }
    }
    // The switch has no default, so a compiler can warn of an anchor without a case. A value
    // outside the enumeration ends up at this line.
    RaiseAssertion(__FILE__, __LINE__, "an unknown day anchor");
}

// A series without end from its first day, on that day's weekday, day of
// the month or day of the year.
void MakeSeries(TEventTaskBase &record, TRecurrencePatternType pattern, int frequency, TDateTime firstDay)
{
    // The sub-pattern is derived from firstDay, so no table row has to repeat it. A weekly series
    // starting on weekday 3 gets the set 1 << 3, with just that day's bit.
    record.SetRecurrencePattern(pattern);
    record.SetRecurrenceFrequency(frequency);
    switch (pattern) {
    case TRecurrencePatternType::Weekly: record.SetWeeklySubPattern(TWeekdaySet(1u << DayOfWeekISO(firstDay))); break;
    case TRecurrencePatternType::Monthly: record.SetMonthlySubPattern(TMonthlyAnnuallySubPattern::NthDay); break;
    case TRecurrencePatternType::Yearly: record.SetYearlySubPattern(TMonthlyAnnuallySubPattern::NthDay); break;
    default: RaiseAssertion(__FILE__, __LINE__, "a pattern the sample does not use");
    }
    record.SetRecurrenceRangeType(TRecurrenceRangeType::NoEndDate);
    // Last: an event's start follows its range start, keeping its time of day.
    record.SetRecurrenceStartDate(firstDay);
}

void AddExceptions(TEvent &event, const std::vector<TDemoException> &exceptions)
{
    // The event must already be a series, since its occurrences are looked up by week. Week
    // numbers count from the week of the build, as InWeek and DayOf place them.
    for (const TDemoException &exception : exceptions) {
        const TDateTime weekStart = DayOf(InWeek(exception.week, 1), event);
        // The lookup starts at day 1 of the week, and the result has to fall within the seven days
        // from there. The upper bound is exclusive, so an occurrence on the first day of the
        // following week is refused.
        const TDateTime occurrence = event.GetOccurrenceAt(weekStart);
        // A table week without an occurrence is a fault of the table.
        YC_ASSERT(occurrence >= weekStart && occurrence < weekStart + 7);
        // A deleted occurrence has nothing left to move, so the row's other values are ignored.
        if (exception.deleted) {
            event.DeleteOccurrence(occurrence);
            continue;
        }
        TEventItem &item = event.EditOccurrence(occurrence);
        // Start and end move by the same minutes, which keeps the length: with 30, an item from
        // 10:00 to 11:00 runs from 10:30 to 11:30. An empty place in the table leaves the item's
        // place alone.
        item.SetStartTime(TEventTaskBase::AddMinutes(item.GetStartTime(), exception.moveMinutes));
        item.SetEndTime(TEventTaskBase::AddMinutes(item.GetEndTime(), exception.moveMinutes));
        if (*exception.place)
            item.SetPlace(Text(exception.place));
    }
}

void SetReminder(TEventTaskBase &record, TRemindType type, int minutes)
{
    // NoReminder is a marker, not a number of minutes. It turns the reminder off and is never
    // written to the record.
    record.SetRemindType(minutes == NoReminder ? TRemindType::None : type);
    if (minutes != NoReminder)
        record.SetRemindBeforeMinutes(minutes);
}

// The percentage first: it sets the state, which a waiting task then overrides.
void SetProgress(TTask &task, const TDemoTaskProgress &progress)
{
    task.SetCompletionPercent(progress.percent);
    // The state is set only where the percentage has not already led to it.
    if (progress.state != task.GetState())
        task.SetState(progress.state);
    if (progress.state == TTaskState::Completed)
        task.SetCompletionTime(Today() - progress.completedDaysAgo);
    // Percentage and state influence each other, so both are read back at the end. A row whose
    // pair cannot hold together fails at this point instead of being saved as something else.
    YC_ASSERT(task.GetState() == progress.state && task.GetCompletionPercent() == progress.percent);
}

void ReplaceFile(const QString &aside, const QString &fileName)
{
    // QFile::rename does not overwrite an existing file, so the old one has to go first. If the
    // rename then fails, the finished build stays under its temporary name.
    if (QFileInfo::exists(fileName) && !QFile::remove(fileName))
        throw Exception(FormatArgs(QStringLiteral("Cannot replace %s."), fileName));
    if (!QFile::rename(aside, fileName))
        throw Exception(FormatArgs(QStringLiteral("Cannot rename %0:s to %1:s."), aside, fileName));
}

} // namespace

void TDemoDataBuilder::Build(const QString &fileName)
{
    // Built aside and renamed into place: a failed build leaves no file that
    // looks finished.
    const QString aside = fileName + QStringLiteral(".building");
    // Clears what an interrupted build may have left. The result is ignored because normally there
    // is nothing to remove.
    QFile::remove(aside);
    THeDBFileBase *dataFile = THeDBFileBase::Instance();
    try {
        dataFile->CreateAndOpen(aside, QString());
        TycConnectionBase &connection = *dataFile->GetConnection();
        // One transaction: a few hundred saves each committed alone would
        // take many times longer.
        connection.BeginTrans();
        // The inner handler only rolls back and passes the error on; the outer one then drops the
        // data file object and deletes the file. The object goes first, because some platforms
        // refuse to delete a file that is still open.
        try {
            TDemoDataBuilder().Fill();
            connection.CommitTrans();
        } catch (...) {
            connection.RollbackTrans();
            throw;
        }
        dataFile->Close();
    } catch (...) {
        THeDBFileBase::FreeInstance();
        QFile::remove(aside);
        throw;
    }
    // Program data, not a user's file: every user's first start copies it,
    // whoever built the program, though a new data file is its owner's alone.
    constexpr auto ReadableByAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    // The permissions are set before the rename, so the file appears under its final name already
    // readable. If they cannot be set, the temporary file is removed and a file from an earlier
    // build stays as it was.
    if (!QFile::setPermissions(aside, ReadableByAll)) {
        QFile::remove(aside);
        throw Exception(FormatArgs(QStringLiteral("Cannot let every user read %s."), aside));
    }
    ReplaceFile(aside, fileName);
}

void TDemoDataBuilder::Fill()
{
    // Folders and categories first: the records are filed in them; contacts
    // before events and tasks, which link to them.
    using TStep = void (TDemoDataBuilder::*)();
    // The steps run in array order on this one object, which carries the maps between them.
    // FileBirthdayEvents needs both the folders and the contacts, so it follows AddContacts.
    static const TStep steps[] = {
        &TDemoDataBuilder::AddFolders,     &TDemoDataBuilder::AddCategories,    &TDemoDataBuilder::AddNotes,
        &TDemoDataBuilder::AddPasswords,   &TDemoDataBuilder::AddSoftRegCodes,  &TDemoDataBuilder::AddEmailAccounts,
        &TDemoDataBuilder::AddFTPAccounts, &TDemoDataBuilder::AddFavoriteURLs, &TDemoDataBuilder::AddDiaries,
        &TDemoDataBuilder::AddStickyNotes, &TDemoDataBuilder::AddContacts,      &TDemoDataBuilder::FileBirthdayEvents,
        &TDemoDataBuilder::AddEvents,      &TDemoDataBuilder::AddTasks,
    };
    for (TStep step : steps)
        (this->*step)();
}

// --- folders and categories -------------------------------------------------------------

int TDemoDataBuilder::AddFolder(const TInfoClass &infoClass, int parentID, const QString &name)
{
    // The parent must have been saved already, as its ID is stored in the new folder. The folder's
    // own ID is read after Save, for the map and for its subfolders.
    auto folder = TFolder::Create();
    folder->SetInfoTypeID(infoClass.GetInfoTypeID());
    folder->SetParentID(parentID);
    folder->SetName(name);
    folder->Save();
    // Records name their folder by its own name, so names are unique per type.
    YC_ASSERT(m_folders.emplace(TKey(&infoClass, name), folder->GetID()).second);
    return folder->GetID();
}

void TDemoDataBuilder::AddFolders()
{
    // A std::function, because a plain lambda cannot call itself by name. AddFolder is an argument
    // of the inner call and so finishes first: each parent is saved before its subfolders. An
    // empty list of subfolders ends the recursion.
    std::function<void(const TInfoClass &, int, const std::vector<TDemoFolder> &)> addLevel =
        [&](const TInfoClass &infoClass, int parentID, const std::vector<TDemoFolder> &folders) {
            for (const TDemoFolder &folder : folders)
                addLevel(infoClass, AddFolder(infoClass, parentID, Text(folder.name)), folder.subFolders);
        };
    for (const TDemoTypeFolders &type : DemoFolders()) {
        const TInfoClass &infoClass = InfoClassNamed(type.className);
        // The root folder of a type is looked up, not created; the outermost folders of the table
        // hang below it.
        addLevel(infoClass, TInfoTypeMgr::Instance().GetRootFolderID(infoClass.GetInfoTypeID()), type.folders);
    }
}

void TDemoDataBuilder::AddCategories()
{
    for (const TDemoTypeCategories &type : DemoCategories()) {
        const TInfoClass &infoClass = InfoClassNamed(type.className);
        for (const char *name : type.names) {
            auto category = TCategory::Create();
            category->SetInfoTypeID(infoClass.GetInfoTypeID());
            category->SetName(Text(name));
            category->Save();
            // The emplace both stores the ID and reports a duplicate: its second is false if the
            // type already has a category of that name. Two types may use the same name, since the
            // type is part of the key.
            YC_ASSERT(m_categories.emplace(TKey(&infoClass, Text(name)), category->GetID()).second);
        }
    }
}

// The last call for a record: folder, categories and every other value must be set before the Save
// at its end. A row's null folder means the root folder of its type, while a name must be one that
// AddFolders has stored.
void TDemoDataBuilder::FileAndSave(TInfoObject &record, const TDemoFiling &filing)
{
    const TInfoClass &infoClass = record.InfoClass();
    if (filing.folder) {
        record.GetFolders().Add(FolderID(infoClass, filing.folder), Text(filing.folder));
    } else {
        const TRootFolderInfo root = TInfoTypeMgr::Instance().GetRootFolderInfo(infoClass.GetInfoTypeID());
        YC_ASSERT(root.ID != NoneID);
        record.GetFolders().Add(root.ID, root.Name);
    }
    for (const char *name : filing.categories) {
        const auto category = m_categories.find(TKey(&infoClass, Text(name)));
        YC_ASSERT(category != m_categories.end());
        // The key is a pair of type and name, so first.second is the category's name.
        record.GetCategories().Add(category->second, category->first.second);
    }
    record.Save();
}

// The key holds the address of the type object, not its name. A lookup succeeds only with the same
// TInfoClass object that was used when the folder was added.
int TDemoDataBuilder::FolderID(const TInfoClass &infoClass, const char *name) const
{
    const auto folder = m_folders.find(TKey(&infoClass, Text(name)));
    YC_ASSERT(folder != m_folders.end());
    return folder->second;
}

// The titles must equal, character for character, what GetTitle returned when AddContacts saved
// the contact. This only adds the links; the caller saves the record afterwards.
void TDemoDataBuilder::LinkContacts(TInfoObject &record, const std::vector<const char *> &titles) const
{
    for (const char *title : titles) {
        const auto contact = m_contacts.find(Text(title));
        YC_ASSERT(contact != m_contacts.end());
        record.GetContacts().Add(contact->second, contact->first);
    }
}

// --- records, one step per type -----------------------------------------------------------

void TDemoDataBuilder::AddNotes()
{
    int index = 0;
    for (const TDemoNote &row : DemoNotes()) {
        auto note = TNote::Create();
        note->SetName(Text(row.title));
        // The position in the table decides the format: row 0 gets rich text with table and
        // picture, row 1 rich text alone, and the rest plain text. Reordering the rows changes
        // which note has the picture.
        if (index < 2)
            SetRichText(*note, Text(row.title), row.content, index == 0);
        else
            SetPlainText(*note, row.content);
        ++index;
        FileAndSave(*note, row.filing);
    }
}

void TDemoDataBuilder::AddPasswords()
{
    for (const TDemoPassword &row : DemoPasswords()) {
        auto password = TPassword::Create();
        password->SetName(Text(row.title));
        SetText(*password, "C_Location", row.location);
        SetText(*password, "C_UserName", row.userName);
        SetText(*password, "C_AccountID", row.accountID);
        SetText(*password, "C_Password", row.password);
        SetPlainText(*password, row.comment);
        FileAndSave(*password, row.filing);
    }
}

void TDemoDataBuilder::AddSoftRegCodes()
{
    for (const TDemoSoftRegCode &row : DemoSoftRegCodes()) {
        auto code = TSoftRegCode::Create();
        code->SetName(Text(row.softwareName));
        SetText(*code, "C_SoftwareVersion", row.version);
        SetText(*code, "C_SoftwareURL", row.url);
        SetText(*code, "C_RegUserName", row.regUserName);
        SetText(*code, "C_RegCode", row.regCode);
        SetPlainText(*code, row.comment);
        FileAndSave(*code, row.filing);
    }
}

void TDemoDataBuilder::AddEmailAccounts()
{
    for (const TDemoEmailAccount &row : DemoEmailAccounts()) {
        auto account = TEmailAccount::Create();
        account->SetName(Text(row.address));
        SetText(*account, "C_WebmailURL", row.webmailURL);
        SetText(*account, "C_IncomingHost", row.incomingHost);
        // Ports and flags are written for every row, unlike texts, whose columns stay NULL when
        // the table has nothing for them.
        account->SetInteger(QStringLiteral("C_IncomingPort"), row.incomingPort);
        account->FieldByName(QStringLiteral("C_IncomingRequireSSL")).SetAsBoolean(row.incomingSSL);
        // The outgoing server signs in as the incoming one: the account copies them.
        SetText(*account, "C_IncomingUserName", row.userName);
        SetText(*account, "C_IncomingPassword", row.password);
        SetText(*account, "C_OutgoingHost", row.outgoingHost);
        account->SetInteger(QStringLiteral("C_OutgoingPort"), row.outgoingPort);
        account->FieldByName(QStringLiteral("C_OutgoingRequireSSL")).SetAsBoolean(row.outgoingSSL);
        account->SetOutgoingAuthenticationType(row.outgoingNeedsSignIn ? oatRequired : oatNotRequired);
        SetPlainText(*account, row.comment);
        FileAndSave(*account, row.filing);
    }
}

void TDemoDataBuilder::AddFTPAccounts()
{
    for (const TDemoFTPAccount &row : DemoFTPAccounts()) {
        auto account = TFTPAccount::Create();
        account->SetName(Text(row.name));
        SetText(*account, "C_Host", row.host);
        account->SetInteger(QStringLiteral("C_Port"), row.port);
        SetText(*account, "C_UserName", row.userName);
        SetText(*account, "C_Password", row.password);
        SetPlainText(*account, row.comment);
        FileAndSave(*account, row.filing);
    }
}

void TDemoDataBuilder::AddFavoriteURLs()
{
    for (const TDemoFavoriteURL &row : DemoFavoriteURLs()) {
        auto url = TFavoriteURL::Create();
        // The URL first: a title still equal to the URL would follow it.
        url->SetURL(Text(row.url));
        url->SetName(Text(row.title));
        SetText(*url, "C_UserName", row.userName);
        SetText(*url, "C_Password", row.password);
        SetPlainText(*url, row.comment);
        FileAndSave(*url, row.filing);
    }
}

void TDemoDataBuilder::AddDiaries()
{
    // Dated back from the day of the build, so the sample reads as recent.
    const TDateTime today = Today();
    for (const TDemoDiary &row : DemoDiaries()) {
        auto diary = TDiary::Create();
        diary->SetDate(today - row.daysAgo);
        diary->SetIconKind(row.iconKind);
        diary->SetName(Text(row.title));
        SetPlainText(*diary, row.content);
        FileAndSave(*diary, row.filing);
    }
}

void TDemoDataBuilder::AddStickyNotes()
{
    for (const TDemoStickyNote &row : DemoStickyNotes()) {
        auto note = TStickyNote::Create();
        // A sticky note has no separate title in the table; its whole text goes into the field
        // that serves as its name.
        note->FieldByName(TStickyNote::NameFieldName()).SetAsString(Text(row.content));
        note->SetShowOnDesktop(row.showOnDesktop);
        QFont font(Text(row.fontName), row.fontSize);
        // Bold has to be set before the font is handed to the note on the next line.
        font.setBold(row.bold);
        note->AssignFontFrom(font, QColor(Qt::black));
        // QColor::fromRgb ignores the alpha bits, so the table value needs only red, green and
        // blue.
        note->SetBackColor(QColor::fromRgb(row.backColor));
        note->SetFormLeft(row.left);
        note->SetFormTop(row.top);
        // A new note is sized to its text when it is saved.
        FileAndSave(*note, row.filing);
    }
}

void TDemoDataBuilder::AddContacts()
{
    const int lunarID = LunarCalendarID();
    for (const TDemoContact &row : DemoContacts()) {
        auto contact = TContact::Create();
        // The order first: the full name and the title compose from the parts.
        contact->SetFullNameOrder(row.chinese ? fnoLastFirstMiddleTight : fnoFirstMiddleLast);
        contact->SetTitleOrder(ctoFullName);
        contact->SetLastName(Text(row.lastName));
        contact->SetFirstName(Text(row.firstName));
        contact->SetGender(row.gender);
        // A company makes this a business contact. The flag sends the same phone, city and country
        // values to the business or the home columns, so officePhone of a contact without a
        // company ends up in C_HomePhone.
        const bool business = *row.company;
        SetText(*contact, "C_Company", row.company);
        SetText(*contact, "C_WorkPosition", row.position);
        SetText(*contact, "C_Mobile", row.mobile);
        SetText(*contact, business ? "C_BusinessPhone" : "C_HomePhone", row.officePhone);
        SetText(*contact, "C_Email", row.email);
        SetText(*contact, business ? "C_BusinessCity" : "C_HomeCity", row.city);
        SetText(*contact, business ? "C_BusinessCountry" : "C_HomeCountry", row.country);
        contact->SetMailingAddressType(business ? matBusiness : matHome);
        // Year 0 marks a contact without a birthday; its lunar and reminder flags are then
        // ignored.
        if (row.birthday.year != 0) {
            contact->SetBirthday(EncodeDate(row.birthday.year, row.birthday.month, row.birthday.day));
            if (row.lunarBirthday)
                contact->SetBirthdayCalendarID(lunarID);
            contact->SetRemindBirthday(row.remindBirthday);
        }
        SetPlainText(*contact, row.comment);
        FileAndSave(*contact, row.filing);
        // Events and tasks name the contacts they link to by their titles.
        YC_ASSERT(m_contacts.emplace(contact->GetTitle(), contact->GetID()).second);
    }
}

// Moves the birthday events of the contacts out of the root folder, so it can run only after the
// contacts are saved. A contact without such events has an empty ID list and is passed over.
// BirthdayEventFolder has to be among the event folders of the table, or FolderID fails.
void TDemoDataBuilder::FileBirthdayEvents()
{
    const TInfoClass &infoClass = TEvent::StaticInfoClass();
    const int root = TInfoTypeMgr::Instance().GetRootFolderID(infoClass.GetInfoTypeID());
    const int birthdays = FolderID(infoClass, BirthdayEventFolder);
    for (const auto &[title, contactID] : m_contacts) {
        for (int id : TEventGateway::GetAnniversaryEventIDs(contactID, TAnniversaryType::Birthday)) {
            auto event = TEvent::Create(id, true);
            // Adding the new folder alone would leave the event filed in both, so the root folder
            // is removed as well.
            event->GetFolders().Remove(root);
            event->GetFolders().Add(birthdays, Text(BirthdayEventFolder));
            event->Save();
        }
    }
}

void TDemoDataBuilder::AddEvents()
{
    const int lunarID = LunarCalendarID();
    for (const TDemoEvent &row : DemoEvents()) {
        auto event = TEvent::Create();
        event->SetContent(Text(row.content));
        SetText(*event, "C_Place", row.place);
        event->SetLabelID(row.labelID);
        // Set before DayOf is called, which reads a fixed date in the event's own calendar.
        if (row.recurrence.lunar)
            event->SetCalendarID(lunarID);
        const TDateTime day = DayOf(row.day, *event);
        // Hour and minute of a whole-day row are ignored. Otherwise they are added to the day: 14
        // and 30 with a duration of 90 run from 14:30 to 16:00. Whole-day rows give their length
        // in minutes too.
        const TDateTime start = row.wholeDay ? day : day + EncodeTime(row.hour, row.minute, 0, 0);
        event->SetWholeDayFlag(row.wholeDay);
        event->SetStartTime(start);
        event->SetEndTime(TEventTaskBase::AddMinutes(start, row.durationMinutes));
        SetReminder(*event, TRemindType::BeforeStart, row.remindMinutes);
        // The series gets the bare day, while the time of day comes from the start set above, so
        // the start must be set first. The exceptions follow, as they look up occurrences of the
        // finished series.
        if (row.recurrence.pattern != TRecurrencePatternType::None)
            MakeSeries(*event, row.recurrence.pattern, row.recurrence.frequency, day);
        AddExceptions(*event, row.exceptions);
        LinkContacts(*event, row.contacts);
        SetPlainText(*event, row.comment);
        FileAndSave(*event, row.filing);
    }
}

void TDemoDataBuilder::AddTasks()
{
    for (const TDemoTask &row : DemoTasks()) {
        auto task = TTask::Create();
        task->SetContent(Text(row.content));
        const TDateTime start = DayOf(row.start, *task);
        const TDateTime due = DayOf(row.due, *task);
        // A row without a start or due day yields NullDate, and that end of the task is left
        // unset.
        if (start != NullDate)
            task->SetStartTime(start);
        if (due != NullDate)
            task->SetEndTime(due);
        task->SetPriority(row.priority);
        SetProgress(*task, row.progress);
        // Tasks are reminded before their end and events before their start, so the minutes of a
        // task row count back from its due time.
        SetReminder(*task, TRemindType::BeforeEnd, row.remindMinutes);
        // A recurring task takes its weekday or day of the month from the due day, not the start,
        // so such a row needs a due day.
        if (row.recurrence.pattern != TRecurrencePatternType::None) {
            task->SetRecurrenceOnCompletionTime(row.recurrence.onCompletion);
            MakeSeries(*task, row.recurrence.pattern, row.recurrence.frequency, due);
        }
        LinkContacts(*task, row.contacts);
        SetPlainText(*task, row.comment);
        FileAndSave(*task, row.filing);
    }
}
