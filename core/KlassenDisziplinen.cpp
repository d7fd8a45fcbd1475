#include "core/KlassenDisziplinen.h"

#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"

#include <QDate>
#include <QFile>

std::array<QString, klassenanzahl> klassennamen;
std::array<QString, klassenanzahl> klassennummern;
std::array<QString, klassenanzahl> klassengeschlechter;
std::array<int, klassenanzahl> klassenjahrgaengevon{};
std::array<int, klassenanzahl> klassenjahrgaengebis{};
std::array<Betrag, klassenanzahl> klassenbeitraege{};
std::array<float, klassenanzahl> klassenpflichtstunden{};
std::array<Betrag, klassenanzahl> klassenersatzleistungen{};
std::array<Betrag, klassenanzahl> klassenstandgelder{};
std::array<QString, disziplinanzahl> disziplinnamen;
std::array<QString, disziplinanzahl> disziplinnummern;

namespace {

constexpr int klassenblockzeilen = 9;
constexpr int disziplinblockzeilen = 2;

struct Vorgabeklasse
{
    const char* name;
    const char* nummer;
    const char* geschlecht;
    int altervon; // age in the reference year: first birth year = Y - altersbis
    int altersbis;
};

// Ages of the federation's classes in the reference year.
constexpr Vorgabeklasse vorgabeklassen[] = {
    {"Schülerklasse m", "20", "M", 10, 14}, {"Schülerklasse w", "21", "W", 10, 14},
    {"Jugendklasse m", "30", "M", 15, 16}, {"Jugendklasse w", "31", "W", 15, 16},
    {"Juniorenklasse II m", "40", "M", 17, 18}, {"Juniorenklasse II w", "41", "W", 17, 18},
    {"Juniorenklasse I m", "42", "M", 19, 20}, {"Juniorenklasse I w", "43", "W", 19, 20},
    {"Herren I", "10", "M", 21, 40}, {"Damen I", "11", "W", 21, 40},
    {"Herren II", "12", "M", 41, 50}, {"Damen II", "13", "W", 41, 50},
    {"Herren III", "14", "M", 51, 60}, {"Damen III", "15", "W", 51, 60},
    {"Herren IV", "16", "M", 61, 120}, {"Damen IV", "17", "W", 61, 120},
    {"Senioren I m", "70", "M", 51, 60}, {"Senioren I w", "71", "W", 51, 60},
    {"Senioren II m", "72", "M", 61, 65}, {"Senioren II w", "73", "W", 61, 65},
    {"Senioren III m", "74", "M", 66, 70}, {"Senioren III w", "75", "W", 66, 70},
    {"Senioren IV m", "76", "M", 71, 75}, {"Senioren IV w", "77", "W", 71, 75},
    {"Senioren V m", "78", "M", 76, 120}, {"Senioren V w", "79", "W", 76, 120},
};

constexpr const char* vorgabedisziplinen[][2] = {
    {"Luftgewehr", "1.10"}, {"Luftgewehr Auflage", "1.11"}, {"Luftgewehr 3 Stellung", "1.20"},
    {"Zimmerstutzen", "1.30"}, {"KK 100m", "1.35"}, {"KK-Sportgewehr (KK 3x20)", "1.40"},
    {"KK Sportgewehr Auflage", "1.41"}, {"KK-50m Zielfernrohr", "1.42"},
    {"KK-50m Zielfernrohr Auflage", "1.43"}, {"Großkaliber Standardgewehr", "1.50"},
    {"Unterhebel 50m", "1.56"}, {"Unterhebel 100m", "1.57"}, {"Ordonnanzgewehr", "1.58"},
    {"Großkaliber Sportgewehr", "1.59"}, {"KK-Freigewehr (KK 3x40)", "1.60"},
    {"Großkaliber Freigewehr (GK 3x40)", "1.70"}, {"KK Liegendkampf", "1.80"},
    {"Großkaliber Liegendkampf", "1.90"}, {"GK Liegendkampf 100m", "1.92"},
    {"Ordonnanzgewehr liegend 100m", "1.97"}, {"Luftpistole", "2.10"},
    {"Luftpistole Auflage", "2.11"}, {"Mehrschüssige Luftpistole", "2.16"},
    {"Freie Pistole", "2.20"}, {"Schnellfeuerpistole", "2.30"}, {"KK Sportpistole", "2.40"},
    {"Zentralfeuerpistole .30-.38", "2.45"}, {"Großkaliberpistole 9mm", "2.53"},
    {"Großkaliberpistole .357 Magnum", "2.55"}, {"Großkaliberpistole .44 Magnum", "2.58"},
    {"Großkaliberpistole .45 ACP", "2.59"}, {"Standardpistole", "2.60"}, {"Trap", "3.10"},
    {"Doppteltrap", "3.15"}, {"Skeet", "3.20"}, {"Laufende Scheibe 10m", "4.10"},
    {"Laufende Scheibe 50m", "4.20"}, {"Armbrust 10m", "5.10"}, {"Armbrust 30m", "5.20"},
    {"Perkussionsgewehr", "7.10"}, {"Steinschlossgewehr", "7.30"},
    {"Perkussionsrevolver", "7.40"}, {"Steinschlosspistole", "7.60"},
};

int bezugsjahr()
{
    if (berechnungsdatum.trimmed().isEmpty())
        return QDate::currentDate().year();
    return berechnungsdatum.mid(6).trimmed().toInt();
}

// A whole number of a side file: blanks around it are skipped; what is no
// number reads as 0.
int ganzzahlzeile(const QString& zeile)
{
    bool ok = false;
    const int wert = zeile.trimmed().toInt(&ok);
    return ok ? wert : 0;
}

Betrag betragzeile(const QString& zeile)
{
    return Betrag::lesen(zeile).value_or(Betrag());
}

QString jahrzeile(int jahr)
{
    return jahr < 0 ? QStringLiteral("-%1 ").arg(-jahr) : QStringLiteral(" %1 ").arg(jahr);
}

QString betragspalte(const QVariant& wert) { return betragausrichten(wert, 10); }

void klasseleeren(int slot)
{
    klassesetzen(slot, QString(), QString(), QString(), 0, 0);
}

} // namespace

