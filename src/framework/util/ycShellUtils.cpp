#include "ycShellUtils.h"

#include "ycException.h"
#include "ycFormat.h"
#include "ycMsgBox.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <utility>

namespace {

IShellOpener *g_opener = nullptr;

bool IsAllowedLocalFile(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        if (reason)
            *reason = FormatArgs(QStringLiteral("File %s does not exist."), path);
        return false;
    }
    // Opening a program or a desktop launcher would run it.
    const bool runnable = (info.isFile() && info.isExecutable())
                          || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
    if (runnable && reason)
        *reason = FormatArgs(QStringLiteral("%s is a program and is not opened."), path);
    return !runnable;
}

} // namespace

QUrl TShellUtils::CheckedUrl(const QString &fileOrUrl, QString *reason)
{
    static const QStringList webSchemes{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                        QStringLiteral("mailto")};
    const QString text = fileOrUrl.trimmed();
    // fromUserInput makes "www.example.com" an http address and an existing
    // path a file address, as the Windows shell does.
    const QUrl url = text.isEmpty() ? QUrl() : QUrl::fromUserInput(text);
    if (url.isValid() && webSchemes.contains(url.scheme().toLower()))
        return url;
    if (url.isValid() && url.isLocalFile())
        return IsAllowedLocalFile(url.toLocalFile(), reason) ? url : QUrl();
    if (reason)
        *reason = FormatArgs(QStringLiteral("Cannot open \"%s\": only web, FTP and e-mail addresses and files "
                                            "can be opened."),
                             fileOrUrl);
    return QUrl();
}

bool TShellUtils::ShellOpen(const QString &fileOrUrl)
{
    QString reason;
    const QUrl url = CheckedUrl(fileOrUrl, &reason);
    if (url.isEmpty()) {
        TMsgBoxUtils::ShowWarning(reason);
        return false;
    }
    YC_ASSERT(g_opener != nullptr);
    // A click on a link that does nothing at all would leave the user
    // guessing; what is missing is said, as for the help.
    if (!g_opener->Open(url)) {
        TMsgBoxUtils::ShowWarning(NoProgramText(url, fileOrUrl));
        return false;
    }
    return true;
}

void TShellUtils::OpenFile(const QString &fileOrUrl)
{
    ShellOpen(fileOrUrl);
}

QString TShellUtils::NoProgramText(const QUrl &url, const QString &fileOrUrl)
{
    // The address was sound; what is missing is the desktop's program for it.
    QString missing = QStringLiteral("no program is set up to show web pages");
    if (url.isLocalFile())
        missing = QStringLiteral("no program is set up to open this kind of file");
    else if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        missing = QStringLiteral("no program is set up to write e-mail");
    return FormatArgs(QStringLiteral("Cannot open %0:s: %1:s."), fileOrUrl, missing);
}

QString TShellUtils::MailRecipient(const QString &address, const QString &name)
{
    if (name.isEmpty())
        return address;
    // A display name with a comma ("Smith, John") or other address
    // punctuation would read as several recipients unless quoted.
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    const bool needsQuotes = std::any_of(name.begin(), name.end(), [](QChar c) { return specials.contains(c); });
    QString shown = name;
    if (needsQuotes) {
        shown.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
        shown.replace(QLatin1Char('"'), QStringLiteral("\\\""));
        shown = QLatin1Char('"') + shown + QLatin1Char('"');
    }
    return FormatArgs(QStringLiteral("%s <%s>"), shown, address);
}

bool TShellUtils::SendMail(const QString &address, const QString &name)
{
    // Encoded, so that a "?" or "&" in the name cannot start the address's
    // header part.
    const QByteArray recipient = QUrl::toPercentEncoding(MailRecipient(address, name), "@");
    return ShellOpen(QStringLiteral("mailto:") + QString::fromLatin1(recipient));
}

IShellOpener *TShellUtils::SetOpener(IShellOpener *opener)
{
    return std::exchange(g_opener, opener);
}

IShellOpener *TShellUtils::Opener()
{
    return g_opener;
}
