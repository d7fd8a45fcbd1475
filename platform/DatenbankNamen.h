#pragma once

#include <QString>

// A table, column or index name as it stands in SQL text: in backticks, with
// every backtick inside doubled. Names come from files (an old club's
// tables, an index another tool made), so nothing in them may end the quote
// early. Backticks, unlike [brackets], can hold any character, and both the
// Jet translation and SQLite read them, so the one form serves statements of
// either kind.
QString sqlname(const QString& name);
