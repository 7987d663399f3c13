#pragma once
// The user's options: the settings INI file named after the executable, read
// and written key by key when a value is asked for or changed. Values are
// never held here: every getter reads the file anew and answers what it says
// now.
//
// Defaults of several keys come from the language's Local.ini, so a fresh
// installation starts with that language's name orders and titles.
//
// The calendar model reads its settings through ICalendarOptions, which this
// library cannot see (it lies above it); the calendar getters below carry the
// same names and meanings, and a small adapter at a higher level hands them on.

#include "ycFormBounds.h"
#include "util/ycIniFile.h"
#include "ycPasswordGenerator.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QTime>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class TLocal;

class ITipsOptions
{
public:
    virtual ~ITipsOptions() = default;
    virtual int GetCurrTipIndex() const = 0;
    virtual void SetCurrTipIndex(int value) = 0;
    virtual bool GetShowTipsAtStartup() const = 0;
    virtual void SetShowTipsAtStartup(bool value) = 0;
};

// The recent-files list reads and writes its own keys in a section it is given.
class IRecentFilesStorage
{
public:
    virtual ~IRecentFilesStorage() = default;
    virtual void LoadFromIni(const TycIniFile &ini, const QString &section) = 0;
    virtual void SaveToIni(TycIniFile &ini, const QString &section) const = 0;
};

// The fonts the options keep, each as a font-with-colour text.
enum TOptionsFont {
    ofDefaultComment,
    ofDefaultDiary,
    ofFolder,
    ofRecordDetails,
    ofRecordList,
    ofDefaultStickyNote,
};

class TOptions : public ITipsOptions
{
public:
    static TOptions &Instance();
    static void FreeInstance();

    // local: the language defaults (nullptr: TLocal::Instance()).
    explicit TOptions(const QString &fileName, const TLocal *local = nullptr);
    ~TOptions() override;
    TOptions(const TOptions &) = delete;
    TOptions &operator=(const TOptions &) = delete;

    QString FileName() const;

    // [Contact]
    QString GetAbbrArithmetic() const;   // read only
    QString GetSurnameManager() const;   // read only
    int GetDefaultContactTitleOrder() const;
    void SetDefaultContactTitleOrder(int value);
    int GetDefaultFullNameOrder() const;
    void SetDefaultFullNameOrder(int value);
    int GetDefaultEngFullNameOrder() const;
    void SetDefaultEngFullNameOrder(int value);
    int GetEnterContactNameKind() const;
    void SetEnterContactNameKind(int value);
    int GetEnterPartialNameOrder() const;
    void SetEnterPartialNameOrder(int value);
    QString GetDefaultCountry() const;
    void SetDefaultCountry(const QString &value);
    int GetDefaultRemindBirthdayBeforeDays() const;
    void SetDefaultRemindBirthdayBeforeDays(int value);
    int GetDefaultRemindAnniversaryBeforeDays() const;
    void SetDefaultRemindAnniversaryBeforeDays(int value);
    // index 1 to 4
    QString GetIMTitle(int index) const;
    void SetIMTitle(int index, const QString &value);
    QString GetIM1Title() const { return GetIMTitle(1); }
    QString GetIM2Title() const { return GetIMTitle(2); }
    QString GetIM3Title() const { return GetIMTitle(3); }
    QString GetIM4Title() const { return GetIMTitle(4); }

    // [EventTask]
    QString GetDefaultRemindSoundFile() const; // read only

    // [StickyNote]; a missing or unreadable colour text gives the pale yellow default.
    QColor GetDefaultStickyNoteBackColor() const;
    void SetDefaultStickyNoteBackColor(const QColor &color);
    static QColor DefaultStickyNoteBackColor();

    // Fonts. An empty text gives the system's general font; otherwise the
    // text sets the font, and the colour when the text has one (else the
    // colour is left as the caller preset it).
    QFont GetFont(TOptionsFont kind, QColor *color = nullptr) const;
    void SetFont(TOptionsFont kind, const QFont &font, const QColor &color = QColor(Qt::black));
    QString GetFontText(TOptionsFont kind) const;
    void SetFontText(TOptionsFont kind, const QString &text);
    QFont GetDefaultCommentFont(QColor *color = nullptr) const { return GetFont(ofDefaultComment, color); }
    QFont GetDefaultDiaryFont(QColor *color = nullptr) const { return GetFont(ofDefaultDiary, color); }
    QFont GetFolderFont(QColor *color = nullptr) const { return GetFont(ofFolder, color); }
    QFont GetRecordDetailsFont(QColor *color = nullptr) const { return GetFont(ofRecordDetails, color); }
    QFont GetRecordListFont(QColor *color = nullptr) const { return GetFont(ofRecordList, color); }
    QFont GetDefaultStickyNoteFont(QColor *color = nullptr) const { return GetFont(ofDefaultStickyNote, color); }

