#pragma once
// Messages with placeholders: "%s", "%d", "%5.2f", "%-10s", "%x", and
// positional ones such as "%0:s" and "%1:d" (an index sets the argument for
// this placeholder; the ones after it go on from there). "%%" is a percent sign.
// A placeholder that does not fit its argument raises EConvertError.

#include <QString>
#include <QVariant>
#include <QVariantList>

QString Format(const QString &format, const QVariantList &args);

template <typename... Args>
QString FormatArgs(const QString &format, const Args &...args)
{
    return Format(format, QVariantList{QVariant::fromValue(args)...});
}
