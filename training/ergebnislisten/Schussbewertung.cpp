#include "training/ergebnislisten/Schussbewertung.h"

#include "core/Textprozeduren.h"
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "shotcapture/scheibe/Schussmemo.h"

#include <QChar>
#include <QLatin1StringView>

#include <algorithm>
#include <bit>
#include <charconv>

namespace Schussbewertung {

const QString ungueltigerTeiler = QStringLiteral("????.?");

namespace {

constexpr int ringfeld = 3;   // characters 1 to 3 of a record
constexpr int teilerfeld = 5; // characters 4 to 8

// The value of `breite` digits from `anfang`; -1 when the memo ends before
// them or one of them is no digit.
template <typename Text>
int ziffernwert(const Text& text, qsizetype anfang, int breite)
{
    if (anfang + breite > text.size())
        return -1;
    int wert = 0;
    for (qsizetype i = anfang; i < anfang + breite; ++i) {
        const char16_t zeichen = text[i].unicode();
        if (zeichen < u'0' || zeichen > u'9')
            return -1;
        wert = wert * 10 + int(zeichen - u'0');
    }
    return wert;
}

template <typename Text>
bool leer(const Text& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!QChar(char16_t(text[i].unicode())).isSpace())
            return false;
    return true;
}

// The records start at character 121 of the memo as its readers take it:
// one that lost the blank in front of its first ring value (its first
// character is neither a blank nor "1") counts one character less.
template <typename Text>
Schuesse auslesen(const Text& text)
{
    Schuesse s;
    if (text.isEmpty())
        return s;
    const char16_t erstes = text[0].unicode();
    const qsizetype versatz = erstes != u'1' && erstes != u' ' && !leer(text) ? 1 : 0;
    const qsizetype laenge = text.size() + versatz;
    if (laenge <= Schussmemo::ringblock)
        return s;
    const qsizetype anzahl = (laenge - Schussmemo::ringblock + Schussdatensatz::laenge - 1) / Schussdatensatz::laenge;
    s.ringzehntel.reserve(anzahl);
    s.teiler.reserve(anzahl);
    for (qsizetype p = Schussmemo::ringblock - versatz; p < text.size(); p += Schussdatensatz::laenge) {
        s.ringzehntel.append(qint16(std::max(ziffernwert(text, p, ringfeld), 0)));
        const int teiler = ziffernwert(text, p + ringfeld, teilerfeld);
        if (teiler < 0)
            ++s.ungueltigeTeiler;
        else
            s.teiler.append(teiler);
    }
    // Five digits each: numeric order is the order of the Teiler texts.
    std::sort(s.teiler.begin(), s.teiler.end());
    return s;
}

// The value a ring or Teiler text of tenths reads as ("10.5", "0123.4"):
// the nearest single-precision number, as reading the text gives it.
float zehntelwert(int zehntel)
{
    return float(zehntel) / 10.0f;
}

void teileranhaengen(QString& ziel, qint32 zehntel)
{
    char text[6] = {'0', '0', '0', '0', '.', '0'};
    text[5] = char('0' + zehntel % 10);
    for (int i = 3, rest = zehntel / 10; i >= 0; --i, rest /= 10)
        text[i] = char('0' + rest % 10);
    ziel.append(QLatin1StringView(text, 6));
}

int anzahlTeiler(const Schuesse& s, const Optionen& o)
{
    switch (o.teiler) {
    case Teilerwahl::Beste5: return 5;
    case Teilerwahl::Alle: return s.anzahl();
    case Teilerwahl::BesteX:
    case Teilerwahl::SummeX: return std::max(o.x, 1);
    case Teilerwahl::Keine: break;
    }
    return 0;
}

// The sums of every complete run of 10 shots: whole rings (the first two
// digits of each ring) or rings with tenths.
void serienanhaengen(const Schuesse& s, bool komma, Zahltexte& zahlen, QString& ziel)
{
    for (int anfang = 0; anfang + 10 <= s.anzahl(); anfang += 10) {
        if (komma) {
            float summe = 0;
            for (int i = anfang; i < anfang + 10; ++i)
                summe += zehntelwert(s.ringzehntel[i]);
            textrechtsanhaengen(ziel, zahlen.einstellig(summe), 6);
        } else {
            int summe = 0;
            for (int i = anfang; i < anfang + 10; ++i)
                summe += s.ringzehntel[i] / 10;
            // A blank for the sign, then the digits.
            char ziffern[12];
            const auto ende = std::to_chars(ziffern, ziffern + sizeof ziffern, summe).ptr;
            char16_t text[13] = {u' '};
            std::copy(ziffern, ende, text + 1);
            textrechtsanhaengen(ziel, QStringView(text, 1 + (ende - ziffern)), 4);
        }
    }
}

void teilerlisteanhaengen(const Schuesse& s, const Optionen& o, Zahltexte& zahlen, QString& ziel)
{
    const int anzahl = std::min(anzahlTeiler(s, o), s.anzahl());
    const int gueltige = int(s.teiler.size());
    if (o.teiler == Teilerwahl::SummeX) {
        float summe = 0;
        for (int i = 0; i < std::min(anzahl, gueltige); ++i)
            summe += zehntelwert(s.teiler[i]); // an invalid Teiler counts 0
        textlinksanhaengen(ziel, zahlen.einstellig(summe), 8);
        return;
    }
    for (int i = 0; i < anzahl; ++i) {
        ziel.append(QLatin1Char(' '));
        if (i < gueltige)
            teileranhaengen(ziel, s.teiler[i]);
        else
            ziel.append(ungueltigerTeiler);
    }
}

} // namespace

Schuesse lesen(QStringView memo)
{
    return auslesen(memo);
}

Schuesse lesen(std::string_view utf8)
{
    // Memos hold digits, blanks and signs: their bytes are their
    // characters. Anything else is read through the text it stands for.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return auslesen(QLatin1StringView(utf8.data(), qsizetype(utf8.size())));
    const QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return auslesen(QStringView(text));
}

QString teilertext(qint32 zehntel)
{
    QString text;
    teileranhaengen(text, zehntel);
    return text;
}

const QString& Zahltexte::einstellig(float wert)
{
    const quint32 schluessel = std::bit_cast<quint32>(wert);
    auto it = m_texte.find(schluessel);
    if (it == m_texte.end())
        it = m_texte.insert(schluessel, zahlformatieren(QVariant(double(wert)), 1));
    return *it;
}

void bewerten(const Schuesse& s, const Optionen& o, Zahltexte& zahlen, QString& ziel)
{
    if (!o.irgendeine() || s.leer())
        return;
    if (o.kommawertung) {
        float summe = 0;
        for (const qint16 r : s.ringzehntel)
            summe += zehntelwert(r);
        textrechtsanhaengen(ziel, zahlen.einstellig(summe), 8);
    }
    if (o.serien)
        serienanhaengen(s, false, zahlen, ziel);
    if (o.serienKomma)
        serienanhaengen(s, true, zahlen, ziel);
    teilerlisteanhaengen(s, o, zahlen, ziel);
}

QString bewerten(const QString& memo, const Optionen& optionen)
{
    QString text;
    if (!optionen.irgendeine())
        return text;
    Zahltexte zahlen;
    bewerten(lesen(QStringView(memo)), optionen, zahlen, text);
    return text;
}

QVector<qint32> teilerbis50(const Schuesse& s)
{
    const auto ende = std::upper_bound(s.teiler.begin(), s.teiler.end(), 500);
    return QVector<qint32>(s.teiler.begin(), ende);
}

} // namespace Schussbewertung
