#pragma once

#include "platform/Betrag.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <optional>

// What a built row books as paid once the bank file holding it is written:
// the member, the fee share, the open costs and the open duty hours that
// were collected, with the money collected for those hours and the row's
// amount as built. Rows added by hand settle nothing; a row whose amount
// was changed by hand settles what that amount pays (`fuer`).
struct Ausgleich
{
    Ausgleich() = default;
    Ausgleich(int wer, Betrag fuerBeitrag, Betrag fuerKosten, Betrag fuerStunden, Betrag geldFuerStunden = {},
              Betrag gebauterBetrag = {})
        : mitglied(wer), beitrag(fuerBeitrag), kosten(fuerKosten), stunden(fuerStunden),
          stundengeld(geldFuerStunden), gebaut(gebauterBetrag)
    {
    }

    int mitglied = 0;
    Betrag beitrag;
    Betrag kosten;
    Betrag stunden; // hours, not money
    Betrag stundengeld; // the money collected for `stunden`
    Betrag gebaut; // the row's amount as built; 0 where not known

    bool leer() const { return mitglied == 0 || (beitrag.istNull() && kosten.istNull() && stunden.istNull()); }
    // "57;40.00;12.50;3.00;30.00;82.50" (hours with up to four decimals,
    // "2.746"); without the last two pieces while
    // neither is known; the empty text for nothing to settle.
    QString text() const;
    // A text of four pieces (a list kept before the amount as built was)
    // leaves the last two 0.
    static Ausgleich lesen(const QString& text);

    // What a row settles that collects `eingezogen` in place of the amount
    // it was built with: the fee first, then the costs, then the hours'
    // money, which pays for the hours in its share of their money (to the
    // fourth decimal, so what is booked and what stays open are worth the
    // money to the cent); what is left is the Standgeld, which books
    // nothing. An amount at or above the built one settles what was built,
    // and so does every amount while the built one is not known.
    Ausgleich fuer(Betrag eingezogen) const;

    // Hours as the list and its question show them: two decimals, more
    // (up to four) where a part payment left them ("2,746").
    static QString stundentext(Betrag stunden, QChar dezimalzeichen = QLatin1Char(','));

private:
    Betrag stundenfuer(Betrag geld) const;
};

// Where a built list stands with its bank file, carried on each row (a
// piece after the settlement, which older readers ignore), so it changes
// in the same replacement of "SEPA.DAT" as the settlements themselves.
// `inBuchung`: the file is written under a draft name and the settlement
// is being booked; the journal's highest ID before the booking and the
// booking date tell afterwards whether the booking took place. `imDatei`
// says whether the row is in that file, and the file's message id and
// control sum tell it from the file of any other run (a piece after the
// state, which older readers ignore as well). `geschrieben`: the file is in
// place and what it collects is booked; such a list is not written again.
struct Listenstand
{
    enum Art { offen, inBuchung, geschrieben };
    Art art = offen;
    QDateTime zeitpunkt; // when the file was written
    QString buchungsdatum; // inBuchung: "dd.mm.yyyy"
    qint64 journalmarke = 0; // inBuchung
    bool imDatei = false;    // inBuchung
    // inBuchung: what the run's bank file carries in its head; empty in a
    // mark made before the program kept it.
    QString nachrichtenid;
    QString kontrollsumme; // "225.67"

    // "geschrieben 2024-09-20T14:33:05", "Buchung 2024-09-20T14:33:05
    // 20.09.2024 1234 J"; the empty text for `offen`.
    QString text() const;
    static Listenstand lesen(const QString& text);
    // "Datei ZEB7-20240920123305123-004711 225.67" while being booked with
    // the file's identity; else the empty text. `kennunglesen` takes it
    // back, ignoring any other text.
    QString kennungtext() const;
    void kennunglesen(const QString& text);