QString feldbreite(const QString& text, int breite)
{
    return text.left(breite).leftJustified(breite, QLatin1Char(' '));
}

void klassesetzen(int slot, const QString& name, const QString& nummer, const QString& geschlecht,
                  int jahrgangvon, int jahrgangbis)
{
    klassennamen[slot] = feldbreite(name, klassennamenbreite);
    klassennummern[slot] = feldbreite(nummer, klassennummernbreite);
    klassengeschlechter[slot] = feldbreite(geschlecht, 1);
    klassenjahrgaengevon[slot] = jahrgangvon;
    klassenjahrgaengebis[slot] = jahrgangbis;
}

void disziplinsetzen(int slot, const QString& name, const QString& nummer)
{
    disziplinnamen[slot] = feldbreite(name, disziplinnamenbreite);
    disziplinnummern[slot] = feldbreite(nummer, disziplinnummernbreite);
}

void tabellenfallbackeinrichten()
{
    for (int slot = 0; slot < klassenanzahl; ++slot)
        klasseleeren(slot);
    klassenbetraegeleeren();
    for (int slot = 0; slot < disziplinanzahl; ++slot)
        disziplinsetzen(slot, QString(), QString());
    const char* fallbackklassen[][2] = {
        {"Schüler", "E"}, {"Jugend", "E"}, {"Junioren", "E"}, {"Schützenklasse", "M"}, {"Damen", "W"}};
    for (int slot = 0; slot < 5; ++slot)
        klassesetzen(slot, QString::fromUtf8(fallbackklassen[slot][0]), QString(),
                     QString::fromUtf8(fallbackklassen[slot][1]), 0, 0);
    const char* fallbackdisziplinen[] = {"Luftgewehr", "Luftpistole", "Kleinkaliber", "Sportpistole"};
    for (int slot = 0; slot < 4; ++slot)
        disziplinsetzen(slot, QString::fromUtf8(fallbackdisziplinen[slot]), QString());
}