    // [Calendar]
    int GetFirstDayOfWeek() const; // 1 Monday .. 7 Sunday; anything else reads 7
    void SetFirstDayOfWeek(int value);
    // 1 week of January 1, 2 first full week, 3 first four-day week; a stored
    // 0 (or a value out of range) gives the locale's rule.
    int GetFirstWeekOfYear() const;
    int GetFirstWeekOfYearSetting() const; // as stored, 0 meaning the locale's rule
    void SetFirstWeekOfYear(int value);
    quint8 GetWorkdays() const; // bit d for weekday d (1 to 7)
    void SetWorkdays(quint8 value);
    quint8 GetNonWorkdays() const;
    QTime GetWorkStart() const;
    void SetWorkStart(const QTime &value);
    QTime GetWorkFinish() const;
    void SetWorkFinish(const QTime &value);
    bool GetAllowUseAllCalendars() const;
    // Empty unless the language allows all calendars.
    QString GetSpareCalendarText() const;
    bool HasSpareCalendar() const;
    QUuid GetSpareCalendarGUID() const; // null without a spare calendar
    void SetSpareCalendarGUID(const QUuid &value); // null clears it

    // [General], [View]
    bool GetMinimizeToSystemTray() const;
    void SetMinimizeToSystemTray(bool value);
    int GetNavBarWidth() const;
    void SetNavBarWidth(int value);
    int GetNavBarSplitterPosition() const;
    void SetNavBarSplitterPosition(int value);
    bool GetShowStatusBar() const;
    void SetShowStatusBar(bool value);
    bool GetShowToolbar() const;
    void SetShowToolbar(bool value);

    // ITipsOptions: [TipOfTheDay]
    int GetCurrTipIndex() const override;
    void SetCurrTipIndex(int value) override;
    bool GetShowTipsAtStartup() const override;
    void SetShowTipsAtStartup(bool value) override;

    // [PasswordGenerator]
    TPasswordGeneratorSettings GetPasswordGeneratorSettings() const;
    void SetPasswordGeneratorSettings(const TPasswordGeneratorSettings &settings);

    // [RecentFiles], written whole or not at all: a path the file cannot
    // take leaves the stored list as it was.
    void LoadRecentFiles(IRecentFilesStorage &list) const;
    void SaveRecentFiles(const IRecentFilesStorage &list);

    // The settings the function writes are one change of the file, written
    // at once when all of them succeed and not at all when one fails (see
    // TycIniFile::Update); inside it, reads see the changes made so far.
    void Update(const std::function<void()> &change);

    // [FormBounds], keyed by the form's class name.
    std::optional<TFormBounds> ReadFormBounds(const QString &formClassName) const;
    void WriteFormBounds(const QString &formClassName, const TFormBounds &bounds);

    // Starting with the desktop session, through the per-user autostart entry
    // of this executable with the start-up switch. Raises Exception when the
    // entry cannot be written or removed.
    bool GetRunOnWindowsStartup() const;
    void SetRunOnWindowsStartup(bool enable);

private:
    const TycIniFile &Ini() const;
    TycIniFile &WritableIni();
    int ReadInt(const QString &section, const QString &key, int defaultValue) const;
    void WriteInt(const QString &section, const QString &key, int value);
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    void WriteBool(const QString &section, const QString &key, bool value);
    QString ReadText(const QString &section, const QString &key, const QString &defaultValue) const;
    void WriteText(const QString &section, const QString &key, const QString &value);
    QTime ReadTime(const QString &key, const QTime &defaultValue) const;
    const TLocal &Local() const;

    std::unique_ptr<TycIniFile> m_ini;
    const TLocal *m_local;
    int m_updating = 0; // Update's depth: the file is not read again meanwhile
};
