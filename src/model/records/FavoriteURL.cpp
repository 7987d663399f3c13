/*
 * Lets a favourite's title follow its address, by remembering the address last seen and asking
 * TPasswordUtils for the new title when it changes.
 */
#include "FavoriteURL.h"

#include "ycPasswordUtils.h"

void TFavoriteURL::InitNew()
{
    TPasswordObject::InitNew();
    RememberURL();
}

void TFavoriteURL::AfterLoad()
{
    TPasswordObject::AfterLoad();
    RememberURL();
}

void TFavoriteURL::CurrentRowChanged()
{
    TPasswordObject::CurrentRowChanged();
    RememberURL();
}

void TFavoriteURL::RegisterFieldHandlers()
{
    TPasswordObject::RegisterFieldHandlers();
    RememberURL(); // also for objects made over a row without loading it
    SubscribeFieldChange(URLFieldName(), &TFavoriteURL::URLChanged);
}

void TFavoriteURL::RememberURL()
{
    // Without a current record there is no field to read, so the remembered address is empty.
    m_previousURL = HasCurrentRecord() ? GetURL() : QString();
}

void TFavoriteURL::URLChanged()
{
    const QString url = GetURL();
    const QString title = GetName();
    const QString newTitle = TPasswordUtils::TitleAfterURLChange(title, m_previousURL, url);
    // Updated even if the title stays, so the next change is compared with this address.
    m_previousURL = url;
    if (newTitle != title)
        SetName(newTitle);
}
