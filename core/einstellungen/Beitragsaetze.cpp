/*
 * Keeps fee rates as lines of fixed columns and carries them over to the members.
 * beitragsatzzeilebilden() and beitragsatzlesen() share one column layout, and
 * beitragsatzpruefen() refuses amounts that would break it. saetzeneuzuordnen() goes through the
 * members within one transaction, finds the rate line each one names, rewrites the fields that
 * differ and counts them; neuzuordnungsmeldung() puts those counts into words.
 */
#include "core/einstellungen/Beitragsaetze.h"

#include "core/Betragseingabe.h"
#include "core/Fehlersammlung.h"
#include "core/Zeilenzeichen.h"
#include "core/Textprozeduren.h"
#include "core/Zeilendatei.h"
#include "platform/Datenbank.h"

#include <QVariant>

#include <array>
#include <memory>

namespace {

// A line is a number of 2 characters, a blank, the name in 20, then four amounts of 8, together
// 55. betraganfang must stay namensanfang + namensbreite (3 + 20 = 23).
constexpr int betragsbreite = 8;
constexpr int namensbreite = 20;
constexpr int namensanfang = 3;   // 0-based: column 4
constexpr int betraganfang = 23;  // 0-based: column 24
const QString beitragsatzueberschrift = QStringLiteral("Der Beitragsatz kann nicht eingefügt werden weil...");

// 0-based start of the amount field 1..4 (fee, hours, compensation, range fee).
int feldanfang(int feld)
{
    // Fields 1 to 4 start at 23, 31, 39 and 47.
    return betraganfang + (feld - 1) * betragsbreite;
}

QString feld(const QString& zeile, int nummer)
{
    return zeile.mid(feldanfang(nummer), betragsbreite);
}

// An amount field as read, brought within what its column holds.
Betrag spaltenwert(const QString& zeile, int nummer)
{
    return spaltenbetrag(betraglesen(feld(zeile, nummer)), betragsbreite);
}

Betrag stundenalsBetrag(float stunden)
{
    // Hours are handled as an amount so that they share the column format and the width check of
    // the other three fields.
    return Betrag::ausDouble(double(stunden));
}

QString ausgerichtet(Betrag betrag)
{
    return betragausrichten(betrag, betragsbreite);
}

// One row of the width check: the amount with its two messages, of which the sign of the amount
// picks one.
struct Pruefzeile
{
    Betrag wert;
    const char* groesser;
    const char* kleiner;
};

} // namespace

QString beitragsatzstartzeile(int nummer)
{
    return beitragsatzzeilebilden(nummer, Beitragsatz());
}

QStringList beitragsatzstartzeilen()
{
    QStringList zeilen;
    // Numbers start at 1, so the line of rate n stands at index n - 1.
    for (int nummer = 1; nummer <= anzahlbeitragsaetze; ++nummer)
        zeilen << beitragsatzstartzeile(nummer);
    return zeilen;
}

// The order of the four amounts must match the field numbers that beitragsatzlesen() uses: 1 fee,
// 2 hours, 3 compensation, 4 range fee.
QString beitragsatzzeilebilden(int nummer, const Beitragsatz& satz)
{
    return zahlausrichten(nummer, 2) + QLatin1Char(' ') + textlinksausrichten(satz.name, namensbreite)
           + ausgerichtet(satz.beitrag) + ausgerichtet(stundenalsBetrag(satz.stunden))
           + ausgerichtet(satz.ersatzleistung) + ausgerichtet(satz.standgeld);
}

QString beitragsatzname(const QString& zeile)
{
    // Trimming removes the column's padding, and with it any blanks at the ends of the name
    // itself.
    return zeile.mid(namensanfang, namensbreite).trimmed();
}

Beitragsatz beitragsatzlesen(const QString& zeile)
{
    Beitragsatz satz;
    satz.name = beitragsatzname(zeile);
    satz.beitrag = spaltenwert(zeile, 1);
    satz.stunden = float(spaltenwert(zeile, 2).alsDouble());
    satz.ersatzleistung = spaltenwert(zeile, 3);
    satz.standgeld = spaltenwert(zeile, 4);
    return satz;
}

QString beitragsatzfeldtext(const QString& zeile, int nummer)
{
    // Shows the amount as it was read, without the clamping that beitragsatzlesen() applies.
    return betragformatieren(betraglesen(feld(zeile, nummer)));
}

Beitragsatz beitragsatzausEingaben(const QString& name, const QString& beitrag, const QString& stunden,
                                   const QString& ersatzleistung, const QString& standgeld)
{
    Beitragsatz satz;
    satz.name = name.trimmed();
    // An amount text that can't be read becomes Betrag() without notice, so the texts have to be
    // checked beforehand, as beitragsatzpruefen() does.
    const auto betrag = [](const QString& text) { return Betragseingabe::betragvon(text).value_or(Betrag()); };
    satz.beitrag = betrag(beitrag);
    satz.stunden = zahllesen(stunden);
    satz.ersatzleistung = betrag(ersatzleistung);
    satz.standgeld = betrag(standgeld);
    return satz;
}

