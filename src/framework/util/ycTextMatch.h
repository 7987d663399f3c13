#pragma once
// Text comparison of the data file: Unicode letters compare without case (the
// way a person reads names), and LIKE matches "%" and "_" with an optional
// escape character. The SQL collation, the SQL LIKE function and the in-memory
// filter and sort all use these, so a filter in memory agrees with a query.

#include <QChar>
#include <QStringView>

int CompareTextNoCase(QStringView a, QStringView b);
bool SameTextNoCase(QStringView a, QStringView b);
// A null escape character means none.
bool LikeMatch(QStringView text, QStringView pattern, QChar escape = QChar());
