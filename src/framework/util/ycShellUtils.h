#pragma once
// Opening documents, web and mail addresses with the desktop's default
// programs. Only http, https, ftp and mailto addresses and existing local
// documents are opened; anything else (other schemes, programs, desktop
// launchers) is refused with a message, since addresses come from record
// fields anyone may have typed or imported.

#include <QString>
#include <QUrl>

class IShellOpener
{
public:
    virtual ~IShellOpener() = default;
    // True when the desktop accepted the address.
    virtual bool Open(const QUrl &url) = 0;
};

class TShellUtils
{
public:
    TShellUtils() = delete;

    // Opens the file or address; a refusal or failure shows a warning.
    static void OpenFile(const QString &fileOrUrl);
    // What OpenFile says when the desktop has no program for the address.
    static QString NoProgramText(const QUrl &url, const QString &fileOrUrl);
    // The same, answering whether it was opened.
    static bool ShellOpen(const QString &fileOrUrl);
    // "mailto:" with the address, or "name <address>" when a name is given.
    static bool SendMail(const QString &address, const QString &name = QString());
    // "name <address>", the name quoted when it holds address punctuation;
    // the bare address without a name.
    static QString MailRecipient(const QString &address, const QString &name);

    // The address ShellOpen would open, or an empty URL when it refuses the
    // text; reason then says why.
    static QUrl CheckedUrl(const QString &fileOrUrl, QString *reason = nullptr);

    // Installs the opener (not owned) and returns the one before it.
    static IShellOpener *SetOpener(IShellOpener *opener);
    static IShellOpener *Opener();
};
