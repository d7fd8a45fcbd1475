#pragma once

#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Sortierwert.h"
#include "platform/Vorwaertsabfrage.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <optional>

// A query over one table read from the first row to the last without
// holding the rows (a Recordset keeps them all): for a step that turns
// the rows of a whole club into texts once. Each value reads as a
// Recordset over the table gives it, a text as `feldtextlesen` makes it;
// the kinds of the columns are taken from the table once.
class Tabellenzeilen
{
public:
    // select `spalten` from `tabelle` `rest`, with `parameter` bound to
    // the placeholders of `rest` (" where ... order by ...").
    Tabellenzeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest = {},
                   const QVariantList& parameter = {});

    bool naechste() { return m_abfrage.naechste(); }
    // False when the query could not be made or a row not be read;
    // fehler() then holds the engine's text.
    bool ok() const { return m_abfrage.ok(); }
    QString fehler() const { return m_abfrage.fehler(); }

    // By position in `spalten`.
    int ganz(int spalte) const { return int(m_abfrage.ganz(spalte)); }
    Betrag betrag(int spalte) const;
    QString text(int spalte) const;
    // The value as a Recordset over the table gives it.
    QVariant wert(int spalte) const;
    // The value as the engine orders it.
    Sortierwert sortierwert(int spalte) const { return Sortierwert::lesen(m_abfrage, spalte); }
    // The current row as the file holds it.
    const Vorwaertsabfrage& abfrage() const { return m_abfrage; }

private:

    Vorwaertsabfrage m_abfrage;
    QVector<std::optional<Feldinfo>> m_arten;
};
