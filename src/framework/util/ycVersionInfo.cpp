/*
 * Answers version queries for a program file, filling the fields from constants when the name
 * stands for the running program. For another existing file nothing is loaded, so the numbers stay
 * 0 and the texts empty. The static shortcuts build a temporary object on each call.
 */
#include "ycVersionInfo.h"

#include "ycGeneralUtils.h"
#include "ycVersionConsts.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

bool IsRunningProgram(const QString &fileName)
{
    // A name that leads to no file counts as the running program, so a mistyped path reports this
    // program's version.
    if (fileName.isEmpty() || !QFileInfo::exists(fileName))
        return true;
    const QString self = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    // Canonical paths resolve symbolic links and "..", so another spelling of the program's own
    // path still matches.
    return !self.isEmpty() && QFileInfo(fileName).canonicalFilePath() == QFileInfo(self).canonicalFilePath();
}

} // namespace

TycVersionInfo::TycVersionInfo(const QString &fileName)
{
    if (IsRunningProgram(fileName))
        LoadRunningProgram();
}

void TycVersionInfo::LoadRunningProgram()
{
    namespace v = yc::version;
    m_hasInfo = true;
    m_fileVersion = TycVersionNumber{v::Major, v::Minor, v::Release, v::Build};
    m_productVersion = m_fileVersion;
    m_productName = QString::fromUtf8(v::ProductName);
    m_companyName = QString::fromUtf8(v::CompanyName);
    m_fileDescription = m_productName;
    m_internalName = m_productName.toLower();
    m_originalFilename = m_internalName;
    m_fileVersionText = QStringLiteral("%1.%2.%3.%4").arg(v::Major).arg(v::Minor).arg(v::Release).arg(v::Build);
    m_productVersionText = QString::fromUtf8(v::VersionText);
}

QString TycVersionInfo::GetVersionText() const
{
    return TycUtils::FormatVersion(m_fileVersion.major, m_fileVersion.minor, m_fileVersion.release,
                                   m_fileVersion.build);
}

QString TycVersionInfo::GetProductName(const QString &fileName)
{
    return TycVersionInfo(fileName).ProductName();
}

int TycVersionInfo::GetBuildNumber(const QString &fileName)
{
    return TycVersionInfo(fileName).FileVersion().build;
}
