/*
 * Turns the participant entry line into a TAB-joined row and back, refuses incomplete or duplicate
 * entries, suggests the next start number and fills the pick lists. Entry fields pass through
 * zelle before they are checked, stored or compared, so a duplicate key is cleaned the same way as
 * the rows zeileBilden makes. Nothing is kept between calls: the rows come from the list model
 * that is passed in, whose columns count from 0, while the small column helpers here count from 1.
 */
#include "competitions/Teilnehmerregeln.h"

#include "core/Betragseingabe.h"
#include "core/KlassenDisziplinen.h"
#include "core/Zeilenzeichen.h"
#include "core/Textprozeduren.h"
#include "platform/controls/roListBoxModell.h"

namespace teilnehmerregeln {

QString feldbereinigen(const QString& text)
{
    QString ergebnis = text;
    ergebnis.remove(QLatin1Char('\t'));
    ergebnis.remove(QLatin1Char('\r'));
    ergebnis.remove(QLatin1Char('\n'));
    return ergebnis;
}

namespace {

QString zelle(const QString& text)
{
    return feldbereinigen(text).trimmed();
}

QString schluessel(const QStringList& teile)
{
    return teile.join(QString());
}

// The parts and their order must match zeilenschluessel case by case, because doppelteingabe
// compares the two joined texts as a whole.
QString eingabeschluessel(const Teilnehmereingabe& e, int pruefung)
{
    switch (pruefung) {
    case 2: return schluessel({zelle(e.nachname), zelle(e.vorname)});
    case 3: return zelle(e.startnr);
    case 4: return schluessel({zelle(e.nachname), zelle(e.vorname), zelle(e.startnr)});
    default: return schluessel({zelle(e.nachname), zelle(e.vorname), zelle(e.gruppe)});
    }
}

QString zeilenschluessel(const roListBoxModell& zeilen, int zeile, int pruefung)
{
    auto z = [&](int spalte) { return zeilen.zelle(zeile, spalte - 1); };
    switch (pruefung) {
    case 2: return z(1) + z(2);
    case 3: return z(3);
    case 4: return z(1) + z(2) + z(3);
    default: return z(1) + z(2) + z(6);
    }
}

// An empty start number (check 3) or group (check 5) switches the check off, otherwise all entries
// that leave the field blank would count as duplicates of each other. Check 4 runs even without a
// start number and then compares the names with rows that have none either.
bool pruefungLaeuft(const Teilnehmereingabe& e, int pruefung)
{
    if (pruefung == 3)
        return !zelle(e.startnr).isEmpty();
    if (pruefung == 5)
        return !zelle(e.gruppe).isEmpty();
    return pruefung == 2 || pruefung == 4;
}

// The leading numeric value of a text, 0 when it has none.
double fuehrenderWert(const QString& text)
{
    const QString t = text.trimmed();
    int ende = 0;
    // A sign counts at the first position only. "12a" gives 12, and "12,5" also gives 12, because
    // a comma ends the number.
    while (ende < t.size() && (t[ende].isDigit() || (ende == 0 && (t[0] == u'-' || t[0] == u'+'))))
        ++ende;
    if (ende < t.size() && t[ende] == u'.') {
        ++ende;
        while (ende < t.size() && t[ende].isDigit())
            ++ende;
    }
    return t.left(ende).toDouble();
}

} // namespace

QString eingabefehler(const Teilnehmereingabe& e)
{
    // Both checks run before the return, so one message can name both reasons.
    QString fehler;
    if (zelle(e.nachname).isEmpty() || zelle(e.vorname).isEmpty())
        fehler += QStringLiteral("...der Nachname und der Vorname eingegeben werden muß.") + zeilenumbruch;
    // The fee is typed money: what is no amount ("1.0000,00") is refused.
    if (!Betragseingabe::betraggueltig(zelle(e.startgeld)))
        fehler += QStringLiteral("...das Startgeld keine gültige Zahl ist.") + zeilenumbruch;
    if (fehler.isEmpty())
        return QString();
    return QStringLiteral("Die Eingabe kann nicht übernommen werden, weil...") + zeilenumbruch + zeilenumbruch + fehler;
}

QString zeileBilden(const Wettkampfart& art, const Teilnehmereingabe& e)
{
    QStringList zellen{zelle(e.nachname), zelle(e.vorname), zelle(e.startnr)};
    if (art.turnier) {
        // The fee is read exactly, as every money field reads it; a float
        // would turn 0.1 steps into cents off.
        zellen << zelle(e.ringe) << zelle(e.teiler) << zelle(e.gruppe) << zelle(e.disziplin)
               << betragformatieren(Betragseingabe::betragvon(zelle(e.startgeld)).value_or(Betrag()));
    } else {
        const QString ringe = zelle(e.ringe);
        // The rings arrive as seven digits from meisterschaftsringeformatieren and are split 4 +
        // 3: "0095000" becomes "0095/000". eingabeAusZeile takes the same two pieces and drops the
        // slash.
        zellen << (ringe.isEmpty() ? QString() : ringe.left(4).trimmed() + u'/' + ringe.right(3).trimmed())
               << zelle(e.teiler) << zelle(e.gruppe) << zelle(e.disziplin);
    }
    return zellen.join(QLatin1Char('\t'));
}

Teilnehmereingabe eingabeAusZeile(const Wettkampfart& art, const QString& zeile)
{
    const QStringList z = zeile.split(QLatin1Char('\t'));
    // A row with fewer cells than expected leaves the remaining fields empty instead of reading
    // past the end.
    auto c = [&](int spalte) { return spalte <= z.size() ? z[spalte - 1] : QString(); };
    Teilnehmereingabe e{c(1), c(2), c(3), c(4), c(5), c(6), c(7), QString()};
    if (art.turnier) {
        QString startgeld = c(8);
        e.startgeld = zahlformatieren(&startgeld, 2);
    } else {
        e.ringe = c(4).left(4) + c(4).right(3);
    }
    return e;
}

bool doppelteingabe(const roListBoxModell& zeilen, const Teilnehmereingabe& e, int pruefung, int auslassen)
{
    // Check numbers outside 2 to 5, so also 0 for none ticked, never report a duplicate.
    if (pruefung < 2 || pruefung > 5 || !pruefungLaeuft(e, pruefung))
        return false;
    const QString gesucht = eingabeschluessel(e, pruefung);
    for (int zeile = 0; zeile < zeilen.rowCount(); ++zeile)
        if (zeile != auslassen && zeilenschluessel(zeilen, zeile, pruefung) == gesucht)
            return true;
    return false;
}

int startnummervorschlag(const Wettkampfart& art, const roListBoxModell& zeilen)
{
    double n = 0;
    for (int zeile = 0; zeile < zeilen.rowCount(); ++zeile) {
        const QString zelltext = zeilen.zelle(zeile, 2);
        const double v = art.turnier ? double(zahllesen(zelltext)) : fuehrenderWert(zelltext);
        // Start numbers 4, 9, 7 lead to 5, then 10, and the 7 changes nothing. Negative numbers
        // are passed over because n starts at 0.
        if (v >= n)
            n = v + 1;
    }
    if (n == 0)
        n = 1;
    return int(n);
}

QString dezimalfeldformatieren(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString wert = QString::number(double(zahllesen(text)), 'f', 1);
    return wert;
}

QString meisterschaftsringeformatieren(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString t = text;
    // Up to three characters are whole rings and get three zeros for the last part; from four on
    // the text is taken to hold that part already. So "95" becomes "95000" and then "0095000",
    // while "95123" only gets leading zeros: "0095123".
    if (t.size() < 4)
        t += QStringLiteral("000");
    if (t.size() < 7)
        t = t.rightJustified(7, QLatin1Char('0'));
    return t;
}

QStringList neueGruppenliste(const Wettkampfart& art)
{
    QStringList liste{QString()};
    // A tournament starts with the empty entry alone; its groups come from the rows through
    // auswahllistenAnpassen.
    if (!art.turnier)
        for (const QString& name : klassennamen)
            if (!name.trimmed().isEmpty())
                liste << name.trimmed();
    return liste;
}

QStringList neueDisziplinliste()
{
    QStringList liste{QString()};
    for (const QString& name : disziplinnamen)
        if (!name.trimmed().isEmpty())
            liste << name.trimmed();
    return liste;
}

void auswahlErgaenzen(QStringList& liste, const QString& text)
{
    if (!liste.contains(text))
        liste << text;
}

void auswahllistenAnpassen(const roListBoxModell& zeilen, QStringList& gruppen, QStringList& disziplinen)
{
    // The names follow in the order the rows first use them. Empty cells add nothing, as the empty
    // entry is already there.
    gruppen = {QString()};
    disziplinen = {QString()};
    for (int zeile = 0; zeile < zeilen.rowCount(); ++zeile) {
        auswahlErgaenzen(gruppen, zeilen.zelle(zeile, 5));
        auswahlErgaenzen(disziplinen, zeilen.zelle(zeile, 6));
    }
}

} // namespace teilnehmerregeln
