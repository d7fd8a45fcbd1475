#include "output/textausgabe/Listendruck.h"

#include "output/textausgabe/Listendruckplan.h"

#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "platform/drucker/Drucker.h"

#include <algorithm>
#include <cmath>

namespace listendruck {

namespace {

const QString seitenumbruch = QStringLiteral("#");
// Smaller type than this no longer reads well on paper.
constexpr double kleinsteLesbareGroesse = 6.0;

void schriftsetzen(Drucker& drucker, const Druckvorgaben& v)
{
    if (!v.schriftname.trimmed().isEmpty())
        drucker.setSchriftname(v.schriftname.trimmed());
    drucker.setSchriftgroesse(v.schriftgroesse);
    drucker.setFett(v.fett);
    drucker.setKursiv(v.kursiv);
}

// The header again at the top of a later page: the header text after four
// blanks, then the date, then two empty lines and the margin once more.
void kopfwiederholen(Drucker& drucker, const Druckvorgaben& v, const QString& rand)
{
    bool gedruckt = false;
    if (!v.kopftext.trimmed().isEmpty()) {
        drucker.textdrucken(QStringLiteral("    ") + v.kopftext);
        gedruckt = true;
    }
    if (v.kopfdatum) {
        drucker.zeiledrucken(QStringLiteral("Datum: ") + v.datum);
        gedruckt = true;
    }
    if (gedruckt) {
        drucker.zeilenende();
        drucker.zeilenende();
        drucker.textdrucken(rand);
    }
}

// The repeated header as it is printed, empty when none is.
QString kopfzeile(const Druckvorgaben& v, const QString& rand)
{
    if (!v.kopfdrucken)
        return {};
    QString kopf;
    if (!v.kopftext.trimmed().isEmpty())
        kopf = rand + QStringLiteral("    ") + v.kopftext;
    if (v.kopfdatum)
        kopf += QStringLiteral("Datum: ") + v.datum;
    return kopf;
}

// The lines the repeated header takes at the top of a later page.
int kopfzeilenzahl(const Druckvorgaben& v)
{
    if (!v.kopfdrucken)
        return 0;
    if (v.kopfdatum)
        return 3;
    return v.kopftext.trimmed().isEmpty() ? 0 : 2;
}

double breitesteZeile(const Drucker& drucker, const QStringList& zeilen, const QString& rand, const Druckvorgaben& v)
{
    double breite = drucker.textbreite(kopfzeile(v, rand));
    for (const QString& zeile : zeilen)
        breite = std::max(breite, drucker.textbreite(rand + zeile));
    return breite;
}

// A line wider than the paper would lose its end at the page's edge (a
// member list's birth date, entry date and mail): the page is turned where
// that takes the widest line, otherwise the type is made smaller, as a user
// would choose, but no smaller than still reads well. False when even that
// does not take it.
bool schriftEinpassen(Drucker& drucker, const QStringList& zeilen, const QString& rand, const Druckvorgaben& v,
                      double kleinste)
{
    double breite = breitesteZeile(drucker, zeilen, rand, v);
    if (breite <= drucker.seitenbreite())
        return true;
    drucker.setQuerformat(true);
    double groesse = v.schriftgroesse;
    while (breite > drucker.seitenbreite()) {
        if (groesse <= kleinste)
            return false;
        groesse = std::max(kleinste, std::min(groesse - 0.5, std::floor(2 * groesse * drucker.seitenbreite() / breite) / 2));
        drucker.setSchriftgroesse(groesse);
        breite = breitesteZeile(drucker, zeilen, rand, v);
    }
    return true;
}

// How many lines a page takes below `vorlauf` lines of header, counted as
// the printer moves down, so it never turns a page the plan did not.
int zeilenplatz(const Drucker& drucker, int vorlauf)
{
    const double hoehe = drucker.texthoehe();
    double y = 0;
    for (int i = 0; i < vorlauf; ++i)
        y += hoehe;
    int zeilen = 0;
    for (; y + hoehe <= drucker.seitenhoehe(); y += hoehe)
        ++zeilen;
    return std::max(1, zeilen);
}

void zeilenweiseDrucken(Drucker& drucker, const QStringList& zeilen, const QString& rand, const Druckvorgaben& v)
{
    drucker.zeiledrucken();
    int letzteseitemitkopf = 0;
    for (const QString& zeile : zeilen) {
        if (zeile.trimmed() == seitenumbruch) {
            drucker.neueSeite();
            continue;
        }
        drucker.textdrucken(rand);
        if (v.kopfdrucken && drucker.seite() >= 2 && drucker.seite() != letzteseitemitkopf) {
            kopfwiederholen(drucker, v, rand);
            letzteseitemitkopf = drucker.seite();
        }
        drucker.zeiledrucken(zeile);
    }
}

// A list too wide even in the smallest type that reads well goes on in
// parts side by side, each sheet of it in as large a type as gives no more
// parts than the smallest.
void inTeilenDrucken(Drucker& drucker, const QStringList& zeilen, const QString& rand, const Druckvorgaben& v,
                     double kleinste)
{
    const Textmass mass = [&drucker](QStringView text) { return drucker.textbreite(text.toString()); };
    Listendruckplan plan(QStringList{QString()} + zeilen, tabellentrenner);
    drucker.setSchriftgroesse(kleinste);
    plan.vermessen(mass);
    const double randbreite = drucker.textbreite(rand);
    const int teile = plan.teilezahl(drucker.seitenbreite() - randbreite);
    for (double groesse = std::floor(2 * v.schriftgroesse) / 2; groesse > kleinste; groesse -= 0.5) {
        const double faktor = groesse / kleinste;
        if (plan.teilezahl(drucker.seitenbreite() - faktor * randbreite, faktor) <= teile) {
            drucker.setSchriftgroesse(groesse);
            plan.vermessen(mass);
            break;
        }
    }
    const Seitenrahmen rahmen{drucker.seitenbreite() - drucker.textbreite(rand), zeilenplatz(drucker, 0),
                              zeilenplatz(drucker, kopfzeilenzahl(v))};
    bool erste = true;
    for (const Druckseite& seite : plan.seiten(rahmen, mass)) {
        if (!erste)
            drucker.neueSeite();
        erste = false;
        for (qsizetype i = 0; i < seite.zeilen.size(); ++i) {
            drucker.textdrucken(rand);
            if (i == 0 && seite.blatt > 0 && v.kopfdrucken)
                kopfwiederholen(drucker, v, rand);
            drucker.zeiledrucken(seite.zeilen[i]);
        }
    }
}

} // namespace

QString drucken(const QStringList& zeilen, const Druckvorgaben& v)
{
    Drucker drucker;
    drucker.setQuerformat(v.querformat);
    schriftsetzen(drucker, v);
    const QString rand(std::max(1, v.linkerrand), u' ');
    const double kleinste = std::min(kleinsteLesbareGroesse, v.schriftgroesse);
    if (schriftEinpassen(drucker, zeilen, rand, v, kleinste))
        zeilenweiseDrucken(drucker, zeilen, rand, v);
    else
        inTeilenDrucken(drucker, zeilen, rand, v, kleinste);
    return drucker.dokumentende();
}

QStringList textboxzeilen(const QString& text)
{
    QStringList zeilen = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // The copy file keeps them as "Text drucken" always did; printing takes
    // them from here, so a character the 8-bit file cannot hold still prints.
    Textdatei::schreiben(QStringLiteral("DRUCKAUF.TXT"), zeilen);
    return zeilen;
}

QString druckfehlermeldung(const QString& fehler)
{
    return QStringLiteral("Die Liste wurde nicht gedruckt.") + zeilenumbruch + fehler;
}

} // namespace listendruck
