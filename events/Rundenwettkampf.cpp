/*
 * Holds the logic of the match sheet without any window: pick lists, team totals, the lines of the
 * file, the ranking and the mail. Everything works on the texts of a Blatt, where sevt carries
 * names and match data and tz the results; numbers are made from them only when adding or ranking.
 * Results 0 to 3 belong to the home team, 4 to 7 to the guests, 8 to 11 to the substitutes. zeilen
 * and lesen share one line order and must change together.
 */
#include "events/Rundenwettkampf.h"

#include "core/Textprozeduren.h"
#include "platform/controls/roListBoxModell.h"

#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Rundenwettkampf {

namespace {

QStringList textliste(std::initializer_list<const char*> texte)
{
    // Starts with the empty entry, so the lists for fields 3 and 4 need not name it.
    QStringList ergebnis{QString()};
    for (const char* t : texte)
        ergebnis << QString::fromUtf8(t);
    return ergebnis;
}

} // namespace

const QString betreff = QStringLiteral("Rundenwettkampf-Ergebnismeldung");

QStringList auswahl(int feld)
{
    switch (feld) {
    case 1: {
        // After the four named leagues follow "A 1" to "A 6", then "B 1" to "B 8" and "C 1" to "C
        // 8".
        QStringList l = textliste({"Gauoberliga", "Gauliga 1", "Gauliga 2", "Gauliga 3"});
        for (int i = 1; i <= 6; ++i)
            l << QStringLiteral("A %1").arg(i);
        for (const char* g : {"B", "C"})
            for (int i = 1; i <= 8; ++i)
                l << QStringLiteral("%1 %2").arg(QLatin1String(g)).arg(i);
        return l;
    }
    case 2: {
        QStringList l{QString()};
        for (int i = 1; i <= 14; ++i)
            l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return l;
    }
    case 3:
        return textliste({"Luftgewehr", "Luftpistole", "Zimmerstutzen", "KK-Gewehr", "Sportpistole",
                      "Sportpistole GK .32", "Sportpistole GK .45", "Sportpistole GK .357", "Pistole 9mm",
                      "Pistole .45 ACP", "Freie Pistole"});
    case 4:
        return textliste({"Schülerklasse A", "Schülerklasse B", "Schülerklasse C", "Jugendklasse", "Jugendklasse A",
                      "Jugendklasse B", "Juniorenklasse", "Juniorenklasse A", "Juniorenklasse B", "Schützenklasse",
                      "Altersklasse", "Seniorenklasse", "Damenklasse"});
    default:
        return {};
    }
}

int summe(const Blatt& blatt, int erstes)
{
    double s = 0;
    // Rounding at each step shows with fractions: four results of 94.5 run through 94, 188 and 282
    // to 376, where a single rounding at the end would give 378. The index erstes may be at most
    // 8, as four fields are read.
    for (int i = erstes; i < erstes + 4; ++i)
        s = std::nearbyint(s + double(zahllesen(blatt.tz[std::size_t(i)])));
    return int(s);
}

int namensfeld(int ergebnisfeld)
{
    // Results 0 to 7 lead to names 7 to 14, results 8 to 11 to names 18 to 21; the fields 15 to 17
    // in between name no shooter.
    return ergebnisfeld < 8 ? ergebnisfeld + 7 : ergebnisfeld + 10;
}

QStringList zeilen(const Blatt& b)
{
    QStringList z;
    for (int i = 0; i <= 16; ++i)
        z << b.sevt[std::size_t(i)];
    for (int i = 0; i <= 7; ++i)
        z << b.tz[std::size_t(i)];
    // sevt(17) and the substitutes follow the results instead of standing with the other sevt
    // fields, so the first 25 lines are the same in the short and the long form.
    z << b.sevt[17];
    for (int i = 8; i <= 11; ++i)
        z << b.sevt[std::size_t(i + 10)] << b.tz[std::size_t(i)];
    return z;
}

bool lesen(const QStringList& z, Blatt& blatt)
{
    const auto n = z.size();
    // 27 to 33 lines would break off within the substitutes' name and result pairs and are
    // refused.
    if (n < 25 || (n > 26 && n < zeilenanzahl))
        return false;
    Blatt b = blatt;
    for (int i = 0; i <= 16; ++i)
        b.sevt[std::size_t(i)] = z[i];
    for (int i = 0; i <= 7; ++i)
        b.tz[std::size_t(i)] = z[17 + i];
    if (n > 25)
        b.sevt[17] = z[25];
    if (n >= zeilenanzahl)
        for (int i = 8; i <= 11; ++i) {
            b.sevt[std::size_t(i + 10)] = z[26 + 2 * (i - 8)];
            b.tz[std::size_t(i)] = z[27 + 2 * (i - 8)];
        }
    blatt = b;
    return true;
}

