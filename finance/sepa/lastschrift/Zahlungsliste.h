#pragma once

#include "platform/Betrag.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

// What a built row books as paid once the bank file holding it is written:
// the member, the fee share, the open costs and the open duty hours that
// were collected. Rows added or changed in amount by hand settle nothing.
struct Ausgleich
{
    int mitglied = 0;
    Betrag beitrag;
    Betrag kosten;
    Betrag stunden; // hours, not money

    bool leer() const { return mitglied == 0 || (beitrag.istNull() && kosten.istNull() && stunden.istNull()); }
    // "57;40.00;12.50;3.00"; the empty text for nothing to settle.
    QString text() const;
    static Ausgleich lesen(const QString& text);
};

// One direct debit of the payment list: payer, BIC, IBAN, purpose, amount
// ("12,50"), reference, mandate id and mandate date ("dd.mm.yyyy" or empty).
struct Zahlungszeile
{
    enum Zelle { zahler = 0, bic, iban, verwendung, betrag, refid, mandatid, mandatsdatum, zellenanzahl };
    std::array<QString, zellenanzahl> zellen;
    Ausgleich ausgleich;
    bool gebaut = false; // built from the members (its line carries a piece after cell 7)
};

namespace Zahlungsliste {

// "SEPA.DAT" in the data folder.
QString pfad();

// The column headers of the list, in cell order.
QStringList spaltentitel();

// A cell as it may be stored: every "|" becomes a blank, so no cell of
// "SEPA.DAT" shifts.
QString zellbereinigen(const QString& text);

// One line of "SEPA.DAT": the eight cells joined by "|"; a built row
// carries one more "|" and after it what it settles (often nothing).
QString zeilentext(const Zahlungszeile& zeile);
// A line read back; missing cells stay empty, pieces after the ninth are
// ignored.
Zahlungszeile zeilelesen(const QString& text);

// The whole list; nothing when "SEPA.DAT" does not exist or cannot be read.
std::optional<QVector<Zahlungszeile>> laden(const QString& datei = pfad());
// Replaces "SEPA.DAT" as a whole (temporary file, then rename).
bool speichern(const QVector<Zahlungszeile>& zeilen, const QString& datei = pfad());

// The amount of a cell ("12,50"); nothing for a text that is no amount.
std::optional<Betrag> betrag(const QString& zelle);

} // namespace Zahlungsliste
