#pragma once
// Published properties without RTTI: each settings class declares a table of
// its properties (name, kind, getter, setter, nested object), in declaration
// order with the inherited ones first. The XML serializer and the property
// look-ups walk these tables.
//
//   class TFilterSetting : public TPersistent {
//   public:
//       const TPropertyTable &Properties() const override { return ClassProperties(); }
//       static const TPropertyTable &ClassProperties()
//       {
//           static const TPropertyTable table =
//               TPropertyTable::Of<TFilterSetting>("TFilterSetting", &TBaseSetting::ClassProperties())
//                   .Integer("Width", &TFilterSetting::Width, &TFilterSetting::SetWidth)
//                   .Boolean("Visible", &TFilterSetting::m_visible)   // a field works too
//                   .Enumeration("Mode", &TFilterSetting::m_mode, 3)  // 3 values: 0 .. 2
//                   .Object("Font", &TFilterSetting::m_font);         // a TPersistent member
//           return table;
//       }
//   };
//
// Getters may be member functions, fields or callables taking const C&;
// setters member functions or callables taking (C&, value).

#include "ycException.h"

#include <QFlags>
#include <QList>
#include <QString>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

enum TPropKind : unsigned {
    tkInteger = 1 << 0,
    tkChar = 1 << 1,
    tkEnumeration = 1 << 2,
    tkBoolean = 1 << 3,
    tkSet = 1 << 4,
    tkInt64 = 1 << 5,
    tkFloat = 1 << 6,
    tkString = 1 << 7,
    tkClass = 1 << 8,
};
Q_DECLARE_FLAGS(TPropKinds, TPropKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPropKinds)

inline constexpr TPropKinds tkOrdinals = TPropKinds(tkInteger | tkChar | tkEnumeration | tkBoolean | tkSet);
inline constexpr TPropKinds tkAny = TPropKinds(0x1FF);

class TPersistent;

struct TPropInfo
{
    QString name;
    TPropKind kind = tkInteger;
    // Ordinal kinds and tkInt64 go through the 64-bit accessors, with the
    // range of values the property accepts.
    std::function<qint64(const TPersistent &)> getInt;
    std::function<void(TPersistent &, qint64)> setInt;
    qint64 minValue = 0;
    qint64 maxValue = 0;
    std::function<double(const TPersistent &)> getFloat;
    std::function<void(TPersistent &, double)> setFloat;
    std::function<QString(const TPersistent &)> getString;
    std::function<void(TPersistent &, const QString &)> setString;
    std::function<TPersistent *(TPersistent &)> getObject;
};

class TPropertyTable
{
public:
    explicit TPropertyTable(QString className, const TPropertyTable *inherited = nullptr);

    template <class C>
    class Builder;
    template <class C>
    static Builder<C> Of(QString className, const TPropertyTable *inherited = nullptr);

    const QString &ClassName() const { return m_className; }
    const QList<TPropInfo> &Props() const { return m_props; }
    // By name, letter case ignored; nullptr when there is none.
    const TPropInfo *Find(const QString &name) const;
    void Append(TPropInfo prop);

private:
    QString m_className;
    QList<TPropInfo> m_props;
};

// An object with published properties.
class TPersistent
{
public:
    virtual ~TPersistent() = default;
    virtual const TPropertyTable &Properties() const = 0;
    QString ClassName() const { return Properties().ClassName(); }
};

namespace yc::typinfo {

template <class C>
C &Cast(TPersistent &object)
{
    return dynamic_cast<C &>(object);
}

template <class C>
const C &Cast(const TPersistent &object)
{
    return dynamic_cast<const C &>(object);
}

template <class R>
TPersistent *AsPersistent(R &&value)
{
    using V = std::remove_cvref_t<R>;
    if constexpr (std::is_pointer_v<V>)
        return value;
    else if constexpr (requires { value.get(); })
        return value.get(); // smart pointers
    else
        return &value;
}

template <class C, class M>
auto FieldSetter(M C::*field)
{
    static_assert(!std::is_function_v<M>, "a field: pass a setter with a getter function");
    return [field](C &object, const M &value) { object.*field = value; };
}

} // namespace yc::typinfo

template <class C>
class TPropertyTable::Builder
{
public:
    Builder(QString className, const TPropertyTable *inherited) : m_table(std::move(className), inherited) {}
    operator TPropertyTable() const { return m_table; }

