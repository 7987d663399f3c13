#include "DemoDataBuilder.h"

#include "CalendarModel.h"
#include "CalendarRegistry.h"
#include "Contact.h"
#include "DemoDataTables.h"
#include "Diary.h"
#include "EmailAccount.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "HeDBFileBase.h"
#include "Note.h"
#include "Password.h"
#include "SoftRegCode.h"
#include "StickyNote.h"
#include "ycDB.h"
#include "ycDateTime.h"
#include "ycException.h"
#include "ycContactTypes.h"
#include "ycFolder.h"
#include "ycFormat.h"
#include "ycInfoTypes.h"
#include "LunarCalendar.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <functional>

namespace {

QString Text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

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

// Rich-text columns get plain UTF-8 text: the program has no rich-text
// container yet, and when it comes it has to read such blobs as plain text.
// This is the one place to change then.
void SetPlainText(TInfoObject &record, const char *utf8)
{
    TField *field = record.GetContentField();
    YC_ASSERT(field != nullptr);
    if (*utf8)
        field->SetAsBytes(QByteArray(utf8));
}

int LunarCalendarID()
{
    const QString lunar = CalendarGUIDToText(LunarCalendarGUID);
    for (const TCalendarRow &row : TCalendarModel::ReadCalendarRows(*GetCurrentConnection()))
        if (row.calendarGUID.compare(lunar, Qt::CaseInsensitive) == 0)
            return row.id;
    throw Exception(QStringLiteral("The new data file has no lunar calendar."));
}

void ReplaceFile(const QString &aside, const QString &fileName)
{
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
    QFile::remove(aside);
    THeDBFileBase *dataFile = THeDBFileBase::Instance();
    try {
        dataFile->CreateAndOpen(aside, QString());
        TycConnectionBase &connection = *dataFile->GetConnection();
        // One transaction: a few hundred saves each committed alone would
        // take many times longer.
        connection.BeginTrans();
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
    ReplaceFile(aside, fileName);
}

void TDemoDataBuilder::Fill()
{
    // Folders and categories first: the records are filed in them.
    using TStep = void (TDemoDataBuilder::*)();
    static const TStep steps[] = {
        &TDemoDataBuilder::AddFolders,     &TDemoDataBuilder::AddCategories,    &TDemoDataBuilder::AddNotes,
        &TDemoDataBuilder::AddPasswords,   &TDemoDataBuilder::AddSoftRegCodes,  &TDemoDataBuilder::AddEmailAccounts,
        &TDemoDataBuilder::AddFTPAccounts, &TDemoDataBuilder::AddFavoriteURLs, &TDemoDataBuilder::AddDiaries,
        &TDemoDataBuilder::AddStickyNotes, &TDemoDataBuilder::AddContacts,
    };
    for (TStep step : steps)
        (this->*step)();
}

// --- folders and categories -------------------------------------------------------------

int TDemoDataBuilder::AddFolder(const TInfoClass &infoClass, int parentID, const QString &name)
{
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
    std::function<void(const TInfoClass &, int, const std::vector<TDemoFolder> &)> addLevel =
        [&](const TInfoClass &infoClass, int parentID, const std::vector<TDemoFolder> &folders) {
            for (const TDemoFolder &folder : folders)
                addLevel(infoClass, AddFolder(infoClass, parentID, Text(folder.name)), folder.subFolders);
        };
    for (const TDemoTypeFolders &type : DemoFolders()) {
        const TInfoClass &infoClass = InfoClassNamed(type.className);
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
            YC_ASSERT(m_categories.emplace(TKey(&infoClass, Text(name)), category->GetID()).second);
        }
    }
}

void TDemoDataBuilder::FileAndSave(TInfoObject &record, const TDemoFiling &filing)
{
    const TInfoClass &infoClass = record.InfoClass();
    if (filing.folder) {
        const auto folder = m_folders.find(TKey(&infoClass, Text(filing.folder)));
        YC_ASSERT(folder != m_folders.end());
        record.GetFolders().Add(folder->second, folder->first.second);
    } else {
        const TRootFolderInfo root = TInfoTypeMgr::Instance().GetRootFolderInfo(infoClass.GetInfoTypeID());
        YC_ASSERT(root.ID != NoneID);
        record.GetFolders().Add(root.ID, root.Name);
    }
    for (const char *name : filing.categories) {
        const auto category = m_categories.find(TKey(&infoClass, Text(name)));
        YC_ASSERT(category != m_categories.end());
        record.GetCategories().Add(category->second, category->first.second);
    }
    record.Save();
}

// --- records, one step per type -----------------------------------------------------------

void TDemoDataBuilder::AddNotes()
{
    for (const TDemoNote &row : DemoNotes()) {
        auto note = TNote::Create();
        note->SetName(Text(row.title));
        SetPlainText(*note, row.content);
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
        note->FieldByName(TStickyNote::NameFieldName()).SetAsString(Text(row.content));
        note->SetShowOnDesktop(row.showOnDesktop);
        QFont font(Text(row.fontName), row.fontSize);
        font.setBold(row.bold);
        note->AssignFontFrom(font, QColor(Qt::black));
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
        const bool business = *row.company;
        SetText(*contact, "C_Company", row.company);
        SetText(*contact, "C_WorkPosition", row.position);
        SetText(*contact, "C_Mobile", row.mobile);
        SetText(*contact, business ? "C_BusinessPhone" : "C_HomePhone", row.officePhone);
        SetText(*contact, "C_Email", row.email);
        SetText(*contact, business ? "C_BusinessCity" : "C_HomeCity", row.city);
        SetText(*contact, business ? "C_BusinessCountry" : "C_HomeCountry", row.country);
        contact->SetMailingAddressType(business ? matBusiness : matHome);
        if (row.birthday.year != 0) {
            contact->SetBirthday(EncodeDate(row.birthday.year, row.birthday.month, row.birthday.day));
            if (row.lunarBirthday)
                contact->SetBirthdayCalendarID(lunarID);
            contact->SetRemindBirthday(row.remindBirthday);
        }
        SetPlainText(*contact, row.comment);
        FileAndSave(*contact, row.filing);
    }
}
