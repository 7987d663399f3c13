/*
 * Checks the registry of record types in two parts. The first opens a real data file and follows
 * the link between a type's stored row, its GUID, its class and its root folder, including what
 * lookups answer for unknown types and after the file is closed. The second needs no file and
 * compares the fixed description of each class with a table of expected values. The last test
 * saves a contact to see that the registered mapper stores its photos as well.
 */
#include "RecordTestSupport.h"

#include "Contact.h"
#include "Diary.h"
#include "EmailAccount.h"
#include "Event.h"
#include "FTPAccount.h"
#include "FavoriteURL.h"
#include "Note.h"
#include "Password.h"
#include "SoftRegCode.h"
#include "StickyNote.h"
#include "Task.h"
#include "ycInfoTypes.h"

namespace {

// Class names make a failed comparison readable, where pointers would not.
QStringList ClassNames(const QList<const TInfoClass *> &classes)
{
    QStringList names;
    for (const TInfoClass *infoClass : classes)
        names << infoClass->ClassName();
    return names;
}

} // namespace

TEST_F(RecordFileTest, NewFileNumbersTheTypesInRegistrationOrderByGuid)
{
    const QStringList registrationOrder = {"TFavoriteURL", "TFTPAccount", "TEmailAccount", "TSoftRegCode",
                                           "TPassword",    "TNote",       "TStickyNote",   "TDiary",
                                           "TTask",        "TEvent",      "TContact"};
    TInfoTypeMgr &mgr = TInfoTypeMgr::Instance();
    // An assertion, because the loop below relies on this number for both the IDs and the list of
    // names. IDs start at 1 and the list at 0, so ID 1 is TFavoriteURL and ID 11 is TContact.
    ASSERT_EQ(mgr.GetCount(), 11);
    for (int id = 1; id <= 11; ++id) {
        const TInfoClass *infoClass = mgr.GetInfoClass(id);
        ASSERT_NE(infoClass, nullptr) << id;
        EXPECT_EQ(infoClass->ClassName(), registrationOrder[id - 1]);
        EXPECT_EQ(infoClass->GetInfoTypeID(), id);
        // Stored in registry form, and the root folder is named after the type.
        EXPECT_EQ(Scalar(QStringLiteral("SELECT C_InfoTypeGUID FROM T_InfoType WHERE C_ID = %1").arg(id)).toString(),
                  infoClass->GetInfoTypeGUIDString());
        EXPECT_EQ(mgr.GetRootFolderName(id), infoClass->GetInfoTypePluralName());
    }
    // Written out in full because this text is stored in data files: with another GUID, the type
    // rows of existing files would no longer lead to the class.
    EXPECT_EQ(TContact::StaticInfoClass().GetInfoTypeGUIDString(), "{110E1CE1-5702-4992-8160-FE3E9D078F36}");
    // This list runs the other way round, from the last type registered to the first.
    EXPECT_EQ(ClassNames(AllInfoClasses()),
              QStringList({"TContact", "TEvent", "TTask", "TDiary", "TStickyNote", "TNote", "TPassword",
                           "TSoftRegCode", "TEmailAccount", "TFTPAccount", "TFavoriteURL"}));
}

TEST_F(RecordFileTest, LookupsIgnoreCaseAndAnswerNothingForUnknownTypes)
{
    TInfoTypeMgr &mgr = TInfoTypeMgr::Instance();
    const TInfoType *byText = mgr.FindByGUIDString(QStringLiteral("{f0e23d57-9c71-416c-acf2-188cd6a1f961}"));
    ASSERT_NE(byText, nullptr);
    // Compared by address: there is one description object per class, and the three lookups must
    // lead to the same type row.
    EXPECT_EQ(byText->GetInfoClass(), &TNote::StaticInfoClass());
    EXPECT_EQ(mgr.FindByClassName(QStringLiteral("tnote")), byText);
    EXPECT_EQ(mgr.FindByGUID(TNote::StaticInfoClass().GetInfoTypeGUID()), byText);
    EXPECT_EQ(mgr.FindByGUIDString(QStringLiteral("{00000000-0000-0000-0000-000000000001}")), nullptr);
    // An unknown ID is an ordinary answer, NoneID or null, which the caller has to check. An
    // unknown class name in GetInfoClasses, further down, is a programming error and asserts.
    EXPECT_EQ(mgr.GetRootFolderID(99), NoneID);
    EXPECT_EQ(mgr.GetInfoClass(99), nullptr);
    // The result keeps the order asked for, not the order of registration.
    EXPECT_EQ(ClassNames(mgr.GetInfoClasses({QStringLiteral("TTask"), QStringLiteral("tcontact")})),
              QStringList({"TTask", "TContact"}));
    EXPECT_THROW(mgr.GetInfoClasses({QStringLiteral("TNothing")}), EAssertionFailed);

    THeDBFileBase::Instance()->Close();
    // Type IDs belong to the open file. After closing, the manager is empty and lookups answer
    // null, but asking a class for its ID throws, since no number would be right.
    EXPECT_EQ(mgr.GetInfoClass(1), nullptr);
    EXPECT_EQ(mgr.GetCount(), 0);
    EXPECT_THROW(TNote::StaticInfoClass().GetInfoTypeID(), Exception);
}

