#include "lists/Jubilarliste.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "lists/Jubilartabelle.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using T = Jubilartabelle;
using R = Jubilartabelle::Reihenfolge;

// The date ranges: kind, the box's first date field and the frame's name
// in the fault lines.
struct Bereich
{
    int art;
    int erstes;
    const char* rahmen;
};
constexpr std::array<Bereich, 4> bereiche{{{10, 0, "Geburtsdaten"},
                                           {11, 2, "Eintrittsdaten"},
                                           {14, 4, "Austrittsdaten"},
                                           {20, 6, "Hochzeitsdaten"}}};

bool gueltig(const QString& datum)
{
    return regionaldatumlesen(datum).isValid();
}

// Where a member's date stands against the bounds of a range: its key
// compared as text with theirs, a two-digit year with its century. A cell
// of ten characters is its own key, read backwards; only other forms need
// the general completion.
int bereichsvergleich(QStringView datum, const Jubilartag& tag, const QString& grenze)
{
    if (datum.size() == 10 && tag.vorhanden) {
        const QChar* d = datum.constData();
        const QChar schluessel[8]{d[6], d[7], d[8], d[9], d[3], d[4], d[0], d[1]};
        return QStringView(schluessel, 8).compare(grenze);
    }
    return QStringView(sortierdatumbilden(jahrergaenzen(datum.toString()))).compare(grenze);
}

// The characters from the seventh to the tenth of a cell as a number, as
// the jubilee ages read the year; four digits directly.
int jahrAusZelle(QStringView zelle)
{
    if (zelle.size() >= 10) {
        int jahr = 0;
        for (int i = 6; i < 10; ++i) {
            const char16_t c = zelle[i].unicode();
            if (c < u'0' || c > u'9')
                return zelle.mid(6, 4).toInt();
            jahr = jahr * 10 + (c - u'0');
        }
        return jahr;
    }
    return zelle.mid(6, 4).toInt();
}

// Month, day and year of a birth date cell, as text.
QString monatsschluessel(QStringView geburt)
{
    QString schluessel = geburt.mid(3, 2).toString();
    schluessel += geburt.mid(0, 2);
    schluessel += geburt.mid(6, 4);
    return schluessel;
}

struct Lauf
{
    Berichtsdatei& datei;
    Jubilartabelle& tabelle;
    const Jubilarauswahl& auswahl;
    Jubilarspalten spalten;
    QDate stichtag;
    float ziel = 0;
    Jubilarzeilenbau bau{tabelle, spalten, stichtag};
    std::array<QString, 8> grenzen{}; // the keys of the date fields
    std::array<float, 4> jahre{};    // the typed year counts, read once

    void grenzenBilden()
    {
        for (std::size_t i = 0; i < grenzen.size(); ++i)
            grenzen[i] = sortierdatumbilden(auswahl.tdat[i]);
        for (std::size_t i = 0; i < jahre.size(); ++i)
            jahre[i] = zahllesen(auswahl.t[i]);
    }

    QStringView zelle(int zeile, int spalte) const { return tabelle.ansicht(zeile, spalte); }
    QStringView ablagezelle(int ablage, int spalte) const { return tabelle.ablageansicht(ablage, spalte); }

    float jahreszahl(int feld) const { return jahre[std::size_t(feld)]; }

    // The year of a member's date plus `dazu` is the target year.
    bool jahrTrifft(const Jubilartag& tag, float dazu) const { return tag.gueltig() && float(tag.jahr) + dazu == ziel; }

    bool imBereich(int ablage, int spalte, int erstesFeld) const
    {
        const QStringView datum = ablagezelle(ablage, spalte);
        if (datum.isEmpty())
            return false;
        const Jubilartag& tag = tabelle.ablagetag(ablage, spalte);
        return bereichsvergleich(datum, tag, grenzen[std::size_t(erstesFeld)]) >= 0
               && bereichsvergleich(datum, tag, grenzen[std::size_t(erstesFeld + 1)]) <= 0;
    }

