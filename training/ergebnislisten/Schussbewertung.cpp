#include "training/ergebnislisten/Schussbewertung.h"

#include "core/Textprozeduren.h"
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "shotcapture/scheibe/Schussmemo.h"

#include <algorithm>

namespace Schussbewertung {

const QString ungueltigerTeiler = QStringLiteral("????.?");

namespace {

bool ziffern(const QString& text, int anzahl)
{
    if (text.size() != anzahl)
        return false;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString einstellig(float wert)
{
    return zahlformatieren(QVariant(double(wert)), 1);
}

float teilerwert(const QString& teiler)
{
    return teiler == ungueltigerTeiler ? 0.0f : zahllesen(QVariant(teiler));
}

int anzahlTeiler(const Schuesse& s, const Optionen& o)
{
    switch (o.teiler) {
    case Teilerwahl::Beste5: return 5;
    case Teilerwahl::Alle: return int(s.teiler.size());
    case Teilerwahl::BesteX:
    case Teilerwahl::SummeX: return std::max(o.x, 1);
    case Teilerwahl::Keine: break;
    }
    return 0;
}

QString serientexte(const Schuesse& s, bool komma)
{
    QString text;
    for (int anfang = 0; anfang + 10 <= s.ringwerte.size(); anfang += 10) {
        if (komma) {
            float summe = 0;
            for (int i = anfang; i < anfang + 10; ++i)
                summe += s.ringwerte[i];
            text += textrechtsausrichten(einstellig(summe), 6);
        } else {
            int summe = 0;
            for (int i = anfang; i < anfang + 10; ++i)
                summe += int(zahllesen(QVariant(s.ringe[i].left(2))));
            text += textrechtsausrichten(QLatin1Char(' ') + QString::number(summe), 4);
        }
    }
    return text;
}

} // namespace

Schuesse lesen(const QString& memo)
{
    Schuesse s;
    for (const QString& satz : Schussmemo::schussdaten(memo)) {
        const QString ringfeld = satz.left(3);
        const bool ringgueltig = ziffern(ringfeld, 3);
        s.ringe << (ringgueltig ? Schussdatensatz::ringtext(satz) : QStringLiteral("00.0"));
        // The ring in tenths read digit by digit: the same single-precision
        // value as reading "10.5", without a text per shot.
        s.ringwerte << (ringgueltig ? float(ringfeld.toInt()) / 10.0f : 0.0f);
        s.teiler << (ziffern(satz.mid(3, 5), 5) ? Schussdatensatz::teilertext(satz) : ungueltigerTeiler);
    }
    // Valid Teiler texts have one width, so text order is numeric order;
    // the invalid ones stand behind them.
    std::stable_sort(s.teiler.begin(), s.teiler.end(), [](const QString& a, const QString& b) {
        const bool au = a == ungueltigerTeiler;
        const bool bu = b == ungueltigerTeiler;
        if (au != bu)
            return bu;
        return a < b;
    });
    s.gueltigeTeiler = int(std::count_if(s.teiler.begin(), s.teiler.end(),
                                         [](const QString& t) { return t != ungueltigerTeiler; }));
    return s;
}

QString bewerten(const Schuesse& s, const Optionen& o)
{
    if (!o.irgendeine() || s.ringe.isEmpty())
        return {};
    QString text;
    if (o.kommawertung) {
        float summe = 0;
        for (const float r : s.ringwerte)
            summe += r;
        text += textrechtsausrichten(einstellig(summe), 8);
    }
    if (o.serien)
        text += serientexte(s, false);
    if (o.serienKomma)
        text += serientexte(s, true);
    const int anzahl = std::min(anzahlTeiler(s, o), int(s.teiler.size()));
    if (o.teiler == Teilerwahl::SummeX) {
        float summe = 0;
        for (int i = 0; i < anzahl; ++i)
            summe += teilerwert(s.teiler[i]);
        text += textlinksausrichten(einstellig(summe), 8);
    } else {
        for (int i = 0; i < anzahl; ++i)
            text += QLatin1Char(' ') + s.teiler[i];
    }
    return text;
}

QString bewerten(const QString& memo, const Optionen& optionen)
{
    if (!optionen.irgendeine())
        return {};
    return bewerten(lesen(memo), optionen);
}

QStringList teilerbis50(const Schuesse& s)
{
    QStringList ergebnis;
    for (int i = 0; i < s.gueltigeTeiler; ++i) {
        if (zahllesen(QVariant(s.teiler[i])) > 50.0f)
            break;
        ergebnis << s.teiler[i];
    }
    return ergebnis;
}

} // namespace Schussbewertung
