#pragma once
// Helpers the editors, views and the importer use for password-type records.

#include "ycDiaryUtils.h"

#include <QList>
#include <QString>

enum TOutgoingAuthenticationType { oatNotRequired = 0, oatRequired = 1 };

bool IsValidAuthenticationType(int kind);

class TPasswordUtils
{
public:
    TPasswordUtils() = delete;

    // Grids show secrets as a run of "*" as long as the text.
    static QString GetMaskedText(const QString &text);
    static QList<TChoiceItem> AuthenticationTypeItems();
    // A kind other than 0 or 1 is an assertion failure.
    static QString GetAuthenticationTypeText(int kind);
    // For importing: 1 for the caption of "Require Authentication" (letter
    // case ignored) or a text holding "Login" (letter case kept), else 0.
    static int ParseAuthenticationType(const QString &text);
    // The title a favourite URL gets when its URL changes: it follows the
    // URL while it is empty or still the previous URL (letter case
    // ignored); a title the user typed stays.
    static QString TitleAfterURLChange(const QString &title, const QString &previousURL, const QString &newURL);
};
