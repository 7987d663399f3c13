/*
 * Opens the program's help at the topic that fits a work page. ShowHelp checks that the help
 * folder and file exist, gets the topic and passes file and topic on to be shown, with a separate
 * warning for each way this can fail. The topic is found in two steps: TopicKey turns the page
 * kind, and for wpkInfo the record class, into a key, and TopicForWorkPage reads that key from the
 * help ini file. An unknown page or class leads to an empty topic, not to an error.
 */
#include "HelpManager.h"

#include "ShellInfoTypes.h"
#include "ycAppInfo.h"
#include "util/ycHelpUtils.h"
#include "util/ycIniFile.h"
#include "ycLocal.h"
#include "util/ycMsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace {

const QString &SectionName()
{
    static const QString name = QStringLiteral("General");
    return name;
}

QString InfoViewKey(const QString &infoClassName)
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("TContact"), QStringLiteral("ContactView")},
        {QStringLiteral("TEvent"), QStringLiteral("EventView")},
        {QStringLiteral("TTask"), QStringLiteral("TaskView")},
        {QStringLiteral("TDiary"), QStringLiteral("DiaryView")},
        {QStringLiteral("TStickyNote"), QStringLiteral("StickyNoteView")},
        {QStringLiteral("TNote"), QStringLiteral("NoteView")},
        {QStringLiteral("TPassword"), QStringLiteral("PasswordView")},
        {QStringLiteral("TSoftRegCode"), QStringLiteral("SoftRegCodeView")},
        {QStringLiteral("TEmailAccount"), QStringLiteral("EmailAccountView")},
        {QStringLiteral("TFTPAccount"), QStringLiteral("FTPAccountView")},
        {QStringLiteral("TFavoriteURL"), QStringLiteral("FavoriteURLView")},
    };
    // A class without an entry gives an empty string. A new record type needs its own line in the
    // table above before its pages can have a topic.
    return keys.value(infoClassName);
}

QString InfoClassNameOf(int infoTypeID)
{
    const TShellInfoType *type = TShellInfoTypes::FindByID(infoTypeID);
    return type ? type->className : QString();
}

} // namespace

QString THelpManager::TopicKey(TWorkPageKind kind, const QString &infoClassName)
{
    switch (kind) {
    case wpkInfo: return InfoViewKey(infoClassName);
    case wpkToday: return QStringLiteral("TodayView");
    case wpkCalendar: return QStringLiteral("CalendarView");
    case wpkAdvancedFind: return QStringLiteral("AdvancedFind");
    case wpkRecycleBin: return QStringLiteral("RecycleBin");
    }
    // Reached only by a value outside the cases above; it is treated like a page without a topic.
    return QString();
}

QString THelpManager::TopicForWorkPage(const TycIniFile &helpInfo, TWorkPageKind kind, const QString &infoClassName)
{
    const QString key = TopicKey(kind, infoClassName);
    // An empty key ends the lookup before the ini file is read.
    return key.isEmpty() ? QString() : helpInfo.ReadString(SectionName(), key, QString());
}

void THelpManager::GetTopic(TWorkPageKind kind, int infoTypeID, QString &topic)
{
    const TycIniFile helpInfo(TLocal::GetHelpInfoFileName(), false);
    // infoTypeID matters only for wpkInfo. An ID that stands for TContact, for example, becomes
    // the class name "TContact", then the key "ContactView", whose value in the "General" section
    // is the topic.
    topic = TopicForWorkPage(helpInfo, kind, kind == wpkInfo ? InfoClassNameOf(infoTypeID) : QString());
}

QString THelpManager::MissingHelpFolderText(const QString &folder)
{
    return QStringLiteral("The help folder \"%1\" is missing. Please reinstall the program to get its help.")
        .arg(QDir::toNativeSeparators(folder));
}

QString THelpManager::MissingHelpFileText(const QString &helpFile)
{
    return QStringLiteral("The help file \"%1\" is missing. Please reinstall the program to get its help.")
        .arg(QDir::toNativeSeparators(helpFile));
}

QString THelpManager::NoWebViewerText(const QString &helpFile)
{
    return QStringLiteral("No program is set up to show web pages, so the help cannot be shown.\n\n"
                          "The help is the file \"%1\"; open it in a web browser, or choose a default "
                          "web browser in the desktop's settings.")
        .arg(QDir::toNativeSeparators(helpFile));
}

void THelpManager::ShowHelp(TWorkPageKind kind, int infoTypeID)
{
    const QString helpFile = TAppInfo::GetHelpFileName();
    const QString folder = QFileInfo(helpFile).absolutePath();
    // The folder is tested before the file: with the folder gone the file test would fail as well,
    // and the message would name only the file.
    if (!QFileInfo(folder).isDir()) {
        TMsgBoxUtils::ShowWarning(MissingHelpFolderText(folder));
        return;
    }
    if (!QFileInfo(helpFile).isFile()) {
        TMsgBoxUtils::ShowWarning(MissingHelpFileText(helpFile));
        return;
    }
    QString topic;
    GetTopic(kind, infoTypeID, topic);
    // The file is there: only the desktop's lack of a program for web pages is left.
    if (!THelpUtils::ShowHelp(helpFile, topic))
        TMsgBoxUtils::ShowWarning(NoWebViewerText(helpFile));
}
