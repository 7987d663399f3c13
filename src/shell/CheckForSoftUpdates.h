#pragma once
// Help > Check for Updates: fetches the latest-version file, compares it with
// the running program and either says the program is current or opens the
// New Version Available window.

#include "LatestSoftVerInfo.h"
#include "util/ycException.h"

#include <QString>

class ECannotGetLatestSoftVerInfoException : public Exception
{
public:
    ECannotGetLatestSoftVerInfoException();
    static QString DefaultMessage();
};

class TCheckForSoftUpdates
{
public:
    TCheckForSoftUpdates() = delete;

    // The file describes one version in a few lines; anything larger is
    // refused unread.
    static constexpr qint64 MaxFileSize = 64 * 1024;

    // Fetches, compares and tells the user; failures end in an information
    // box with their message.
    static void Check(const QString &url);
    // What the Check for Updates command does: an open New Version window
    // is brought to the front without fetching again; else Check.
    static void CheckOrShowPrompt(const QString &url);
    // Under the wait cursor. A failed download or an invalid file raises
    // ECannotGetLatestSoftVerInfoException; other errors pass unchanged.
    static ILatestSoftVerInfoPtr FetchLatestVersionInfo(const QString &url);

    static QString LatestVersionText() { return QStringLiteral("Your current software is the latest version."); }
};
