/*
 * Turns a choice in the selection window into marks for list rows, then stores and shows them.
 * hindernis has to be asked first, since it alone checks the login level and the "Selektiert"
 * column; markenBilden then only reads the list, and speichernUndZeigen writes. A mark carries a
 * row number, not a member number, so the list must keep its order between those two calls. Rows
 * and columns count from 1, and 0 stands for no column.
 */
#include "members/auswahl/Selektionsregeln.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Anmeldung.h"
#include "core/Selektionsmarken.h"
#include "platform/Datenbank.h"

#include <functional>

namespace Selektionsregeln {

namespace {

// Letter by letter, so that a text keeps its length ("ß" stays "ß") and a
// comparison by character code means what it says.
QString grossbuchstaben(QStringView text)
{
    QString ergebnis(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        ergebnis[i] = text[i].toUpper();
    return ergebnis;
}

// Searches from the right, so of two columns with the same title the later one wins. 0 means that
// no column has it.
int letzteSpalteMitTitel(const Mitgliederlistenzugriff& liste, const QString& titel)
{
    for (int spalte = liste.spaltenanzahl(); spalte >= 1; --spalte)
        if (liste.spalte(spalte).titel == titel)
            return spalte;
    return 0;
}

QString zeichenGross(const QString& text, int stelle)
{
    return stelle < text.size() ? QString(text[stelle].toUpper()) : QString();
}

// From the text as typed, blanks included: its first and second character.
QVector<int> zeilenImBuchstabenbereich(const Mitgliederlistenzugriff& liste, const QString& eingabe)
{
    const int spalte = letzteSpalteMitTitel(liste, QStringLiteral("Nachname"));
    const QString von = zeichenGross(eingabe, 0);
    const QString bis = zeichenGross(eingabe, 1);
    QVector<int> zeilen;
    if (spalte == 0 || liste.spalte(spalte).gesperrt)
        return zeilen;
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile) {
        const QString anfang = zeichenGross(liste.zelltext(zeile, spalte), 0);
        // Compares by character code: the input "ad" gives von "A" and bis "D", so a name with D
        // is found, while one with Ä, whose code lies beyond Z, is not. An empty cell sorts before
        // von and drops out.
        if (anfang >= von && anfang <= bis)
            zeilen.append(zeile);
    }
    return zeilen;
}

QVector<Marke> alleZeilen(const Mitgliederlistenzugriff& liste, const std::function<bool(int)>& wert)
{
    QVector<Marke> marken;
    marken.reserve(liste.zeilenanzahl());
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile)
        marken.append({zeile, wert(zeile)});
    return marken;
}

// Only the rows found get a mark. The others are left out rather than marked false, so the modes
// Text and Anfangsbuchstaben add to a selection and never clear one.
QVector<Marke> gesetzt(const QVector<int>& zeilen)
{
    QVector<Marke> marken;
    marken.reserve(zeilen.size());
    for (const int zeile : zeilen)
        marken.append({zeile, true});
    return marken;
}

} // namespace

QVector<int> angeboteneSpalten(const Mitgliederlistenzugriff& liste)
{
    QVector<int> spalten;
    for (int spalte = 1; spalte <= liste.spaltenanzahl(); ++spalte)
        if (!liste.spalte(spalte).gesperrt)
            spalten.append(spalte);
    return spalten;
}

QString suchtextBilden(const QString& eingabe)
{
    return grossbuchstaben(eingabe.trimmed());
}

QVector<int> zeilenMitText(const Mitgliederlistenzugriff& liste, int spalte, const QString& suchtext)
{
    QVector<int> zeilen;
    // Every text contains the empty text, so without the first test an empty search would hit all
    // rows. The range tests must stand before the call of spalte(), which would otherwise be asked
    // for a column that does not exist.
    if (suchtext.isEmpty() || spalte < 1 || spalte > liste.spaltenanzahl() || liste.spalte(spalte).gesperrt)
        return zeilen;
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile)
        if (grossbuchstaben(liste.zelltext(zeile, spalte)).contains(suchtext))
            zeilen.append(zeile);
    return zeilen;
}

