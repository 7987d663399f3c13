/*
 * Converts settings objects to XML text and back, with a small element tree in between. Writing
 * walks the published properties of an object into attributes and child elements, adds its list
 * items, and turns only the finished tree into text. Reading parses the whole text into a tree
 * first and then looks up each property of the target by name, so a syntax error shows before the
 * object is touched. Nested objects and list items recurse through the same WriteObject and
 * ReadObject.
 */
#include "ycXmlSerializer.h"

#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const QString IsListItemName = QStringLiteral("IsListItem");

bool IsListItem(const TXmlElement &element)
{
    // A missing attribute reads as empty text, which matches none of the accepted forms, so an
    // unmarked child is not an item.
    const QString value = element.Attribute(IsListItemName).trimmed();
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || value == u"1" || value == u"-1";
}

// XML 1.0 has no way to write most control characters; text holding one
// would be written but could never be read back.
void CheckXmlText(const QString &text, const QString &propName)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // The ranges leave out the surrogates, U+FFFE and U+FFFF. A surrogate is accepted below
        // only as a high and low pair, and ++i then steps over the low half, which would fail this
        // test by itself.
        bool valid = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            valid = true;
            ++i;
        }
        if (!valid)
            throw EXmlError(QStringLiteral("The value of %1 holds the character U+%2, which XML cannot store")
                                .arg(propName)
                                .arg(int(c), 4, 16, QLatin1Char('0')));
    }
}

// The invariant forms: C-locale digits, the shortest text that reads back
// as the same double.
QString FloatToText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double TextToFloat(const QString &text, const QString &propName)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text is read in C-locale form whatever the user's settings, so "1,5" raises the exception
    // instead of being taken as 1.5.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value of %2").arg(text, propName));
    return value;
}

qint64 TextToInt(const QString &text, const QString &propName)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Empty text, "3.0" and numbers beyond 64 bits fail here too.
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value of %2").arg(text, propName));
    return value;
}

void WriteProperty(const TPublishedPropItem &item, TXmlElement &element)
{
    const QString &name = item.Name();
    switch (item.Kind()) {
    case tkInt64:
        element.SetAttribute(name, QString::number(item.GetInt64Value()));
        break;
    case tkFloat:
        element.SetAttribute(name, FloatToText(item.GetFloatValue()));
        break;
    case tkString: {
        const QString text = item.GetStrValue();
        CheckXmlText(text, name);
        element.SetAttribute(name, text);
        break;
    }
    case tkClass: {
        TPersistent *child = item.GetObjectValue();
        YC_ASSERT(child); // object properties always hold an object
        // The false leaves off the list mark, which lets ReadObjectProperty tell this element from
        // a list item of the same name.
        TXmlElement &childElement = TXmlSerializer::AddChildElement(element, name, false);
        TXmlSerializer::WriteObject(*child, childElement);
        break;
    }
    default: // the ordinal kinds
        element.SetAttribute(name, QString::number(item.GetOrdValue()));
        break;
    }
}

void ReadObjectProperty(const TPublishedPropItem &item, const TXmlElement &element)
{
    const TXmlElement *child = element.FirstChild(item.Name());
    TPersistent *object = item.GetObjectValue();
    // Only the first child of that name is looked at. WriteObject puts properties ahead of items,
    // so a nested object's element comes before a list item that shares its name; if only such an
    // item is there, the object keeps its values.
    if (child && !IsListItem(*child) && object)
        TXmlSerializer::ReadObject(*object, *child);
}

void ReadProperty(TPublishedPropItem &item, const TXmlElement &element)
{
    const QString &name = item.Name();
    // Objects live in child elements, not attributes, so they must branch off before the attribute
    // test below, which would skip them.
    if (item.Kind() == tkClass) {
        ReadObjectProperty(item, element);
        return;
    }
    if (!element.HasAttribute(name))
        return; // what the text lacks keeps its value
    const QString text = element.Attribute(name);
    switch (item.Kind()) {
    case tkInt64:
        item.SetInt64Value(TextToInt(text, name));
        break;
    case tkFloat:
        item.SetFloatValue(TextToFloat(text, name));
        break;
    case tkString:
        item.SetStrValue(text);
        break;
    default:
        // Ordinal values are stored as the numbers from GetOrdValue, so a name in place of a
        // number raises EConvertError.
        item.SetOrdValue(TextToInt(text, name));
        break;
    }
}

} // namespace

QString TXmlSerializer::ToXML(const TPersistent &object)
{
    TXmlElement root(object.ClassName());
    WriteObject(object, root);
    return root.ToDocument();
}

void TXmlSerializer::FromXML(TPersistent &object, const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    // The root's name is not compared with the class name; properties are matched by their own
    // names alone.
    ReadObject(object, TXmlElement::ParseDocument(text));
}