    template <class Getter, class Setter>
    Builder &Integer(const QString &name, Getter get, Setter set) { return AddInt(name, tkInteger, get, set); }
    template <class M>
    Builder &Integer(const QString &name, M C::*field) { return Integer(name, field, yc::typinfo::FieldSetter(field)); }

    template <class Getter, class Setter>
    Builder &Int64(const QString &name, Getter get, Setter set) { return AddInt(name, tkInt64, get, set); }
    template <class M>
    Builder &Int64(const QString &name, M C::*field) { return Int64(name, field, yc::typinfo::FieldSetter(field)); }

    template <class Getter, class Setter>
    Builder &Boolean(const QString &name, Getter get, Setter set) { return AddInt(name, tkBoolean, get, set); }
    template <class M>
    Builder &Boolean(const QString &name, M C::*field) { return Boolean(name, field, yc::typinfo::FieldSetter(field)); }

    // A set as the integer of its bit mask.
    template <class Getter, class Setter>
    Builder &Set(const QString &name, Getter get, Setter set) { return AddInt(name, tkSet, get, set); }
    template <class M>
    Builder &Set(const QString &name, M C::*field) { return Set(name, field, yc::typinfo::FieldSetter(field)); }

    // A character by its code.
    template <class Getter, class Setter>
    Builder &Char(const QString &name, Getter get, Setter set)
    {
        TPropInfo prop = Named(name, tkChar);
        prop.getInt = [get](const TPersistent &o) -> qint64 { return QChar(std::invoke(get, Cast(o))).unicode(); };
        prop.setInt = [set](TPersistent &o, qint64 v) { std::invoke(set, Cast(o), QChar(char16_t(v))); };
        prop.minValue = 0;
        prop.maxValue = 0xFFFF;
        return Add(std::move(prop));
    }
    template <class M>
    Builder &Char(const QString &name, M C::*field) { return Char(name, field, yc::typinfo::FieldSetter(field)); }

    // An enumeration by its position; count values (0 .. count - 1) are valid.
    template <class Getter, class Setter>
    Builder &Enumeration(const QString &name, Getter get, Setter set, int count)
    {
        using E = std::remove_cvref_t<std::invoke_result_t<Getter, const C &>>;
        TPropInfo prop = Named(name, tkEnumeration);
        prop.getInt = [get](const TPersistent &o) -> qint64 { return static_cast<qint64>(std::invoke(get, Cast(o))); };
        prop.setInt = [set](TPersistent &o, qint64 v) { std::invoke(set, Cast(o), static_cast<E>(v)); };
        prop.minValue = 0;
        prop.maxValue = count - 1;
        return Add(std::move(prop));
    }
    template <class M>
    Builder &Enumeration(const QString &name, M C::*field, int count)
    {
        return Enumeration(name, field, yc::typinfo::FieldSetter(field), count);
    }

    template <class Getter, class Setter>
    Builder &Float(const QString &name, Getter get, Setter set)
    {
        TPropInfo prop = Named(name, tkFloat);
        prop.getFloat = [get](const TPersistent &o) -> double { return std::invoke(get, Cast(o)); };
        prop.setFloat = [set](TPersistent &o, double v) { std::invoke(set, Cast(o), v); };
        return Add(std::move(prop));
    }
    template <class M>
    Builder &Float(const QString &name, M C::*field) { return Float(name, field, yc::typinfo::FieldSetter(field)); }

    template <class Getter, class Setter>
    Builder &String(const QString &name, Getter get, Setter set)
    {
        TPropInfo prop = Named(name, tkString);
        prop.getString = [get](const TPersistent &o) -> QString { return std::invoke(get, Cast(o)); };
        prop.setString = [set](TPersistent &o, const QString &v) { std::invoke(set, Cast(o), v); };
        return Add(std::move(prop));
    }
    template <class M>
    Builder &String(const QString &name, M C::*field) { return String(name, field, yc::typinfo::FieldSetter(field)); }