TEST_F(RecordFileTest, TypeRowFollowsItsGuid)
{
    TInfoType *type = TInfoTypeMgr::Instance().FindByID(1);
    ASSERT_NE(type, nullptr);
    // The row must be in edit state before a field is set.
    type->EnsureEditing();
    type->FieldByName(TInfoType::GUIDFieldName()).SetAsString(TTask::StaticInfoClass().GetInfoTypeGUIDString());
    // The class changes as soon as the field does, before any save. A text that is no GUID is
    // refused at the same point, so the row cannot be left without a class by a bad value.
    EXPECT_EQ(type->GetInfoClass(), &TTask::StaticInfoClass());
    EXPECT_THROW(type->FieldByName(TInfoType::GUIDFieldName()).SetAsString(QStringLiteral("not a guid")),
                 EConvertError);
}

// --- class descriptions -------------------------------------------------------------------

struct TDescriptionCase
{
    // A function and not a reference, so the class description is fetched when the test runs and
    // not while the table is built during static initialisation.
    const TInfoClass &(*infoClass)();
    const char *name;
    const char *plural;
    const char *nameColumn;
    // May be the same as nameColumn, as for desktop notes, or the comment column for types without
    // a content of their own.
    const char *contentColumn;
    const char *contentCaption;
    int image;
    bool showDetails;
    bool showComment;
    double heightPercent;
    double widthPercent;
    int fieldRange;
};

// A plain test without a data file: descriptions must be available before one is open, unlike type
// IDs.
class InfoClassDescriptionTest : public ::testing::TestWithParam<TDescriptionCase>
{
};

TEST_P(InfoClassDescriptionTest, GivesItsCaptionsColumnsImagesAndLayout)
{
    const TDescriptionCase &c = GetParam();
    const TInfoClass &infoClass = c.infoClass();
    const QString name = QLatin1String(c.name);
    const QString plural = QLatin1String(c.plural);
    EXPECT_EQ(infoClass.GetInfoTypeName(), name);
    EXPECT_EQ(infoClass.GetInfoTypePluralName(), plural);
    // The captions are built from the plural, which is given and not formed by adding an s: Diary
    // gives "All Diaries".
    EXPECT_EQ(infoClass.GetAllRecordsCaption(), "All " + plural);
    EXPECT_EQ(infoClass.GetDeletedRecordsCaption(), "Deleted " + plural);
    EXPECT_EQ(infoClass.GetMyRecordsCaption(), "My " + plural);
    EXPECT_EQ(infoClass.NameFieldName(), QLatin1String(c.nameColumn));
    EXPECT_EQ(infoClass.GetDefaultStretchColumnName(), QLatin1String(c.nameColumn));
    EXPECT_EQ(infoClass.GetContentFieldName(), QLatin1String(c.contentColumn));
    EXPECT_EQ(infoClass.GetContentCaption(), QLatin1String(c.contentCaption));
    EXPECT_EQ(infoClass.GetInfoTypeImageIndex(), c.image);
    EXPECT_EQ(infoClass.GetAllRecordsImageIndex(), c.image);
    EXPECT_EQ(infoClass.GetAllRecordsSelectedImageIndex(), c.image);
    // These four numbers are the same for all types, so they are not part of the table; the type's
    // own image serves for its "all records" entry as well.
    EXPECT_EQ(infoClass.GetDeletedRecordsImageIndex(), 20);
    EXPECT_EQ(infoClass.GetRootFolderImageIndex(), 64);
    EXPECT_EQ(infoClass.GetFolderImageIndex(), 18);
    EXPECT_EQ(infoClass.GetFolderSelectedImageIndex(), 19);
    const TGeneralViewSettingDefaults d = infoClass.GetDefaultGeneralViewSetting();
    EXPECT_EQ(d.ShowDetails, c.showDetails);
    EXPECT_EQ(d.ShowComment, c.showComment);
    // Exact comparison is fine here, because the percentages are whole numbers that a double holds
    // exactly.
    EXPECT_EQ(d.DetailsCommentHeightPercent, c.heightPercent);
    EXPECT_EQ(d.CommentWidthPercent, c.widthPercent);
    EXPECT_EQ(d.ShowDetailsFieldRange, c.fieldRange);
    EXPECT_TRUE(d.AllowToggleShowDetails && d.ShowDetailsAtLeft && d.AllowToggleShowComment
                && d.AllowSetShowDetailsFieldRange);
    EXPECT_EQ(d.LocateOrFilterType, loftLocate);
    // Contacts alone have such columns; the other types must give an empty list, not the name of a
    // column they lack.
    const QStringList abbr = infoClass.ClassName() == QLatin1String("TContact")
        ? QStringList{"C_FullNameAbbr", "C_TitleAbbr"}
        : QStringList{};
    EXPECT_EQ(infoClass.GetAbbrFieldNames(), abbr);
}