void TXmlSerializer::WriteObject(const TPersistent &object, TXmlElement &element)
{
    // Only read through the item; it is not const because reading needs it writable.
    auto &target = const_cast<TPersistent &>(object);
    for (TPublishedPropIterator it(&target); !it.IsDone(); it.Next())
        WriteProperty(it.Current(), element);
    // Being a list is optional and comes on top of the properties, so one object can have both
    // attributes and items.
    if (const auto *list = dynamic_cast<const IXmlSerializableList *>(&object)) {
        for (int i = 0; i < list->GetCount(); ++i) {
            const TPersistent *item = list->GetItem(i);
            YC_ASSERT(item);
            WriteObject(*item, AddChildElement(element, item->ClassName(), true));
        }
    }
}

void TXmlSerializer::ReadObject(TPersistent &object, const TXmlElement &element)
{
    for (TPublishedPropIterator it(&object); !it.IsDone(); it.Next())
        ReadProperty(it.Current(), element);
    if (auto *list = dynamic_cast<IXmlSerializableList *>(&object)) {
        // Unlike properties, items do not survive being absent: an element without any item leaves
        // the list empty.
        list->Clear();
        // The item's element name is not checked: the list makes its own items.
        for (const TXmlElement &child : element.Children()) {
            // Children also holds the elements of nested objects, which the property loop has
            // dealt with.
            if (!IsListItem(child))
                continue;
            TPersistent *item = list->AddNewItem();
            YC_ASSERT(item);
            // Attributes the text lacks leave the new item's default values in place.
            ReadObject(*item, child);
        }
    }
}

TXmlElement &TXmlSerializer::AddChildElement(TXmlElement &parent, const QString &name, bool isListItem)
{
    TXmlElement &child = parent.AddChild(name);
    if (isListItem)
        child.SetAttribute(IsListItemName, QStringLiteral("true"));
    return child;
}

// ---------------------------------------------------------------------------

bool TXmlElement::HasAttribute(const QString &name) const
{
    return std::any_of(m_attributes.cbegin(), m_attributes.cend(),
                       [&](const auto &attribute) { return attribute.first == name; });
}

QString TXmlElement::Attribute(const QString &name) const
{
    // A missing attribute and an empty one both give empty text; ReadProperty asks HasAttribute
    // first so that a stored empty string still overwrites the old value.
    for (const auto &attribute : m_attributes)
        if (attribute.first == name)
            return attribute.second;
    return {};
}

void TXmlElement::SetAttribute(const QString &name, const QString &value)
{
    // A replaced attribute keeps its place in the order, so setting it twice does not change the
    // layout of the text.
    for (auto &attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = value;
            return;
        }
    }
    m_attributes.append({name, value});
}

TXmlElement &TXmlElement::AddChild(const QString &name)
{
    // A std::list keeps its elements at fixed addresses; ParseDocument relies on this, as it holds
    // pointers to open elements while it adds children.
    return m_children.emplace_back(name);
}

const TXmlElement *TXmlElement::FirstChild(const QString &name) const
{
    for (const TXmlElement &child : m_children)
        if (child.m_name == name)
            return &child;
    return nullptr;
}

namespace {

void WriteElement(QXmlStreamWriter &writer, const TXmlElement &element)
{
    writer.writeStartElement(element.Name());
    // Attributes have to follow the start tag directly, since the writer closes that tag once a
    // child begins.
    for (const auto &attribute : element.Attributes())
        writer.writeAttribute(attribute.first, attribute.second);
    for (const TXmlElement &child : element.Children())
        WriteElement(writer, child);
    writer.writeEndElement();
}

} // namespace

QString TXmlElement::ToDocument() const
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(1);
    writer.writeStartDocument();
    WriteElement(writer, *this);
    writer.writeEndDocument();
    if (writer.hasError())
        throw EXmlError(QStringLiteral("The settings could not be written as XML"));
    return text;
}

TXmlElement TXmlElement::ParseDocument(const QString &text)
{
    QXmlStreamReader reader(text);
    TXmlElement root;
    std::vector<TXmlElement *> open; // the elements whose end tag is still to come
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // The stack is empty only for the root. The reader reports a second top-level element
            // as an error, so root is assigned once.
            TXmlElement &element = open.empty() ? (root = TXmlElement(reader.qualifiedName().toString()))
                                                : open.back()->AddChild(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute &attribute : reader.attributes())
                element.m_attributes.append({attribute.qualifiedName().toString(), attribute.value().toString()});
            open.push_back(&element);
        } else if (reader.isEndElement()) {
            // The reader reports an end tag only for an element it has opened, so the stack is not
            // empty here.
            open.pop_back();
        }
    }
    // The loop also ends on an error, because atEnd() is then true; this test keeps a half-built
    // tree from being returned.
    if (reader.hasError())
        throw EXmlError(QStringLiteral("The settings are not valid XML: %1 (line %2, column %3)")
                            .arg(reader.errorString())
                            .arg(reader.lineNumber())
                            .arg(reader.columnNumber()));
    return root;
}
