/*
 * Reads and writes the properties of an object through the accessor functions stored in its
 * class's table. A table starts from its parent's entries and grows by appending. An item pairs an
 * object with one table entry, and an iterator collects the items of the wanted kinds. The
 * look-ups by name build on these, the string one also searching nested objects. Items hold plain
 * pointers, so the object and its table must outlive them.
 */
#include "ycTypInfo.h"

#include <QSet>

TPropertyTable::TPropertyTable(QString className, const TPropertyTable *inherited)
    : m_className(std::move(className))
{
    // A copy, not a link: entries appended to the parent's table later don't appear here.
    if (inherited)
        m_props = inherited->m_props;
}

const TPropInfo *TPropertyTable::Find(const QString &name) const
{
    for (const TPropInfo &prop : m_props)
        if (prop.name.compare(name, Qt::CaseInsensitive) == 0)
            return &prop;
    return nullptr;
}

// The name check covers the inherited entries too, so "width" clashes with a parent's "Width".
// Appending may move the list's storage, so pointers from an earlier Find must not be kept across
// it.
void TPropertyTable::Append(TPropInfo prop)
{
    // Two properties of one name would write two attributes of one name.
    YC_ASSERT(!Find(prop.name));
    m_props.append(std::move(prop));
}

// ---------------------------------------------------------------------------

TPublishedPropItem::TPublishedPropItem(TPersistent *object, const TPropInfo *prop)
    : m_object(object), m_prop(prop)
{
    YC_ASSERT(object && prop);
}

qint64 TPublishedPropItem::GetOrdValue() const
{
    YC_ASSERT(tkOrdinals.testFlag(m_prop->kind));
    return m_prop->getInt(*m_object);
}

void TPublishedPropItem::SetOrdValue(qint64 value)
{
    YC_ASSERT(tkOrdinals.testFlag(m_prop->kind));
    // Must come before the setter, which casts to the property's own type: 300 for an unsigned
    // 8-bit property would otherwise be stored as 44.
    CheckRange(value);
    m_prop->setInt(*m_object, value);
}

qint64 TPublishedPropItem::GetInt64Value() const
{
    YC_ASSERT(m_prop->kind == tkInt64);
    return m_prop->getInt(*m_object);
}

void TPublishedPropItem::SetInt64Value(qint64 value)
{
    YC_ASSERT(m_prop->kind == tkInt64);
    // Matters for unsigned 64-bit properties, whose range here is 0 up to the largest qint64: a
    // negative value is refused rather than wrapped.
    CheckRange(value);
    m_prop->setInt(*m_object, value);
}

double TPublishedPropItem::GetFloatValue() const
{
    YC_ASSERT(m_prop->kind == tkFloat);
    return m_prop->getFloat(*m_object);
}

void TPublishedPropItem::SetFloatValue(double value)
{
    YC_ASSERT(m_prop->kind == tkFloat);
    // No range applies to this kind; NaN and infinities reach the setter too.
    m_prop->setFloat(*m_object, value);
}

QString TPublishedPropItem::GetStrValue() const
{
    YC_ASSERT(m_prop->kind == tkString);
    return m_prop->getString(*m_object);
}

void TPublishedPropItem::SetStrValue(const QString &value)
{
    YC_ASSERT(m_prop->kind == tkString);
    m_prop->setString(*m_object, value);
}

TPersistent *TPublishedPropItem::GetObjectValue() const
{
    YC_ASSERT(m_prop->kind == tkClass);
    // Null when the property is a pointer that holds nothing.
    return m_prop->getObject(*m_object);
}

void TPublishedPropItem::CheckRange(qint64 value) const
{
    // Both bounds are valid values: an enumeration of 3 values takes 0 and 2, and throws on -1 and
    // 3.
    if (value < m_prop->minValue || value > m_prop->maxValue)
        throw EConvertError(QStringLiteral("%1 is not a valid value of property %2 (%3 .. %4)")
                                .arg(value)
                                .arg(m_prop->name)
                                .arg(m_prop->minValue)
                                .arg(m_prop->maxValue));
}

// ---------------------------------------------------------------------------

TPublishedPropIterator::TPublishedPropIterator(TPersistent *object, TPropKinds kinds)
{
    YC_ASSERT(object);
    // The items point into the table's own list, so the loop variable must stay a reference.
    for (const TPropInfo &prop : object->Properties().Props())
        if (kinds.testFlag(prop.kind))
            m_items.append(TPublishedPropItem(object, &prop));
}

const TPublishedPropItem &TPublishedPropIterator::Current() const
{
    YC_ASSERT(!IsDone());
    return m_items.at(m_pos);
}

TPublishedPropItem &TPublishedPropIterator::Current()
{
    YC_ASSERT(!IsDone());
    return m_items[m_pos];
}

// ---------------------------------------------------------------------------

namespace {

std::optional<TPublishedPropItem> FindPropIn(TPersistent *object, const QString &name, TPropKind kind,
                                             QSet<const TPersistent *> &visited)
{
    if (!object || visited.contains(object))
        return std::nullopt; // object graphs may refer back to their owners
    visited.insert(object);
    // The object's own properties come before nested ones. A property of the right name but
    // another kind doesn't end the search.
    for (TPublishedPropIterator it(object, kind); !it.IsDone(); it.Next())
        if (it.Current().Name().compare(name, Qt::CaseInsensitive) == 0)
            return it.Current();
    // The first nested object is searched to its full depth before the second; visited is shared
    // by all branches, so an object reached twice is searched once.
    for (TPublishedPropIterator it(object, tkClass); !it.IsDone(); it.Next())
        if (auto found = FindPropIn(it.Current().GetObjectValue(), name, kind, visited))
            return found;
    return std::nullopt;
}

} // namespace

std::optional<TPublishedPropItem> TTypInfoUtils::FindProp(TPersistent *object, const QString &name,
                                                          TPropKind kind)
{
    QSet<const TPersistent *> visited;
    return FindPropIn(object, name, kind, visited);
}

bool TTypInfoUtils::GetStrProp(TPersistent *object, const QString &name, QString &value)
{
    const std::optional<TPublishedPropItem> item = FindProp(object, name, tkString);
    // When nothing is found, value keeps what the caller put there; an empty string that was found
    // still returns true.
    if (item)
        value = item->GetStrValue();
    return item.has_value();
}

bool TTypInfoUtils::GetBoolProp(TPersistent *object, const QString &name, bool defaultValue)
{
    const TPropInfo *prop = object ? object->Properties().Find(name) : nullptr;
    if (!prop || prop->kind != tkBoolean)
        return defaultValue;
    return TPublishedPropItem(object, prop).GetOrdValue() != 0;
}
