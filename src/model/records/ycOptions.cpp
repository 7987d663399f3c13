/*
 * Gives typed access to the user's settings file, with a default for a key that is not there.
 * Getters go through Ini() and setters through WritableIni(); both read the file again first,
 * unless an Update is running, which groups several writes around one reload. Some defaults are
 * not fixed but come from TLocal, so they depend on the language. Calendar values are checked or
 * masked on reading, since the file can be edited by hand, while most other numbers are returned
 * as stored. Starting with the desktop session is kept outside this file, through TRegistryUtils.
 */
#include "ycOptions.h"

#include "ycAppInfo.h"
#include "ycAppParamInfo.h"
#include "util/ycAutoRun.h"
#include "util/ycColorText.h"
#include "util/ycDateUtils.h"
#include "util/ycException.h"
#include "ycLocal.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>

namespace {

const QString Contact = QStringLiteral("Contact");
const QString EventTask = QStringLiteral("EventTask");
const QString StickyNote = QStringLiteral("StickyNote");
const QString Font = QStringLiteral("Font");
const QString Calendar = QStringLiteral("Calendar");
const QString General = QStringLiteral("General");
const QString View = QStringLiteral("View");
const QString TipOfTheDay = QStringLiteral("TipOfTheDay");
const QString PasswordGenerator = QStringLiteral("PasswordGenerator");
const QString RecentFiles = QStringLiteral("RecentFiles");
const QString FormBounds = QStringLiteral("FormBounds");

// A weekday's bit is its number, Monday 1 to Sunday 7, so bit 0 is unused.
constexpr quint8 AllWeekdays = 0xFE; // bits 1 to 7
// Bits 1 to 5: 2 + 4 + 8 + 16 + 32 = 62.
constexpr quint8 MondayToFriday = 62;
constexpr int Sunday = 7;

std::unique_ptr<TOptions> g_instance;

// Where a font is stored in the settings file.
struct FontKey
{
    // A reference to one of the section names above, which live as long as the program; binding a
    // temporary here would leave it dangling.
    const QString &section;
    const char *key;
};

// Maps each font kind to its place in the file. A new TOptionsFont value needs a case here, or it
// runs into the assertion. The sticky note font is the one kept outside the Font section.
FontKey FontKeyOf(TOptionsFont kind)
{
    switch (kind) {
    case ofDefaultComment: return {Font, "DefaultCommentFont"};
    case ofDefaultDiary: return {Font, "DefaultDiaryFont"};
    case ofFolder: return {Font, "FolderFont"};
    case ofRecordDetails: return {Font, "RecordDetailsFont"};
    case ofRecordList: return {Font, "RecordListFont"};
    case ofDefaultStickyNote: return {StickyNote, "DefaultStickyNoteFont"};
    }
    YC_ASSERT(false);
}

QFont SystemFont()
{
    // The font database needs a QGuiApplication. With a plain QCoreApplication, or no application
    // object at all, the cast gives null and a default QFont is used.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    return QFont();
}

// Writes the 24-hour form that TextToTime tries first: 08:00 stays "08:00", and half a minute
// later becomes "08:00:30". Milliseconds are lost. An invalid time would give an empty text, so
// the setters assert validity before they call this.
QString TimeToText(const QTime &time)
{
    return time.toString(time.second() == 0 ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
}

// Settings written by earlier versions may hold the time in a 12-hour form.
QTime TextToTime(const QString &text)
{
    // A format must match the whole text, so "8:30:15" fails the first and is taken by the second,
    // and "5:00 PM" fails both 24-hour forms and is read as 17:00 by the third.
    static const char *const formats[] = {"H:mm", "H:mm:ss", "h:mm AP", "h:mm:ss AP", "h:mmAP", "h:mm:ssAP"};
    const QString trimmed = text.trimmed();
    for (const char *format : formats) {
        // The C locale keeps the AM and PM marks English whatever the user's locale is.
        const QTime time = QLocale::c().toTime(trimmed, QString::fromLatin1(format));
        if (time.isValid())
            return time;
    }
    return {};
}

// A null GUID becomes an empty text instead of a braced row of zeros; QUuid::fromString turns an
// empty text back into a null GUID.
QString GuidText(const QUuid &guid)
{
    return guid.isNull() ? QString() : guid.toString(QUuid::WithBraces).toUpper();
}

} // namespace

TOptions &TOptions::Instance()
{
    if (!g_instance)
        g_instance = std::make_unique<TOptions>(TAppInfo::GetOptionsFileName());
    return *g_instance;
}

// The next Instance() opens the settings file anew. References taken before this call are no
// longer valid.
void TOptions::FreeInstance()
{
    g_instance.reset();
}

// A TLocal passed in is used, not copied, so it must outlive this object. With null, Local() turns
// to the shared instance.
TOptions::TOptions(const QString &fileName, const TLocal *local)
    : m_ini(std::make_unique<TycIniFile>(fileName, true)), m_local(local)
{
}

TOptions::~TOptions() = default;

QString TOptions::FileName() const
{
    return m_ini->FileName();
}

const TLocal &TOptions::Local() const
{
    // Looked up at each call, so defaults follow a TLocal that was freed and created again after a
    // change of language.
    return m_local ? *m_local : TLocal::Instance();
}

// Another instance or the user may have changed the file since we last read
// it, and the file is small: every read and write starts from what is on disk.
// Not inside Update: reading again would drop the changes it has made.
const TycIniFile &TOptions::Ini() const
{
    // A const getter may reload, because only the pointer is const here, not the TycIniFile it
    // points to.
    if (!m_updating)
        m_ini->Reload();
    return *m_ini;
}

// The writing counterpart of Ini(). The reload comes before the caller's change; done afterwards
// it would discard a change not yet on disk.
TycIniFile &TOptions::WritableIni()
{
    if (!m_updating)
        m_ini->Reload();
    return *m_ini;
}

// Runs several writes as one group. m_updating is a counter and not a flag, so calls can nest: it
// goes 1, 2, 1, 0, and the end of an inner call does not bring reloading back while the outer one
// is still at work.
void TOptions::Update(const std::function<void()> &change)
{
    // Must come before the counter goes up: this is the one reload of the group, and a nested call
    // skips it.
    TycIniFile &ini = WritableIni();
    ++m_updating;
    try {
        ini.Update(change);
    } catch (...) {
        // Without this step a failed change would leave the counter above zero, and later reads
        // would never see the file's new contents.
        --m_updating;
        throw;
    }
    --m_updating;
}

int TOptions::ReadInt(const QString &section, const QString &key, int defaultValue) const
{
    return Ini().ReadInteger(section, key, defaultValue);
}

void TOptions::WriteInt(const QString &section, const QString &key, int value)
{
    WritableIni().WriteInteger(section, key, value);
}

bool TOptions::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    return Ini().ReadBool(section, key, defaultValue);
}