std::optional<QString> maschinenergebnis(QString uebergabe, const QString& zehntel)
{
    // The second text only steps in when the first is empty; its first four characters then count
    // as the ring total.
    if (!zehntel.isEmpty() && uebergabe.isEmpty())
        uebergabe = zehntel.left(4);
    if (uebergabe.isEmpty() || uebergabe == QLatin1String("0000000"))
        return std::nullopt;
    // Drops the first of the four digits: "0385" gives "385".
    return uebergabe.mid(1, 3).trimmed();
}

QStringList einzelwertung(const Blatt& b)
{
    struct Zeile
    {
        float wert;
        QString text;
    };
    std::vector<Zeile> zeilen;
    // Substitutes, results 8 to 11, are not ranked. A result without a value, or of 0, is left out
    // as well.
    for (int i = 0; i <= 7; ++i) {
        const QString& ergebnis = b.tz[std::size_t(i)];
        const float wert = zahllesen(ergebnis);
        if (wert == 0)
            continue;
        const QString& mannschaft = b.sevt[i < 4 ? 5 : 6];
        zeilen.push_back({wert, textlinksausrichten(ergebnis, 5) + QStringLiteral("  ")
                                    + textauffuellen(b.sevt[std::size_t(i + 7)], 30) + QStringLiteral("  ")
                                    + mannschaft});
    }
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& a, const Zeile& z) {
        if (a.wert != z.wert)
            return a.wert > z.wert;
        // Position 7 is where the name starts, after five characters of result and two blanks.
        // Equal results are thus ordered by name and team, not by how the result was typed.
        return steuerelemente::textVergleich(QStringView(a.text).mid(7), QStringView(z.text).mid(7)) > 0;
    });
    // The 28 blanks put "VEREIN" at column 42, where the team starts: 3 for the rank, 7 for the
    // result, 32 for the name. This fits because at most eight shooters give one-digit ranks.
    QStringList textliste{QStringLiteral("NR RINGE  NAME") + QString(28, QLatin1Char(' ')) + QStringLiteral("VEREIN")};
    int rang = 0;
    for (const Zeile& z : zeilen)
        textliste << QString::number(++rang) + QStringLiteral("  ") + z.text;
    return textliste;
}

QString mailtext(const Blatt& b, const QString& heimgesamt, const QString& gastgesamt)
{
    // The two totals come in as finished texts and are not computed here. sevt(16) is kept in the
    // file but does not appear in the mail.
    const auto s = [&b](int i) { return b.sevt[std::size_t(i)]; };
    const auto schuetze = [&b](int name, int ergebnis) {
        return b.sevt[std::size_t(name)] + QStringLiteral(": \t") + b.tz[std::size_t(ergebnis)] + QStringLiteral(" Ringe");
    };
    QStringList z{betreff, QString(), QStringLiteral("Datum:           ") + s(0), QString(),
                  QStringLiteral("Klasse:          ") + s(1), QStringLiteral("Durchgang:       ") + s(2), QString(),
                  QStringLiteral("Schießdisziplin: ") + s(3), QStringLiteral("Klassendaten:    ") + s(4), QString(),
                  QStringLiteral("Heimmannschaft:  ") + s(5)};
    for (int n = 0; n <= 3; ++n)
        z << schuetze(7 + n, n);
    z << QString() << QStringLiteral("Ersatzschützen") << schuetze(18, 8) << schuetze(19, 9) << QString()
      << QStringLiteral("Gastmannschaft:  ") + s(6);
    for (int n = 4; n <= 7; ++n)
        z << schuetze(7 + n, n);
    z << QString() << QStringLiteral("Ersatzschützen") << schuetze(20, 10) << schuetze(21, 11) << QString()
      << QStringLiteral("Endergebnis: ") + s(5) + QStringLiteral(":  ") + heimgesamt + QStringLiteral(" Ringe  -  ")
             + s(6) + QStringLiteral(":  ") + gastgesamt + QStringLiteral(" Ringe")
      << QString() << QStringLiteral("Bei Rückfragen wenden Sie sich bitte an:") << s(15)
      << QStringLiteral("Zuständiger Gausportleiter (FAX):") << QString() << s(17);
    return z.join(QStringLiteral("\r\n"));
}

QString mailverweis(const QString& empfaenger, const QString& betreffzeile, const QString& text)
{
    const auto kodiert = [](const QString& t, const QByteArray& frei = {}) {
        // The encoded bytes are plain ASCII, so Latin-1 loses nothing. The "@" stays readable in
        // the recipient only; line breaks of the body become "%0D%0A".
        return QString::fromLatin1(QUrl::toPercentEncoding(t, frei));
    };
    return QStringLiteral("mailto:") + kodiert(empfaenger, "@") + QStringLiteral("?Subject=") + kodiert(betreffzeile)
           + QStringLiteral("&Body=") + kodiert(text);
}

QString auswahldatei(int feld)
{
    return QStringLiteral("rwksevt%1.txt").arg(feld);
}

bool eintragmerken(QStringList& eintraege, const QString& text)
{
    // The return value tells the caller whether the list has changed.
    if (eintraege.contains(text, Qt::CaseSensitive))
        return false;
    eintraege << text;
    return true;
}

} // namespace Rundenwettkampf
