/*
 * Parses the version text once, in the constructor, into header lines and note lines, and refuses
 * a text without a usable version and date. The getters search the header lines again on each call
 * and turn the text into numbers or dates, falling back to a default. The comparison with the
 * running program is built on those getters, so a malformed number takes part as its default.
 */
#include "LatestSoftVerInfo.h"

#include "CheckForSoftUpdates.h"
#include "util/ycTextFile.h"


namespace {

// Blanks and control characters count as empty, as the separator line may
// carry a stray tab or form feed.
bool IsBlankLine(const QString &line)
{
    // Anything up to the space character (0x20) is blank, which covers tab and form feed; a
    // no-break space (0xA0) counts as text. An empty line is blank too.
    for (QChar c : line) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

// A final line break opens no empty line.
QStringList SplitLines(const QString &text)
{
    // Only one empty line is dropped, so further empty lines at the end of the notes are kept.
    QStringList lines = TTextFile::SplitText(text);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A whole number with an optional sign; blanks may lead but not trail.
bool TryStrToInt(const QString &text, int &value)
{
    // The trailing blank must be refused here because trimmed() would hide it: " 7" gives 7, "7 "
    // fails. On failure value is left as it was.
    if (text.isEmpty() || text.back().isSpace())
        return false;
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    if (ok)
        value = parsed;
    return ok;
}

int StrToIntDef(const QString &text, int defaultValue)
{
    int value = defaultValue;
    return TryStrToInt(text, value) ? value : defaultValue;
}

} // namespace

TLatestSoftVerInfo::TLatestSoftVerInfo(const QString &text)
{
    Parse(text);
    if (!IsValid())
        throw ECannotGetLatestSoftVerInfoException();
}

void TLatestSoftVerInfo::Parse(const QString &text)
{
    const QStringList lines = SplitLines(text);
    qsizetype i = 0;
    for (; i < lines.size() && !IsBlankLine(lines[i]); ++i)
        m_header.append(lines[i]);
    // The blank line itself is skipped: with lines "MajorVer=2", "", "Fixes", i stops at 1 and the
    // notes start at 2. Later blank lines stay in the notes, and without any blank line there are
    // no notes.
    if (i < lines.size())
        m_notes = lines.mid(i + 1);
}

bool TLatestSoftVerInfo::IsValid() const
{
    // A missing and a malformed date both come back as NullDate, so one test covers both.
    return GetMajorVer() > 0 && GetReleaseDate() != NullDate;
}

QString TLatestSoftVerInfo::GetValue(const QString &name) const
{
    for (const QString &line : m_header) {
        // The first equals sign divides the line, so "Name=a=b" has the value "a=b". Nothing is
        // trimmed: "Name =a" doesn't match "Name".
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(line).left(equals).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

int TLatestSoftVerInfo::GetIntValue(const QString &name, int defaultValue) const
{
    return StrToIntDef(GetValue(name), defaultValue);
}

// yyyymmdd; characters after the eighth are ignored.
TDateTime TLatestSoftVerInfo::GetDateValue(const QString &name, TDateTime defaultValue) const
{
    const QString value = GetValue(name);
    if (value.size() < 8)
        return defaultValue;
    int year = 0, month = 0, day = 0;
    TDateTime result = defaultValue;
    // Each failure returns the default itself, so a result left half done is not handed out.
    if (!TryStrToInt(value.mid(0, 4), year) || !TryStrToInt(value.mid(4, 2), month)
        || !TryStrToInt(value.mid(6, 2), day) || !TryEncodeDate(year, month, day, result))
        return defaultValue;
    return result;
}

int TLatestSoftVerInfo::GetMajorVer() const
{
    return GetIntValue(QStringLiteral("MajorVer"), 0);
}

// Unlike the major version, this part may be missing, as may release and build: a header with only
// MajorVer=3 stands for 3.0.0.0.
int TLatestSoftVerInfo::GetMinorVer() const
{
    return GetIntValue(QStringLiteral("MinorVer"), 0);
}

int TLatestSoftVerInfo::GetReleaseVer() const
{
    return GetIntValue(QStringLiteral("ReleaseVer"), 0);
}

int TLatestSoftVerInfo::GetBuildVer() const
{
    return GetIntValue(QStringLiteral("BuildVer"), 0);
}

TDateTime TLatestSoftVerInfo::GetReleaseDate() const
{
    return GetDateValue(QStringLiteral("ReleaseDate"), NullDate);
}

QString TLatestSoftVerInfo::GetFileURL() const
{
    return GetValue(QStringLiteral("FileURL"));
}

QString TLatestSoftVerInfo::GetNewsURL() const
{
    return GetValue(QStringLiteral("NewsURL"));
}

QString TLatestSoftVerInfo::GetReleaseNotes() const
{
    QString notes;
    for (const QString &line : m_notes)
        notes += line + QStringLiteral("\r\n");
    return notes;
}

TycVersionNumber TLatestSoftVerInfo::Version() const
{
    return {GetMajorVer(), GetMinorVer(), GetReleaseVer(), GetBuildVer()};
}

bool TLatestSoftVerInfo::IsNewerVersion() const
{
    return IsNewerThan(TycVersionInfo().FileVersion());
}

bool TLatestSoftVerInfo::IsNewerThan(const TycVersionNumber &own) const
{
    return CompareVersions(Version(), own) == 1;
}

int TLatestSoftVerInfo::CompareVersions(const TycVersionNumber &a, const TycVersionNumber &b)
{
    const int left[] = {a.major, a.minor, a.release, a.build};
    const int right[] = {b.major, b.minor, b.release, b.build};
    for (int i = 0; i < 4; ++i) {
        if (left[i] != right[i])
            return left[i] > right[i] ? 1 : -1;
    }
    return 0;
}
