/*
 * Turns members of the sorted table into the "|"-separated text rows of the jubilee lists, with
 * the header row that goes before them. A row is put together from a beginning (names, perhaps the
 * address) and a rest that depends on the list kind; `form` tells which kinds share a rest.
 * `anhaengen` copies both into the target and has a missing piece made on the spot, so
 * `vorbereiten` and `vorholen` may run first for speed but change no text. The pieces are kept in
 * `m_ablage` and found by where a member was read, which is why the cells must stay unchanged for
 * the life of a builder.
 */
#include "lists/Jubilarzeilen.h"

#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "lists/Jubilartabelle.h"

#include <QDate>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using T = Jubilartabelle;

constexpr bool geburtsart(int art)
{
    return art == 0 || art == 1 || art == 2 || art == 3 || art == 4 || art == 10 || art == 26;
}
// These kinds are birth kinds too, so `altersart` holds for them as well; code that treats them
// apart has to ask this first.
constexpr bool jubilaeumsart(int art)
{
    return art == 2 || art == 26;
}
// The birth kinds that may carry the exact age (not the missing dates).
constexpr bool altersart(int art)
{
    return geburtsart(art) && art != 4;
}
constexpr bool eintrittsart(int art)
{
    return art == 5 || art == 6 || art == 7 || art == 11;
}
// The entry kinds that may carry the exact columns (not the missing dates).
constexpr bool eintrittszeitart(int art)
{
    return eintrittsart(art) && art != 7;
}
constexpr bool austrittsart(int art)
{
    return art == 12 || art == 13 || art == 14;
}
constexpr bool hochzeitsart(int art)
{
    return art >= 15 && art <= 20;
}

} // namespace

float genaueJahre(const QDate& von, const QDate& bis)
{
    // Each year boundary takes a quarter day off for the leap days. From 1.1.2000 to 1.1.2020
    // there are 7305 days and 20 boundaries: (7305 − 5) / 365 = 20. The result is negative when
    // `bis` lies before `von`.
    const float tage = float(von.daysTo(bis));
    const float grenzen = float(bis.year() - von.year());
    return (tage - grenzen / 4.0f) / 365.0f;
}

float genaueJahre(const Jubilartag& von, const Jubilartag& bis)
{
    // `keiner` is the smallest qint64, so subtracting with it could overflow; a missing day has to
    // be turned away before the numbers are used.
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
    // Entry 1.1.2000, exit 1.1.2010, re-entry 1.1.2015, reference day 1.1.2020: about 10.001 and
    // 4.999 years, together about 15.00. The five years between exit and re-entry do not count.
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
    // With an invalid reference day `bis` stays without a date, and a stretch that would run up to
    // it counts 0.
    if (stichtag.isValid())
        bis = {stichtag.toJulianDay(), stichtag.year(), true};
    return mitgliedszeit(jubilartag(eintritt), jubilartag(austritt), jubilartag(wiedereintritt), bis);
}

namespace {

// The general way: the digits of the shortest form, rounded on the third
// decimal.
int kuerzesteFormSchreiben(float jahre, char (&puffer)[64])
{
    // The shortest digits that give the value back, as the general way
    // reads a single-precision number too.
    char ziffern[64];
    const auto [ende, fehler] = std::to_chars(ziffern + 1, ziffern + sizeof ziffern, jahre, std::chars_format::fixed);
    if (fehler != std::errc())
        return 0;
    const char* p = ziffern + 1;
    const bool negativ = *p == '-';
    if (negativ)
        ++p;
    // "0", the whole digits and two decimals; then rounded on the third.
    char stellen[64];
    // The extra zero in front takes the carry when the rounding runs through all digits: 9.996
    // stands as "0999", becomes "1000" and is written as "10,00".
    int n = 0;
    stellen[n++] = '0';
    while (p != ende && *p != '.')
        stellen[n++] = *p++;
    const char* bruch = p != ende ? p + 1 : ende;
    // Missing decimals are filled with zeros, so 7.5 gives "7,50" and a number without a point
    // gets ",00".
    for (int i = 0; i < 2; ++i)
        stellen[n++] = bruch + i < ende ? bruch[i] : '0';
    if (bruch + 2 < ende && bruch[2] >= '5') {
        int i = n - 1;
        while (stellen[i] == '9')
            stellen[i--] = '0';
        ++stellen[i];
    }
    // Leading zeros go, but one whole digit stays in front of the comma: 0.5 stands as "0050" and
    // is written as "0,50".
    int erste = 0;
    while (erste < n - 3 && stellen[erste] == '0')
        ++erste;
    // Looked at after rounding, so that −0.004 becomes "0,00" and not "-0,00".
    const bool null = std::all_of(stellen + erste, stellen + n, [](char c) { return c == '0'; });
    int t = 0;
    if (negativ && !null)
        puffer[t++] = '-';
    for (int i = erste; i < n - 2; ++i)
        puffer[t++] = stellen[i];
    puffer[t++] = ',';
    puffer[t++] = stellen[n - 2];
    puffer[t++] = stellen[n - 1];
    return t;
}

} // namespace

