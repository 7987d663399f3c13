#pragma once
// One settings object read from the text a row stores. While the object is
// as it was read, the row keeps that text as it is: a text that does not
// read gives the defaults (and is reported) but is not replaced until the
// setting is changed - the program does not overwrite what it could not read
// on its own account - and a text that reads is not rewritten in another
// form.

#include "ycSpoiltSettings.h"

#include <QString>
#include <functional>
#include <memory>

template <class T>
class TStoredSetting
{
public:
    // make(text): the object read from the text, raising for a text that does
    // not read; make of an empty text gives the defaults.
    using TMake = std::function<std::unique_ptr<T>(const QString &text)>;

    TStoredSetting(QString name, TMake make) : m_name(std::move(name)), m_make(std::move(make)) {}

    bool IsBuilt() const { return m_object != nullptr; }

    // Built on first use from the stored text.
    T &Get(const QString &stored)
    {
        if (!m_object)
            Build(stored);
        return *m_object;
    }

    // A new text read onto the object (built from it when not yet built): the
    // caller's own change, so a text that does not read leaves the defaults,
    // and they are what is stored.
    void Load(const QString &text)
    {
        if (!m_object) {
            if (!Build(text))
                m_stored = m_readText;
            return;
        }
        if (!TSpoiltSettings::Read(m_name, [this, &text]() { m_object->LoadFromXML(text); }))
            m_object = m_make(QString());
        // What the text lacks kept the object's values: only its own text
        // stands for it.
        m_stored = m_readText = m_object->SaveToXML();
    }

    // The text to store for the object.
    QString TextToStore() const
    {
        const QString text = m_object->SaveToXML();
        return text == m_readText ? m_stored : text;
    }

    // TextToStore, for the row about to be written: from now on the row
    // holds it.
    QString WriteText()
    {
        const QString text = m_object->SaveToXML();
        if (text != m_readText)
            m_stored = m_readText = text;
        return m_stored;
    }

    void Reset()
    {
        m_object.reset();
        m_stored.clear();
        m_readText.clear();
    }

private:
    // False when the text did not read: the object holds the defaults.
    bool Build(const QString &stored)
    {
        const bool read = TSpoiltSettings::Read(m_name, [this, &stored]() { m_object = m_make(stored); });
        if (!read)
            m_object = m_make(QString());
        m_stored = stored;
        m_readText = m_object->SaveToXML();
        return read;
    }

    QString m_name;
    TMake m_make;
    std::unique_ptr<T> m_object;
    QString m_stored; // the row's text
    QString m_readText; // the object's text when the row's was read
};