QString beitragsatzpruefen(const QString& name, const QString& beitrag, const QString& stunden,
                           const QString& ersatzleistung, const QString& standgeld)
{
    const std::pair<const QString*, const char*> betraege[] = {
        {&beitrag, "...der Beitrag ist keine gültige Zahl"},
        {&ersatzleistung, "...die Ersatzleistung ist keine gültige Zahl"},
        {&standgeld, "...das Standgeld ist keine gültige Zahl"},
    };
    Fehlersammlung fehler(beitragsatzueberschrift);
    for (const auto& [text, meldung] : betraege)
        fehler.pruefen(!Betragseingabe::betraggueltig(*text), QString::fromUtf8(meldung));
    // Stops before the width check: unreadable amounts would enter it as Betrag() and pass. All
    // unreadable ones are reported together.
    if (!fehler.leer())
        return fehler.meldungstext();
    return beitragsatzpruefen(beitragsatzausEingaben(name, beitrag, stunden, ersatzleistung, standgeld));
}

QString beitragsatzpruefen(const Beitragsatz& satz)
{
    // An amount wider than its column would shift every column after it, and
    // the members would then get wrong amounts from the line.
    const std::array<Pruefzeile, 4> pruefungen{{
        {satz.beitrag, "...der Beitrag ist zu groß (höchstens 99999,99)",
         "...der Beitrag ist zu klein (mindestens -9999,99)"},
        {stundenalsBetrag(satz.stunden), "...die Stunden sind zu groß (höchstens 99999,99)",
         "...die Stunden sind zu klein (mindestens -9999,99)"},
        {satz.ersatzleistung, "...die Ersatzleistung ist zu groß (höchstens 99999,99)",
         "...die Ersatzleistung ist zu klein (mindestens -9999,99)"},
        {satz.standgeld, "...das Standgeld ist zu groß (höchstens 99999,99)",
         "...das Standgeld ist zu klein (mindestens -9999,99)"},
    }};
    Fehlersammlung fehler(beitragsatzueberschrift);
    for (const Pruefzeile& pruefung : pruefungen) {
        // Relies on the aligned text growing beyond the column when the amount doesn't fit:
        // 99999.99 fills the eight characters, 100000.00 needs nine.
        if (ausgerichtet(pruefung.wert).size() <= betragsbreite)
            continue;
        // An amount for which istNull() holds takes the "too large" message, as there is no sign
        // to go by.
        fehler.hinzufuegen(QString::fromUtf8(pruefung.wert.istNull() || pruefung.wert > Betrag() ? pruefung.groesser
                                                                                                    : pruefung.kleiner));
    }
    return fehler.leer() ? QString() : fehler.meldungstext();
}

namespace {

// Covers both a QVariant without any value and one that holds a Null.
bool istNull(const QVariant& wert)
{
    return !wert.isValid() || wert.isNull();
}

// The unnamed second parameter only selects the overload by type, so feldangleichen() can read the
// field as the type of the value it compares with.
Betrag gelesen(const QVariant& wert, Betrag) { return betraglesen(wert); }
float gelesen(const QVariant& wert, float) { return wert.toFloat(); }

// Compares the field with the rate's value and, when it differs, sets it
// (when `schreiben`); true when it differs. A Null field is left alone.
template <typename Wert>
bool feldangleichen(Recordset& rs, const QString& name, const Wert& soll, bool schreiben)
{
    const QVariant ist = rs.feld(name);
    // Floats are compared exactly here; both sides are single precision, the field through
    // toFloat() and the rate through beitragsatzlesen().
    if (istNull(ist) || gelesen(ist, soll) == soll)
        return false;
    if (schreiben)
        rs.setzeFeld(name, QVariant::fromValue(soll));
    return true;
}

// Notes which of the four fields differ from the rate, so that they can be counted separately.
struct Zeilenaenderung
{
    bool beitrag = false;
    bool stunden = false;
    bool ersatzleistung = false;
    bool standgeld = false;
    bool irgendeine() const { return beitrag || stunden || ersatzleistung || standgeld; }
};

// Called twice for a member that needs changes: first with schreiben false to find the
// differences, then with true between edit() and update(). Each field is handled in its own
// statement, so a difference in one doesn't skip the rest.
Zeilenaenderung zeileangleichen(Recordset& rs, const Beitragsatz& satz, bool schreiben)
{
    Zeilenaenderung a;
    a.beitrag = feldangleichen(rs, QStringLiteral("Beitrag"), satz.beitrag, schreiben);
    a.stunden = feldangleichen(rs, QStringLiteral("Pflichtstunden"), satz.stunden, schreiben);
    a.ersatzleistung = feldangleichen(rs, QStringLiteral("Ersatzleistung"), satz.ersatzleistung, schreiben);
    a.standgeld = feldangleichen(rs, QStringLiteral("Standgeld"), satz.standgeld, schreiben);
    return a;
}

// The rate line a member's `Beitragsatz` names, or none (no rate, the class
// amounts, or a number outside the list as an import may leave it).
const QString* satzzeile(const QVariant& beitragsatz, const QStringList& zeilen)
{
    if (istNull(beitragsatz))
        return nullptr;
    // Rate numbers in the member record start at 2: a 2 means index 0, the first line, and a 5
    // means index 3. 0, 1 and text that is no number give a negative index and so no rate.
    const int index = beitragsatz.toInt() - 2;
    if (index < 0 || index >= zeilen.size())
        return nullptr;
    // Points into the caller's list, so it holds only while that list is left unchanged.
    return &zeilen[index];
}

QString fehlertext(const Recordset& rs, const Datenbank& db)
{
    // The recordset's own error comes first, the database's only when there is none. With neither,
    // the text is empty and fehlschlag() puts in a general sentence.
    const auto fehler = rs.letzterFehler() ? rs.letzterFehler() : db.letzterFehler();
    return fehler ? fehler->meldung : QString();
}

void zaehlen(Neuzuordnung& ergebnis, const Zeilenaenderung& a)
{
    // Each bool adds 0 or 1, so a member counts once for every kind of field changed.
    ergebnis.beitraege += a.beitrag;
    ergebnis.pflichtstunden += a.stunden;
    ergebnis.ersatzleistungen += a.ersatzleistung;
    ergebnis.standgelder += a.standgeld;
}

Neuzuordnung fehlschlag(const QString& grund)
{
    // Starts from a fresh result, so counts gathered before the failure are not reported as
    // changes made.
    Neuzuordnung ergebnis;
    ergebnis.fehler = grund.isEmpty() ? QStringLiteral("Die Datenbank hat die Änderung abgelehnt.") : grund;
    return ergebnis;
}

} // namespace