int genauenWertSchreiben(float jahre, char (&puffer)[64])
{
    if (!std::isfinite(jahre))
        return 0;
    // The shortest form lies within half a step of the float from the
    // value itself, so both round to the same hundredth unless a midpoint
    // between two hundredths lies that close: then only the digits of the
    // shortest form decide. A hundred times a float is exact in double.
    const float betrag = std::fabs(jahre);
    // Below this limit the hundredths stay under about 100 million, so the cast to 32 bits further
    // down cannot overflow.
    if (betrag >= 1.0e6f)
        return kuerzesteFormSchreiben(jahre, puffer);
    const double hundertstel = double(betrag) * 100.0;
    const double ganz = std::floor(hundertstel);
    const double schritt = double(std::nextafter(betrag, INFINITY) - betrag) * 100.0;
    // The float nearest to 1.005 is a little smaller, about 1.004999995, and would round to 1,00.
    // Its hundredths, about 100.4999995, lie within a step of 100.5, so the shortest form "1.005"
    // decides and gives 1,01.
    if (std::fabs(hundertstel - ganz - 0.5) <= schritt)
        return kuerzesteFormSchreiben(jahre, puffer);
    // An exact half was handed on above, so a plain "greater than" is enough here.
    const auto gerundet = static_cast<std::uint32_t>(ganz) + (hundertstel - ganz > 0.5 ? 1u : 0u);
    int t = 0;
    if (jahre < 0 && gerundet != 0)
        puffer[t++] = '-';
    t = int(std::to_chars(puffer + t, puffer + 60, gerundet / 100).ptr - puffer);
    puffer[t++] = ',';
    // For 1234 hundredths the whole part is 12, then 34 / 10 = 3 and 1234 % 10 = 4: "12,34".
    puffer[t++] = char('0' + gerundet % 100 / 10);
    puffer[t++] = char('0' + gerundet % 10);
    return t;
}

QString genauerWert(float jahre)
{
    char puffer[64];
    // A length of 0 means nothing was written, and the general number formatting takes over.
    if (const int laenge = genauenWertSchreiben(jahre, puffer))
        return QString::fromLatin1(puffer, laenge);
    return zahlformatieren(QVariant(jahre), 2);
}

// The cells of a row carry no names, so the order here has to match the one in `anfang` and
// `bauen`; a new column belongs in both places.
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
    // No kind is a birth kind and an entry kind at once, so the two columns headed "Alter" do not
    // meet in one table.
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
    // The builder sets up its lists for every member even though one row is wanted. Whoever writes
    // many rows keeps one builder and calls `anhaengen`.
    Zeichenfolge text;
    Jubilarzeilenbau(tabelle, s, stichtag).anhaengen(text, zeile, art, jubilaeum);
    return text.ansicht().chopped(2).toString(); // without the CR LF
}

// `m_alter` takes its size from `m_anfang`, which works because `m_anfang` is declared before it.
// The table is held by reference and has to outlive the builder.
Jubilarzeilenbau::Jubilarzeilenbau(const Jubilartabelle& tabelle, const Jubilarspalten& spalten,
                                   const QDate& stichtag)
    : m_tabelle(tabelle), m_spalten(spalten), m_anfang(std::size_t(tabelle.zeilenanzahl())),
      m_alter(m_anfang.size()), m_jubilaeen(121)
{
    if (stichtag.isValid())
        m_stichtag = {stichtag.toJulianDay(), stichtag.year(), true};
    for (std::vector<Stueck>& zeilen : m_zeilen)
        zeilen.resize(m_anfang.size());
    // The names and address of every member and a few forms of the rest.
    m_ablage.reservieren(2 * tabelle.textlaenge() + 4096);
}