    // Exit and re-entry years apart, when the member left and came back.
    float luecke(int ablage) const
    {
        const Jubilartag& austritt = tabelle.ablagetag(ablage, T::Austrittsdatum);
        const Jubilartag& wieder = tabelle.ablagetag(ablage, T::Wiedereintritt);
        if (!austritt.gueltig() || !wieder.gueltig())
            return 0;
        return float(wieder.jahr - austritt.jahr);
    }

    // Whether the member read at `ablage` belongs in a kind, its status aside.
    bool gelistet(int art, int ablage) const
    {
        const auto leer = [&](int spalte) { return ablagezelle(ablage, spalte).isEmpty(); };
        const auto tag = [&](int spalte) -> const Jubilartag& { return tabelle.ablagetag(ablage, spalte); };
        switch (art) {
        case 0:
        case 1: return !leer(T::Geburtsdatum);
        case 3: return jahrTrifft(tag(T::Geburtsdatum), jahreszahl(0));
        case 4: return leer(T::Geburtsdatum);
        case 5: return !leer(T::Eintrittsdatum);
        case 6: return jahrTrifft(tag(T::Eintrittsdatum), jahreszahl(1) + luecke(ablage));
        case 7: return leer(T::Eintrittsdatum);
        case 10: return imBereich(ablage, T::Geburtsdatum, 0);
        case 11: return imBereich(ablage, T::Eintrittsdatum, 2);
        case 12: return !leer(T::Austrittsdatum);
        case 13: return jahrTrifft(tag(T::Austrittsdatum), jahreszahl(2));
        case 14: return imBereich(ablage, T::Austrittsdatum, 4);
        case 15: return !leer(T::Hochzeitsdatum);
        case 16: return jahrTrifft(tag(T::Hochzeitsdatum), 25);
        case 17: return jahrTrifft(tag(T::Hochzeitsdatum), 50);
        case 18: return jahrTrifft(tag(T::Hochzeitsdatum), jahreszahl(3));
        case 19: return leer(T::Hochzeitsdatum);
        case 20: return imBereich(ablage, T::Hochzeitsdatum, 6);
        default: return false;
        }
    }

    void ordnen(int art)
    {
        switch (art) {
        case 0:
        case 2:
        case 26: tabelle.sortieren(R::Geburtsdatum); return;
        case 1: monatlichOrdnen(); return;
        case 5: tabelle.sortieren(R::Eintrittsdatum); return;
        case 12: tabelle.sortieren(R::Austrittsdatum); return;
        case 15: tabelle.sortieren(R::Hochzeitsdatum); return;
        default: tabelle.sortieren(R::Name); return;
        }
    }

    // By name, then by month, day and year of birth: members born on the
    // same day stay in name order, the older before the younger.
    void monatlichOrdnen()
    {
        tabelle.sortieren(R::Name);
        // Each member's key wherever it stands: the table front to back.
        for (int ablage = 0; ablage < tabelle.zeilenanzahl(); ++ablage) {
            const QStringView g = ablagezelle(ablage, T::Geburtsdatum);
            if (g.size() >= 10) {
                const QChar schluessel[8]{g[3], g[4], g[0], g[1], g[6], g[7], g[8], g[9]};
                tabelle.setAblagezelle(ablage, T::Sortiervariante, QStringView(schluessel, 8));
            } else {
                tabelle.setAblagezelle(ablage, T::Sortiervariante, g.isEmpty() ? QString() : monatsschluessel(g));
            }
        }
        tabelle.nachTextSortieren(T::Sortiervariante);
    }

    // The rows are put together here and handed to the file a piece at a
    // time: a file that writes as it goes holds no more than a piece.
    static constexpr std::size_t stueck = 1 << 15;
    Zeichenfolge bericht{};

    void abgeben()
    {
        datei.text(bericht.ansicht());
        bericht.leeren();
    }