void klassenbetraegeleeren()
{
    klassenbeitraege.fill(Betrag());
    klassenpflichtstunden.fill(0);
    klassenersatzleistungen.fill(Betrag());
    klassenstandgelder.fill(Betrag());
}

void klassenvorbelegen()
{
    for (int slot = 0; slot < klassenanzahl; ++slot)
        klasseleeren(slot);
    const int jahr = bezugsjahr();
    int slot = 0;
    for (const Vorgabeklasse& k : vorgabeklassen)
        klassesetzen(slot++, QString::fromUtf8(k.name), QString::fromUtf8(k.nummer),
                     QString::fromUtf8(k.geschlecht), jahr - k.altersbis, jahr - k.altervon);
}

void disziplinenvorbelegen()
{
    for (int slot = 0; slot < disziplinanzahl; ++slot)
        disziplinsetzen(slot, QString(), QString());
    int slot = 0;
    for (const auto& d : vorgabedisziplinen)
        disziplinsetzen(slot++, QString::fromUtf8(d[0]), QString::fromUtf8(d[1]));
}

QString klassendateipfad() { return datenordner + QStringLiteral("Klassen_ZEB7.ZEB"); }
QString disziplinendateipfad() { return datenordner + QStringLiteral("Disziplinen_ZEB7.ZEB"); }

bool klassenspeichern()
{
    QStringList zeilen;
    for (int slot = 0; slot < klassenanzahl; ++slot) {
        zeilen << feldbreite(klassennamen[slot], klassennamenbreite)
               << feldbreite(klassennummern[slot], klassennummernbreite)
               << feldbreite(klassengeschlechter[slot], 1) << jahrzeile(klassenjahrgaengevon[slot])
               << jahrzeile(klassenjahrgaengebis[slot])
               << betragspalte(QVariant::fromValue(klassenbeitraege[slot]))
               << betragspalte(QVariant(klassenpflichtstunden[slot]))
               << betragspalte(QVariant::fromValue(klassenersatzleistungen[slot]))
               << betragspalte(QVariant::fromValue(klassenstandgelder[slot]));
    }
    return Textdatei::schreiben(klassendateipfad(), zeilen);
}

// A file cut short leaves the slots it no longer reaches as they were; a
// line that is no number reads as 0.
void klassenladen()
{
    QStringList zeilen;
    if (!Textdatei::lesen(klassendateipfad(), zeilen))
        return;
    for (int slot = 0; slot < klassenanzahl; ++slot) {
        const int anfang = slot * klassenblockzeilen;
        if (anfang + klassenblockzeilen > zeilen.size())
            break;
        klassesetzen(slot, zeilen[anfang], zeilen[anfang + 1], zeilen[anfang + 2],
                     ganzzahlzeile(zeilen[anfang + 3]), ganzzahlzeile(zeilen[anfang + 4]));
        klassenbeitraege[slot] = betragzeile(zeilen[anfang + 5]);
        klassenpflichtstunden[slot] = zahllesen(zeilen[anfang + 6]);
        klassenersatzleistungen[slot] = betragzeile(zeilen[anfang + 7]);
        klassenstandgelder[slot] = betragzeile(zeilen[anfang + 8]);
    }
}

bool disziplinenspeichern()
{
    QStringList zeilen;
    for (int slot = 0; slot < disziplinanzahl; ++slot)
        zeilen << feldbreite(disziplinnamen[slot], disziplinnamenbreite)
               << feldbreite(disziplinnummern[slot], disziplinnummernbreite);
    return Textdatei::schreiben(disziplinendateipfad(), zeilen);
}

void disziplinenladen()
{
    QStringList zeilen;
    if (!Textdatei::lesen(disziplinendateipfad(), zeilen))
        return;
    for (int slot = 0; slot < disziplinanzahl; ++slot) {
        const int anfang = slot * disziplinblockzeilen;
        if (anfang + disziplinblockzeilen > zeilen.size())
            break;
        disziplinsetzen(slot, zeilen[anfang], zeilen[anfang + 1]);
    }
}
