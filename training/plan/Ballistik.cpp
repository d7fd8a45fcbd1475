/*
 * Computes a trajectory table from seven input values and supplies the rows, cell texts and file
 * access for the projectile table. berechnen expects values that berechnungsfehler has accepted;
 * it works in double, rounds each result through einfach and gives up as a whole when endlich
 * finds one out of range. Nothing is kept between calls, so the caller holds both the values and
 * the table.
 */
#include "training/plan/Ballistik.h"

#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"

#include <cfloat>
#include <cmath>

namespace Ballistik {

namespace {

bool endlich(std::initializer_list<float> werte)
{
    for (const float w : werte)
        if (!std::isfinite(w))
            return false;
    return true;
}

// Rounds a double result to single precision; beyond its range the value
// becomes infinite, which the callers test for.
float einfach(double wert)
{
    // Converting a double beyond the float range is undefined in C++, hence the test before the
    // cast: 1e39 becomes INFINITY. NaN fails the comparison, passes through the cast as NaN and is
    // likewise caught by endlich.
    return std::fabs(wert) > double(FLT_MAX) ? (wert > 0 ? INFINITY : -INFINITY) : float(wert);
}

float fall(double c, double k, double x)
{
    return einfach(c * (std::exp(2 * k * x) - 2 * k * x - 1));
}

} // namespace

QStringList berechnungsfehler(const Werte& w)
{
    QStringList fehler;
    // Written as a negated "greater than 0" so that NaN is refused too.
    if (!(w.v0 > 0 && w.m > 0 && w.k > 0 && w.z > 0 && w.w > 0 && w.r > 0 && w.s > 0))
        fehler << QStringLiteral("...zur Berechnung alle Zahlenwerte größer 0 sein müssen.");
    // With a step beyond the range even the first row, at 1 · s, would lie outside and the table
    // would be empty.
    if (w.s > w.r)
        fehler << QStringLiteral("...der Berechnungsabstand nicht größer als die Schußweite sein darf");
    return fehler;
}

std::optional<QVector<Zeile>> berechnen(const Werte& w)
{
    const double k = w.k;
    const float c = einfach(2.453 / (double(w.v0) * w.v0 * k * k));
    const float klammer = einfach(std::exp(2 * k * w.z) - 2 * k * w.z - 1);
    // The drop at the zero distance, by the same formula as fall(); it fixes how steeply the line
    // of departure must rise.
    const float dz = einfach(double(c) * klammer);
    if (!endlich({c, klammer, dz}))
        return std::nullopt;
    QVector<Zeile> zeilen;
    // The k-th distance is k · s, so no rounding piles up; a distance that
    // single precision puts on R still gets its row.
    const double grenze = double(w.r) * (1 + 4 * double(FLT_EPSILON));
    // Ends only once n · s passes R, so s must be above 0. R = 50 with s = 20 gives rows at 20 and
    // 40.
    for (qint64 n = 1; double(n) * w.s <= grenze; ++n) {
        Zeile z;
        z.x = einfach(double(n) * w.s);
        const double x = z.x;
        const float dx = fall(c, k, x);
        // The line of departure has risen by x · dz / z at distance x, and the drop is taken off.
        // At x = z both parts are dz, so the height is 0 there, positive before and negative
        // beyond.
        const float hoehe = einfach(x * dz / w.z - dx);
        z.flughoehe = einfach(100.0 * hoehe);
        z.fallhoehe = einfach(-100.0 * dx);
        z.geschwindigkeit = einfach(w.v0 * std::exp(-k * x));
        // 2000 joins the half of ½mv² with the step from gram to kilogram: 10 g at 800 m/s give
        // 3200 J.
        z.energie = einfach(double(z.geschwindigkeit) * z.geschwindigkeit * w.m / 2000);
        z.flugzeit = einfach((std::exp(k * x) - 1) / (double(w.v0) * k));
        // Drift comes from the time lost against a flight at constant V0: 0.005 s of delay in a 5
        // m/s wind gives 2.5 cm.
        z.windabweichung = einfach((double(z.flugzeit) - x / w.v0) * w.w * 100);
        if (!endlich({z.x, dx, hoehe, z.flughoehe, z.fallhoehe, z.geschwindigkeit, z.energie, z.flugzeit,
                      z.windabweichung}))
            return std::nullopt;
        zeilen.append(z);
    }
    return zeilen;
}

QString tabellenzeile(const Zeile& z)
{
    const auto zahl = [](float wert, int stellen) {
        return zahlformatieren(QVariant(double(wert)), stellen) + QLatin1Char('|');
    };
    return zahl(z.x, 2) + zahl(z.fallhoehe, 2) + zahl(z.flughoehe, 2) + zahl(z.geschwindigkeit, 2)
           + zahl(z.energie, 2) + zahl(z.windabweichung, 3) + zahl(z.flugzeit, 5);
}

QStringList eingebauteGeschosse()
{
    static const char* const geschosse[][6] = {
        {".22 lfb", "BRK", "2,55", "330", "0,339", "0,0020067"},
        {".223", "TM SP", "3,60", "990", "0,437", "0,0018051"},
        {"7 mm", "VM SP", "9,72", "820", "0,367", "0,0008892"},
        {"7 mm", "KS", "10,50", "860", "0,450", "0,0010110"},
        {".308", "VM", "9,45", "840", "0,380", "0,0011232"},
        {".308", "Si MK", "10,90", "800", "0,311", "0,0007958"},
        {"8x57", "TMR", "12,70", "800", "0,604", "0,0014359"},
        {"9.3 mm", "TMR", "18,50", "700", "0,612", "0,0013756"},
        {".38/.357", "BRK", "10,20", "250", "0,233", "0,0009019"},
        {".38/.357", "TMF", "8,10", "450", "0,589", "0,0028773"},
        {"9 mm", "VM", "8,10", "365", "0,388", "0,0018743"},
        {"10 mm", "VMF", "12,31", "320", "0,271", "0,0010945"},
        {".44 RemMag", "TMF", "15,55", "430", "0,679", "0,0024991"},
    };
    QStringList zeilen;
    for (const auto& g : geschosse) {
        QStringList zellen;
        for (const char* z : g)
            zellen << QString::fromLatin1(z);
        // Every built-in projectile gets the same last four cells: zero distance, side wind, range
        // and step. With the six above they make up spaltenanzahl.
        zellen << QStringLiteral("100,00") << QStringLiteral("1,00") << QStringLiteral("200,00")
               << QStringLiteral("20,00");
        zeilen << zellen.join(QLatin1Char('\t'));
    }
    return zeilen;
}

QString zelle(const QString& text)
{
    return tabellenzelle(text);
}

QStringList geschossfehler(float m, float z, float w, float r, float s)
{
    QStringList fehler;
    if (!(m > 0) || m > 99.99f)
        fehler << QStringLiteral("...das Geschoßgewicht zwischen 0.01 und 99.99 liegen muß.");
    // The four values share one message, so the loop stops at the first fault instead of repeating
    // it.
    for (const float wert : {z, w, r, s})
        if (!(wert > 0) || wert > 9999.99f) {
            fehler << QStringLiteral("...die Werte Zielentfernung, Seitenwindgeschwindigkeit, Schußweite und "
                                     "Berechnungsabstände zwischen 0.01 und 9999.99 liegen müssen.");
            break;
        }
    return fehler;
}

bool geschosslesen(const QString& pfad, QStringList& zeilen)
{
    return Textdatei::lesen(pfad, zeilen);
}

bool geschossschreiben(const QString& pfad, const QStringList& zeilen, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilen, fehler, Textdatei::Kodierung::utf8);
}

} // namespace Ballistik
