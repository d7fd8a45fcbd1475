/*
 * Reads, checks and writes a member's results in the table Ergebnisse, and the range fee kept in
 * the member's own row. Typed inputs arrive as an Eingabe, pass pruefen, become a Satz through
 * satz and go to einfuegen or aendern, with the shot memo built by schussmemo. Changing and
 * deleting share one transaction helper, and satzschreiben is the one place that fills a record's
 * common fields. After a booking, standgeldfrage decides whether the member's stored fee is worth
 * a question, and standgeldspeichern writes the new one.
 */
#include "members/ergebnisse/Ergebnisdaten.h"

#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "members/Mitgliedsdaten.h"
#include "platform/Datenbank.h"

#include <QRegularExpression>

#include <cmath>

namespace Ergebnisdaten {

const QString training = QStringLiteral("Training");
const QString pruefueberschrift = QStringLiteral("Die Buchung kann nicht ausgeführt werden weil...");

namespace {

const QString standgebuehrspalte = QStringLiteral("Standgebühr");

// Texts are shown exactly as stored, so a change writes back what it read.
QString feld(const Recordset& rs, const char* name)
{
    return regionaltextbilden(rs.feld(QString::fromUtf8(name)));
}

// The cells must keep the order documented at Listenzeile, with the ID last. The call for the
// discipline cell also fills zeile.disziplin through the pointer.
Listenzeile zeilelesen(const Recordset& rs, const QStringList& disziplinen)
{
    Listenzeile zeile;
    zeile.zellen = {Mitgliedsdaten::datumladen(rs.feld(QStringLiteral("Datum"))),
                    disziplinzelle(rs.feld(QStringLiteral("Disziplin")), disziplinen, &zeile.disziplin),
                    dezimaltextbilden(rs.feld(QStringLiteral("Ergebnis")), 1, 1),
                    dezimaltextbilden(rs.feld(QStringLiteral("Ausschuss")), 1, 1),
                    feld(rs, "Art"),
                    betraglesen(rs.feld(standgebuehrspalte)).text(2),
                    feld(rs, "Bezahlt"),
                    feld(rs, "ID")};
    return zeile;
}

// A result or tie-break value as the fields take it: digits with at most
// one decimal mark; an empty field stands for 0.
bool zahlfehlerhaft(const QString& text)
{
    // Accepts "95", "95,5", "95." and ",5", also with blanks around them; refuses "-3", "9,5,1"
    // and a lone comma.
    static const QRegularExpression zahl(QStringLiteral("^\\s*(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"));
    return !text.trimmed().isEmpty() && !zahl.match(text).hasMatch();
}

// Asking for the member as well as the ID keeps a result of another member from being opened by
// its ID alone.
std::unique_ptr<Recordset> ergebnisoeffnen(Datenbank& db, int mitglied, int id)
{
    return db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse where ID = ? and Kennung = ?"),
                               {id, mitglied});
}

void satzschreiben(Recordset& rs, int mitglied, const Satz& satz)
{
    // An invalid date is written as Null.
    rs.setzeFeld(QStringLiteral("Datum"), satz.datum.isValid() ? QVariant(satz.datum) : QVariant());
    rs.setzeFeld(QStringLiteral("Disziplin"), satz.disziplin);
    rs.setzeFeld(QStringLiteral("Ergebnis"), satz.ergebnis);
    rs.setzeFeld(QStringLiteral("Ausschuss"), satz.ausschuss);
    rs.setzeFeld(QStringLiteral("Art"), satz.art);
    rs.setzeFeld(standgebuehrspalte, QVariant::fromValue(satz.standgebuehr));
    rs.setzeFeld(QStringLiteral("Bezahlt"), satz.bezahlt);
    rs.setzeFeld(QStringLiteral("Kennung"), mitglied);
}

// Opens the member's result with the ID and hands it to `aenderung` in one
// transaction.
template <typename Aenderung>
Ausgang amergebnis(Datenbank& db, int mitglied, int id, Aenderung aenderung)
{
    // The transaction starts before the record is opened, so reading and changing belong together.
    // Each early return leaves without bestaetigen.
    Transaktion transaktion(db);
    auto rs = ergebnisoeffnen(db, mitglied, id);
    if (!transaktion.istAktiv() || !rs)
        return Ausgang::fehler;
    if (rs->eof())
        return Ausgang::nichtgefunden;
    // bestaetigen is reached only when the change itself succeeded; a failure of either gives
    // fehler.
    if (!aenderung(*rs) || !transaktion.bestaetigen())
        return Ausgang::fehler;
    return Ausgang::erledigt;
}

} // namespace