    // A nested object the property holds (a member, a pointer or a smart
    // pointer, or a getter returning one); it is read into, never replaced.
    template <class Getter>
    Builder &Object(const QString &name, Getter get)
    {
        TPropInfo prop = Named(name, tkClass);
        prop.getObject = [get](TPersistent &o) -> TPersistent * {
            return yc::typinfo::AsPersistent(std::invoke(get, Cast(o)));
        };
        return Add(std::move(prop));
    }

private:
    static C &Cast(TPersistent &o) { return yc::typinfo::Cast<C>(o); }
    static const C &Cast(const TPersistent &o) { return yc::typinfo::Cast<C>(o); }

    static TPropInfo Named(const QString &name, TPropKind kind)
    {
        TPropInfo prop;
        prop.name = name;
        prop.kind = kind;
        return prop;
    }

    // Integers, Booleans and sets: the range is the value type's.
    template <class Getter, class Setter>
    Builder &AddInt(const QString &name, TPropKind kind, Getter get, Setter set)
    {
        using T = std::remove_cvref_t<std::invoke_result_t<Getter, const C &>>;
        static_assert(std::is_integral_v<T>, "an integral property type");
        TPropInfo prop = Named(name, kind);
        prop.getInt = [get](const TPersistent &o) -> qint64 { return static_cast<qint64>(std::invoke(get, Cast(o))); };
        prop.setInt = [set](TPersistent &o, qint64 v) { std::invoke(set, Cast(o), static_cast<T>(v)); };
        prop.minValue = static_cast<qint64>(std::numeric_limits<T>::min());
        prop.maxValue = std::numeric_limits<T>::max() > std::numeric_limits<qint64>::max()
            ? std::numeric_limits<qint64>::max()
            : static_cast<qint64>(std::numeric_limits<T>::max());
        return Add(std::move(prop));
    }

    Builder &Add(TPropInfo prop)
    {
        m_table.Append(std::move(prop));
        return *this;
    }

    TPropertyTable m_table;
};

template <class C>
TPropertyTable::Builder<C> TPropertyTable::Of(QString className, const TPropertyTable *inherited)
{
    return Builder<C>(std::move(className), inherited);
}

// One property of one object, with typed access that asserts the kind.
class TPublishedPropItem
{
public:
    TPublishedPropItem(TPersistent *object, const TPropInfo *prop);

    const QString &Name() const { return m_prop->name; }
    TPropKind Kind() const { return m_prop->kind; }
    const TPropInfo &Info() const { return *m_prop; }

    // Ordinal kinds (integer, character, enumeration, Boolean, set).
    qint64 GetOrdValue() const;
    // Raises EConvertError for a value outside the property's range.
    void SetOrdValue(qint64 value);
    qint64 GetInt64Value() const;
    void SetInt64Value(qint64 value);
    double GetFloatValue() const;
    void SetFloatValue(double value);
    QString GetStrValue() const;
    void SetStrValue(const QString &value);
    TPersistent *GetObjectValue() const;

private:
    void CheckRange(qint64 value) const;

    TPersistent *m_object;
    const TPropInfo *m_prop;
};

// The object's properties whose kind is in the set, in table order.
class TPublishedPropIterator
{
public:
    TPublishedPropIterator(TPersistent *object, TPropKinds kinds = tkAny);

    void First() { m_pos = 0; }
    void Next() { ++m_pos; }
    bool IsDone() const { return m_pos < 0 || m_pos >= m_items.size(); }
    const TPublishedPropItem &Current() const;
    TPublishedPropItem &Current();

private:
    QList<TPublishedPropItem> m_items;
    qsizetype m_pos = 0;
};

class TTypInfoUtils
{
public:
    TTypInfoUtils() = delete;

    // The object property of that name (letter case ignored) in the object
    // or, depth first, in the objects its object properties hold; true when
    // found and its value is a T.
    template <class T>
    static bool GetObjectProp(TPersistent *object, const QString &name, T *&value)
    {
        const std::optional<TPublishedPropItem> item = FindProp(object, name, tkClass);
        T *found = item ? dynamic_cast<T *>(item->GetObjectValue()) : nullptr;
        if (found)
            value = found;
        return found != nullptr;
    }

    // The same search over string properties.
    static bool GetStrProp(TPersistent *object, const QString &name, QString &value);
    // The object's own Boolean property of that name, else the default.
    static bool GetBoolProp(TPersistent *object, const QString &name, bool defaultValue);

private:
    static std::optional<TPublishedPropItem> FindProp(TPersistent *object, const QString &name, TPropKind kind);
};