Neuzuordnung saetzeneuzuordnen(Datenbank& db, const QStringList& beitragsatzzeilen,
                               const std::function<void(int, int)>& fortschritt)
{
    // Declared before the recordset and therefore destroyed after it: on every return the
    // recordset goes first, while the transaction object still exists.
    Transaktion transaktion(db);
    std::unique_ptr<Recordset> rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder"));
    if (!transaktion.istAktiv() || !rs)
        return fehlschlag(db.letzterFehler() ? db.letzterFehler()->meldung : QString());
    Neuzuordnung ergebnis;
    ergebnis.mitglieder = rs->recordCount();
    // Without members there is nothing to confirm, and moveFirst() is not called on an empty
    // recordset.
    if (ergebnis.mitglieder == 0)
        return ergebnis;
    int erledigt = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (const QString* zeile = satzzeile(rs->feld(QStringLiteral("Beitragsatz")), beitragsatzzeilen)) {
            const Beitragsatz satz = beitragsatzlesen(*zeile);
            // A trial pass without writing, so that edit() and update() run only for members whose
            // fields really differ.
            const Zeilenaenderung a = zeileangleichen(*rs, satz, false);
            // When the recordset can't be updated, the member is passed over without an error and
            // isn't counted.
            if (a.irgendeine() && rs->istAktualisierbar()) {
                if (!rs->edit())
                    return fehlschlag(fehlertext(*rs, db));
                zeileangleichen(*rs, satz, true);
                if (!rs->update())
                    return fehlschlag(fehlertext(*rs, db));
                // Uses the differences from the trial pass, and only after update() has succeeded;
                // once written, the fields would no longer show them.
                zaehlen(ergebnis, a);
            }
        }
        // Reports every member, changed or not, so the count reaches the total. The test is needed
        // because calling an empty std::function throws.
        if (fortschritt)
            fortschritt(++erledigt, ergebnis.mitglieder);
    }
    // The counts are handed out only after the confirmation succeeds; a failure here discards them
    // all, even though each update() went through.
    if (!transaktion.bestaetigen())
        return fehlschlag(fehlertext(*rs, db));
    return ergebnis;
}

QString neuzuordnungsmeldung(const Neuzuordnung& e)
{
    // Puts the blank before the number, while the texts bring the one after it: 12 members give
    // "Von 12 Mitgliedern".
    const auto zahl = [](int n) { return QLatin1Char(' ') + QString::number(n); };
    return QStringList{
        QStringLiteral("Von") + zahl(e.mitglieder) + QStringLiteral(" Mitgliedern wurden folgende Änderungen vorgenommen:"),
        QString(),
        QStringLiteral("bei") + zahl(e.beitraege) + QStringLiteral(" Mitgliedern die Beiträge"),
        QStringLiteral("bei") + zahl(e.pflichtstunden) + QStringLiteral(" Mitgliedern die Pflichtstunden"),
        QStringLiteral("bei") + zahl(e.ersatzleistungen) + QStringLiteral(" Mitgliedern die Ersatzleistung"),
        QStringLiteral("bei") + zahl(e.standgelder) + QStringLiteral(" Mitgliedern das Standgeld"),
        QString(),
        QStringLiteral("Bitte beachten Sie, daß sich an den offenen Beiträgen/Pflichtstunden nichts geändert hat, "
                       "weil lediglich die Beiträge neu definiert wurden, jedoch keine Buchungen vorgenommen "
                       "wurden!"),
    }.join(zeilenumbruch);
}