    void zeile(QStringView text = {})
    {
        bericht.dazu(text);
        bericht.dazu(u'\r');
        bericht.dazu(u'\n');
        if (bericht.laenge() >= stueck)
            abgeben();
    }

    void zeile(int art, int nummer, int jubilaeum = 0)
    {
        bau.anhaengen(bericht, nummer, art, jubilaeum);
        if (bericht.laenge() >= stueck)
            abgeben();
    }

    // The kinds each member is listed in, one bit per kind, and the birth
    // year the jubilee tables take it by (`keinJubilar` where they leave it
    // out): found in one pass over the table in the order it was read, so
    // that writing a kind in its own order looks at one number per member
    // instead of its cells. By where the member was read.
    static constexpr int keinJubilar = std::numeric_limits<int>::min();
    static_assert(*std::max_element(jubilarlistenarten.begin(), jubilarlistenarten.end()) < 32);
    std::vector<quint32> arten{};
    std::vector<int> jubilarjahre{};
    struct Gelistet
    {
        int zeile;
        int jubilaeum;
    };
    std::vector<Gelistet> gelistete{}; // the rows of the kind being written
    static constexpr std::size_t vorholweite = 16;

    void auswerten()
    {
        const int anzahl = tabelle.zeilenanzahl();
        arten.assign(std::size_t(anzahl), 0);
        jubilarjahre.assign(std::size_t(anzahl), keinJubilar);
        for (int ablage = 0; ablage < anzahl; ++ablage) {
            const QStringView status = ablagezelle(ablage, T::Status);
            if (auswahl.mitStatus(status, true))
                for (const int art : jubilarlistenarten)
                    if (auswahl.kon[std::size_t(art)] && gelistet(art, ablage))
                        arten[std::size_t(ablage)] |= 1u << art;
            const QStringView geburt = ablagezelle(ablage, T::Geburtsdatum);
            if (!geburt.isEmpty() && auswahl.mitStatus(status, false))
                jubilarjahre[std::size_t(ablage)] = jahrAusZelle(geburt);
        }
    }

    void listeSchreiben(int art)
    {
        const quint32 bit = 1u << art;
        gelistete.clear();
        for (int z = 1; z <= tabelle.zeilenanzahl(); ++z)
            if (arten[std::size_t(tabelle.ablage(z))] & bit)
                gelistete.push_back({z, 0});
        gelisteteSchreiben(art);
    }

    // The rows lie in the order they were read, not in the kind's: the
    // memory is asked for a row's pieces some rows ahead, so that they
    // come in while the rows before are copied.
    void gelisteteSchreiben(int art)
    {
        const std::size_t anzahl = gelistete.size();
        for (std::size_t i = 0; i < anzahl; ++i) {
            if (i + vorholweite < anzahl)
                bau.vorholen(gelistete[i + vorholweite].zeile, art, false);
            if (i + vorholweite / 2 < anzahl)
                bau.vorholen(gelistete[i + vorholweite / 2].zeile, art, true);
            zeile(art, gelistete[i].zeile, gelistete[i].jubilaeum);
        }
    }

    // One table of every jubilee age from 0 to 120 in steps of `schritt`,
    // the youngest first, by name within an age. Members who left are
    // never listed here.
    void jubilaeenSchreiben(int art, int schritt)
    {
        tabelle.sortieren(R::Name);
        QHash<int, QVector<int>> nachJahr;
        for (int z = 1; z <= tabelle.zeilenanzahl(); ++z) {
            const int jahr = jubilarjahre[std::size_t(tabelle.ablage(z))];
            if (jahr != keinJubilar)
                nachJahr[jahr].append(z);
        }
        gelistete.clear();
        for (int k = 0; k <= 120; k += schritt) {
            const float jahr = ziel - float(k);
            if (jahr != std::floor(jahr))
                continue;
            for (const int z : nachJahr.value(int(jahr)))
                gelistete.push_back({z, k});
        }
        gelisteteSchreiben(art);
    }