INSTANTIATE_TEST_SUITE_P(
    ElevenTypes, InfoClassDescriptionTest,
    ::testing::Values(
        TDescriptionCase{&TContact::StaticInfoClass, "Contact", "Contacts", "C_Title", "C_Comment", "Comment", 21,
                         true, true, 25.0, 60.0, 1},
        TDescriptionCase{&TEvent::StaticInfoClass, "Event", "Events", "C_Content", "C_Comment", "Comment", 26, false,
                         false, 25.0, 50.0, 0},
        TDescriptionCase{&TTask::StaticInfoClass, "Task", "Tasks", "C_Content", "C_Comment", "Comment", 27, false,
                         false, 25.0, 50.0, 0},
        TDescriptionCase{&TDiary::StaticInfoClass, "Diary", "Diaries", "C_Title", "C_Content", "Diary Content", 25,
                         false, true, 75.0, 50.0, 0},
        TDescriptionCase{&TStickyNote::StaticInfoClass, "Desktop Note", "Desktop Notes", "C_Content", "C_Content",
                         "Desktop Note Content", 45, false, true, 50.0, 50.0, 0},
        TDescriptionCase{&TNote::StaticInfoClass, "Note", "Notes", "C_Title", "C_Content", "Note Content", 36, false,
                         true, 50.0, 50.0, 0},
        TDescriptionCase{&TPassword::StaticInfoClass, "Password", "Passwords", "C_Title", "C_Comment", "Comment", 37,
                         false, false, 25.0, 50.0, 0},
        TDescriptionCase{&TSoftRegCode::StaticInfoClass, "Software Registration Code", "Software Registration Codes",
                         "C_SoftwareName", "C_Comment", "Comment", 46, false, false, 25.0, 50.0, 0},
        TDescriptionCase{&TEmailAccount::StaticInfoClass, "Email Account", "Email Accounts", "C_EmailAddress",
                         "C_Comment", "Comment", 47, true, false, 50.0, 50.0, 1},
        TDescriptionCase{&TFTPAccount::StaticInfoClass, "FTP Account", "FTP Accounts", "C_Name", "C_Comment",
                         "Comment", 48, false, false, 25.0, 50.0, 0},
        TDescriptionCase{&TFavoriteURL::StaticInfoClass, "Favorite URL", "Favorite URLs", "C_Title", "C_Comment",
                         "Comment", 39, false, true, 25.0, 50.0, 0}));

namespace {

// The program's own registration must give each type its full mapper: a
// contact saved through it keeps its photo rows.
class RegisteredMappersTest : public RecordFileTest {};

TEST_F(RegisteredMappersTest, ContactsSaveTheirPhotosThroughTheRegisteredMapper)
{
    auto contact = NewRecord<TContact>(QStringLiteral("Ann Lee"), false);
    // The contact has no stored row yet, so the photo waits in the object. The save has to store
    // the contact first, to have an ID for C_ContactID.
    contact->GetPhotos().Add(QStringLiteral(QV_TEST_DATA "/contacts/rgb.jpg"));
    contact->Save();
    // A mapper that wrote just the contact's own row would save without an error, so the photo
    // table itself is counted.
    EXPECT_EQ(Count(QStringLiteral("T_ContactPhoto"),
                    QStringLiteral("C_ContactID = %1").arg(contact->GetID())), 1);
}

} // namespace