void TOptions::WriteBool(const QString &section, const QString &key, bool value)
{
    WritableIni().WriteBool(section, key, value);
}

QString TOptions::ReadText(const QString &section, const QString &key, const QString &defaultValue) const
{
    return Ini().ReadString(section, key, defaultValue);
}

void TOptions::WriteText(const QString &section, const QString &key, const QString &value)
{
    WritableIni().WriteString(section, key, value);
}

// Looks in the Calendar section only. A missing key and a text that TextToTime cannot read both
// end in defaultValue.
QTime TOptions::ReadTime(const QString &key, const QTime &defaultValue) const
{
    const QTime time = TextToTime(ReadText(Calendar, key, QString()));
    return time.isValid() ? time : defaultValue;
}

// [Contact]

QString TOptions::GetAbbrArithmetic() const
{
    // The default is the language's own, from Local.ini, and is empty when that file has none
    // either.
    return ReadText(Contact, QStringLiteral("AbbrArithmetic"), Local().GetDefaultAbbrArithmetic());
}

QString TOptions::GetSurnameManager() const
{
    return ReadText(Contact, QStringLiteral("SurnameManager"), Local().GetDefaultSurnameManager());
}

int TOptions::GetDefaultContactTitleOrder() const
{
    return ReadInt(Contact, QStringLiteral("DefaultContactTitleOrder"), 1);
}

