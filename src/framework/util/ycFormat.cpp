#include "ycFormat.h"

#include "ycException.h"

#include <QLocale>
#include <cmath>

namespace {

struct Spec
{
    // In the numbers, -1 means not given, which differs from 0: "%.0f" writes no decimals, "%f"
    // writes two.
    int index = -1;
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    QChar type;
};

// The largest width, precision or argument index a placeholder may give: far
// beyond any message, and small enough that padding cannot exhaust memory.
constexpr int MaxFieldNumber = 4096;

[[noreturn]] void invalid(const QString &format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

class Formatter
{
public:
    Formatter(const QString &format, const QVariantList &args) : m_format(format), m_args(args) {}

    QString run()
    {
        QString out;
        int i = 0;
        while (i < m_format.size()) {
            const QChar c = m_format.at(i++);
            if (c != u'%') {
                out += c;
                continue;
            }
            if (i < m_format.size() && m_format.at(i) == u'%') {
                out += u'%';
                ++i;
                continue;
            }
            const Spec spec = parseSpec(i);
            out += pad(convert(spec), spec);
        }
        return out;
    }

private:
    // -1 when the placeholder gives no number here. Formats come from
    // translation files too, so an absurd number is refused, not obeyed.
    int readNumber(int &i)
    {
        // A '*' takes its number from the next argument, ahead of the value: "%*d" with 5 and 42
        // gives 42 padded to five characters. A negative number counts as not given.
        if (i < m_format.size() && m_format.at(i) == u'*') {
            ++i;
            const QVariant &value = argument(m_next++);
            if (!isInteger(value) || exceeds(value, MaxFieldNumber))
                invalid(m_format);
            return value.toLongLong() < 0 ? -1 : value.toInt();
        }
        int value = -1;
        while (i < m_format.size() && m_format.at(i).isDigit()) {
            // The limit is checked after each digit, so value is at most 4096 before it is
            // multiplied and cannot overflow.
            value = (value < 0 ? 0 : value * 10) + m_format.at(i++).digitValue();
            if (value > MaxFieldNumber)
                invalid(m_format);
        }
        return value;
    }

    Spec parseSpec(int &i)
    {
        Spec spec;
        // The first number may be an index or the width, and only a ':' after it tells which:
        // "%1:8d" is argument 1 in width 8, "%8d" is just width 8. A ':' without a number means
        // index 0.
        int number = readNumber(i);
        if (i < m_format.size() && m_format.at(i) == u':') {
            ++i;
            spec.index = number < 0 ? 0 : number;
            number = -1;
        }
        // The '-' has to stand before the width. In "%8-d" it is left to be read as the type
        // letter, which convert refuses.
        if (number < 0 && i < m_format.size() && m_format.at(i) == u'-') {
            spec.leftAlign = true;
            ++i;
        }
        spec.width = number >= 0 ? number : readNumber(i);
        if (i < m_format.size() && m_format.at(i) == u'.') {
            ++i;
            spec.precision = readNumber(i);
        }
        if (i >= m_format.size())
            invalid(m_format);
        spec.type = m_format.at(i++).toLower();
        return spec;
    }

    const QVariant &argument(int index)
    {
        if (index < 0 || index >= m_args.size())
            invalid(m_format);
        return m_args.at(index);
    }

    static bool isInteger(const QVariant &v)
    {
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong:
        case QMetaType::ULongLong: case QMetaType::Long: case QMetaType::ULong:
        case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char:
        case QMetaType::SChar: case QMetaType::UChar:
            return true;
        default:
            return false;
        }
    }

    static bool isUnsigned64(const QVariant &v)
    {
        return v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong;
    }

    static bool exceeds(const QVariant &integer, int limit)
    {
        // Compared as unsigned, because a value above the signed range could turn negative in
        // toLongLong and slip under the limit.
        return isUnsigned64(integer) ? integer.toULongLong() > qulonglong(limit) : integer.toLongLong() > limit;
    }

    static bool isNumber(const QVariant &v)
    {
        return isInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
    }

    QString convert(const Spec &spec)
    {
        // An index also moves the running position: after "%1:s", a plain "%s" takes argument 2,
        // counted from 0.
        if (spec.index >= 0)
            m_next = spec.index;
        const QVariant &value = argument(m_next++);
        const QLocale c = QLocale::c();
        switch (spec.type.unicode()) {
        case 'd': case 'u': {
            if (!isInteger(value))
                invalid(m_format);
            // The magnitude as unsigned: the most negative number has no positive twin.
            const bool isUnsigned = isUnsigned64(value);
            const qlonglong n = isUnsigned ? 0 : value.toLongLong();
            const qulonglong magnitude = isUnsigned ? value.toULongLong() : n < 0 ? 0 - qulonglong(n) : qulonglong(n);
            QString digits = QString::number(magnitude);
            // Precision is the least number of digits, the sign not counted: "%.4d" turns -42 into
            // -0042.
            if (spec.precision > digits.size())
                digits = QString(spec.precision - digits.size(), u'0') + digits;
            return n < 0 ? u'-' + digits : digits;
        }
        case 'x': {
            if (!isInteger(value))
                invalid(m_format);
            // A negative number is shown as its 64-bit two's complement, so -1 gives sixteen F
            // digits.
            QString digits = QString::number(value.toULongLong(), 16).toUpper();
            if (spec.precision > digits.size())
                digits = QString(spec.precision - digits.size(), u'0') + digits;
            return digits;
        }
        case 'f': case 'n': case 'm': case 'e': case 'g': {
            if (!isNumber(value))
                invalid(m_format);
            return formatFloat(value.toDouble(), spec, c);
        }
        case 's':
            // Only text is accepted: a number given to "%s" is refused, not converted. Precision
            // cuts the text, "%.3s" making "abc" of "abcdef".
            if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray
                && value.typeId() != QMetaType::QChar)
                invalid(m_format);
            return spec.precision >= 0 ? value.toString().left(spec.precision) : value.toString();
        case 'p':
            return QString::number(value.toULongLong(), 16).toUpper().rightJustified(8, u'0');
        default:
            invalid(m_format);
        }
    }

    static QString formatFloat(double v, const Spec &spec, const QLocale &c)
    {
        switch (spec.type.unicode()) {
        case 'f':
            return c.toString(v, 'f', spec.precision < 0 ? 2 : spec.precision);
        case 'n': case 'm': {
            // Thousands separators, in the invariant English form.
            const QLocale english(QLocale::English, QLocale::UnitedStates);
            // Groups the digits, 1234567.891 becoming 1,234,567.89, whereas the C locale used for
            // 'f' writes no separators.
            return english.toString(v, 'f', spec.precision < 0 ? 2 : spec.precision);
        }
        case 'e':
            // Precision here counts all digits, but toString counts those after the point, hence
            // the minus one: "%.3e" of 1234.5 gives 1.23E+03.
            return c.toString(v, 'E', spec.precision < 0 ? 14 : std::max(0, spec.precision - 1));
        default:
            return c.toString(v, 'g', spec.precision < 0 ? 15 : spec.precision);
        }
    }

    static QString pad(const QString &text, const Spec &spec)
    {
        // Covers a width not given (-1) too. Text longer than the width is never cut.
        if (spec.width <= text.size())
            return text;
        const QString fill(spec.width - text.size(), u' ');
        return spec.leftAlign ? text + fill : fill + text;
    }

    // Both are references, so a Formatter must not outlive the format and arguments it was built
    // from.
    const QString &m_format;
    const QVariantList &m_args;
    int m_next = 0;
};

} // namespace

QString Format(const QString &format, const QVariantList &args)
{
    return Formatter(format, args).run();
}