    void art(int art, const QString& titel)
    {
        zeile(titel);
        const bool jubilaeen = art == 2 || art == 26;
        if (jubilaeen)
            zeile();
        ordnen(art);
        zeile(u"#t#");
        zeile(jubilarkopfzeile(art, spalten));
        zeile(u"#s#");
        if (jubilaeen)
            jubilaeenSchreiben(art, art == 2 ? 10 : 5);
        else
            listeSchreiben(art);
        zeile(u"#e#");
        zeile();
        zeile();
        zeile();
    }
};

} // namespace

Jubilarauswahl Jubilarauswahl::gemerkte()
{
    Jubilarauswahl a;
    for (int i = 0; i < Einstellslot::jubilarlistenauswahlAnzahl; ++i)
        a.kon[std::size_t(i)] = einstellwerte[std::size_t(Einstellslot::jubilarlistenauswahl + i)] != 0;
    for (int i = 0; i < Einstellslot::jubilarjahreAnzahl; ++i) {
        const int jahre = einstellwerte[std::size_t(Einstellslot::jubilarjahre + i)];
        a.t[std::size_t(i)] = QString::number(jahre == 0 ? 10 : jahre);
    }
    for (int i = 0; i < Einstelltextslot::jubilardatenAnzahl; ++i)
        a.tdat[std::size_t(i)] = einstelltexte[std::size_t(Einstelltextslot::jubilardaten + i)];
    return a;
}

void Jubilarauswahl::merken() const
{
    for (int i = 0; i < Einstellslot::jubilarjahreAnzahl; ++i) {
        // Halves go to the even number; a count too large for the slot is capped.
        const float jahre = std::clamp(std::nearbyint(zahllesen(t[std::size_t(i)])), -32768.0f, 32767.0f);
        einstellwerte[std::size_t(Einstellslot::jubilarjahre + i)] = int(jahre);
    }
    for (int i = 0; i < Einstelltextslot::jubilardatenAnzahl; ++i)
        einstelltexte[std::size_t(Einstelltextslot::jubilardaten + i)] = tdat[std::size_t(i)];
    for (int i = 0; i < Einstellslot::jubilarlistenauswahlAnzahl; ++i)
        einstellwerte[std::size_t(Einstellslot::jubilarlistenauswahl + i)] = kon[std::size_t(i)] ? 1 : 0;
}

Jubilarspalten Jubilarauswahl::spalten() const
{
    return {kon[23], kon[21], kon[24], kon[25]};
}

bool Jubilarauswahl::mitStatus(QStringView status, bool ausgetreteneErlaubt) const
{
    if (status.size() != 1)
        return false;
    switch (status.front().unicode()) {
    case u'A': return kon[8];
    case u'P': return kon[9];
    case u'V': return kon[22];
    case u'Z': return ausgetreteneErlaubt && kon[27];
    default: return false;
    }
}

QStringList jubilarlistepruefen(const Jubilarauswahl& a)
{
    QStringList fehler;
    if (std::none_of(jubilarlistenarten.begin(), jubilarlistenarten.end(),
                     [&](int art) { return a.kon[std::size_t(art)]; }))
        fehler << QStringLiteral("...keine Jubiläumsliste gewünscht wurde.");
    if (!a.kon[8] && !a.kon[9] && !a.kon[22] && !a.kon[27])
        fehler << QStringLiteral("...im Rahmen 'Status' mindestens ein Feld aktiviert sein muß.");
    for (const Bereich& b : bereiche) {
        if (!a.kon[std::size_t(b.art)])
            continue;
        const QString& von = a.tdat[std::size_t(b.erstes)];
        const QString& bis = a.tdat[std::size_t(b.erstes + 1)];
        const QString rahmen = QString::fromLatin1(b.rahmen);
        if (!gueltig(von) || !gueltig(bis))
            fehler << QStringLiteral("...bei den ") + rahmen + QStringLiteral(" falsche Datumeingaben eingegeben wurden.");
        else if (sortierdatumbilden(bis) < sortierdatumbilden(von))
            fehler << QStringLiteral("...bei den ") + rahmen
                          + QStringLiteral(" das Datum 'von' vor dem Datum 'bis' sein muß.");
    }
    return fehler;
}

