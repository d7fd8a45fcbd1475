#include "lists/Jubilarzeilen.h"

#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "lists/Jubilartabelle.h"

#include <QDate>

#include <cmath>

namespace {

using T = Jubilartabelle;

bool geburtsart(int art)
{
    return art == 0 || art == 1 || art == 2 || art == 3 || art == 4 || art == 10 || art == 26;
}
bool jubilaeumsart(int art)
{
    return art == 2 || art == 26;
}
// The birth kinds that may carry the exact age (not the missing dates).
bool altersart(int art)
{
    return geburtsart(art) && art != 4;
}
bool eintrittsart(int art)
{
    return art == 5 || art == 6 || art == 7 || art == 11;
}
// The entry kinds that may carry the exact columns (not the missing dates).
bool eintrittszeitart(int art)
{
    return eintrittsart(art) && art != 7;
}
bool austrittsart(int art)
{
    return art == 12 || art == 13 || art == 14;
}
bool hochzeitsart(int art)
{
    return art >= 15 && art <= 20;
}

} // namespace

float genaueJahre(const QDate& von, const QDate& bis)
{
    const float tage = float(von.daysTo(bis));
    const float grenzen = float(bis.year() - von.year());
    return (tage - grenzen / 4.0f) / 365.0f;
}

float genaueJahre(const Jubilartag& von, const Jubilartag& bis)
{
    if (!von.gueltig() || !bis.gueltig())
        return 0.0f;
    const float tage = float(bis.nummer - von.nummer);
    const float grenzen = float(bis.jahr - von.jahr);
    return (tage - grenzen / 4.0f) / 365.0f;
}

float mitgliedszeit(const Jubilartag& eintritt, const Jubilartag& austritt, const Jubilartag& wiedereintritt,
                    const Jubilartag& stichtag)
{
    float zeit = 0.0f;
    if (eintritt.vorhanden)
        zeit = genaueJahre(eintritt, austritt.vorhanden ? austritt : stichtag);
    if (austritt.vorhanden && wiedereintritt.vorhanden)
        zeit += genaueJahre(wiedereintritt, stichtag);
    return zeit;
}

float mitgliedszeit(const QString& eintritt, const QString& austritt, const QString& wiedereintritt,
                    const QDate& stichtag)
{
    Jubilartag bis;
    if (stichtag.isValid())
        bis = {stichtag.toJulianDay(), stichtag.year(), true};
    return mitgliedszeit(jubilartag(eintritt), jubilartag(austritt), jubilartag(wiedereintritt), bis);
}

QString genauerWert(float jahre)
{
    // For a finite number both give the same text; the first without the
    // detour through the caller's variable.
    return std::isfinite(jahre) ? dezimaltextbilden(QVariant(jahre), 2, 0) : zahlformatieren(QVariant(jahre), 2);
}

QString jubilarkopfzeile(int art, const Jubilarspalten& s)
{
    QString kopf = QStringLiteral("<Nachname|<Vorname|");
    if (s.anschrift)
        kopf += QStringLiteral("<Mitgliedsnr|<Straße|<PLZ|<Wohnort|");
    if (geburtsart(art))
        kopf += QStringLiteral("<Geburtsdatum|");
    if (jubilaeumsart(art))
        kopf += QStringLiteral("<Jubiläum|");
    if (eintrittsart(art))
        kopf += QStringLiteral("<Eintrittsdatum|");
    if (austrittsart(art))
        kopf += QStringLiteral("<Austrittsdatum|");
    if (hochzeitsart(art))
        kopf += QStringLiteral("<Hochzeitsdatum|");
    if (s.genauesAlter && altersart(art))
        kopf += QStringLiteral(">Alter|");
    if (s.eintrittsalter && eintrittszeitart(art))
        kopf += QStringLiteral(">Alter|");
    if (s.vereinszugehoerigkeit && eintrittszeitart(art))
        kopf += QStringLiteral(">Eintrittszeit|");
    return kopf;
}

QString jubilarzeile(const Jubilartabelle& tabelle, int zeile, int art, const Jubilarspalten& s,
                     const QDate& stichtag, int jubilaeum)
{
    return Jubilarzeilenbau(tabelle, s, stichtag).zeile(zeile, art, jubilaeum);
}

Jubilarzeilenbau::Jubilarzeilenbau(const Jubilartabelle& tabelle, const Jubilarspalten& spalten,
                                   const QDate& stichtag)
    : m_tabelle(tabelle), m_spalten(spalten), m_anfang(std::size_t(tabelle.zeilenanzahl())),
      m_alter(m_anfang.size()), m_jubilaeen(121)
{
    if (stichtag.isValid())
        m_stichtag = {stichtag.toJulianDay(), stichtag.year(), true};
    for (std::vector<QString>& zeilen : m_zeilen)
        zeilen.resize(m_anfang.size());
}