void TOptions::SetDefaultContactTitleOrder(int value)
{
    WriteInt(Contact, QStringLiteral("DefaultContactTitleOrder"), value);
}

int TOptions::GetDefaultFullNameOrder() const
{
    // Two defaults stand behind this value: the one in the language's Local.ini, then the 1 built
    // into TLocal.
    return ReadInt(Contact, QStringLiteral("DefaultFullNameOrder"), Local().GetDefaultFullNameOrder());
}

void TOptions::SetDefaultFullNameOrder(int value)
{
    WriteInt(Contact, QStringLiteral("DefaultFullNameOrder"), value);
}

int TOptions::GetDefaultEngFullNameOrder() const
{
    // Here the default is a fixed 1, the same in every language.
    return ReadInt(Contact, QStringLiteral("DefaultEngFullNameOrder"), 1);
}

void TOptions::SetDefaultEngFullNameOrder(int value)
{
    WriteInt(Contact, QStringLiteral("DefaultEngFullNameOrder"), value);
}

int TOptions::GetEnterContactNameKind() const
{
    return ReadInt(Contact, QStringLiteral("EnterContactNameKind"), Local().GetDefaultEnterContactNameKind());
}

void TOptions::SetEnterContactNameKind(int value)
{
    WriteInt(Contact, QStringLiteral("EnterContactNameKind"), value);
}

int TOptions::GetEnterPartialNameOrder() const
{
    return ReadInt(Contact, QStringLiteral("EnterPartialNameOrder"), Local().GetDefaultEnterPartialNameOrder());
}

void TOptions::SetEnterPartialNameOrder(int value)
{
    WriteInt(Contact, QStringLiteral("EnterPartialNameOrder"), value);
}

QString TOptions::GetDefaultCountry() const
{
    return ReadText(Contact, QStringLiteral("DefaultCountry"), Local().GetDefaultCountry());
}

void TOptions::SetDefaultCountry(const QString &value)
{
    WriteText(Contact, QStringLiteral("DefaultCountry"), value);
}

int TOptions::GetDefaultRemindBirthdayBeforeDays() const
{
    return ReadInt(Contact, QStringLiteral("DefaultRemindBirthdayBeforeDays"), 5);
}

void TOptions::SetDefaultRemindBirthdayBeforeDays(int value)
{
    WriteInt(Contact, QStringLiteral("DefaultRemindBirthdayBeforeDays"), value);
}

int TOptions::GetDefaultRemindAnniversaryBeforeDays() const
{
    return ReadInt(Contact, QStringLiteral("DefaultRemindAnniversaryBeforeDays"), 5);
}

void TOptions::SetDefaultRemindAnniversaryBeforeDays(int value)
{
    WriteInt(Contact, QStringLiteral("DefaultRemindAnniversaryBeforeDays"), value);
}

QString TOptions::GetIMTitle(int index) const
{
    YC_ASSERT(index >= 1 && index <= 4);
    const TLocal &local = Local();
    // Titles are numbered from 1 but the array counts from 0: index 2 reads the key IM2Title and
    // falls back to defaults[1].
    const QString defaults[] = {local.GetDefaultIM1Title(), local.GetDefaultIM2Title(), local.GetDefaultIM3Title(),
                                local.GetDefaultIM4Title()};
    return ReadText(Contact, QStringLiteral("IM%1Title").arg(index), defaults[index - 1]);
}

void TOptions::SetIMTitle(int index, const QString &value)
{
    YC_ASSERT(index >= 1 && index <= 4);
    WriteText(Contact, QStringLiteral("IM%1Title").arg(index), value);
}

// [EventTask], [StickyNote], fonts

QString TOptions::GetDefaultRemindSoundFile() const
{
    // The default is a bare file name without a folder.
    return ReadText(EventTask, QStringLiteral("DefaultRemindSoundFile"), QStringLiteral("Alarm.wav"));
}

QColor TOptions::DefaultStickyNoteBackColor()
{
    return TColorText::BGRToColor(0x99FFFF);
}

