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

bool vorhanden(const QString& datum)
{
    return !datum.trimmed().isEmpty();
}

// Exact years from a cell's date; 0 when the cell holds no readable date.
float jahreBis(const QString& von, const QDate& bis)
{
    const QDate d = jubilardatum(von);
    return d.isValid() && bis.isValid() ? genaueJahre(d, bis) : 0.0f;
}

} // namespace

float genaueJahre(const QDate& von, const QDate& bis)
{
    const float tage = float(von.daysTo(bis));
    const float grenzen = float(bis.year() - von.year());
    return (tage - grenzen / 4.0f) / 365.0f;
}

float mitgliedszeit(const QString& eintritt, const QString& austritt, const QString& wiedereintritt,
                    const QDate& stichtag)
{
    float zeit = 0.0f;
    if (vorhanden(eintritt))
        zeit = vorhanden(austritt) ? jahreBis(eintritt, jubilardatum(austritt)) : jahreBis(eintritt, stichtag);
    if (vorhanden(austritt) && vorhanden(wiedereintritt))
        zeit += jahreBis(wiedereintritt, stichtag);
    return zeit;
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
    const auto zelle = [&](int spalte) -> const QString& { return tabelle.zelle(zeile, spalte); };
    QString text;
    text.reserve(160);
    const auto dazu = [&text](const QString& wert) {
        text += berichtszelle(wert);
        text += u'|';
    };
    dazu(zelle(T::Nachname));
    dazu(zelle(T::Vorname));
    if (s.anschrift)
        for (const int spalte : {T::Mitgliedsnummer, T::Strasse, T::PLZ, T::Ort})
            dazu(zelle(spalte));
    if (altersart(art)) {
        dazu(zelle(T::Geburtsdatum));
        if (jubilaeumsart(art))
            dazu(QStringLiteral(" %1-jähriges Geburts-Jubiläum").arg(jubilaeum));
        if (s.genauesAlter)
            dazu(genauerWert(jahreBis(zelle(T::Geburtsdatum), stichtag)));
    } else if (eintrittsart(art)) {
        const QString& eintritt = zelle(T::Eintrittsdatum);
        dazu(eintritt);
        if (eintrittszeitart(art)) {
            if (s.eintrittsalter && vorhanden(eintritt))
                dazu(genauerWert(jahreBis(eintritt, stichtag)));
            if (s.vereinszugehoerigkeit) {
                const float zeit =
                    mitgliedszeit(eintritt, zelle(T::Austrittsdatum), zelle(T::Wiedereintritt), stichtag);
                // A time of nothing leaves the cell out, as the lists always did.
                if (zeit != 0.0f)
                    dazu(genauerWert(zeit));
            }
        }
    } else if (austrittsart(art)) {
        dazu(zelle(T::Austrittsdatum));
    } else if (hochzeitsart(art)) {
        dazu(zelle(T::Hochzeitsdatum));
    } else if (art == 4) {
        dazu(QString());
    }
    return text;
}
