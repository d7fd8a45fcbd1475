#include "core/einstellungen/Einstellungsdatei.h"

#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "core/einstellungen/Bankverzeichnis.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

constexpr int vorgabenvorne = 16; // the defaults that stand before the passwords

// --- writing -------------------------------------------------------------

class Zeilenschreiber
{
public:
    void zahl(int wert)
    {
        m_zeilen << (wert < 0 ? QString::number(wert) : QLatin1Char(' ') + QString::number(wert)) + QLatin1Char(' ');
    }
    void schalter(bool an) { zahl(an ? 1 : 0); }
    void text(const QString& wert) { m_zeilen << einzeilig(wert); }
    template <std::size_t N>
    void texte(const std::array<QString, N>& werte, int von = 0, int bis = int(N))
    {
        for (int i = von; i < bis; ++i)
            text(werte[i]);
    }
    QStringList zeilen() const { return m_zeilen; }

private:
    static QString einzeilig(QString wert)
    {
        wert.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        wert.replace(QLatin1Char('\r'), QLatin1Char(' '));
        wert.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return wert;
    }
    QStringList m_zeilen;
};

// --- reading -------------------------------------------------------------

// A number line: blanks, an optional sign, digits; the rest of the line is
// ignored. Nothing when the line holds no number.
std::optional<qint64> zahlzeilelesen(const QString& zeile)
{
    qsizetype i = 0;
    while (i < zeile.size() && zeile[i] == QLatin1Char(' '))
        ++i;
    bool negativ = false;
    if (i < zeile.size() && (zeile[i] == QLatin1Char('-') || zeile[i] == QLatin1Char('+')))
        negativ = zeile[i++] == QLatin1Char('-');
    qint64 wert = 0;
    int ziffern = 0;
    for (; i < zeile.size() && zeile[i] >= QLatin1Char('0') && zeile[i] <= QLatin1Char('9') && ziffern < 12; ++i, ++ziffern)
        wert = wert * 10 + (zeile[i].unicode() - '0');
    if (ziffern == 0)
        return std::nullopt;
    return negativ ? -wert : wert;
}

class Zeilenleser
{
public:
    explicit Zeilenleser(const QStringList& zeilen) : m_zeilen(zeilen) {}

    bool amEnde() const { return m_pos >= m_zeilen.size(); }
    int uebrig() const { return int(m_zeilen.size() - m_pos); }

    std::optional<QString> naechste()
    {
        if (amEnde())
            return std::nullopt;
        return m_zeilen[m_pos++];
    }
    void text(QString& wert)
    {
        if (auto zeile = naechste())
            wert = *zeile;
    }
    template <std::size_t N>
    void texte(std::array<QString, N>& werte, int von = 0, int bis = int(N))
    {
        for (int i = von; i < bis; ++i)
            text(werte[i]);
    }
    std::optional<qint64> zahl()
    {
        const auto zeile = naechste();
        return zeile ? zahlzeilelesen(*zeile) : std::nullopt;
    }
    // A number within [kleinste, groesste]; otherwise `wert` stays.
    void zahl(int& wert, qint64 kleinste, qint64 groesste)
    {
        const auto gelesen = zahl();
        if (gelesen && *gelesen >= kleinste && *gelesen <= groesste)
            wert = int(*gelesen);
    }
    void schalter(bool& an)
    {
        int wert = an ? 1 : 0;
        zahl(wert, 0, 1);
        an = wert == 1;
    }

private:
    const QStringList& m_zeilen;
    qsizetype m_pos = 0;
};

constexpr qint64 kleinsteeinstellung = std::numeric_limits<qint16>::min();
constexpr qint64 groessteeinstellung = std::numeric_limits<qint16>::max();

// Each rate line is rebuilt from its fields, so a garbled line cannot leave
// an odd line in the list; rate n is always line n.
void beitragsaetzelesen(Zeilenleser& leser, QStringList& saetze)
{
    for (int i = 0; i < anzahlbeitragsaetze; ++i)
        if (const auto zeile = leser.naechste())
            saetze[i] = beitragsatzzeilebilden(i + 1, beitragsatzlesen(*zeile));
}

