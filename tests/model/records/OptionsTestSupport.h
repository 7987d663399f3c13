/*
 * The PrintTo overloads sit in the global namespace beside the Qt types, where GoogleTest finds
 * them by argument-dependent lookup.
 */
#pragma once
// Shared helpers of the option tests: environment variables restored on scope
// exit, and readable failure output for texts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{' << list.join(QStringLiteral(" | ")).toStdString() << '}';
}

class ScopedEnv
{
public:
    // A null value unsets the variable, while an empty one sets it to empty text.
    ScopedEnv(const char *name, const QString &value)
        : m_name(name), m_saved(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~ScopedEnv()
    {
        if (m_had)
            qputenv(m_name, m_saved);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char *m_name;
    QByteArray m_saved;
    bool m_had;
};