Jubilarzeilenbau::Form Jubilarzeilenbau::form(int art)
{
    // Asked for every row written: looked up, not worked out.
    static constexpr std::array<Form, 32> formen = [] {
        std::array<Form, 32> f{};
        for (int a = 0; a < 32; ++a) {
            // The order of the questions matters. The jubilee kinds come first because `altersart`
            // holds for them too: as `Geburt` they would share one kept row, though their text
            // changes with the age. Likewise `eintrittszeitart` comes before `eintrittsart`, which
            // leaves just kind 7 for the form without times.
            if (jubilaeumsart(a))
                f[std::size_t(a)] = Einzeln;
            else if (altersart(a))
                f[std::size_t(a)] = Geburt;
            else if (eintrittszeitart(a))
                f[std::size_t(a)] = Eintritt;
            else if (eintrittsart(a))
                f[std::size_t(a)] = EintrittOhneZeit;
            else if (austrittsart(a))
                f[std::size_t(a)] = Austritt;
            else if (hochzeitsart(a))
                f[std::size_t(a)] = Hochzeit;
            else
                f[std::size_t(a)] = a == 4 ? Ohne : Einzeln;
        }
        return f;
    }();
    // A number outside the table is treated like one that fits no frame: its rest is built anew
    // and holds nothing but the line end.
    return art >= 0 && art < 32 ? formen[std::size_t(art)] : Einzeln;
}

namespace {


// A cell's text and its "|": whatever a user typed stays one cell on one
// line, as `berichtszelle` has it, replaced while copied. Every unit is
// looked at the same way, without a branch, so the compiler takes eight
// at a time.
void zelleAnhaengen(Zeichenfolge& text, QStringView zelle)
{
    const std::size_t laenge = std::size_t(zelle.size());
    // `__restrict` promises that source and target do not overlap, so `zelle` must not point into
    // `text` itself. One unit replaces one unit, so the length is known beforehand: "A|B", a line
    // feed and "C" become "A¦B C|".
    char16_t* __restrict z = text.platzFuer(laenge + 1);
    const char16_t* __restrict quelle = zelle.utf16();
    for (std::size_t i = 0; i < laenge; ++i) {
        const char16_t c = quelle[i];
        const bool leer = c == u'\r' || c == u'\n' || c == u'\t';
        z[i] = c == u'|' ? u'¦' : leer ? u' ' : c;
    }
    z[laenge] = u'|';
    text.gewachsen(laenge + 1);
}

void genauAnhaengen(Zeichenfolge& text, float jahre)
{
    char puffer[64];
    if (const int laenge = genauenWertSchreiben(jahre, puffer))
        text.latin1dazu(puffer, std::size_t(laenge));
    else
        text.dazu(genauerWert(jahre));
    text.dazu(u'|');
}

} // namespace

void Jubilarzeilenbau::anhaengen(Zeichenfolge& ziel, int zeile, int art, int jubilaeum)
{
    const int ablage = m_tabelle.ablage(zeile);
    // Copied at once, because the view points into `m_ablage`, and `rest` or `bauen` may append to
    // that buffer and move it.
    ziel.dazu(anfang(ablage));
    const Form f = form(art);
    if (f == Einzeln) {
        bauen(m_zeile, ablage, art, jubilaeum);
        ziel.dazu(m_zeile.ansicht());
        return;
    }
    ziel.dazu(rest(f, ablage, art));
}

void Jubilarzeilenbau::vorbereiten(const std::vector<quint32>& arten)
{
    for (int ablage = 0; ablage < int(arten.size()); ++ablage) {
        anfang(ablage);
        // Goes through the set bits from the lowest up; `offen & (offen - 1)` clears the one just
        // done. The value 33 gives the kinds 0 and 5. Kinds of the same form find the piece
        // already made.
        for (quint32 offen = arten[std::size_t(ablage)]; offen != 0; offen &= offen - 1) {
            const int art = std::countr_zero(offen);
            if (const Form f = form(art); f != Einzeln)
                rest(f, ablage, art);
        }
    }
}

// Meant to be called twice for a row, first with `stuecke` false, then with true: the second call
// reads the place and length that the first one fetched. It makes nothing itself and passes over a
// piece that does not exist yet.
void Jubilarzeilenbau::vorholen(int zeile, int art, bool stuecke) const
{
    const std::size_t ablage = std::size_t(m_tabelle.ablage(zeile));
    const Form f = form(art);
    const Stueck* anfang = &m_anfang[ablage];
    const Stueck* rest = f == Einzeln ? nullptr : &m_zeilen[std::size_t(f)][ablage];
    for (const Stueck* stueck : {anfang, rest}) {
        if (!stueck)
            continue;
        if (!stuecke)
            __builtin_prefetch(stueck);
        else if (stueck->anfang >= 0)
            for (qsizetype i = 0; i < stueck->laenge; i += 32) // 64 bytes
                __builtin_prefetch(ansicht(*stueck).utf16() + i);
    }
}

// A piece is kept by form and member, not by kind: the first kind asked for decides the text for
// the whole form. A kind whose row differs in any cell needs a form of its own.
QStringView Jubilarzeilenbau::rest(Form f, int ablage, int art)
{
    Stueck& stueck = m_zeilen[std::size_t(f)][std::size_t(ablage)];
    if (stueck.anfang >= 0)
        return ansicht(stueck);
    bauen(m_zeile, ablage, art, 0);
    return ablegen(stueck, m_zeile);
}