QColor TOptions::GetDefaultStickyNoteBackColor() const
{
    // With no stored value the conversion gets an empty text. Whatever the reason for an invalid
    // colour, the built-in one takes its place.
    const QColor color =
        TColorText::StringToColor(ReadText(StickyNote, QStringLiteral("DefaultStickyNoteBackColor"), QString()));
    return color.isValid() ? color : DefaultStickyNoteBackColor();
}

void TOptions::SetDefaultStickyNoteBackColor(const QColor &color)
{
    WriteText(StickyNote, QStringLiteral("DefaultStickyNoteBackColor"), TColorText::ColorToString(color));
}

// Gives the stored text unparsed; empty means that no font was chosen, and GetFont then keeps to
// the system font.
QString TOptions::GetFontText(TOptionsFont kind) const
{
    const FontKey key = FontKeyOf(kind);
    return ReadText(key.section, QString::fromLatin1(key.key), QString());
}

void TOptions::SetFontText(TOptionsFont kind, const QString &text)
{
    const FontKey key = FontKeyOf(kind);
    WriteText(key.section, QString::fromLatin1(key.key), text);
}

// Starts from the system font and lets the stored text change it. When nothing is stored, color is
// left untouched, so the caller must give it a starting value before the call.
QFont TOptions::GetFont(TOptionsFont kind, QColor *color) const
{
    QFont font = SystemFont();
    const QString text = GetFontText(kind);
    if (!text.isEmpty())
        TFontText::TextToFont(text, font, color);
    return font;
}

void TOptions::SetFont(TOptionsFont kind, const QFont &font, const QColor &color)
{
    // Font and colour share one text under one key, so they are always stored together.
    SetFontText(kind, TFontText::FontToText(font, color));
}

// [Calendar]

int TOptions::GetFirstDayOfWeek() const
{
    const int day = ReadInt(Calendar, QStringLiteral("FirstDayOfWeek"), Sunday);
    // A value edited by hand, such as 0 or 9, becomes Sunday here, while SetFirstDayOfWeek asserts
    // the same range.
    return day >= 1 && day <= 7 ? day : Sunday;
}

void TOptions::SetFirstDayOfWeek(int value)
{
    YC_ASSERT(value >= 1 && value <= 7);
    WriteInt(Calendar, QStringLiteral("FirstDayOfWeek"), value);
}

// Returns the choice itself, where 0 means that the system's rule applies. A number outside 0 to
// 3, such as 5, counts as 0.
int TOptions::GetFirstWeekOfYearSetting() const
{
    const int rule = ReadInt(Calendar, QStringLiteral("FirstWeekOfYear"), 0);
    return rule >= 0 && rule <= 3 ? rule : 0;
}

// Returns the rule to calculate with: a stored 2 stays 2, and 0 is replaced by the system's rule.
// Code that must tell "as the system" from a fixed rule needs GetFirstWeekOfYearSetting.
int TOptions::GetFirstWeekOfYear() const
{
    const int rule = GetFirstWeekOfYearSetting();
    return rule == 0 ? TCalendarUtils::GetSystemFirstWeekOfYear() : rule;
}

void TOptions::SetFirstWeekOfYear(int value)
{
    YC_ASSERT(value >= 0 && value <= 3);
    WriteInt(Calendar, QStringLiteral("FirstWeekOfYear"), value);
}

quint8 TOptions::GetWorkdays() const
{
    // The mask clears bit 0 and everything above bit 7 before the value is narrowed: a stored 63
    // gives 62.
    return quint8(ReadInt(Calendar, QStringLiteral("Workdays"), MondayToFriday) & AllWeekdays);
}

void TOptions::SetWorkdays(quint8 value)
{
    WriteInt(Calendar, QStringLiteral("Workdays"), value & AllWeekdays);
}

quint8 TOptions::GetNonWorkdays() const
{
    // The complement is taken as an int, so its high bits are set until the mask removes them. For
    // 62 this leaves 192, bits 6 and 7, which are Saturday and Sunday.
    return quint8(~GetWorkdays() & AllWeekdays);
}

QTime TOptions::GetWorkStart() const
{
    return ReadTime(QStringLiteral("WorkStart"), QTime(8, 0));
}

