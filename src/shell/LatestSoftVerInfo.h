#pragma once
// The small text file that describes the latest released version: a header
// of Name=Value lines, one empty line, then the release notes.

#include "util/ycDateTime.h"
#include "util/ycVersionInfo.h"

#include <QString>
#include <QStringList>
#include <memory>

class ILatestSoftVerInfo
{
public:
    virtual ~ILatestSoftVerInfo() = default;
    // The value of the first header line whose name matches without regard
    // to letter case; empty when there is none.
    virtual QString GetValue(const QString &name) const = 0;
    virtual int GetIntValue(const QString &name, int defaultValue) const = 0;
    virtual TDateTime GetDateValue(const QString &name, TDateTime defaultValue) const = 0;
    virtual int GetMajorVer() const = 0;
    virtual int GetMinorVer() const = 0;
    virtual int GetReleaseVer() const = 0;
    virtual int GetBuildVer() const = 0;
    virtual TDateTime GetReleaseDate() const = 0;
    virtual QString GetFileURL() const = 0;
    virtual QString GetNewsURL() const = 0;
    // Each note line followed by CR LF.
    virtual QString GetReleaseNotes() const = 0;
    // Newer than the running program.
    virtual bool IsNewerVersion() const = 0;
};

using ILatestSoftVerInfoPtr = std::shared_ptr<ILatestSoftVerInfo>;

class TLatestSoftVerInfo : public ILatestSoftVerInfo
{
public:
    // Raises ECannotGetLatestSoftVerInfoException when the text has no
    // positive major version or no valid release date.
    explicit TLatestSoftVerInfo(const QString &text);

    QString GetValue(const QString &name) const override;
    int GetIntValue(const QString &name, int defaultValue) const override;
    TDateTime GetDateValue(const QString &name, TDateTime defaultValue) const override;
    int GetMajorVer() const override;
    int GetMinorVer() const override;
    int GetReleaseVer() const override;
    int GetBuildVer() const override;
    TDateTime GetReleaseDate() const override;
    QString GetFileURL() const override;
    QString GetNewsURL() const override;
    QString GetReleaseNotes() const override;
    bool IsNewerVersion() const override;

    TycVersionNumber Version() const;
    bool IsNewerThan(const TycVersionNumber &own) const;
    // 1 when a is newer, -1 when older, 0 when equal; major, minor, release
    // and build in that order, the first difference deciding.
    static int CompareVersions(const TycVersionNumber &a, const TycVersionNumber &b);

    const QStringList &HeaderLines() const { return m_header; }
    const QStringList &NoteLines() const { return m_notes; }

private:
    void Parse(const QString &text);
    bool IsValid() const;

    QStringList m_header;
    QStringList m_notes;
};