QString disziplinzelle(const QVariant& wert, const QStringList& disziplinen, int* slot)
{
    // Set first, so the early returns below need not touch the slot again.
    if (slot)
        *slot = -1;
    // Empty fields are sorted out before the number is read, because 0 is a real slot, the first
    // discipline.
    if (regionaltextbilden(wert).trimmed().isEmpty())
        return QString();
    // The number is rounded to the nearest slot. With three disciplines 0 to 2 are valid, and a
    // stored 3 or -1 gives an empty cell.
    const long n = std::lround(zahllesen(wert));
    if (n < 0 || n >= disziplinen.size())
        return QString();
    if (slot)
        *slot = int(n);
    return disziplinen[int(n)];
}

std::optional<Liste> listelesen(Datenbank& db, int mitglied, const QStringList& disziplinen)
{
    Liste liste;
    if (mitglied == 0)
        return liste;
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse where Kennung = ?"), {mitglied});
    if (!rs)
        return std::nullopt;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        liste.zeilen.append(zeilelesen(*rs, disziplinen));
        // The conditional picks the counter to raise. The comparison is exact, so "training" in
        // small letters counts under rest.
        ++(regionaltextbilden(rs->feld(QStringLiteral("Art"))) == training ? liste.training : liste.rest);
    }
    return liste;
}

Fehlersammlung pruefen(const Eingabe& eingabe)
{
    Fehlersammlung fehler(pruefueberschrift);
    fehler.pruefen(!regionaldatumlesen(eingabe.datum).isValid(),
                   QStringLiteral("...das Buchungsdatum nicht korrekt ist."));
    fehler.pruefen(eingabe.disziplin < 0, QStringLiteral("...keine Disziplin ausgewählt wurde."));
    fehler.pruefen(eingabe.art.trimmed().isEmpty(),
                   QStringLiteral("...keine Art (Training oder Wettkampf) ausgewählt wurde."));
    // Empty when the typed fee is no amount. The paid-mark check is then skipped and only the last
    // check reports the fee; a fee of 0 needs no mark either.
    const auto gebuehr = Betragseingabe::betragvon(eingabe.standgebuehr);
    fehler.pruefen(gebuehr && !standgeldvon(eingabe.standgebuehr).istNull() && eingabe.bezahlt.trimmed().isEmpty(),
                   QStringLiteral("...der Vermerk fehlt, ob die Standgebühr bezahlt wurde oder nicht."));
    fehler.pruefen(zahlfehlerhaft(eingabe.ergebnis), QStringLiteral("...das Ergebnis keine gültige Zahl ist."));
    fehler.pruefen(zahlfehlerhaft(eingabe.ausschuss), QStringLiteral("...der Ausschuss keine gültige Zahl ist."));
    fehler.pruefen(!gebuehr, Betragseingabe::keinbetrag(QStringLiteral("die Standgebühr")));
    return fehler;
}

// The check, the stored record and the later question all convert the typed fee here, so they
// agree on its value.
Betrag standgeldvon(const QString& getippt)
{
    return Betragseingabe::centbetrag(getippt);
}

// The values follow the order of the members of Satz. Kind and paid mark lose their outer blanks,
// so stored texts match what pruefen tested for emptiness.
Satz satz(const Eingabe& eingabe)
{
    return {regionaldatumlesen(eingabe.datum),
            eingabe.disziplin,
            zahllesen(eingabe.ergebnis),
            zahllesen(eingabe.ausschuss),
            eingabe.art.trimmed(),
            standgeldvon(eingabe.standgebuehr),
            eingabe.bezahlt.trimmed()};
}