    // What an opening still has to tell the user of this run: marked
    // before it is shown and cleared once it was, so a run ended in
    // between leaves it for the next opening (a piece after the file's
    // identity, which older readers ignore).
    enum class Hinweis { keiner, rueckbuchung, abgabe };
    Hinweis hinweis = Hinweis::keiner;
    // The payments of this run were asked to be booked back already: an
    // opening that finally clears its file says so instead of asking anew.
    bool rueckbuchungVerlangt = false;
    // geschrieben: the note could not be made; the next opening makes it
    // from the run's bank file (the one with `nachrichtenid`).
    bool notizNachholen = false;
    // The run as its messages name it: the payments in its file and their
    // sum; kept with a mark above, where the rows no longer tell them.
    int anzahl = 0;
    Betrag summe;

    bool mitHinweis() const { return hinweis != Hinweis::keiner || rueckbuchungVerlangt || notizNachholen; }
    // "Hinweis Abgabe N J 2 55.00 ZEB7-20240920123305123-004711"; the
    // empty text without a mark. `hinweislesen` takes it back, ignoring
    // any other text.
    QString hinweistext() const;
    void hinweislesen(const QString& text);

    bool operator==(const Listenstand&) const = default;
};

// One direct debit of the payment list: payer, BIC, IBAN, purpose, amount
// ("12,50"), reference, mandate id and mandate date ("dd.mm.yyyy" or empty).
struct Zahlungszeile
{
    enum Zelle { zahler = 0, bic, iban, verwendung, betrag, refid, mandatid, mandatsdatum, zellenanzahl };
    std::array<QString, zellenanzahl> zellen;
    Ausgleich ausgleich;
    bool gebaut = false; // built from the members (its line carries a piece after cell 7)
    Listenstand stand;
};

namespace Zahlungsliste {

// The longest name of a creditor or payer: what a SEPA file holds.
constexpr int namenslaenge = 70;

// "SEPA.DAT" in the data folder.
QString pfad();

// The column headers of the list, in cell order.
QStringList spaltentitel();

// A cell as it may be stored: every "|" and every line break becomes a
// blank, so no cell of "SEPA.DAT" shifts and no row splits.
QString zellbereinigen(const QString& text);

// One line of "SEPA.DAT": the eight cells joined by "|"; a built row
// carries one more "|" and after it what it settles (often nothing); a row
// of a list that went to the bank one more "|" and its `Listenstand`, and
// while it is being booked one more "|" and the identity of its file; a
// mark of what an opening still has to tell of the run one more "|" (the
// identity's piece then empty when there is none) and that mark.
QString zeilentext(const Zahlungszeile& zeile);
// A line read back; missing cells stay empty, pieces after the twelfth are
// ignored. A settlement kept without the row's amount as built (a list
// kept before it was) takes the amount cell for it, and the rest of that
// amount after fee and costs for the hours' money.
Zahlungszeile zeilelesen(const QString& text);

// What the row settles with its amount as it stands (Ausgleich::fuer);
// nothing for an amount cell that holds no amount.
Ausgleich einzug(const Zahlungszeile& zeile);
// Whether the row settles something and its amount is no longer the one
// it was built with.
bool betragGeaendert(const Zahlungszeile& zeile);

// The whole list; nothing when "SEPA.DAT" does not exist or cannot be read.
// Only a plain file (a link followed to one) is read, to a bound: a pipe
// or a device under the name is neither waited on nor read without end.
// When something stands under the name but cannot be read, `fehler` names
// it and the reason; it stays empty when there is no list.
std::optional<QVector<Zahlungszeile>> laden(const QString& datei = pfad(), QString* fehler = nullptr);
// Replaces "SEPA.DAT" as a whole (temporary file, then rename). The file is
// Windows-1252 text like every side file; a list with a name that has no
// Windows-1252 form (a "Ł", an emoji) is written as UTF-8 with a byte-order
// mark instead, so names stay as stored until the bank file is written.
// False when it could not be written; `fehler` then says why.
bool speichern(const QVector<Zahlungszeile>& zeilen, const QString& datei = pfad(), QString* fehler = nullptr);

// The state of the list: `inBuchung` when any row is, else `geschrieben`
// when any row is (rows added by hand afterwards carry none), else `offen`.
Listenstand stand(const QVector<Zahlungszeile>& zeilen);

// The amount of a cell ("12,50"); nothing for a text that is no amount.
std::optional<Betrag> betrag(const QString& zelle);

} // namespace Zahlungsliste