Jubilarzeilenbau::Form Jubilarzeilenbau::form(int art)
{
    if (jubilaeumsart(art))
        return Einzeln;
    if (altersart(art))
        return Geburt;
    if (eintrittszeitart(art))
        return Eintritt;
    if (eintrittsart(art))
        return EintrittOhneZeit;
    if (austrittsart(art))
        return Austritt;
    if (hochzeitsart(art))
        return Hochzeit;
    return art == 4 ? Ohne : Einzeln;
}

const QString& Jubilarzeilenbau::zeile(int zeile, int art, int jubilaeum)
{
    const Form f = form(art);
    if (f == Einzeln) {
        bauen(m_einzeln, zeile, art, jubilaeum);
        return m_einzeln;
    }
    QString& text = m_zeilen[std::size_t(f)][std::size_t(m_tabelle.ablage(zeile))];
    if (text.isNull())
        bauen(text, zeile, art, jubilaeum);
    return text;
}

void Jubilarzeilenbau::bauen(QString& text, int zeile, int art, int jubilaeum)
{
    const auto dazu = [&text](const QString& wert) {
        text += berichtszelle(wert);
        text += u'|';
    };
    const Jubilartabelle::Zeile& z = m_tabelle.zeilenwerte(zeile);
    const auto zelle = [&z](int spalte) -> const QString& { return z[std::size_t(spalte - 1)]; };
    const auto genau = [&](float jahre) {
        text += genauerWert(jahre);
        text += u'|';
    };
    text.resize(0);
    text.reserve(anfang(zeile).size() + 32);
    text += anfang(zeile);
    if (altersart(art)) {
        dazu(zelle(T::Geburtsdatum));
        if (jubilaeumsart(art))
            text += jubilaeumszelle(jubilaeum);
        if (m_spalten.genauesAlter)
            text += alter(zeile);
    } else if (eintrittsart(art)) {
        dazu(zelle(T::Eintrittsdatum));
        if (eintrittszeitart(art)) {
            const Jubilartag& eintritt = m_tabelle.tag(zeile, T::Eintrittsdatum);
            if (m_spalten.eintrittsalter && eintritt.vorhanden)
                genau(genaueJahre(eintritt, m_stichtag));
            if (m_spalten.vereinszugehoerigkeit) {
                const float zeit = mitgliedszeit(eintritt, m_tabelle.tag(zeile, T::Austrittsdatum),
                                                 m_tabelle.tag(zeile, T::Wiedereintritt), m_stichtag);
                // A time of nothing leaves the cell out, as the lists always did.
                if (zeit != 0.0f)
                    genau(zeit);
            }
        }
    } else if (austrittsart(art)) {
        dazu(zelle(T::Austrittsdatum));
    } else if (hochzeitsart(art)) {
        dazu(zelle(T::Hochzeitsdatum));
    } else if (art == 4) {
        text += u'|';
    }
}

// Each with its "|", as it follows in the row.
const QString& Jubilarzeilenbau::anfang(int zeile)
{
    QString& anfang = m_anfang[std::size_t(m_tabelle.ablage(zeile))];
    if (anfang.isNull()) {
        static constexpr std::array<int, 6> spalten{T::Nachname, T::Vorname, T::Mitgliedsnummer,
                                                    T::Strasse,  T::PLZ,     T::Ort};
        const Jubilartabelle::Zeile& z = m_tabelle.zeilenwerte(zeile);
        const std::size_t anzahl = m_spalten.anschrift ? spalten.size() : 2;
        qsizetype laenge = qsizetype(anzahl);
        for (std::size_t i = 0; i < anzahl; ++i)
            laenge += z[std::size_t(spalten[i] - 1)].size();
        anfang.reserve(laenge);
        for (std::size_t i = 0; i < anzahl; ++i) {
            anfang += berichtszelle(z[std::size_t(spalten[i] - 1)]);
            anfang += u'|';
        }
    }
    return anfang;
}

const QString& Jubilarzeilenbau::alter(int zeile)
{
    QString& alter = m_alter[std::size_t(m_tabelle.ablage(zeile))];
    if (alter.isNull())
        alter = genauerWert(genaueJahre(m_tabelle.tag(zeile, T::Geburtsdatum), m_stichtag)) + u'|';
    return alter;
}

QString Jubilarzeilenbau::jubilaeumszelle(int jubilaeum)
{
    const auto zelle = [jubilaeum] { return QStringLiteral(" %1-jähriges Geburts-Jubiläum|").arg(jubilaeum); };
    if (jubilaeum < 0 || std::size_t(jubilaeum) >= m_jubilaeen.size())
        return zelle();
    QString& gemacht = m_jubilaeen[std::size_t(jubilaeum)];
    if (gemacht.isNull())
        gemacht = zelle();
    return gemacht;
}