float jubilarzieljahr(const QString& stichtag, bool naechstesJahr)
{
    return zahllesen(stichtag.mid(6, 4)) + (naechstesJahr ? 1.0f : 0.0f);
}

QString jubilartitel(int art, const Jubilarauswahl& a, const QString& beschriftungsjahr)
{
    const auto& t = a.t;
    const auto& d = a.tdat;
    switch (art) {
    case 0: return QStringLiteral("Mitglieder nach dem Geburtsdatum sortiert");
    case 1: return QStringLiteral("Geburtsdatumliste monatlich sortiert");
    case 2: return QStringLiteral("Geburtsdatumliste (10er-Jubilare)");
    case 3: return QStringLiteral("Mitglieder im Alter von ") + t[0] + QStringLiteral(" Jahren");
    case 4: return QStringLiteral("Mitglieder mit fehlenden Geburtsdatum");
    case 5: return QStringLiteral("Mitglieder nach dem Eintrittsdatum sortiert");
    case 6: return QStringLiteral("Mitglieder-Vereinszugehörigkeit von ") + t[1] + QStringLiteral(" Jahren");
    case 7: return QStringLiteral("Mitglieder mit fehlenden Eintrittsdatum");
    case 10: return QStringLiteral("Mitglieder-Geburtsdatum vom ") + d[0] + QStringLiteral(" bis ") + d[1];
    case 11: return QStringLiteral("Mitglieder - Eintrittsdatum vom ") + d[2] + QStringLiteral(" bis ") + d[3];
    case 12: return QStringLiteral("Mitglieder nach dem Austrittsdatum sortiert");
    case 13: return QStringLiteral("Mitglieder, die seit ") + t[2] + QStringLiteral(" Jahren ausgetreten sind");
    case 14: return QStringLiteral("Mitglieder-Austrittsdatum vom ") + d[4] + QStringLiteral(" bis ") + d[5];
    case 15: return QStringLiteral("Mitglieder nach dem Hochzeitsdatum sortiert");
    case 16: return QStringLiteral("Silberne Hochzeiten ") + beschriftungsjahr;
    case 17: return QStringLiteral("Goldene Hochzeiten ") + beschriftungsjahr;
    case 18: return QStringLiteral("Mitglieder, die seit ") + t[3] + QStringLiteral(" Jahren verheiratet sind");
    case 19: return QStringLiteral("Mitglieder ohne Hochzeitsdatum");
    case 20: return QStringLiteral("Mitglieder-Hochzeitsdatum vom ") + d[6] + QStringLiteral(" bis ") + d[7];
    case 26: return QStringLiteral("Geburtsdatumliste (5er-Jubilare)");
    default: return {};
    }
}

void jubilarlisteschreiben(Berichtsdatei& datei, Jubilartabelle& tabelle, const Jubilarauswahl& auswahl,
                           const QString& stichtag, const QString& beschriftungsjahr,
                           const std::function<void(int)>& fortschritt)
{
    Lauf lauf{datei, tabelle, auswahl, auswahl.spalten(), regionaldatumlesen(stichtag),
              jubilarzieljahr(stichtag, auswahl.kon[28])};
    lauf.grenzenBilden();
    lauf.auswerten();
    lauf.bau.vorbereiten(lauf.arten);
    lauf.bericht.reservieren(Lauf::stueck + 4096);
    listenkopfschreiben(datei);
    int geschrieben = 0;
    for (const int art : jubilarlistenarten) {
        if (!auswahl.kon[std::size_t(art)])
            continue;
        lauf.art(art, jubilartitel(art, auswahl, beschriftungsjahr));
        if (fortschritt)
            fortschritt(++geschrieben);
    }
    lauf.abgeben();
}
