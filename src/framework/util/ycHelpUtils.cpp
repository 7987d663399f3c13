#include "ycHelpUtils.h"

#include "ycException.h"
#include "ycFileUtils.h"
#include "ycShellUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The page of a topic inside the help folder; an empty URL for a topic that
// is missing or would leave the folder.
QUrl TopicUrl(const QString &helpFile, const QString &topic)
{
    const int hash = topic.indexOf(QLatin1Char('#'));
    const QString page = hash < 0 ? topic : topic.left(hash);
    const QString folder = QFileInfo(helpFile).absolutePath();
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + page);
    if (page.isEmpty() || !path.startsWith(folder + QLatin1Char('/')) || !QFileInfo(path).isFile())
        return QUrl();
    QUrl url = QUrl::fromLocalFile(path);
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    return url;
}

} // namespace

bool THelpUtils::ShowHelp(const QString &helpFile, const QString &topic)
{
    if (!QFileInfo(helpFile).isFile())
        return false;
    IShellOpener *opener = TShellUtils::Opener();
    YC_ASSERT(opener != nullptr);
    const QUrl topicUrl = topic.isEmpty() ? QUrl() : TopicUrl(helpFile, topic);
    if (!topicUrl.isEmpty() && opener->Open(topicUrl))
        return true;
    return opener->Open(QUrl::fromLocalFile(QFileInfo(helpFile).absoluteFilePath()));
}
