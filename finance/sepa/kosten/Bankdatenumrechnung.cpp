/*
 * Recalculates IBAN, BIC and bank name of the members from their bank code and account number. The
 * function taking a `Datenbank` does the work without any dialog: it walks through the members in
 * one transaction, lets `umrechnen` decide on each row, and returns either the counts or an error
 * text. The function taking the member list surrounds it with the question, the opening of the
 * database, the closing message and the rereading of the list.
 */
#include "finance/sepa/kosten/Bankdatenumrechnung.h"

#include "core/Bankbibliothek.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/bank/Bankdaten.h"

#include <QVariantList>

namespace {

// A longer name is cut to this many characters and then trimmed, so a cut just after a blank
// leaves no blank at the end.
constexpr int banknamelaenge = 40;

// The order of the first four members matters: the row is filled by position with braces when it
// is read.
struct Bankzeile
{
    QVariant id;
    QString iban, bic, bank;
    bool fehlgeschlagen = false;
    bool beibehalten = false;
};

// One member: the new values in `z`, and whether anything changed.
bool umrechnen(const QString& blz, const QString& konto, Bankzeile& z)
{
    // The old values are kept because `z` is overwritten below, and both the IBAN rule and the
    // final comparison need them.
    const Bankzeile alt = z;
    // If either value is missing, nothing is calculated: the row keeps its data and counts as
    // failed.
    if (blz.isEmpty() || konto.isEmpty()) {
        z.fehlgeschlagen = true;
        return false;
    }
    QString name, bic;
    // This lookup and the IBAN calculation below succeed or fail separately. If only the IBAN
    // fails, the new BIC and name are still saved, although the member counts as failed.
    if (Bankdaten::bankinfo(blz, name, bic) == Bankdaten::ok) {
        z.bic = bic;
        z.bank = name.left(banknamelaenge).trimmed();
    } else {
        z.fehlgeschlagen = true;
    }
    QString berechneteBic, iban;
    if (Bankdaten::ibanberechnen(blz, konto, berechneteBic, iban) == Bankdaten::ok) {
        // A valid stored IBAN wins over a different calculated one. The comparison uses the
        // normalised form, so an IBAN that differs merely in notation is not treated as deviating
        // but replaced by the calculated spelling.
        const bool eigeneGueltig = !alt.iban.trimmed().isEmpty() && Bankdaten::ibanpruefen(alt.iban, {}) == 0;
        if (eigeneGueltig && Bankdaten::ibannormalisieren(alt.iban) != iban)
            z.beibehalten = true;
        else
            z.iban = iban;
    } else {
        z.fehlgeschlagen = true;
    }
    return z.iban != alt.iban || z.bic != alt.bic || z.bank != alt.bank;
}

} // namespace

QString Bankdatenumrechnung::meldungstext() const
{
    // One failure is enough to replace the success sentence, even if other members were updated.
    // The note on kept IBANs is added independently: 0 failed and 1 kept gives the success
    // sentence followed by "Bei 1 Mitglied".
    QString text = fehlgeschlagen > 0
                       ? QStringLiteral("Bei") + QStringLiteral(" %1").arg(fehlgeschlagen)
                             + QStringLiteral(" Mitglieder konnte die BLZ nicht umgerechnet werden, weil diese "
                                              "fehlte oder nicht korrekt eingetragen war!")
                       : QStringLiteral("Die IBAN / BIC wurden aufgrund der Kontodaten aktualisiert!");
    if (beibehalten > 0)
        text += zeilenumbruch + zeilenumbruch
                + QStringLiteral("Bei %1 %2 wurde die gespeicherte gültige IBAN beibehalten, weil sie von "
                                 "der berechneten abweicht (Banken mit eigenen IBAN-Regeln).")
                      .arg(beibehalten)
                      .arg(beibehalten == 1 ? QStringLiteral("Mitglied") : QStringLiteral("Mitgliedern"));
    return text;
}

Bankdatenumrechnung bankdatenumrechnen(Datenbank& db)
{
    Bankdatenumrechnung ergebnis;
    const auto fehlschlag = [&] {
        const auto f = db.letzterFehler();
        // Discards the counts gathered so far, so that a run broken off halfway does not report
        // members as handled.
        ergebnis = {};
        ergebnis.fehler = QStringLiteral("Die Bankdaten konnten nicht umgerechnet werden; nichts wurde geändert. ")
                          + (f ? f->meldung : QString());
        return ergebnis;
    };
    // Declared before the recordset and the statement, so on an early return those two are
    // destroyed first and the unconfirmed transaction last.
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return fehlschlag();
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID, IBAN, BIC, BLZ, Kontonr, Bank from Mitglieder"));
    if (!rs)
        return fehlschlag();
    Serienanweisung schreiben(db, QStringLiteral("update Mitglieder set IBAN = ?, BIC = ?, Bank = ? where ID = ?"));
    for (; !rs->eof(); rs->moveNext()) {
        // The indexes follow the select list: 1, 2 and 5 are IBAN, BIC and Bank, while 3 and 4 are
        // the bank code and account number passed on below.
        Bankzeile z{rs->feld(0), feldtextlesen(rs->feld(1)), feldtextlesen(rs->feld(2)), feldtextlesen(rs->feld(5))};
        // An unchanged row causes no update. A single failed update gives up the whole run, not
        // just this member.
        if (umrechnen(feldtextlesen(rs->feld(3)), feldtextlesen(rs->feld(4)), z)
            && !schreiben.ausfuehren({z.iban, z.bic, z.bank, z.id}))
            return fehlschlag();
        ergebnis.fehlgeschlagen += z.fehlgeschlagen ? 1 : 0;
        ergebnis.beibehalten += z.beibehalten ? 1 : 0;
    }
    // Releases the recordset so that no read is still open when the transaction is confirmed.
    rs.reset();
    if (!transaktion.bestaetigen())
        return fehlschlag();
    // Set only after the confirmation succeeded; the caller chooses between the summary and the
    // error text by it.
    ergebnis.gespeichert = true;
    return ergebnis;
}

void bankdatenumrechnen(Mitgliederlistenzugriff& liste)
{
    // Comes before the calculation that uses `Bankdaten`, and also runs when the user then
    // declines.
    bankbibliothekstarten();
    if (frage(QStringLiteral("Die BIC wird für alle Mitglieder automatisch generiert, sofern die BLZ richtig "
                             "vorgegeben ist.")
                  + zeilenumbruch + zeilenumbruch + QStringLiteral("Soll diese Aktion ausgeführt werden?"),
              Antwort::Ja)
        == Antwort::Ja) {
        Datenbank db;
        if (!db.oeffnen(datenbankpfad)) {
            meldung(QStringLiteral("Die Datenbank ") + datenbankpfad + QStringLiteral(" konnte nicht geöffnet werden."),
                    Symbol::Warnung);
        } else {
            const Bankdatenumrechnung ergebnis = bankdatenumrechnen(db);
            if (ergebnis.gespeichert)
                meldung(ergebnis.meldungstext(), Symbol::Information);
            else
                meldung(ergebnis.fehler, Symbol::Warnung);
        }
    }
    // Reached on every path, even after a refusal or an error, so the list is reread in any case.
    liste.alleNeuLesen();
}