QStringView Jubilarzeilenbau::ablegen(Stueck& stueck, const Text& text)
{
    // The place is taken before appending, since the text will begin at the present end. It is a
    // position and not a pointer, so it stays right when the buffer grows.
    stueck = {qsizetype(m_ablage.laenge()), qsizetype(text.laenge())};
    m_ablage.dazu(text.ansicht());
    return ansicht(stueck);
}

// The row behind the names and the address, with its CR LF.
void Jubilarzeilenbau::bauen(Text& text, int ablage, int art, int jubilaeum)
{
    const auto zelle = [&](int spalte) { return m_tabelle.ablageansicht(ablage, spalte); };
    const auto tag = [&](int spalte) -> const Jubilartag& { return m_tabelle.ablagetag(ablage, spalte); };
    text.leeren();
    if (altersart(art)) {
        zelleAnhaengen(text, zelle(T::Geburtsdatum));
        if (jubilaeumsart(art))
            text.dazu(jubilaeumszelle(jubilaeum));
        // `alter` may put its text together in `m_teil` and append to `m_ablage` while this row is
        // in the making. Hence the row has its own buffer, `m_zeile`, and is stored only when it
        // is complete.
        if (m_spalten.genauesAlter)
            text.dazu(alter(ablage));
    } else if (eintrittsart(art)) {
        zelleAnhaengen(text, zelle(T::Eintrittsdatum));
        if (eintrittszeitart(art)) {
            const Jubilartag& eintritt = tag(T::Eintrittsdatum);
            if (m_spalten.eintrittsalter && eintritt.vorhanden)
                genauAnhaengen(text, genaueJahre(eintritt, m_stichtag));
            if (m_spalten.vereinszugehoerigkeit) {
                const float zeit = mitgliedszeit(eintritt, tag(T::Austrittsdatum), tag(T::Wiedereintritt),
                                                 m_stichtag);
                // A time of nothing leaves the cell out, as the lists always did.
                if (zeit != 0.0f)
                    genauAnhaengen(text, zeit);
            }
        }
    } else if (austrittsart(art)) {
        zelleAnhaengen(text, zelle(T::Austrittsdatum));
    } else if (hochzeitsart(art)) {
        zelleAnhaengen(text, zelle(T::Hochzeitsdatum));
    } else if (art == 4) {
        // The missing birth dates get an empty cell, so that the row still fills the header's
        // birth date column.
        text.dazu(u'|');
    }
    text.dazu(u'\r');
    text.dazu(u'\n');
}

// Each with its "|", as it follows in the row.
QStringView Jubilarzeilenbau::anfang(int ablage)
{
    Stueck& stueck = m_anfang[std::size_t(ablage)];
    if (stueck.anfang >= 0)
        return ansicht(stueck);
    static constexpr std::array<int, 6> spalten{T::Nachname, T::Vorname, T::Mitgliedsnummer,
                                                T::Strasse,  T::PLZ,     T::Ort};
    const std::size_t anzahl = m_spalten.anschrift ? spalten.size() : 2;
    m_teil.leeren();
    for (std::size_t i = 0; i < anzahl; ++i)
        zelleAnhaengen(m_teil, m_tabelle.ablageansicht(ablage, spalten[i]));
    return ablegen(stueck, m_teil);
}

// Kept apart from the rows because the jubilee rows, built anew each time, use the same age again.
QStringView Jubilarzeilenbau::alter(int ablage)
{
    Stueck& stueck = m_alter[std::size_t(ablage)];
    if (stueck.anfang >= 0)
        return ansicht(stueck);
    m_teil.leeren();
    genauAnhaengen(m_teil, genaueJahre(m_tabelle.ablagetag(ablage, T::Geburtsdatum), m_stichtag));
    return ablegen(stueck, m_teil);
}

const QString& Jubilarzeilenbau::jubilaeumszelle(int jubilaeum)
{
    const auto zelle = [jubilaeum] { return QStringLiteral(" %1-jähriges Geburts-Jubiläum|").arg(jubilaeum); };
    // Negative ages are sorted out before the cast, which would make huge indexes of them. The
    // cell for an age outside the list is overwritten by the next such call, so the reference has
    // to be used at once.
    if (jubilaeum < 0 || std::size_t(jubilaeum) >= m_jubilaeen.size()) {
        m_einzeln = zelle();
        return m_einzeln;
    }
    QString& gemacht = m_jubilaeen[std::size_t(jubilaeum)];
    // A null text marks an age not asked for yet; 50 then gives " 50-jähriges Geburts-Jubiläum|".
    if (gemacht.isNull())
        gemacht = zelle();
    return gemacht;
}
