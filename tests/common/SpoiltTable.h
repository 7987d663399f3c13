#pragma once
// A disk spoiling one table of the open data file while the program runs:
// every page of the table's b-tree is overwritten on disk, and the
// connection then forgets the pages it holds, as memory pressure makes it,
// so that the table's next read goes to the disk and meets the damage.

#include "HeDBFileBase.h"
#include "HePageReader.h"
#include "db/ycDB.h"
#include "db/ycDataSet.h"
#include "db/ycSQLiteDB.h"

#include <QAction>
#include <QFile>
#include <QList>
#include <QString>

// The table's pages, found by following its b-tree from the root the engine
// names; empty when the table is not there.
inline QList<quint32> TablePages(const QString &table)
{
    TycConnectionBase &connection = *GetCurrentConnection();
    const IDataSetSourcePtr root = connection.OpenQuery(
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = '%1'").arg(table),
        ckReadOnly);
    TDataSet &rows = root->GetDataSet();
    rows.First();
    if (rows.Eof())
        return {};
    const THeDBFileBase &dataFile = *THeDBFileBase::Instance();
    THePageReader reader(dataFile.GetFileName(), TycSQLiteConnection::KeyOf(dataFile.GetUserPassword()));
    QList<quint32> pages;
    QList<quint32> stack{quint32(rows.Fields().front()->Value().toUInt())};
    while (!stack.isEmpty()) {
        const quint32 number = stack.takeLast();
        pages << number;
        const std::optional<QByteArray> page = reader.Page(number);
        if (page && THePageReader::Kind(*page, number) == THePageReader::TableInterior)
            stack << THePageReader::Children(*page, number);
    }
    return pages;
}

// Spoils the table's pages; returns what they held, for RestorePages, or an
// empty list when a page could not be written.
inline QList<QPair<quint32, QByteArray>> SpoilTable(const QString &table)
{
    QFile file(THeDBFileBase::Instance()->GetFileName());
    if (!file.open(QIODevice::ReadWrite))
        return {};
    QList<QPair<quint32, QByteArray>> held;
    for (const quint32 page : TablePages(table)) {
        const qint64 offset = qint64(page - 1) * THePageReader::PageSize;
        if (!file.seek(offset))
            return {};
        held.append({page, file.read(THePageReader::PageSize)});
        if (!file.seek(offset) || file.write(QByteArray(THePageReader::PageSize, '\x5A')) != THePageReader::PageSize)
            return {};
    }
    file.close();
    GetCurrentConnection()->ExecSQL(QStringLiteral("PRAGMA shrink_memory"));
    return held;
}

// The disk mended: the pages hold again what they held.
inline bool RestorePages(const QList<QPair<quint32, QByteArray>> &held)
{
    QFile file(THeDBFileBase::Instance()->GetFileName());
    if (!file.open(QIODevice::ReadWrite))
        return false;
    for (const auto &[page, bytes] : held)
        if (!file.seek(qint64(page - 1) * THePageReader::PageSize) || file.write(bytes) != bytes.size())
            return false;
    file.close();
    GetCurrentConnection()->ExecSQL(QStringLiteral("PRAGMA shrink_memory"));
    return true;
}

// Runs the action's command as a click does, for a command that meets the
// damage: the error leaves through this call. QtGui's QAction::activate is
// built without exception cleanup, and the guard it holds would leak; the
// signal's emission in QtCore lets an exception through whole.
inline void TriggerIntoDamage(QAction *action)
{
    if (action->isEnabled())
        emit action->triggered(false);
}
