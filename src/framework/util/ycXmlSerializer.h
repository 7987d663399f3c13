#pragma once
// Settings objects as XML text: the root element is named after the object's
// class, every property of its table becomes an attribute (numbers and text)
// or a child element named after the property (nested objects), and the
// items of a list follow as child elements named after their class and
// marked IsListItem="true". Reading goes into an existing object: what the
// text lacks keeps its value, what the object does not know is ignored.
// Numbers are written and read in the invariant (C) locale. Attributes keep
// the order of the property table, so equal settings give equal text.

#include "ycException.h"
#include "ycTypInfo.h"

#include <QList>
#include <QPair>
#include <QString>

#include <list>

// A small element tree: attributes in the order they were set (a DOM keeps
// them in hash order, which changes from run to run).
class TXmlElement
{
public:
    explicit TXmlElement(QString name = {}) : m_name(std::move(name)) {}

    const QString &Name() const { return m_name; }
    bool HasAttribute(const QString &name) const;
    QString Attribute(const QString &name) const;
    // Replaces the value of an attribute that is there, else appends one.
    void SetAttribute(const QString &name, const QString &value);
    const QList<QPair<QString, QString>> &Attributes() const { return m_attributes; }

    // Children never move: a reference stays good while siblings are added.
    TXmlElement &AddChild(const QString &name);
    const std::list<TXmlElement> &Children() const { return m_children; }
    // The first child of that name; nullptr when there is none.
    const TXmlElement *FirstChild(const QString &name) const;

    // The document text, with an XML declaration and one blank per level.
    QString ToDocument() const;
    // The root element of a document; raises EXmlError for text that is not
    // well-formed XML.
    static TXmlElement ParseDocument(const QString &text);

private:
    QString m_name;
    QList<QPair<QString, QString>> m_attributes;
    std::list<TXmlElement> m_children;
};

// Implemented by settings objects that hold a list of items.
class IXmlSerializableList
{
public:
    virtual ~IXmlSerializableList() = default;
    // Appends a new item with default values and returns it.
    virtual TPersistent *AddNewItem() = 0;
    virtual void Clear() = 0;
    virtual int GetCount() const = 0;
    virtual TPersistent *GetItem(int index) const = 0;
};

// Text that is not well-formed XML, or a value XML cannot hold.
class EXmlError : public Exception
{
public:
    using Exception::Exception;
};

class TXmlSerializer
{
public:
    TXmlSerializer() = delete;

    static QString ToXML(const TPersistent &object);
    // Blank text leaves the object as it is. Raises EXmlError for text that
    // is not XML (the object unchanged) and EConvertError for a value that
    // does not fit its property (the properties before it already read).
    static void FromXML(TPersistent &object, const QString &text);

    static void WriteObject(const TPersistent &object, TXmlElement &element);
    static void ReadObject(TPersistent &object, const TXmlElement &element);
    static TXmlElement &AddChildElement(TXmlElement &parent, const QString &name, bool isListItem);
};
