#include "output/textausgabe/Listendruck.h"

#include "output/textausgabe/Listendruckplan.h"

#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "platform/drucker/Drucker.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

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

// Widths of texts in the printer's type, from each character's advance
// measured once: printed text is not shaped (no kerning, no ligatures), so
// a text is as wide as its characters together, and a list of a hundred
// thousand cells costs the printer a few dozen measurements. Valid for the
// type in force when it was made.
class Zeichenmass
{
public:
    explicit Zeichenmass(const Drucker& drucker) : m_drucker(drucker) { m_latin.fill(-1); }

    double operator()(QStringView text)
    {
        double breite = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < m_latin.size()) {
                double& vorschub = m_latin[c];
                if (vorschub < 0)
                    vorschub = m_drucker.textbreite(QString(QChar(c)));
                breite += vorschub;
                continue;
            }
            // A character beyond the basic plane is measured whole.
            const qsizetype laenge = QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
            const QString zeichen = text.mid(i, laenge).toString();
            auto stelle = m_weitere.find(zeichen);
            if (stelle == m_weitere.end())
                stelle = m_weitere.insert(zeichen, m_drucker.textbreite(zeichen));
            breite += *stelle;
            i += laenge - 1;
        }
        return breite;
    }

private:
    const Drucker& m_drucker;
    std::array<double, 256> m_latin;
    QHash<QString, double> m_weitere;
};

// What the print run measures of the list, once, in the chosen type. In
// another size a width scales as a sample of letters, digits and signs
// does: the printer sets type in whole device pixels, not quite in
// proportion to the points, but every character alike; `spiel` covers
// what the characters of a list differ from the sample.
class Vermessung
{
public:
    Vermessung(Drucker& drucker, Listendruckplan& plan, const QString& rand, const Druckvorgaben& v)
        : m_drucker(drucker), m_groesse(drucker.schriftgroesse()), m_probe(drucker.textbreite(probe))
    {
        Zeichenmass mass(drucker);
        plan.vermessen(std::ref(mass));
        randbreite = mass(rand);
        breiteste = std::max(mass(kopfzeile(v, rand)), randbreite + plan.breitesteZeile());
    }

    // Sets `groesse` on the printer; how much wider than measured a text
    // is printed in it.
    double groesseSetzen(double groesse)
    {
        m_drucker.setSchriftgroesse(groesse);
        return groesse == m_groesse ? 1.0 : m_drucker.textbreite(probe) / m_probe * (1 + spiel);
    }

    double randbreite = 0; // the left margin
    double breiteste = 0;  // the widest line behind its margin, or the repeated header

private:
    static constexpr double spiel = 0.001;
    static inline const QString probe =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,-|");

    Drucker& m_drucker;
    double m_groesse;
    double m_probe;
};