void TOptions::SetWorkStart(const QTime &value)
{
    // An invalid time would be stored as an empty text and read back as the default.
    YC_ASSERT(value.isValid());
    WriteText(Calendar, QStringLiteral("WorkStart"), TimeToText(value));
}

QTime TOptions::GetWorkFinish() const
{
    return ReadTime(QStringLiteral("WorkFinish"), QTime(17, 0));
}

void TOptions::SetWorkFinish(const QTime &value)
{
    YC_ASSERT(value.isValid());
    WriteText(Calendar, QStringLiteral("WorkFinish"), TimeToText(value));
}

bool TOptions::GetAllowUseAllCalendars() const
{
    // Decided by the language's Local.ini; the user's settings file has no say in it.
    return Local().GetAllowUseAllCalendars();
}

QString TOptions::GetSpareCalendarText() const
{
    // A calendar stored earlier stays in the file but is ignored while the language does not allow
    // it.
    if (!GetAllowUseAllCalendars())
        return {};
    return ReadText(Calendar, QStringLiteral("SpareCalendar"), Local().GetDefaultSpareCalendar());
}

// False when spare calendars are not allowed, when none is set and when the stored text is no
// GUID, since all three give a null GUID.
bool TOptions::HasSpareCalendar() const
{
    return !GetSpareCalendarGUID().isNull();
}

QUuid TOptions::GetSpareCalendarGUID() const
{
    return QUuid::fromString(GetSpareCalendarText().trimmed());
}

// Stores the value even when GetAllowUseAllCalendars() is false; the getters then keep hiding it.
void TOptions::SetSpareCalendarGUID(const QUuid &value)
{
    WriteText(Calendar, QStringLiteral("SpareCalendar"), GuidText(value));
}

// [General], [View]

bool TOptions::GetMinimizeToSystemTray() const
{
    return ReadBool(General, QStringLiteral("MinimizeToSystemTray"), true);
}

void TOptions::SetMinimizeToSystemTray(bool value)
{
    WriteBool(General, QStringLiteral("MinimizeToSystemTray"), value);
}

int TOptions::GetNavBarWidth() const
{
    // Returned as stored, without a range check, so the caller has to cope with a zero or negative
    // width.
    return ReadInt(View, QStringLiteral("NavBarWidth"), 196);
}

void TOptions::SetNavBarWidth(int value)
{
    WriteInt(View, QStringLiteral("NavBarWidth"), value);
}

int TOptions::GetNavBarSplitterPosition() const
{
    return ReadInt(View, QStringLiteral("NavBarSplitterPosition"), 7);
}

void TOptions::SetNavBarSplitterPosition(int value)
{
    WriteInt(View, QStringLiteral("NavBarSplitterPosition"), value);
}

bool TOptions::GetShowStatusBar() const
{
    return ReadBool(View, QStringLiteral("ShowStatusBar"), true);
}

void TOptions::SetShowStatusBar(bool value)
{
    WriteBool(View, QStringLiteral("ShowStatusBar"), value);
}

bool TOptions::GetShowToolbar() const
{
    return ReadBool(View, QStringLiteral("ShowToolbar"), true);
}

void TOptions::SetShowToolbar(bool value)
{
    WriteBool(View, QStringLiteral("ShowToolbar"), value);
}

// [TipOfTheDay]

int TOptions::GetCurrTipIndex() const
{
    // Not checked against the number of tips, which this class does not know.
    return ReadInt(TipOfTheDay, QStringLiteral("CurrTipIndex"), 0);
}

void TOptions::SetCurrTipIndex(int value)
{
    WriteInt(TipOfTheDay, QStringLiteral("CurrTipIndex"), value);
}

bool TOptions::GetShowTipsAtStartup() const
{
    return ReadBool(TipOfTheDay, QStringLiteral("ShowTipsAtStartup"), true);
}

void TOptions::SetShowTipsAtStartup(bool value)
{
    WriteBool(TipOfTheDay, QStringLiteral("ShowTipsAtStartup"), value);
}

// [PasswordGenerator]

