#include "core/einstellungen/Einstellungsdatei.h"

#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Anmeldung.h"
#include "core/Einstellwerte.h"
#include "core/Mitgliedervorgaben.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "core/Zeilendatei.h"
#include "core/einstellungen/Bankverzeichnis.h"

#include <QFile>

#include <limits>

namespace {

constexpr int vorgabenvorne = 16; // the defaults that stand before the passwords
constexpr int vorgabenfreiwillig = 2; // IBAN and BIC, missing in files of older versions
constexpr int kleinsteeinstellung = std::numeric_limits<qint16>::min();
constexpr int groessteeinstellung = std::numeric_limits<qint16>::max();

// What the reading learnt about the two values that guard the login.
struct Anmeldebefund
{
    bool abfrage = true;       // the login switch stood in the file as 0 or 1
    bool hauptpasswort = true; // the master password's line was in the file
};

void bankenfelder(Zeilenschreiber& s, const QStringList& banken)
{
    s.zahl(int(banken.size()), 0, std::numeric_limits<int>::max());
    for (const QString& zeile : banken)
        s.text(zeile);
}

// Without a readable count the bank lines are taken as long as they look
// like bank lines; a line in the counted block that is no bank line is
// dropped.
void bankenfelder(Zeilenleser& l, QStringList& banken)
{
    int anzahl = 0;
    QString zeile;
    if (!l.zahl(anzahl, 0, std::numeric_limits<int>::max())) {
        Zeilenleser probe = l; // looks ahead without taking the lines after the block
        while (probe.naechste(zeile) && istBankzeile(zeile)) {
            banken << zeile;
            l.naechste(zeile);
        }
        return;
    }
    if (anzahl > l.uebrig())
        l.unlesbar();
    for (int i = 0; i < anzahl && l.naechste(zeile); ++i) {
        if (istBankzeile(zeile))
            banken.insert(bankeinfuegestelle(banken, zeile), zeile);
        else
            l.unlesbar();
    }
}

// Every line of the file, in file order, for reading and for writing.
template <typename Durchgang, typename Werte>
Anmeldebefund felder(Durchgang& d, Werte& e)
{
    Anmeldebefund befund;
    for (auto& wert : e.einstellwerte)
        d.zahl(wert, kleinsteeinstellung, groessteeinstellung);
    d.texte(e.einstelltexte);
    d.leerzeile();
    d.texte(e.vorgaben, 0, vorgabenvorne);
    for (std::size_t i = 0; i < e.passwoerter.size(); ++i) {
        const bool gelesen = d.text(e.passwoerter[i]);
        if (i == 0)
            befund.hauptpasswort = gelesen;
        d.text(e.benutzernamen[i]);
    }
    befund.abfrage = d.auswahl(e.passwortabfrage, 2);
    auto& f = e.fenster;
    d.text(f.landeswaehrung);
    d.schalter(f.klasseautozuordnung);
    d.schalter(f.kopfdatum);
    d.schalter(f.kopfdrucken);
    d.text(f.kopftext);
    for (int i = 0; i < anzahlanreden; ++i) {
        d.text(f.anreden[i]);
        d.text(f.geschlechter[i]);
    }
    for (auto& zeile : f.beitragsatzzeilen)
        d.text(zeile);
    d.schalter(f.terminelisten);
    d.text(e.tabellentrenner);
    bankenfelder(d, f.bankzeilen);
    d.texte(f.statistiktexte);
    d.auswahl(f.auswertemaschine, anzahlauswertemaschinen);
    d.auswahl(f.schnittstelle, anzahlschnittstellen);
    d.texte(e.vorgaben, vorgabenvorne, anzahlvorgaben - vorgabenfreiwillig);
    d.abHierFreiwillig();
    d.texte(e.vorgaben, anzahlvorgaben - vorgabenfreiwillig, anzahlvorgaben);
    return befund;
}

// Each rate line is rebuilt from its fields (amounts brought within their
// columns), so a garbled line cannot leave an odd line in the list, and a
// line that is whole stays exactly as it was.
void beitragsaetzeordnen(QStringList& saetze)
{
    for (int i = 0; i < saetze.size(); ++i)
        saetze[i] = beitragsatzzeilebilden(i + 1, beitragsatzlesen(saetze[i]));
}

// A rate line that would not read back as it is written, or the wrong
// number of rate lines.
QString beitragsaetzepruefen(const QStringList& saetze)
{
    if (saetze.size() != anzahlbeitragsaetze)
        return QStringLiteral("die Liste der Beitragsätze nicht %1 Zeilen hat").arg(anzahlbeitragsaetze);
    for (int i = 0; i < saetze.size(); ++i)
        if (saetze[i].size() != beitragsatzzeilenlaenge
            || beitragsatzzeilebilden(i + 1, beitragsatzlesen(saetze[i])) != saetze[i])
            return QStringLiteral("der Beitragsatz %1 nicht in seine Spalten paßt").arg(i + 1);
    return QString();
}

} // namespace

