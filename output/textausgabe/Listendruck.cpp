#include "output/textausgabe/Listendruck.h"

#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "platform/drucker/Drucker.h"

#include <algorithm>
#include <cmath>

namespace listendruck {

namespace {

const QString seitenumbruch = QStringLiteral("#");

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

// A line wider than the paper would lose its end at the page's edge (a
// member list's birth date, entry date and mail): the type is made smaller,
// as a user would choose, until the widest line fits.
void schriftEinpassen(Drucker& drucker, const QStringList& zeilen, const QString& rand, const Druckvorgaben& v)
{
    constexpr double kleinste = 4.0;
    const double platz = drucker.seitenbreite();
    auto breiteste = [&] {
        double breite = drucker.textbreite(QStringLiteral("    ") + v.kopftext);
        for (const QString& zeile : zeilen)
            breite = std::max(breite, drucker.textbreite(rand + zeile));
        return breite;
    };
    double groesse = v.schriftgroesse;
    for (double breite = breiteste(); breite > platz && groesse > kleinste; breite = breiteste()) {
        groesse = std::max(kleinste, std::floor(2 * groesse * platz / breite) / 2);
        drucker.setSchriftgroesse(groesse);
    }
}

} // namespace

QString drucken(const QStringList& zeilen, const Druckvorgaben& v)
{
    Drucker drucker;
    drucker.setQuerformat(v.querformat);
    schriftsetzen(drucker, v);
    const QString rand(std::max(1, v.linkerrand), u' ');
    schriftEinpassen(drucker, zeilen, rand, v);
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
