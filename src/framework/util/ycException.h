#pragma once
// The one error base of the program: every error carries the message a person
// reads. Internal consistency checks throw EAssertionFailed and never abort.

#include <QString>
#include <QByteArray>
#include <exception>

class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A value that cannot be converted (a date that does not exist, a bad format).
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

class EAssertionFailed : public Exception
{
public:
    using Exception::Exception;
};

// Throws EAssertionFailed with "Assertion failure (<unit>, line <n>)", the unit
// being the source file's name without folder and extension.
[[noreturn]] void RaiseAssertion(const char *file, int line, const char *expression = nullptr);

#define YC_ASSERT(condition)                                   \
    do {                                                       \
        if (!(condition))                                      \
            ::RaiseAssertion(__FILE__, __LINE__, #condition);  \
    } while (false)