// The ring part takes 2 * 60 = 120 characters, so the shot records start at offset 120. The sign
// is dropped: 9 gives " 9" and -10 gives "10". Padding never shortens, so the offset holds only
// for values up to 99.
QString schussmemo(const Schussringe& ringe, const QString& schussdaten)
{
    QString memo;
    memo.reserve(2 * ringfelder + schussdaten.size());
    for (int k = 0; k < ringfelder; ++k)
        memo += QString::number(std::abs(ringe[std::size_t(k)])).rightJustified(2, QLatin1Char(' '));
    return memo + schussdaten;
}

// Negative ring values count as shots too, and shot records alone are enough even when each ring
// value is 0.
bool schuessevorhanden(const Schussringe& ringe, const QString& schussdaten)
{
    for (int k = 0; k < ringfelder; ++k)
        if (ringe[std::size_t(k)] != 0)
            return true;
    return !schussdaten.isEmpty();
}

Ausgang einfuegen(Datenbank& db, int mitglied, const Satz& satz, const QString& memo)
{
    // ID 0 is used to get an open recordset on the table without looking for a particular result;
    // the new row is then added to it.
    auto rs = ergebnisoeffnen(db, mitglied, 0);
    if (!rs || !rs->addNew())
        return Ausgang::fehler;
    satzschreiben(*rs, mitglied, satz);
    rs->setzeFeld(QStringLiteral("Auswertemaschine"), memo);
    return rs->update() ? Ausgang::erledigt : Ausgang::fehler;
}

Ausgang aendern(Datenbank& db, int mitglied, int id, const Satz& satz, const std::optional<QString>& memo)
{
    return amergebnis(db, mitglied, id, [&](Recordset& rs) {
        if (!rs.edit())
            return false;
        satzschreiben(rs, mitglied, satz);
        // No memo leaves the column untouched, while a memo that is present but empty overwrites
        // the stored one.
        if (memo)
            rs.setzeFeld(QStringLiteral("Auswertemaschine"), *memo);
        return rs.update();
    });
}

Ausgang loeschen(Datenbank& db, int mitglied, int id)
{
    // The result of delete_ decides whether the transaction is confirmed.
    return amergebnis(db, mitglied, id, [](Recordset& rs) { return rs.delete_(); });
}

std::optional<Betrag> standgeld(Datenbank& db, int mitglied)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select Standgeld from Mitglieder where ID = ?"), {mitglied});
    if (!rs)
        return std::nullopt;
    // A missing member gives an amount of 0, which callers can tell from a failed read, where the
    // optional is empty.
    return rs->eof() ? Betrag() : betraglesen(rs->feld(0));
}

bool standgeldspeichern(Datenbank& db, int mitglied, Betrag betrag)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID, Standgeld from Mitglieder where ID = ?"), {mitglied});
    // Unlike standgeld, a member that is not stored counts as a failure here, since there is no
    // row to take the fee.
    if (!rs || rs->eof() || !rs->edit())
        return false;
    rs->setzeFeld(QStringLiteral("Standgeld"), QVariant::fromValue(betrag));
    return rs->update();
}

std::optional<QString> standgeldfrage(const QString& gebucht, Betrag gespeichert)
{
    // An older database may keep the fee to a fraction of a cent: both
    // sides are compared and shown as the fee field keeps them, so 1,005
    // and a typed 1,01 are the same fee.
    const Betrag neu = standgeldvon(gebucht);
    const Betrag bisher = gespeichert.gerundet(2);
    // A typed fee of 0 never asks, even if the member has 4,00 stored; a typed 5,00 against 4,00
    // does.
    if (neu.istNull() || neu == bisher)
        return std::nullopt;
    return QStringLiteral("Beim Schützen ist ein Standgeld von ") + bisher.text(2)
        + QStringLiteral(" eingetragen. Soll dieses auf den neuen Wert ") + neu.text(2)
        + QStringLiteral(" geändert werden?");
}

// The match is exact: "j", an empty cell or any other text chooses entry 0.
int bezahltindex(const QString& zelle)
{
    if (zelle == QLatin1String("J"))
        return 1;
    if (zelle == QLatin1String("N"))
        return 2;
    return 0;
}

} // namespace Ergebnisdaten