QVector<Listenzeile> zeilenKopieren(const Mitgliederlistenzugriff& liste, const QVector<int>& zeilen)
{
    QVector<int> freieSpalten;
    // A locked column is kept as 0 instead of being dropped, so each copied cell stays at its
    // column's position: three columns with the second locked give 1, 0, 3.
    for (int spalte = 1; spalte <= liste.spaltenanzahl(); ++spalte)
        freieSpalten.append(liste.spalte(spalte).gesperrt ? 0 : spalte);
    QVector<Listenzeile> kopien;
    kopien.reserve(zeilen.size());
    Listenzeilenbau bau;
    for (const int zeile : zeilen) {
        for (const int spalte : freieSpalten)
            bau.zelleAnhaengen(spalte ? liste.zelltext(zeile, spalte) : QString());
        kopien.append(bau.fertig());
    }
    return kopien;
}

QString hindernis(const Mitgliederlistenzugriff& liste, Modus modus, const QString& eingabe)
{
    if (nurLesendeStufe(passwortstufe))
        return QStringLiteral("Mit einer Anmeldung nur zum Lesen kann die Selektion nicht geändert werden.");
    if (!liste.selektionsspalteVorhanden())
        return QStringLiteral("Die Mitgliederliste hat keine Spalte \"Selektiert\"; die Selektion kann nicht "
                              "geändert werden.");
    const bool brauchtText = modus == Modus::Text || modus == Modus::Anfangsbuchstaben;
    if (brauchtText && suchtextBilden(eingabe).isEmpty())
        return QStringLiteral("Bitte erst einen Selektiertext eingeben");
    return {};
}

QVector<Marke> markenBilden(const Mitgliederlistenzugriff& liste, Modus modus, const QString& eingabe, int spalte)
{
    switch (modus) {
    case Modus::Text:
        return gesetzt(zeilenMitText(liste, spalte, suchtextBilden(eingabe)));
    case Modus::Alle:
        return alleZeilen(liste, [](int) { return true; });
    case Modus::Invertieren:
        // The present state is read while the marks are built, not while they are stored, so a
        // selection changed in between would not be inverted but overwritten.
        return alleZeilen(liste, [&liste](int zeile) { return !liste.selektiert(zeile); });
    case Modus::Keine:
        return alleZeilen(liste, [](int) { return false; });
    case Modus::Anfangsbuchstaben:
        return gesetzt(zeilenImBuchstabenbereich(liste, eingabe));
    }
    return {};
}

Speicherung speichernUndZeigen(Datenbank& db, Mitgliederlistenzugriff& liste, const QVector<Marke>& marken)
{
    Speicherung ergebnis;
    QVector<Selektionsmarke> gespeichert;
    gespeichert.reserve(marken.size());
    for (const Marke& marke : marken)
        gespeichert.append({liste.mitgliedsnummer(marke.zeile), marke.selektiert});
    const auto geschrieben = selektionSpeichern(db, gespeichert);
    if (!geschrieben) {
        const QString grund = db.letzterFehler() ? db.letzterFehler()->meldung : QString();
        ergebnis.fehler = QStringLiteral("Die Selektion konnte nicht gespeichert werden; sie bleibt, wie sie war.")
                          + (grund.isEmpty() ? QString() : QStringLiteral(" (") + grund + QLatin1Char(')'));
        return ergebnis;
    }
    for (qsizetype i = 0; i < marken.size(); ++i) {
        const Marke& marke = marken[i];
        // marken, gespeichert and the flags in geschrieben share one order, so the index i links
        // them. A row whose flag is false keeps its old display: rows 2, 5, 9 with true, false,
        // true give 2 and 9 in gezeigt.
        if (!(*geschrieben)[i])
            continue;
        liste.selektionZeigen(marke.zeile, marke.selektiert);
        ergebnis.gezeigt.append(marke.zeile);
    }
    return ergebnis;
}

} // namespace Selektionsregeln