TPasswordGeneratorSettings TOptions::GetPasswordGeneratorSettings() const
{
    // A default-constructed object supplies the fallback for each key, so the defaults are kept in
    // the struct alone.
    const TPasswordGeneratorSettings defaults;
    TPasswordGeneratorSettings settings;
    settings.PasswordLength = ReadInt(PasswordGenerator, QStringLiteral("PasswordLength"), defaults.PasswordLength);
    settings.IncludeUppercase =
        ReadBool(PasswordGenerator, QStringLiteral("IncludeUppercase"), defaults.IncludeUppercase);
    settings.IncludeLowercase =
        ReadBool(PasswordGenerator, QStringLiteral("IncludeLowercase"), defaults.IncludeLowercase);
    settings.IncludeDigit = ReadBool(PasswordGenerator, QStringLiteral("IncludeDigit"), defaults.IncludeDigit);
    settings.MinNumberOfDigits =
        ReadInt(PasswordGenerator, QStringLiteral("MinNumberOfDigits"), defaults.MinNumberOfDigits);
    settings.IncludeSpecialCharacters =
        ReadBool(PasswordGenerator, QStringLiteral("IncludeSpecialCharacters"), defaults.IncludeSpecialCharacters);
    settings.ExcludeSimilarCharacters =
        ReadBool(PasswordGenerator, QStringLiteral("ExcludeSimilarCharacters"), defaults.ExcludeSimilarCharacters);
    return settings;
}

void TOptions::SetPasswordGeneratorSettings(const TPasswordGeneratorSettings &settings)
{
    // The seven writes form one group: the file is reloaded once before them, and the Write calls
    // inside find m_updating set and do not reload.
    Update([&] {
        WriteInt(PasswordGenerator, QStringLiteral("PasswordLength"), settings.PasswordLength);
        WriteBool(PasswordGenerator, QStringLiteral("IncludeUppercase"), settings.IncludeUppercase);
        WriteBool(PasswordGenerator, QStringLiteral("IncludeLowercase"), settings.IncludeLowercase);
        WriteBool(PasswordGenerator, QStringLiteral("IncludeDigit"), settings.IncludeDigit);
        WriteInt(PasswordGenerator, QStringLiteral("MinNumberOfDigits"), settings.MinNumberOfDigits);
        WriteBool(PasswordGenerator, QStringLiteral("IncludeSpecialCharacters"), settings.IncludeSpecialCharacters);
        WriteBool(PasswordGenerator, QStringLiteral("ExcludeSimilarCharacters"), settings.ExcludeSimilarCharacters);
    });
}

// [RecentFiles], [FormBounds]

void TOptions::LoadRecentFiles(IRecentFilesStorage &list) const
{
    // Ini() reloads once, and the list then reads its entries from that one state of the file.
    list.LoadFromIni(Ini(), RecentFiles);
}

void TOptions::SaveRecentFiles(const IRecentFilesStorage &list)
{
    // m_ini can be used directly here, because Update has reloaded it before calling this.
    Update([&] { list.SaveToIni(*m_ini, RecentFiles); });
}

std::optional<TFormBounds> TOptions::ReadFormBounds(const QString &formClassName) const
{
    // The form's class name is the key, so windows of one class share an entry, and renaming the
    // class loses the stored position.
    return TFormBounds::FromText(ReadText(FormBounds, formClassName, QString()));
}

void TOptions::WriteFormBounds(const QString &formClassName, const TFormBounds &bounds)
{
    // The name serves as the key, so it must not be empty.
    YC_ASSERT(!formClassName.isEmpty());
    WriteText(FormBounds, formClassName, bounds.ToText());
}

// Start with the desktop session

bool TOptions::GetRunOnWindowsStartup() const
{
    // The entry is looked up by the path of the running executable, without reading the settings
    // file.
    return TRegistryUtils::IsAutoRun(QCoreApplication::applicationFilePath());
}

void TOptions::SetRunOnWindowsStartup(bool enable)
{
    // The startup switch is registered as the argument, so a start with the session can be told
    // from one by the user.
    TRegistryUtils::SetAutoRun(QCoreApplication::applicationFilePath(), {TAppParamInfo::StartupSwitch()}, enable);
}