// A line wider than the paper would lose its end at the page's edge (a
// member list's birth date, entry date and mail): the page is turned where
// that takes the widest line, otherwise the type is made smaller, as a user
// would choose, but no smaller than still reads well. False when even that
// does not take it.
bool schriftEinpassen(Drucker& drucker, Vermessung& vermessung, const Druckvorgaben& v, double kleinste)
{
    double breite = vermessung.breiteste;
    if (breite <= drucker.seitenbreite())
        return true;
    drucker.setQuerformat(true);
    double groesse = v.schriftgroesse;
    while (breite > drucker.seitenbreite()) {
        if (groesse <= kleinste)
            return false;
        groesse = std::max(kleinste, std::min(groesse - 0.5, std::floor(2 * groesse * drucker.seitenbreite() / breite) / 2));
        breite = vermessung.groesseSetzen(groesse) * vermessung.breiteste;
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

// Counts the printed lines and tells the caller now and then, and at the
// end, how far the run has come.
class Zeilenzaehler
{
public:
    Zeilenzaehler(const Fortschritt& fortschritt, qsizetype gesamt) : m_fortschritt(fortschritt), m_gesamt(gesamt) {}

    // False once the caller asked to stop.
    bool gedruckt()
    {
        ++m_erledigt;
        if (!m_fortschritt || (m_erledigt % schrittweite != 0 && m_erledigt < m_gesamt))
            return true;
        return m_fortschritt(m_erledigt, m_gesamt);
    }

private:
    static constexpr qsizetype schrittweite = 100;

    const Fortschritt& m_fortschritt;
    qsizetype m_gesamt;
    qsizetype m_erledigt = 0;
};

bool zeilenweiseDrucken(Drucker& drucker, const QStringList& zeilen, const QString& rand, const Druckvorgaben& v,
                        const Fortschritt& fortschritt)
{
    Zeilenzaehler zaehler(fortschritt, zeilen.size());
    drucker.zeiledrucken();
    int letzteseitemitkopf = 0;
    for (const QString& zeile : zeilen) {
        if (zeile.trimmed() == seitenumbruch)
            drucker.neueSeite();
        else {
            drucker.textdrucken(rand);
            if (v.kopfdrucken && drucker.seite() >= 2 && drucker.seite() != letzteseitemitkopf) {
                kopfwiederholen(drucker, v, rand);
                letzteseitemitkopf = drucker.seite();
            }
            drucker.zeiledrucken(zeile);
        }
        if (!zaehler.gedruckt())
            return false;
    }
    return true;
}

// A list too wide even in the smallest type that reads well goes on in
// parts side by side, each sheet of it in as large a type as gives no more
// parts than the smallest.
bool inTeilenDrucken(Drucker& drucker, const Listendruckplan& plan, Vermessung& vermessung, const QString& rand,
                     const Druckvorgaben& v, double kleinste, const Fortschritt& fortschritt)
{
    const auto teilezahl = [&](double groesse) {
        const double faktor = vermessung.groesseSetzen(groesse);
        return plan.teilezahl(drucker.seitenbreite() - faktor * vermessung.randbreite, faktor);
    };
    const int teile = teilezahl(kleinste);
    double groesse = std::floor(2 * v.schriftgroesse) / 2;
    while (groesse > kleinste && teilezahl(groesse) > teile)
        groesse -= 0.5;
    const double faktor = vermessung.groesseSetzen(std::max(groesse, kleinste));
    const Seitenrahmen rahmen{drucker.seitenbreite() - faktor * vermessung.randbreite, zeilenplatz(drucker, 0),
                              zeilenplatz(drucker, kopfzeilenzahl(v))};
    const Textmass mass = [&drucker](QStringView text) { return drucker.textbreite(text.toString()); };
    const std::vector<Druckseite> seiten = plan.seiten(rahmen, mass, faktor);
    qsizetype gesamt = 0;
    for (const Druckseite& seite : seiten)
        gesamt += seite.zeilen.size();
    Zeilenzaehler zaehler(fortschritt, gesamt);
    bool erste = true;
    for (const Druckseite& seite : seiten) {
        if (!erste)
            drucker.neueSeite();
        erste = false;
        for (qsizetype i = 0; i < seite.zeilen.size(); ++i) {
            drucker.textdrucken(rand);
            if (i == 0 && seite.blatt > 0 && v.kopfdrucken)
                kopfwiederholen(drucker, v, rand);
            drucker.zeiledrucken(seite.zeilen[i]);
            if (!zaehler.gedruckt())
                return false;
        }
    }
    return true;
}

} // namespace

QString drucken(Drucker& drucker, const QStringList& zeilen, const Druckvorgaben& v, const Fortschritt& fortschritt)
{
    drucker.setQuerformat(v.querformat);
    schriftsetzen(drucker, v);
    const QString rand(std::max(1, v.linkerrand), u' ');
    const double kleinste = std::min(kleinsteLesbareGroesse, v.schriftgroesse);
    Listendruckplan plan(QStringList{QString()} + zeilen, tabellentrenner);
    Vermessung vermessung(drucker, plan, rand, v);
    const bool ganz = schriftEinpassen(drucker, vermessung, v, kleinste)
                          ? zeilenweiseDrucken(drucker, zeilen, rand, v, fortschritt)
                          : inTeilenDrucken(drucker, plan, vermessung, rand, v, kleinste, fortschritt);
    if (!ganz) {
        drucker.abbrechen();
        return {};
    }
    return drucker.dokumentende();
}

QStringList textboxzeilen(const QString& text)
{
    QStringList zeilen = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    // The copy file keeps them as "Text drucken" always did, as UTF-8 behind
    // the byte-order mark like the viewer's "text.txt", so the copy holds
    // every letter that was printed.
    Textdatei::schreiben(QStringLiteral("DRUCKAUF.TXT"), zeilen, nullptr, Textdatei::Kodierung::utf8);
    return zeilen;
}

QString druckfehlermeldung(const QString& fehler)
{
    return QStringLiteral("Die Liste wurde nicht gedruckt.") + zeilenumbruch + fehler;
}

} // namespace listendruck
