#include "core/KlassenDisziplinen.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Seitendateischutz.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "core/Zeilendatei.h"
#include "platform/Dialoge.h"

#include <QDate>
#include <QDir>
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

// One class slot as its file block holds it.
struct Klassenblock
{
    QString name, nummer, geschlecht;
    int jahrgangvon = 0;
    int jahrgangbis = 0;
    Betrag beitrag;
    float pflichtstunden = 0;
    Betrag ersatzleistung;
    Betrag standgeld;
};

constexpr int jahrkleinste = -32768; // the years are 16-bit numbers
constexpr int jahrgroesste = 32767;
constexpr int betragsspalte = 10;

// The nine lines of a class block, in file order, for reading and writing.
template <typename Durchgang, typename Block>
void klassenfelder(Durchgang& d, Block& k)
{
    d.text(k.name);
    d.text(k.nummer);
    d.text(k.geschlecht);
    d.zahl(k.jahrgangvon, jahrkleinste, jahrgroesste);
    d.zahl(k.jahrgangbis, jahrkleinste, jahrgroesste);
    d.betrag(k.beitrag, betragsspalte);
    d.kommazahl(k.pflichtstunden, betragsspalte);
    d.betrag(k.ersatzleistung, betragsspalte);
    d.betrag(k.standgeld, betragsspalte);
}

template <typename Durchgang, typename Text>
void disziplinfelder(Durchgang& d, Text& name, Text& nummer)
{
    d.text(name);
    d.text(nummer);
}

Klassenblock klassenblock(int slot)
{
    return {feldbreite(klassennamen[slot], klassennamenbreite),
            feldbreite(klassennummern[slot], klassennummernbreite),
            feldbreite(klassengeschlechter[slot], 1),
            klassenjahrgaengevon[slot],
            klassenjahrgaengebis[slot],
            klassenbeitraege[slot],
            klassenpflichtstunden[slot],
            klassenersatzleistungen[slot],
            klassenstandgelder[slot]};
}

void klassenblocksetzen(int slot, const Klassenblock& k)
{
    klassesetzen(slot, k.name, k.nummer, k.geschlecht, k.jahrgangvon, k.jahrgangbis);
    klassenbeitraege[slot] = k.beitrag;
    klassenpflichtstunden[slot] = k.pflichtstunden;
    klassenersatzleistungen[slot] = k.ersatzleistung;
    klassenstandgelder[slot] = k.standgeld;
}

bool schreiben(const QString& pfad, const Zeilenschreiber& schreiber, QString* grund, QString* dateifehler)
{
    if (!schreiber.fehler().isEmpty()) {
        if (grund)
            *grund = schreiber.fehler();
        return false;
    }
    // Only this program reads the tables: as UTF-8 they keep every letter
    // of a class's name. The shipped tables and those of older versions
    // have no mark and read as Windows-1252.
    return Textdatei::schreiben(pfad, schreiber.zeilen(), dateifehler, Textdatei::Kodierung::utf8);
}

// Whether the class table of this run was read from a file that ended early
// or held lines that could not be read: slots it no longer reached keep
// their fallback entries, so anything that assigns classes or fees by the
// table would act on entries the club never made.
bool klassenbeschaedigt = false;
bool disziplinenbeschaedigt = false;

QString dateibezeichnung(const QString& pfad)
{
    return pfad == klassendateipfad() ? QStringLiteral("Klassendatei") : QStringLiteral("Disziplinendatei");
}

QString kopietext(const QString& kopie)
{
    return kopie.isEmpty() ? QStringLiteral("Von der Datei konnte keine Kopie angelegt werden.")
                           : QStringLiteral("Die Datei wurde unverändert aufbewahrt unter:") + zeilenumbruch
                                 + zeilenumbruch + QDir::toNativeSeparators(kopie);
}

// What the class table's message adds: nothing assigns by a table that is
// not whole.
QString anpassungshinweis(const QString& pfad, const QString& bis)
{
    return pfad == klassendateipfad()
               ? QStringLiteral(" %1 wird die automatische Anpassung von Klassen und Beiträgen nicht ausgeführt.").arg(bis)
               : QString();
}

// Reports a table file that could be read, but not whole, and keeps it as
// a copy before the next save writes over it.
void tabellenschadenmelden(const QString& pfad, int gelesen, int anzahl)
{
    const QString kopie = Textdatei::schadenskopie(pfad);
    const QString befund =
        gelesen < anzahl
            ? QStringLiteral("endet vorzeitig: nur %1 von %2 Einträgen konnten gelesen werden. Die übrigen haben "
                             "ihren Anfangswert.")
                  .arg(gelesen)
                  .arg(anzahl)
            : QStringLiteral("ist beschädigt: nicht jeder Eintrag konnte ganz gelesen werden. Was nicht gelesen "
                             "werden konnte, hat seinen Anfangswert.");
    // Without a copy the run holds what could be read, not the file: a save
    // writes over it only on the user's word.
    if (kopie.isEmpty())
        Seitendateischutz::unlesbarvermerken(pfad, QStringLiteral("Sie ist beschädigt, und nicht alles in ihr konnte "
                                                                  "gelesen werden; eine Kopie von ihr konnte nicht "
                                                                  "angelegt werden."));
    const QStringList teile{QStringLiteral("Die %1").arg(dateibezeichnung(pfad)), QString(),
                            QDir::toNativeSeparators(pfad), QString(), befund, QString(), kopietext(kopie), QString(),
                            QStringLiteral("Bitte spielen Sie die Datei aus einer Datensicherung zurück oder prüfen "
                                           "und speichern Sie die Einträge unter OPTIONEN.")
                                + anpassungshinweis(pfad, QStringLiteral("Bis dahin"))};
    meldung(teile.join(zeilenumbruch), Symbol::Warnung);
}

