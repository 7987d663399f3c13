/*
 * Holds fixed lookup tables that tie field names to captions and a default visibility flag,
 * separately for the different kinds of record. A caller gets a const reference to a
 * function-local static vector, which is built on the first call, shared by later calls and kept
 * until the program ends. The functions do not call one another and change nothing after that
 * first build. The order of the entries is part of the data. The strings are plain literals, so
 * the pointers in the entries stay valid as long as the program runs.
 */
#include "RecordViewTables.h"

namespace RecordViewTables {

// Lists 56 fields but turns on just six of them: title, company, and the first business phone,
// home phone, mobile phone and e-mail. An entry added with true therefore widens the default grid.
// ContactDetailsRows carries the same fields and captions in another order, so a field added,
// renamed or removed here has to be matched there to keep the two in step.
const std::vector<TViewFieldEntry> &ContactColumns()
{
    // The static is what makes returning a reference valid: a plain local vector would be
    // destroyed on return. C++ runs this initialisation once, even if two threads make the first
    // call together.
    static const std::vector<TViewFieldEntry> columns = {
        {"C_Title", "Title", true},
        {"C_Salutation", "Salutation", false},
        {"C_FirstName", "First Name", false},
        {"C_MiddleName", "Middle Name", false},
        {"C_LastName", "Last Name", false},
        {"C_FullName", "Full Name", false},
        {"C_Company", "Company", true},
        {"C_Nickname", "Nickname", false},
        {"C_Gender", "Gender", false},
        {"C_Birthday", "Birthday", false},
        {"C_Anniversary", "Anniversary", false},
        {"C_Spouse", "Spouse", false},
        {"C_Family", "Family", false},
        {"C_Hobby", "Hobby", false},
        {"C_Specialty", "Specialty", false},
        {"C_Strength", "Strengths", false},
        {"C_WorkPosition", "Position", false},
        {"C_Department", "Department", false},
        {"C_Office", "Office", false},
        {"C_Chief", "Chief", false},
        {"C_Assistant", "Assistant", false},
        {"C_BusinessStreet", "Street (b.)", false},
        {"C_BusinessCity", "City (b.)", false},
        {"C_BusinessState", "State (b.)", false},
        {"C_BusinessZipcode", "Zip Code (b.)", false},
        {"C_BusinessCountry", "Country/Region (b.)", false},
        {"C_BusinessPhone", "Business Phone", true},
        {"C_BusinessPhone2", "Business Phone 2", false},
        {"C_BusinessPhone3", "Business Phone 3", false},
        {"C_BusinessPhone4", "Business Phone 4", false},
        {"C_BusinessFax", "Business Fax", false},
        {"C_BusinessWebPage", "Business Web Page", false},
        {"C_HomeStreet", "Street (h.)", false},
        {"C_HomeCity", "City (h.)", false},
        {"C_HomeState", "State (h.)", false},
        {"C_HomeZipcode", "Zip Code (h.)", false},
        {"C_HomeCountry", "Country/Region (h.)", false},
        {"C_HomePhone", "Home Phone", true},
        {"C_HomePhone2", "Home Phone 2", false},
        {"C_HomePhone3", "Home Phone 3", false},
        {"C_HomePhone4", "Home Phone 4", false},
        {"C_HomeFax", "Home Fax", false},
        {"C_PersonalWebPage", "Personal Web Page", false},
        {"C_Mobile", "Mobile Phone", true},
        {"C_Mobile2", "Mobile Phone 2", false},
        {"C_Mobile3", "Mobile Phone 3", false},
        {"C_Mobile4", "Mobile Phone 4", false},
        {"C_Pager", "Pager", false},
        {"C_Email", "E-mail", true},
        {"C_Email2", "E-mail 2", false},
        {"C_Email3", "E-mail 3", false},
        {"C_Email4", "E-mail 4", false},
        {"C_IM", "IM Address", false},
        {"C_IM2", "IM Address 2", false},
        {"C_IM3", "IM Address 3", false},
        {"C_IM4", "IM Address 4", false},
    };
    return columns;
}

// The order runs from personal data through home address and phones to company and business data,
// then e-mail, mobile, pager and IM. The full name comes before its parts here but after them in
// ContactColumns, and the company moves from seventh place to twenty-seventh. Every flag is true,
// so nothing starts hidden.
const std::vector<TViewFieldEntry> &ContactDetailsRows()
{
    // The (h.) and (b.) suffixes separate captions that would otherwise read the same, such as the
    // two streets. The field names do not repeat within this list, so they can serve as keys.
    static const std::vector<TViewFieldEntry> rows = {
        {"C_Title", "Title", true},
        {"C_Salutation", "Salutation", true},
        {"C_FullName", "Full Name", true},
        {"C_FirstName", "First Name", true},
        {"C_MiddleName", "Middle Name", true},
        {"C_LastName", "Last Name", true},
        {"C_Nickname", "Nickname", true},
        {"C_Gender", "Gender", true},
        {"C_Birthday", "Birthday", true},
        {"C_Anniversary", "Anniversary", true},
        {"C_Spouse", "Spouse", true},
        {"C_Family", "Family", true},
        {"C_Hobby", "Hobby", true},
        {"C_Specialty", "Specialty", true},
        {"C_Strength", "Strengths", true},
        {"C_HomeStreet", "Street (h.)", true},
        {"C_HomeCity", "City (h.)", true},
        {"C_HomeState", "State (h.)", true},
        {"C_HomeZipcode", "Zip Code (h.)", true},
        {"C_HomeCountry", "Country/Region (h.)", true},
        {"C_HomePhone", "Home Phone", true},
        {"C_HomePhone2", "Home Phone 2", true},
        {"C_HomePhone3", "Home Phone 3", true},
        {"C_HomePhone4", "Home Phone 4", true},
        {"C_HomeFax", "Home Fax", true},
        {"C_PersonalWebPage", "Personal Web Page", true},
        {"C_Company", "Company", true},
        {"C_WorkPosition", "Position", true},
        {"C_Department", "Department", true},
        {"C_Office", "Office", true},
        {"C_Chief", "Chief", true},
        {"C_Assistant", "Assistant", true},
        {"C_BusinessStreet", "Street (b.)", true},
        {"C_BusinessCity", "City (b.)", true},
        {"C_BusinessState", "State (b.)", true},
        {"C_BusinessZipcode", "Zip Code (b.)", true},
        {"C_BusinessCountry", "Country/Region (b.)", true},
        {"C_BusinessPhone", "Business Phone", true},
        {"C_BusinessPhone2", "Business Phone 2", true},
        {"C_BusinessPhone3", "Business Phone 3", true},
        {"C_BusinessPhone4", "Business Phone 4", true},
        {"C_BusinessFax", "Business Fax", true},
        {"C_BusinessWebPage", "Business Web Page", true},
        {"C_Email", "E-mail", true},
        {"C_Email2", "E-mail 2", true},
        {"C_Email3", "E-mail 3", true},
        {"C_Email4", "E-mail 4", true},
        {"C_Mobile", "Mobile Phone", true},
        {"C_Mobile2", "Mobile Phone 2", true},
        {"C_Mobile3", "Mobile Phone 3", true},
        {"C_Mobile4", "Mobile Phone 4", true},
        {"C_Pager", "Pager", true},
        {"C_IM", "IM Address", true},
        {"C_IM2", "IM Address 2", true},
        {"C_IM3", "IM Address 3", true},
        {"C_IM4", "IM Address 4", true},
    };
    return rows;
}

// There is no C_Content entry, unlike in StickyNoteColumns, so this table offers no column for it.
const std::vector<TViewFieldEntry> &NoteColumns()
{
    static const std::vector<TViewFieldEntry> columns = {
        {"C_Title", "Title", true},
        {"C_CreationTime", "Creation Time", true},
        {"C_LastModificationTime", "Last Modification Time", true},
    };
    return columns;
}

// There is no C_Title entry; C_Content is the text column instead. The two time fields have the
// same names and captions as in NoteColumns.
const std::vector<TViewFieldEntry> &StickyNoteColumns()
{
    static const std::vector<TViewFieldEntry> columns = {
        {"C_ShowOnDesktop", "Show on Desktop", true},
        {"C_Content", "Content", true},
        {"C_CreationTime", "Creation Time", true},
        {"C_LastModificationTime", "Last Modification Time", true},
    };
    return columns;
}

// C_UserName and C_Password also occur in the FTP account and favorite URL tables, so a field name
// identifies a column only together with its table.
const std::vector<TViewFieldEntry> &PasswordColumns()
{
    static const std::vector<TViewFieldEntry> columns = {
        {"C_Title", "Title", true},
        {"C_UserName", "User Name", true},
        {"C_AccountID", "Account ID", true},
        {"C_Password", "Password", true},
        {"C_Location", "Location", true},
    };
    return columns;
}

// The field behind the User Name caption is C_RegUserName, not the C_UserName of the neighbouring
// tables, so a lookup has to go by field and not by caption.
const std::vector<TViewFieldEntry> &SoftRegCodeColumns()
{
    static const std::vector<TViewFieldEntry> columns = {
        {"C_SoftwareName", "Software Name", true},
        {"C_SoftwareVersion", "Version", true},
        {"C_RegUserName", "User Name", true},
        {"C_RegCode", "Registration Code", true},
        {"C_SoftwareURL", "Software URL", true},
    };
    return columns;
}

// The first column is C_Name, where the password and favorite URL tables have C_Title; code that
// looks for a title field by name finds none here.
const std::vector<TViewFieldEntry> &FTPAccountColumns()
{
    static const std::vector<TViewFieldEntry> columns = {
        {"C_Name", "Name", true},
        {"C_Host", "Host", true},
        {"C_Port", "Port", true},
        {"C_UserName", "User Name", true},
        {"C_Password", "Password", true},
    };
    return columns;
}

const std::vector<TViewFieldEntry> &FavoriteURLColumns()
{
    static const std::vector<TViewFieldEntry> columns = {
        {"C_Title", "Title", true},
        {"C_URL", "URL", true},
        {"C_UserName", "User Name", true},
        {"C_Password", "Password", true},
    };
    return columns;
}

// Sixteen fields in three bands: two general, six incoming and eight outgoing. Captions such as
// Host, Port and Password occur in both server bands and are told apart by the band, so the field
// name is the key to use. Six entries start visible: both general ones, the incoming host, user
// name and password, and the outgoing host.
const std::vector<TViewBandEntry> &EmailAccountBands()
{
    // The braces fill the structs by position, so reordering the members of TViewBandEntry or
    // TViewFieldEntry would swap values or stop this from compiling.
    static const std::vector<TViewBandEntry> bands = {
        {"General", "General",
         {{"C_EmailAddress", "E-mail Address", true}, {"C_WebmailURL", "Webmail URL", true}}},
        {"IncomingServer", "Incoming Server",
         {{"C_IncomingHost", "Host", true},
          {"C_IncomingPort", "Port", false},
          {"C_IncomingUserName", "User Name", true},
          {"C_IncomingPassword", "Password", true},
          {"C_IncomingUseSecurePasswordAuth", "Use SPA", false},
          {"C_IncomingRequireSSL", "Require SSL", false}}},
        {"OutgoingServer", "Outgoing Server",
         {{"C_OutgoingHost", "Host", true},
          {"C_OutgoingPort", "Port", false},
          {"C_OutgoingAuthenticationType", "Authentication Type", false},
          {"C_OutgoingSameAsIncoming", "Use Same Settings as The Incoming Server", false},
          {"C_OutgoingUserName", "User Name", false},
          {"C_OutgoingPassword", "Password", false},
          {"C_OutgoingUseSecurePasswordAuth", "Use SPA", false},
          {"C_OutgoingRequireSSL", "Require SSL", false}}},
    };
    return bands;
}

} // namespace RecordViewTables