// Without a readable count the bank lines are taken as long as they look
// like bank lines; a line in the counted block that is no bank line is
// dropped.
void bankenlesen(Zeilenleser& leser, QStringList& banken)
{
    const auto anzahl = leser.zahl();
    if (!anzahl) {
        QStringList kandidaten;
        // Peek without consuming the lines that follow the bank block.
        Zeilenleser probe = leser;
        while (const auto zeile = probe.naechste()) {
            if (!istBankzeile(*zeile))
                break;
            kandidaten << *zeile;
            leser.naechste();
        }
        banken = kandidaten;
        return;
    }
    const qint64 n = std::clamp<qint64>(*anzahl, 0, leser.uebrig());
    for (qint64 i = 0; i < n; ++i) {
        const QString zeile = *leser.naechste();
        if (istBankzeile(zeile))
            banken.insert(bankeinfuegestelle(banken, zeile), zeile);
    }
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
    for (const int wert : e.einstellwerte)
        s.zahl(wert);
    s.texte(e.einstelltexte);
    s.text(QString());
    s.texte(e.vorgaben, 0, vorgabenvorne);
    for (std::size_t i = 0; i < e.passwoerter.size(); ++i) {
        s.text(e.passwoerter[i]);
        s.text(e.benutzernamen[i]);
    }
    s.zahl(e.passwortabfrage);
    const Fenstereinstellungen& f = e.fenster;
    s.text(f.landeswaehrung);
    s.schalter(f.klasseautozuordnung);
    s.schalter(f.kopfdatum);
    s.schalter(f.kopfdrucken);
    s.text(f.kopftext);
    for (int i = 0; i < anzahlanreden; ++i) {
        s.text(f.anreden[i]);
        s.text(f.geschlechter[i]);
    }
    for (const QString& zeile : f.beitragsatzzeilen)
        s.text(zeile);
    s.schalter(f.terminelisten);
    s.text(e.tabellentrenner);
    s.zahl(int(f.bankzeilen.size()));
    for (const QString& zeile : f.bankzeilen)
        s.text(zeile);
    s.texte(f.statistiktexte);
    s.zahl(f.auswertemaschine);
    s.zahl(f.schnittstelle);
    s.texte(e.vorgaben, vorgabenvorne, anzahlvorgaben);
    return s.zeilen();
}

Einstellungen zeilenlesen(const QStringList& zeilen)
{
    Einstellungen e;
    Zeilenleser l(zeilen);
    for (int& wert : e.einstellwerte)
        l.zahl(wert, kleinsteeinstellung, groessteeinstellung);
    l.texte(e.einstelltexte);
    l.naechste();
    l.texte(e.vorgaben, 0, vorgabenvorne);
    for (std::size_t i = 0; i < e.passwoerter.size(); ++i) {
        l.text(e.passwoerter[i]);
        l.text(e.benutzernamen[i]);
    }
    l.zahl(e.passwortabfrage, kleinsteeinstellung, groessteeinstellung);
    Fenstereinstellungen& f = e.fenster;
    l.text(f.landeswaehrung);
    l.schalter(f.klasseautozuordnung);
    l.schalter(f.kopfdatum);
    l.schalter(f.kopfdrucken);
    l.text(f.kopftext);
    for (int i = 0; i < anzahlanreden; ++i) {
        l.text(f.anreden[i]);
        l.text(f.geschlechter[i]);
    }
    beitragsaetzelesen(l, f.beitragsatzzeilen);
    l.schalter(f.terminelisten);
    l.text(e.tabellentrenner);
    if (e.tabellentrenner.isEmpty()) // a report table needs a separator
        e.tabellentrenner = Einstellungen().tabellentrenner;
    bankenlesen(l, f.bankzeilen);
    l.texte(f.statistiktexte);
    l.zahl(f.auswertemaschine, 0, anzahlauswertemaschinen - 1);
    l.zahl(f.schnittstelle, 0, anzahlschnittstellen - 1);
    l.texte(e.vorgaben, vorgabenvorne, anzahlvorgaben);
    return e;
}

bool schreiben(const QString& pfad, const Einstellungen& einstellungen)
{
    return Textdatei::schreiben(pfad, zeilenbilden(einstellungen));
}

Einstellungen lesen(const QString& pfad)
{
    QStringList zeilen;
    if (!QFile::exists(pfad) || !Textdatei::lesen(pfad, zeilen))
        return Einstellungen();
    return zeilenlesen(zeilen);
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
