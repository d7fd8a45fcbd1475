/*
 * Packs an archer's fields into one fixed-width line, unpacks it again and supplies the choice
 * tables of the entry. zeilebilden writes by column widths while zeilelesen, kopf and
 * namensschluessel count on the resulting positions, so a changed width has to be carried through
 * all of them. Texts pass through links or rechts, which hold each column at its width, and arrows
 * through pfeilzelle, one character each. The class names and class numbers are joined only by
 * their index, which kennzahlbilden relies on.
 */
#include "events/Bogenzeile.h"

#include "core/Textprozeduren.h"
#include "core/Zeilendatei.h"

namespace Bogenzeile {

namespace {

QStringList liste(std::initializer_list<const char*> texte)
{
    QStringList ergebnis;
    for (const char* t : texte)
        ergebnis << QString::fromUtf8(t);
    return ergebnis;
}

} // namespace

QString stelle(const QString& zeile, int von, int bis)
{
    // Both ends count: positions 5 to 8 become mid(4, 4). Past the end of a short line mid returns
    // less or nothing, so callers need no length check.
    return zeile.mid(von - 1, bis - von + 1);
}

QString links(const QString& text, int breite)
{
    return textauffuellen(einzeilig(text), breite);
}

QString rechts(const QString& text, int breite)
{
    return textrechtsausrichten(einzeilig(text), breite);
}

QChar pfeilzelle(const QString& pfeil)
{
    // A ten would take two characters and push all later columns to the right, hence the
    // one-character sign.
    if (pfeil == QLatin1String("10"))
        return QLatin1Char('+');
    // Arrows do not pass through einzeilig, so a line break at the start of an entry is caught
    // here.
    if (pfeil.isEmpty() || pfeil.at(0) == QLatin1Char('\r') || pfeil.at(0) == QLatin1Char('\n'))
        return QLatin1Char(' ');
    return pfeil.at(0);
}

QString pfeilausZelle(QChar zelle)
{
    if (zelle == QLatin1Char(' '))
        return QString();
    if (zelle == QLatin1Char('+'))
        return QStringLiteral("10");
    return QString(zelle);
}

bool istX(const QString& pfeil)
{
    return pfeil.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

QString kopfbilden(const Schuetze& s)
{
    // The widths 4 + 26 + 21 + 5 + 1 + 25 + 2 + 10 + 20 + 20 make the 134 characters that kopf
    // cuts out, so both results can be compared directly.
    return links(s.startplatz, 4) + links(s.nachname, 26) + links(s.vorname, 21) + rechts(s.startnr, 5)
           + QLatin1Char(' ') + links(s.verein, 25) + rechts(s.entfernung, 2) + links(s.bogen, 10)
           + links(s.mannschaft, 20) + links(s.klasse, 20);
}

QString zeilebilden(const Schuetze& s)
{
    QString zeile = kopfbilden(s);
    for (const QString& pfeil : s.pfeile)
        zeile += pfeilzelle(pfeil);
    // The X counts fill positions 207 to 218. Six arrows give at most 6, so each count stays one
    // digit wide. zeilelesen passes over them because they follow from the arrows.
    for (int passe = 0; passe < passenanzahl; ++passe) {
        int x = 0;
        for (int i = 0; i < 6; ++i)
            x += istX(s.pfeile[std::size_t(passe * 6 + i)]) ? 1 : 0;
        zeile += QString::number(x);
    }
    // The boxes are not stored in index order: 0, 2, 6 and 8 stand before the scorer, 1, 3, 4, 5
    // and 7 after. zeilelesen has to keep the same order.
    const auto& g = s.gsumme;
    zeile += rechts(g[0], 3) + rechts(g[2], 2) + rechts(g[6], 3) + rechts(g[8], 2) + links(s.schreiber, 20)
             + rechts(g[1], 2) + rechts(g[3], 3) + rechts(g[4], 2) + rechts(g[5], 2) + rechts(g[7], 2);
    return zeile;
}

Schuetze zeilelesen(const QString& zeile)
{
    const auto feld = [&zeile](int von, int bis) { return stelle(zeile, von, bis).trimmed(); };
    Schuetze s;
    s.startplatz = feld(1, 4);
    s.nachname = feld(5, 29);
    s.vorname = feld(31, 50);
    s.startnr = feld(52, 56);
    s.verein = feld(58, 82);
    s.entfernung = feld(83, 84);
    s.bogen = feld(85, 94);
    s.mannschaft = feld(95, 114);
    s.klasse = feld(115, 134);
    for (int n = 1; n <= pfeilanzahl; ++n) {
        // Arrow 1 is at index 134, position 135, right behind the head. A line that ends earlier
        // gives empty arrows.
        const int i = 134 + n - 1;
        s.pfeile[std::size_t(n - 1)] = i < zeile.size() ? pfeilausZelle(zeile.at(i)) : QString();
    }
    s.gsumme[0] = feld(219, 221);
    s.gsumme[2] = feld(222, 223);
    s.gsumme[6] = feld(224, 226);
    s.gsumme[8] = feld(227, 228);
    s.schreiber = feld(229, 248);
    s.gsumme[1] = feld(249, 250);
    s.gsumme[3] = feld(251, 253);
    s.gsumme[4] = feld(254, 255);
    s.gsumme[5] = feld(256, 257);
    s.gsumme[7] = feld(258, 259);
    return s;
}

QString kopf(const QString& zeile)
{
    return stelle(zeile, 1, 134);
}

QString namensschluessel(const QString& nachname, const QString& vorname)
{
    return links(nachname, 26) + links(vorname, 21);
}

int zahl(const QString& text)
{
    QString ohneblanks = text;
    ohneblanks.remove(QLatin1Char(' '));
    // The conversion to int drops a fraction instead of rounding it.
    return int(zahllesen(ohneblanks));
}

const QStringList& bogenklassen()
{
    static const QStringList k = liste(
        {"Schützenklasse", "Damenklasse", "Schülerklasse A / M", "Schülerklasse A / W", "Schülerklasse B / M",
         "Schülerklasse B / W", "Schülerklasse C / M", "Schülerklasse C / W", "Jugendklasse M", "Jugendklasse W",
         "Juniorenklasse A / M", "Juniorenklasse A / W", "Juniorenklasse B / M", "Juniorenklasse B / W",
         "Altersklasse", "Damenaltersklasse", "Seniorenklasse M", "Seniorenklasse W", "Körperbehindertenkl."});
    return k;
}

const QStringList& klassennummern()
{
    // Entry i belongs to entry i of bogenklassen(); both lists hold 19 entries and must be
    // extended at the same place.
    static const QStringList n = liste({"10", "11", "20", "21", "22", "23", "24", "25", "30", "31", "40", "41", "42",
                                        "43", "50", "51", "60", "61", "90"});
    return n;
}

const QStringList& bogenarten()
{
    static const QStringList a = liste({"Blankbogen", "Compound", "Feldbogen", "Recurve"});
    return a;
}

const QStringList& bogenentfernungen()
{
    static const QStringList e = liste({"10", "15", "18", "20", "25", "30", "40", "50", "60", "70", "90"});
    return e;
}

const QStringList& startplaetze()
{
    static const QStringList p = [] {
        QStringList plaetze;
        // Twenty blocks of six letters give 120 places, "01A" to "20F".
        for (int block = 1; block <= 20; ++block)
            for (char ziel = 'A'; ziel <= 'F'; ++ziel)
                plaetze << QStringLiteral("%1%2").arg(block, 2, 10, QLatin1Char('0')).arg(QLatin1Char(ziel));
        return plaetze;
    }();
    return p;
}

QString kennzahlbilden(const QString& klasse, const QString& bogen)
{
    if (bogen.isEmpty() || klasse.isEmpty())
        return QString();
    const int i = bogenklassen().lastIndexOf(klasse);
    if (i < 0)
        return QString();
    // A Recurve bow gets no digit. "Damenklasse" has the number "11", so Compound gives "111" and
    // Recurve plain "11".
    QString ziffer;
    if (bogen == QLatin1String("Compound"))
        ziffer = QStringLiteral("1");
    else if (bogen == QLatin1String("Blankbogen"))
        ziffer = QStringLiteral("2");
    else if (bogen == QLatin1String("Feldbogen"))
        ziffer = QStringLiteral("3");
    return ziffer + klassennummern().at(i);
}

} // namespace Bogenzeile
