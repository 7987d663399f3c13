/*
 * Errors keep their text twice, as a QString and as UTF-8 bytes, so that what() can return a
 * pointer that lives as long as the exception.
 */
#include "ycException.h"

#include <QFileInfo>

// The bytes come from m_message, not from the parameter just moved from; this needs m_message
// declared before m_utf8.
Exception::Exception(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

void RaiseAssertion(const char *file, int line, const char *expression)
{
    const QString unit = QFileInfo(QString::fromUtf8(file)).completeBaseName();
    QString text = QStringLiteral("Assertion failure (%1, line %2)").arg(unit).arg(line);
    if (expression && *expression)
        text += QStringLiteral(": %1").arg(QString::fromUtf8(expression));
    throw EAssertionFailed(text);
}
