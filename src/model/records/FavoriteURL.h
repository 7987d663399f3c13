#pragma once
// A favourite web address, with the sign-in of its site.

#include "ycPasswordObject.h"

class TFavoriteURL : public TPasswordObject
{
    YC_INFO_CLASS(TFavoriteURL)
    YC_ENCRYPTED_FIELDS(QStringLiteral("C_Password"))
public:
    static QString NameFieldName() { return QStringLiteral("C_Title"); }

    QString GetURL() const { return FieldByName(URLFieldName()).AsString(); }
    void SetURL(const QString &url) { FieldByName(URLFieldName()).SetAsString(url); }

    void InitNew() override;
    void AfterLoad() override;
    void CurrentRowChanged() override;
    void RegisterFieldHandlers() override;

private:
    static QString URLFieldName() { return QStringLiteral("C_URL"); }
    void URLChanged();
    void RememberURL();

    // The URL before the change being handled: the title follows the URL
    // only while it still is that URL.
    QString m_previousURL;
};