namespace Einstellungsdatei {

QString pfad()
{
    return datenordner + QStringLiteral("Einstellungen_ZEB7.ZEB");
}

QStringList zeilenbilden(const Einstellungen& e)
{
    Zeilenschreiber s;
    felder(s, e);
    return s.zeilen();
}

QString pruefen(const Einstellungen& e)
{
    Zeilenschreiber s;
    felder(s, e);
    if (!s.fehler().isEmpty())
        return s.fehler() + QStringLiteral(" nicht in die Datei paßt");
    return beitragsaetzepruefen(e.fenster.beitragsatzzeilen);
}

Gelesen zeilenlesen(const QStringList& zeilen)
{
    Gelesen g;
    Einstellungen& e = g.einstellungen;
    Zeilenleser l(zeilen);
    const Anmeldebefund befund = felder(l, e);
    beitragsaetzeordnen(e.fenster.beitragsatzzeilen);
    if (e.tabellentrenner.isEmpty()) // a report table needs a separator
        e.tabellentrenner = Einstellungen().tabellentrenner;
    g.ganz = l.ganz();
    g.abfragebekannt = befund.abfrage;
    g.hauptpasswortbekannt = befund.hauptpasswort;
    return g;
}

bool schreiben(const QString& pfad, const Einstellungen& einstellungen, QString* grund)
{
    const QString fehler = pruefen(einstellungen);
    if (grund)
        *grund = fehler;
    if (!fehler.isEmpty())
        return false;
    QString schreibfehler;
    // Only this program reads the file: as UTF-8 it keeps every letter of
    // a club's name. An older file without the mark still reads as 8-bit.
    if (Textdatei::schreiben(pfad, zeilenbilden(einstellungen), &schreibfehler, Textdatei::Kodierung::utf8))
        return true;
    if (grund)
        *grund = QStringLiteral("die Datei nicht geschrieben werden konnte (%1)").arg(schreibfehler);
    return false;
}

Gelesen lesen(const QString& pfad)
{
    if (Dateiersetzung::nichtvorhanden(pfad))
        return Gelesen();
    QStringList zeilen;
    Gelesen g;
    if (Textdatei::lesen(pfad, zeilen, &g.lesefehler))
        g = zeilenlesen(zeilen);
    else
        g.ganz = g.abfragebekannt = g.hauptpasswortbekannt = false;
    return g;
}

} // namespace Einstellungsdatei

void programmwerteeinsammeln(Einstellungen& e)
{
    e.einstellwerte = einstellwerte;
    e.einstelltexte = einstelltexte;
    const auto variablen = vorgabevariablen();
    for (int i = 0; i < anzahlvorgaben; ++i)
        e.vorgaben[i] = *variablen[i];
    e.passwoerter = passwoerter;
    e.benutzernamen = benutzernamen;
    e.passwortabfrage = passwortabfrage;
    e.tabellentrenner = tabellentrenner;
}

void programmwerteuebernehmen(const Einstellungen& e)
{
    einstellwerte = e.einstellwerte;
    einstelltexte = e.einstelltexte;
    const auto variablen = vorgabevariablen();
    for (int i = 0; i < anzahlvorgaben; ++i)
        *variablen[i] = e.vorgaben[i];
    passwoerter = e.passwoerter;
    benutzernamen = e.benutzernamen;
    passwortabfrage = e.passwortabfrage;
    tabellentrenner = e.tabellentrenner;
}
