#include "platform/Betrag.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t zehnerpotenz(int n)
{
    std::int64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Divides and rounds half away from zero.
std::int64_t geteiltGerundet(std::int64_t wert, std::int64_t teiler)
{
    const std::int64_t rest = wert % teiler;
    std::int64_t q = wert / teiler;
    if (2 * (rest < 0 ? -rest : rest) >= teiler)
        q += wert < 0 ? -1 : 1;
    return q;
}

// The units as a whole count of 1/10^stellen (0 to 4), rounded half away
// from zero. Each count divides by a constant: amounts are formatted by the
// hundred thousand, and a division by a variable costs many times more.
std::int64_t aufStellen(std::int64_t einheiten, int stellen)
{
    switch (stellen) {
    case 0: return geteiltGerundet(einheiten, 10000);
    case 1: return geteiltGerundet(einheiten, 1000);
    case 2: return geteiltGerundet(einheiten, 100);
    case 3: return geteiltGerundet(einheiten, 10);
    default: return einheiten;
    }
}

// Room for the text of any amount: at most 19 digits, a decimal mark and a
// sign.
constexpr std::size_t textlaenge = 32;

// The amount's text as `Betrag::text` gives it, written from the right to
// end before `ende`; gives where it begins. For QChar and plain bytes alike.
template <typename Zeichen>
Zeichen* textSchreiben(Zeichen* ende, std::int64_t einheiten, int stellen, Zeichen dezimalzeichen)
{
    stellen = std::clamp(stellen, 0, 4);
    const std::int64_t skaliert = aufStellen(einheiten, stellen);
    std::uint64_t rest = skaliert < 0 ? 0 - std::uint64_t(skaliert) : std::uint64_t(skaliert);
    Zeichen* anfang = ende;
    auto ziffer = [&] {
        *--anfang = Zeichen(char16_t(u'0' + rest % 10));
        rest /= 10;
    };
    for (int i = 0; i < stellen; ++i)
        ziffer();
    if (stellen > 0)
        *--anfang = dezimalzeichen;
    do
        ziffer();
    while (rest != 0);
    if (skaliert < 0)
        *--anfang = Zeichen(u'-');
    return anfang;
}

} // namespace

std::optional<Betrag> Betrag::lesen(QStringView eingabe, bool* zugross)
{
    if (zugross)
        *zugross = false;
    // Read in place: lists and files read an amount in each of many rows.
    const QStringView text = eingabe.trimmed();
    // The first "," is the decimal mark, unless a "." follows it: then the
    // right-most "." is. Every other "." and such a "," are thousands
    // points and passed over.
    const qsizetype komma = text.indexOf(QLatin1Char(','));
    const qsizetype marke = std::max(text.lastIndexOf(QLatin1Char('.')), komma);
    qsizetype i = 0;
    const auto tausenderpunkteUeberspringen = [&] {
        while (i < text.size() && i != marke && (i == komma || text[i] == QLatin1Char('.')))
            ++i;
    };
    // The next digit's value, or -1 where none is.
    const auto ziffer = [&] {
        tausenderpunkteUeberspringen();
        if (i == text.size() || text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
            return -1;
        return text[i++].unicode() - '0';
    };

    tausenderpunkteUeberspringen();
    bool negativ = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negativ = text[i++] == QLatin1Char('-');

    constexpr std::int64_t grenze = std::numeric_limits<std::int64_t>::max() / 100;
    std::int64_t ganz = 0;
    int ziffern = 0;
    for (int z = ziffer(); z >= 0; z = ziffer()) {
        ganz = ganz * 10 + z;
        ++ziffern;
        if (ganz > grenze / einheitenJeWaehrung) {
            if (zugross)
                *zugross = true;
            return std::nullopt;
        }
    }
    std::int64_t bruch = 0; // in 1/100000, one digit more for the rounding
    int nachkomma = 0;
    if (i == marke) {
        ++i;
        for (int z = ziffer(); z >= 0; z = ziffer()) {
            if (nachkomma < 5)
                bruch = bruch * 10 + z;
            ++nachkomma;
            ++ziffern;
        }
    }
    if (ziffern == 0)
        return std::nullopt;
    for (int n = nachkomma; n < 5; ++n)
        bruch *= 10;
    std::int64_t einheiten = ganz * einheitenJeWaehrung + bruch / 10;
    const std::int64_t rundungsziffer = bruch % 10;
    if (rundungsziffer >= 5)
        ++einheiten;
    return Betrag(negativ ? -einheiten : einheiten);
}

Betrag Betrag::ausDouble(double wert)
{
    return Betrag(std::llround(wert * double(einheitenJeWaehrung)));
}

Betrag Betrag::gerundet(int stellen) const
{
    stellen = std::clamp(stellen, 0, 4);
    return Betrag(aufStellen(m_einheiten, stellen) * zehnerpotenz(4 - stellen));
}

QString Betrag::text(int stellen, QChar dezimalzeichen) const
{
    return textpuffer(stellen, dezimalzeichen).ansicht().toString();
}

Betrag::Text Betrag::textpuffer(int stellen, QChar dezimalzeichen) const
{
    Text t;
    t.m_anfang = std::size_t(textSchreiben(t.m_zeichen.data() + t.m_zeichen.size(), m_einheiten, stellen, dezimalzeichen)
                             - t.m_zeichen.data());
    return t;
}

void Betrag::textAnhaengen(std::string& ziel, int stellen, char dezimalzeichen) const
{
    std::array<char, textlaenge> zeichen;
    char* ende = zeichen.data() + zeichen.size();
    const char* anfang = textSchreiben(ende, m_einheiten, stellen, dezimalzeichen);
    ziel.append(anfang, std::size_t(ende - anfang));
}

QString Betrag::anzeige(const QString& waehrung) const
{
    QString zahl = text(2, QLatin1Char(','));
    const bool negativ = zahl.startsWith(QLatin1Char('-'));
    if (negativ)
        zahl.remove(0, 1);
    for (qsizetype pos = zahl.indexOf(QLatin1Char(',')) - 3; pos > 0; pos -= 3)
        zahl.insert(pos, QLatin1Char('.'));
    if (negativ)
        zahl.prepend(QLatin1Char('-'));
    return waehrung.isEmpty() ? zahl : zahl + QLatin1Char(' ') + waehrung;
}
