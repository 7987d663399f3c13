/*
 * Translates the outgoing-authentication kind to and from its caption, masks secrets and decides
 * whether a favourite's title follows its URL. The picker items, the display text and the parser
 * take their captions from one function, so a caption shown in the current language parses back to
 * its own kind.
 */
#include "ycPasswordUtils.h"

#include "util/ycException.h"

#include <QCoreApplication>

namespace {

QString AuthenticationCaption(int kind)
{
    return kind == oatRequired ? QCoreApplication::translate("ycPassword", "Require Authentication")
                               : QCoreApplication::translate("ycPassword", "Not Require Authentication");
}

} // namespace

bool IsValidAuthenticationType(int kind)
{
    return kind == oatNotRequired || kind == oatRequired;
}

QString TPasswordUtils::GetMaskedText(const QString &text)
{
    // The length counts UTF-16 units, so a character outside the Basic Multilingual Plane gives
    // two stars.
    return QString(text.size(), QLatin1Char('*'));
}

QList<TChoiceItem> TPasswordUtils::AuthenticationTypeItems()
{
    return {{AuthenticationCaption(oatNotRequired), oatNotRequired, -1},
            {AuthenticationCaption(oatRequired), oatRequired, -1}};
}

QString TPasswordUtils::GetAuthenticationTypeText(int kind)
{
    YC_ASSERT(IsValidAuthenticationType(kind));
    return AuthenticationCaption(kind);
}

int TPasswordUtils::ParseAuthenticationType(const QString &text)
{
    if (text.compare(AuthenticationCaption(oatRequired), Qt::CaseInsensitive) == 0
        || text.contains(QLatin1String("Login"), Qt::CaseSensitive))
        return oatRequired;
    return oatNotRequired;
}

QString TPasswordUtils::TitleAfterURLChange(const QString &title, const QString &previousURL, const QString &newURL)
{
    // An empty title counts as not chosen by the user, whatever the previous URL was.
    if (title.isEmpty() || title.compare(previousURL, Qt::CaseInsensitive) == 0)
        return newURL;
    return title;
}
