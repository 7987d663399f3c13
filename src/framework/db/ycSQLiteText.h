#pragma once
// Text comparison inside the engine: a NOCASE collation and a LIKE function
// that fold case across Unicode (the engine's own fold only ASCII letters), so
// "Ä" equals "ä" in a query as it does in the in-memory filter.

class QString;
struct sqlite3;

// Returns the engine's result code of the first registration that failed.
int RegisterTextFunctions(sqlite3 *db);

// The engine's UTF-8 as the program's text, every character kept: Qt's plain
// UTF-8 decoding takes a leading U+FEFF for a byte-order mark and drops it, so
// a name starting with one would change on its way back.
QString TextFromEngine(const char *utf8, int bytes);

// A text as one literal the engine reads whole. The engine ends a statement's
// text at a NUL, so a text holding one is written as its UTF-8 bytes in hex.
QString TextToSQLLiteral(const QString &text);
