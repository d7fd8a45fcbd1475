#pragma once

#include "core/Fehlersammlung.h"
#include "platform/Betrag.h"
#include "platform/controls/roListBoxZeile.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class Datenbank;

// The club's cash-book accounts: one table "Konto_<name>" per account with
// dated income and expense bookings. Here are the rules behind the account
// window's buttons; the window only shows what they give back.
namespace Kontobuch {

// Account names stand in the name of a table: 1 to 50 of A-Z, a-z, 0-9
// and "_", nothing else, checked whole (typed, pasted or otherwise).
bool namegueltig(const QString& name);
// The table name of a valid account name, "Konto_<name>", and the same
// quoted for a statement by sqlname().
QString tabellenname(const QString& name);
QString tabelle(const QString& name);

// The accounts: tables whose names begin with exactly "Konto_", in the
// database's order, as names without the prefix (at most 50 characters).
QStringList kontenlesen(Datenbank& db);

enum class Anlage { angelegt, ungueltig, vorhanden, fehler };
// Creates the table, its five indexes and, for an opening amount other
// than 0, the opening booking ("Neues Konto", "Anfangskontostand",
// 01.01.1900), all in one transaction. A name that differs from an
// existing account only in case is refused as existing.
Anlage anlegen(Datenbank& db, const QString& name, Betrag anfangsbetrag);
bool loeschen(Datenbank& db, const QString& name);

// One booking, as stored.
struct Buchung
{
    qint32 belegnr = 0;
    QString datum; // "dd.mm.yyyy"
    QString gruppe;
    QString verwendung;
    Betrag einnahme;
    Betrag ausgabe;
    int id = 0;

    // The eight cells of the bookings list; the balance cell empty.
    QStringList zellen() const;
    // The same cells as a row of the list, with the balance `stand`,
    // written straight into the rows of `bau`.
    Listenzeile listenzeile(Listenzeilenbau& bau, Betrag stand) const;

private:
    Listenzeile zeileBauen(Listenzeilenbau& bau, const Betrag* stand) const;
};

// Every booking of the account by date, income, expense, as the database
// orders them (rows equal in all three in the order of the table); nothing
// when the account cannot be read.
std::optional<QVector<Buchung>> buchungenlesen(Datenbank& db, const QString& konto);
// The distinct groups ("Gruppe") or purposes ("Verwendung") in the
// database's order of the column; a value is new when it differs from the
// one before in any character.
QStringList werte(Datenbank& db, const QString& konto, const QString& spalte);

// A booking as typed.
struct Eingabe
{
    QString datum;
    QString belegnr;
    QString gruppe;
    QString verwendung;
    QString einnahme;
    QString ausgabe;
};

extern const QString pruefueberschrift; // "Die Daten können nicht übernommen werden, weil..."

// The check before a new (`aendern` false) or changed booking; `konto` is
// the open account, `gegenkonto` the counter-account chosen (empty: none).
Fehlersammlung pruefen(const Eingabe& eingabe, bool aendern, const QString& konto, const QString& gegenkonto);

enum class Ergebnis { erledigt, nichtgefunden, fehler };
struct Gebucht
{
    Ergebnis ergebnis = Ergebnis::fehler;
    Buchung buchung; // as stored, its ID included
};

// Writes a checked booking: a new one (`id` 0) or the change of the one
// with that ID, and its counter-booking into `gegenkonto` (income and
// expense swapped), in one transaction: both or neither.
Gebucht buchen(Datenbank& db, const QString& konto, int id, const Eingabe& eingabe, const QString& gegenkonto);
// Deletes the booking with that ID; nichtgefunden when there is none.
Ergebnis buchungloeschen(Datenbank& db, const QString& konto, int id);

// The statistics of the bookings list: the opening amount is the first
// row's income less its expense, the sums take every row.
struct Statistik
{
    int anzahl = 0;
    Betrag anfang;
    Betrag ende;
    Betrag ausgaben;
    Betrag einnahmen;
};

// The amounts of the bookings list as numbers, row by row in list order,
// with the running balance after each row. A row added at the end or taken
// out changes the balances from that row on only, so a booking costs the
// same in a book of any size. Amounts count as the list shows them, to the
// cent, so every balance is the sum of the amounts above it as shown.
class Saldenliste
{
public:
    void setzen(const QVector<std::pair<Betrag, Betrag>>& zeilen);
    void leeren();
    // Adds a row at the end; its index (0-based).
    int anhaengen(Betrag einnahme, Betrag ausgabe);
    // Takes out the row at `index`; the first row whose balance changed
    // (anzahl() when none did). An index outside changes nothing.
    int entfernen(int index);

    int anzahl() const { return int(m_zeilen.size()); }
    Betrag stand(int index) const { return m_zeilen[index].stand; }
    Statistik statistik() const;

private:
    struct Zeile
    {
        Betrag einnahme;
        Betrag ausgabe;
        Betrag stand;
    };
    Betrag standVor(int index) const { return index > 0 ? m_zeilen[index - 1].stand : Betrag(); }

    QVector<Zeile> m_zeilen;
    Betrag m_einnahmen;
    Betrag m_ausgaben;
};

// The remembered booking templates of the installation (every account
// offers the same): group, purpose, income, expense per row, kept sorted,
// one row per group and purpose.
class Gemerktebuchungen
{
public:
    static QString dateiname(); // "Konto_gemerktebuchungen_ZEB7.ZEB"

    const QStringList& zeilen() const { return m_zeilen; }
    // The row with the same group and purpose (exact) is replaced.
    void merken(const QString& gruppe, const QString& verwendung, const QString& einnahme, const QString& ausgabe);
    void vergessen(int index); // an index outside does nothing
    // "Gruppe  :  Zweck  :  Einnahme  :  Ausgabe" per row, for the pick field.
    QStringList eintraege() const;
    // The four cells of the row (empty cells for an index outside).
    QStringList zellen(int index) const;

    // A missing file is no templates. False when the file cannot be read;
    // `fehler` then names it and the reason.
    bool lesen(const QString& pfad, QString* fehler = nullptr);
    // As UTF-8 behind the byte-order mark: only this program reads the
    // file, so a purpose keeps every letter typed; an older file without
    // the mark reads as Windows-1252. False when that failed; `fehler` then
    // names the file and the reason.
    bool speichern(const QString& pfad, QString* fehler = nullptr) const;

private:
    void ordnen();
    QStringList m_zeilen;
};

} // namespace Kontobuch