// Reports a table file that stands there but cannot be read at all: what
// stands there and what to do. It is neither copied nor advised away (it
// may be a link to a share not connected just now), and the next save
// asks before it writes over it.
void tabelleunlesbarmelden(const QString& pfad, const QString& lesefehler)
{
    Seitendateischutz::unlesbarvermerken(pfad, lesefehler);
    const QStringList teile{
        QStringLiteral("Die %1 kann nicht gelesen werden. Alle Einträge haben ihren Anfangswert; die Datei bleibt, "
                       "wie sie ist, und wird erst nach einer Rückfrage überschrieben.")
                .arg(dateibezeichnung(pfad))
            + anpassungshinweis(pfad, QStringLiteral("Bis sie gelesen werden kann,")),
        QString(), Seitendateischutz::rat(pfad, lesefehler)};
    meldung(teile.join(zeilenumbruch), Symbol::Warnung);
}

// Reads the table file's lines; false (reported, the table marked) when it
// stands there but cannot be read.
bool tabellendateilesen(const QString& pfad, QStringList& zeilen, bool& beschaedigt)
{
    beschaedigt = false;
    QString lesefehler;
    if (Textdatei::lesen(pfad, zeilen, &lesefehler)) {
        Seitendateischutz::vermerkloeschen(pfad);
        return true;
    }
    beschaedigt = !Dateiersetzung::nichtvorhanden(pfad);
    if (beschaedigt)
        tabelleunlesbarmelden(pfad, lesefehler);
    return false;
}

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

QVector<int> passendeklassen(int geburtsjahr, const QString& geschlecht)
{
    QVector<int> treffer;
    for (int slot = 0; slot < klassenanzahl; ++slot) {
        const QString& klassensex = klassengeschlechter[slot];
        if (QStringView(klassennamen[slot]).trimmed().isEmpty()
            || (klassensex != geschlecht && klassensex != QLatin1String("E")))
            continue;
        if (klassenjahrgaengevon[slot] <= geburtsjahr && geburtsjahr <= klassenjahrgaengebis[slot])
            treffer.append(slot);
    }
    return treffer;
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

bool klassenspeichern(QString* grund, QString* dateifehler)
{
    Zeilenschreiber schreiber;
    for (int slot = 0; slot < klassenanzahl; ++slot) {
        const Klassenblock block = klassenblock(slot);
        klassenfelder(schreiber, block);
    }
    if (!schreiben(klassendateipfad(), schreiber, grund, dateifehler))
        return false;
    // The table the user saved is whole again.
    klassenbeschaedigt = false;
    Seitendateischutz::vermerkloeschen(klassendateipfad());
    return true;
}

// Only whole blocks are read, so a file cut short leaves the slots it no
// longer reaches as they were; a number line that holds no number reads as
// 0, one beyond its range as the nearest end of it. Either is reported.
void klassenladen()
{
    QStringList zeilen;
    if (!tabellendateilesen(klassendateipfad(), zeilen, klassenbeschaedigt))
        return;
    Zeilenleser leser(zeilen);
    int slot = 0;
    for (; slot < klassenanzahl && leser.uebrig() >= klassenblockzeilen; ++slot) {
        Klassenblock block;
        klassenfelder(leser, block);
        klassenblocksetzen(slot, block);
    }
    if (slot < klassenanzahl || !leser.ganz()) {
        klassenbeschaedigt = true;
        tabellenschadenmelden(klassendateipfad(), slot, klassenanzahl);
    }
}

bool klassentabellebeschaedigt()
{
    return klassenbeschaedigt;
}

bool disziplintabellebeschaedigt()
{
    return disziplinenbeschaedigt;
}

bool disziplinenspeichern(QString* dateifehler)
{
    Zeilenschreiber schreiber;
    for (int slot = 0; slot < disziplinanzahl; ++slot) {
        const QString name = feldbreite(disziplinnamen[slot], disziplinnamenbreite);
        const QString nummer = feldbreite(disziplinnummern[slot], disziplinnummernbreite);
        disziplinfelder(schreiber, name, nummer);
    }
    if (!schreiben(disziplinendateipfad(), schreiber, nullptr, dateifehler))
        return false;
    disziplinenbeschaedigt = false;
    Seitendateischutz::vermerkloeschen(disziplinendateipfad());
    return true;
}

bool tabellendateiueberschreiben(const QString& pfad)
{
    return Seitendateischutz::ueberschreibenerlaubt(pfad, QStringLiteral("Die ") + dateibezeichnung(pfad));
}

void disziplinenladen()
{
    QStringList zeilen;
    if (!tabellendateilesen(disziplinendateipfad(), zeilen, disziplinenbeschaedigt))
        return;
    Zeilenleser leser(zeilen);
    int slot = 0;
    for (; slot < disziplinanzahl && leser.uebrig() >= disziplinblockzeilen; ++slot) {
        QString name, nummer;
        disziplinfelder(leser, name, nummer);
        disziplinsetzen(slot, name, nummer);
    }
    if (slot < disziplinanzahl || !leser.ganz()) {
        disziplinenbeschaedigt = true;
        tabellenschadenmelden(disziplinendateipfad(), slot, disziplinanzahl);
    }
}
