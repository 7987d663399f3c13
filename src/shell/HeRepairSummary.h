#pragma once
// The message that tells the user what a repair made of a damaged file.

#include "HeRescueReport.h"

#include <QList>
#include <QString>

class TInfoClass;
class TycConnectionBase;

class THeRepairSummary
{
public:
    // The rescue's report with the counts of the records the repaired file
    // (open on connection) holds, per record type, those in the Recycle Bin apart.
    static THeRescueReport CountedReport(THeRescueReport report, const QString &backupName,
                                         TycConnectionBase &connection);
    // What a repair kept, per record type, what it could not read and where
    // the damaged original is; empty when the report names no table.
    static QString Text(const QString &fileName, const THeRescueReport &report);
    // The record types in the registry's order; each keeps its records in
    // the table named after its class (T_Contact for TContact).
    static QList<const TInfoClass *> RecordTypes();
};
