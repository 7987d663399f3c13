#pragma once
// Text comparison inside the engine: a NOCASE collation and a LIKE function
// that fold case across Unicode (the engine's own fold only ASCII letters), so
// "Ä" equals "ä" in a query as it does in the in-memory filter.

struct sqlite3;

// Returns the engine's result code of the first registration that failed.
int RegisterTextFunctions(sqlite3 *db);
