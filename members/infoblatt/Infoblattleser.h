#pragma once

#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

// The rows of a query over one table, read once from the first to the last
// without being held: only the columns the sheet prints, named once when
// the query is made and read by position afterwards, each value as a
// Recordset over the table would give it.
class Infoblattleser
{
public:
    // select `spalten` from `tabelle` `rest`, with `parameter` bound to
    // the placeholders of `rest`.
    Infoblattleser(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest = {},
                   const QVariantList& parameter = {});

    // The same query again from its first row with other values.
    bool neuBinden(const QVariantList& parameter) { return m_abfrage.neuBinden(parameter); }
    bool naechste() { return m_abfrage.naechste(); }
    // Why the query could not be made or read; none while all is well.
    std::optional<QString> fehler() const;

    // Positions as in `spalten`.
    QVariant wert(int spalte) const;
    int ganzzahl(int spalte) const { return int(m_abfrage.ganz(spalte)); }

private:
    Vorwaertsabfrage m_abfrage;
    std::vector<std::optional<Feldinfo>> m_felder;
};
