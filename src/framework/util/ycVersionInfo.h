#pragma once
// Version information of a program file. The running program's comes from
// the constants the build generates from the project version; other files
// carry none on this platform.

#include <QString>

struct TycVersionNumber
{
    int major = 0;
    int minor = 0;
    int release = 0;
    int build = 0;
};

class TycVersionInfo
{
public:
    // The running program when fileName is empty or names no existing file,
    // or names the running program itself.
    explicit TycVersionInfo(const QString &fileName = QString());

    bool HasVersionInfo() const { return m_hasInfo; }
    const TycVersionNumber &FileVersion() const { return m_fileVersion; }
    const TycVersionNumber &ProductVersion() const { return m_productVersion; }

    QString CompanyName() const { return m_companyName; }
    QString FileDescription() const { return m_fileDescription; }
    QString FileVersionText() const { return m_fileVersionText; }
    QString InternalName() const { return m_internalName; }
    QString LegalCopyright() const { return m_legalCopyright; }
    QString LegalTrademarks() const { return m_legalTrademarks; }
    QString OriginalFilename() const { return m_originalFilename; }
    QString ProductName() const { return m_productName; }
    QString ProductVersionText() const { return m_productVersionText; }
    QString Comments() const { return m_comments; }

    // TycUtils::FormatVersion of the file version.
    QString GetVersionText() const;

    static QString GetProductName(const QString &fileName = QString());
    static int GetBuildNumber(const QString &fileName = QString());

private:
    void LoadRunningProgram();

    bool m_hasInfo = false;
    TycVersionNumber m_fileVersion;
    TycVersionNumber m_productVersion;
    QString m_companyName, m_fileDescription, m_fileVersionText, m_internalName;
    QString m_legalCopyright, m_legalTrademarks, m_originalFilename;
    QString m_productName, m_productVersionText, m_comments;
};
