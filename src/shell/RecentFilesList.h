#pragma once
// The most recently used data files, newest first, as the File menu and the
// toolbar's Open drop-down list them. The list is kept in the settings file
// under keys "File1", "File2"... of the section it is given.

#include "ycOptions.h"

#include <QObject>
#include <QStringList>

class TRecentFilesList : public QObject, public IRecentFilesStorage
{
    Q_OBJECT

public:
    static constexpr int MaxItems = 5;

    explicit TRecentFilesList(QObject *parent = nullptr);

    const QStringList &Items() const { return m_items; }
    bool IsEmpty() const { return m_items.isEmpty(); }
    QString First() const { return m_items.value(0); }
    // Puts the name at the top; the same file further down (same canonical
    // path) moves up instead of being listed twice.
    void Add(const QString &fileName);
    void Remove(const QString &fileName);
    void Clear();

    void LoadFromIni(const TycIniFile &ini, const QString &section) override;
    void SaveToIni(TycIniFile &ini, const QString &section) const override;

signals:
    void changed();

private:
    qsizetype IndexOf(const QString &fileName) const;

    QStringList m_items;
};
