/*
 * Converts database and window values to German-form text and back, pads texts to columns and
 * filters characters. Most readers and formatters first pass a value through regionaltextbilden,
 * so numbers, dates and amounts meet the same text rules as typed input. From there zahllesen goes
 * on through punktzahlbilden to a float, while the decimal formatters split the text into digits
 * and round those, in Dezimalzahl or, for common cases, in Schnellzahl. Where a procedure has
 * several forms, the pointer form does the work; the text form wraps it with aufTextanwenden and
 * the value form gives it a copy. In contrast, umlauteumschreiben works on the shared
 * uebergabetext.
 */
#include "core/Textprozeduren.h"

#include "core/Datumprozeduren.h"
#include "core/Fensteruebergabe.h"

#include <QDateTime>
#include <QRegularExpression>

#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

bool istText(const QVariant& wert)
{
    return wert.typeId() == QMetaType::QString;
}

bool istBetrag(const QVariant& wert)
{
    return wert.typeId() == qMetaTypeId<Betrag>();
}

bool istZiffer(QChar zeichen)
{
    return zeichen >= QLatin1Char('0') && zeichen <= QLatin1Char('9');
}

// Works on its own copy and touches one character at most. A second mark stays in place on purpose
// of the parsers: "1,2,3" becomes "1.2,3", which dezimalzahlzerlegen still refuses.
QString erstesersetzen(QString text, QChar alt, QChar neu)
{
    const qsizetype stelle = text.indexOf(alt);
    if (stelle >= 0)
        text[stelle] = neu;
    return text;
}

// Turns the caller's value into 0 where a rule asks for it; a text stays a
// text, so that a control's content keeps its type.
void nullsetzen(QVariant& wert)
{
    wert = istText(wert) ? QVariant(QStringLiteral("0")) : QVariant(0);
}

// Runs a procedure on a QVariant holding the text and hands the rewritten
// text back to the caller's variable.
template <typename Prozedur>
auto aufTextanwenden(QString& text, Prozedur prozedur)
{
    // The result is kept before the text is written back, because the procedure may change the
    // variant while it computes. The variant can even come back as a number, which toString turns
    // into text again.
    QVariant wert(text);
    const auto ergebnis = prozedur(wert);
    text = wert.toString();
    return ergebnis;
}

// The shortest decimal text that reads back as the same floating-point
// value, without exponent and with "." as decimal mark.
template <typename Gleitkomma>
std::optional<QString> kuerzesterText(Gleitkomma zahl)
{
    // Infinity and NaN have no decimal digits, so they give nothing and the caller has to find
    // another text.
    if (!std::isfinite(zahl))
        return std::nullopt;
    // Fixed notation writes out every place: the largest double needs 309 digits before the mark,
    // and the smallest ones need over 320 places after it. A much smaller buffer would make
    // to_chars fail for them.
    char puffer[512];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, zahl,
                                              std::chars_format::fixed);
    if (fehler != std::errc())
        return std::nullopt;
    const QString text = QString::fromLatin1(puffer, ende - puffer);
    // A negative zero would otherwise show its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Cuts the four decimals down to those needed: "12.5000" gives "12.5", and "12.0000" gives "12."
// and then "12". The loop halts at the mark, so zeros of the whole part survive and "100.0000"
// gives "100", not "1".
QString betragtextkuerzen(Betrag betrag)
{
    QString text = betrag.text(4, QLatin1Char('.'));
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

// The decimal text of a number value with "." as decimal mark; nothing for
// values that are no numbers.
std::optional<QString> zahltextbilden(const QVariant& wert)
{
    switch (wert.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(wert.toLongLong());
    // Unsigned types have their own branch because a value above the signed 64-bit maximum would
    // turn negative in toLongLong.
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(wert.toULongLong());
    // A float is not widened to double first: 0.1 in single precision would then print as
    // 0.10000000149011612 rather than "0.1".
    case QMetaType::Float:
        return kuerzesterText(wert.toFloat());
    case QMetaType::Double:
        return kuerzesterText(wert.toDouble());
    default:
        break;
    }
    // The type id of Betrag is given at run time when the type is registered, so it cannot be a
    // case label above.
    if (istBetrag(wert))
        return betragtextkuerzen(wert.value<Betrag>());
    return std::nullopt;
}

QString datumzeittextbilden(const QDateTime& zeitpunkt)
{
    QString text = datumtextbilden(zeitpunkt.date());
    const QTime zeit = zeitpunkt.time();
    // Midnight counts as "no time stored", so a real time of 00:00:00 shows the date alone.
    // Milliseconds are neither tested nor shown.
    if (zeit.hour() != 0 || zeit.minute() != 0 || zeit.second() != 0)
        text += QStringLiteral(" %1:%2:%3")
                    .arg(zeit.hour(), 2, 10, QLatin1Char('0'))
                    .arg(zeit.minute(), 2, 10, QLatin1Char('0'))
                    .arg(zeit.second(), 2, 10, QLatin1Char('0'));
    return text;
}

// A number split into its digits, so that it can be rounded to a count of
// decimals without passing through binary floating point.
struct Dezimalzahl
{
    // The digits are kept as typed, leading zeros included. Either part may be empty, as in ",5"
    // or "5,", but dezimalzahlzerlegen lets no number through with both empty.
    bool negativ = false;
    QString ganz;
    QString bruch;
};

// A number in the regional form: blanks around it, an optional sign, digits
// and at most one decimal mark ("," or a lone "."); nothing else.
std::optional<Dezimalzahl> dezimalzahlzerlegen(const QString& eingabe)
{
    const QString text = eingabe.trimmed();
    Dezimalzahl zahl;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        zahl.negativ = text[i++] == QLatin1Char('-');
    // Before the mark digits go to ganz, after it to bruch. A second mark ends the reading with
    // nothing, so "1.234,5" fails here, while "1.234" is read as one and 234 thousandths.
    bool marke = false;
    for (; i < text.size(); ++i) {
        const QChar zeichen = text[i];
        if (istZiffer(zeichen))
            (marke ? zahl.bruch : zahl.ganz) += zeichen;
        else if (!marke && (zeichen == QLatin1Char(',') || zeichen == QLatin1Char('.')))
            marke = true;
        else
            return std::nullopt;
    }
    if (zahl.ganz.isEmpty() && zahl.bruch.isEmpty())
        return std::nullopt;
    return zahl;
}

// Adds one to a string of digits.
void ziffernerhoehen(QString& ziffern)
{
    // Goes from the right, turning each 9 into 0 until a digit can take the carry. If all were 9
    // the string grows by one: "999" becomes "1000".
    for (qsizetype i = ziffern.size() - 1; i >= 0; --i) {
        if (ziffern[i] != QLatin1Char('9')) {
            ziffern[i] = QChar(ziffern[i].unicode() + 1);
            return;
        }
        ziffern[i] = QLatin1Char('0');
    }
    ziffern.prepend(QLatin1Char('1'));
}

// Exactly `stellen` decimals, rounded half away from zero, at least one digit
// before the mark, no thousands separator; a result of zero has no sign.
QString dezimalformatieren(const Dezimalzahl& zahl, int stellen, QChar marke)
{
    stellen = std::max(stellen, 0);
    // The fraction is padded or cut to the wanted places, then joined to the whole part so that a
    // carry can run across the mark. With two places, 9,995 gives "999"; the dropped 5 raises it
    // to "1000", which is split again into "10,00".
    QString ziffern = zahl.ganz + zahl.bruch.leftJustified(stellen, QLatin1Char('0'), true);
    if (zahl.bruch.size() > stellen && zahl.bruch[stellen] >= QLatin1Char('5'))
        ziffernerhoehen(ziffern);
    // The split counts from the right, since a carry may have made the string one digit longer on
    // the left.
    QString ganz = ziffern.left(ziffern.size() - stellen);
    const QString bruch = ziffern.right(stellen);
    while (ganz.size() > 1 && ganz.startsWith(QLatin1Char('0')))
        ganz.remove(0, 1);
    if (ganz.isEmpty())
        ganz = QStringLiteral("0");
    // Tested after rounding, so that -0,004 with two places gives "0,00" and not "-0,00".
    const bool istNull = (ganz + bruch).count(QLatin1Char('0')) == ganz.size() + bruch.size();
    QString text = (zahl.negativ && !istNull) ? QStringLiteral("-") + ganz : ganz;
    if (stellen > 0)
        text += marke + bruch;
    return text;
}

const Dezimalzahl nullwert{false, QStringLiteral("0"), QString()};

// An exponent ("e", "E-3", "e+12") at position i; nothing when no digit
// follows the "e" and its sign.
std::string exponentlesen(const QString& text, qsizetype i)
{
    if (i >= text.size() || (text[i] != QLatin1Char('e') && text[i] != QLatin1Char('E')))
        return {};
    std::string exponent = "e";
    ++i;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        exponent += char(text[i++].unicode());
    // Without a digit the "e" is ordinary text after the number: "12e" or "12 EUR" reads as 12.
    if (i >= text.size() || !istZiffer(text[i]))
        return {};
    for (; i < text.size() && istZiffer(text[i]); ++i)
        exponent += char(text[i].unicode());
    return exponent;
}

// The number at the start of the text in the form std::from_chars reads:
// blanks skipped, sign, digits with one ".", exponent; empty when the text
// does not start with a number.
std::string zahlanfangbilden(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    std::string zahl;
    // A plus sign is skipped and not copied, because std::from_chars accepts only a minus and
    // would fail on it.
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        if (text[i++] == QLatin1Char('-'))
            zahl += '-';
    bool ziffern = false;
    for (; i < text.size() && istZiffer(text[i]); ++i, ziffern = true)
        zahl += char(text[i].unicode());
    if (i < text.size() && text[i] == QLatin1Char('.'))
        for (zahl += '.', ++i; i < text.size() && istZiffer(text[i]); ++i, ziffern = true)
            zahl += char(text[i].unicode());
    // A sign or a point alone is no number. The empty string makes std::from_chars report an
    // error, which punkttextlesen turns into 0.
    if (!ziffern)
        return {};
    return zahl + exponentlesen(text, i);
}

// The number at the start of a text whose decimal mark already is ".",
// German thousands points (every "." but the right-most) dropped first.
std::string punktzahlbilden(const QString& text)
{
    // Callers have already made the first comma a point, so "1.234,5" arrives as "1.234.5" and
    // leaves as "1234.5". A text with a single point keeps it as the decimal mark: "1.234" stays
    // below two.
    const qsizetype letzterPunkt = text.lastIndexOf(QLatin1Char('.'));
    QString bereinigt;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] != QLatin1Char('.') || i == letzterPunkt)
            bereinigt += text[i];
    return zahlanfangbilden(bereinigt);
}

// Reads a text whose decimal mark already is ".".
float punkttextlesen(const QString& text)
{
    const std::string zahl = punktzahlbilden(text);
    float wert = 0.0f;
    const auto gelesen = std::from_chars(zahl.data(), zahl.data() + zahl.size(), wert);
    // Both a missing number and one outside the float range end as 0; zahlzugross exists to tell
    // the too large ones apart.
    return gelesen.ec == std::errc() ? wert : 0.0f;
}

// Steps shared by the amount procedures: a Null or blank amount becomes "0"
// and a text's first "." becomes ","; the amount itself is read exactly from
// the value as it came, so that a thousands point is not taken for a comma.
Betrag betragvorbereiten(QVariant& betrag)
{
    // A text of blanks only is not Null to QVariant, hence the second test. The replacement is a
    // text even when the value was Null, unlike nullsetzen, which puts a number there.
    if (betrag.isNull() || (istText(betrag) && betrag.toString().trimmed().isEmpty()))
        betrag = QStringLiteral("0");
    const Betrag wert = betraglesen(betrag);
    if (istText(betrag))
        betrag = erstesersetzen(betrag.toString(), QLatin1Char('.'), QLatin1Char(','));
    return wert;
}

bool laesstjedenfilterpassieren(int taste)
{
    return taste == 8 || taste == 9 || taste == 10 || taste == 13 || taste == '*';
}

bool istZiffercode(int taste)
{
    return taste >= '0' && taste <= '9';
}

bool istBuchstabencode(int taste)
{
    return (taste >= 'A' && taste <= 'Z') || (taste >= 'a' && taste <= 'z');
}

int zeichenpruefen(QString& text, bool kommaErlaubt)
{
    // The trimmed text is written back before any check, so the caller's variable is trimmed even
    // when the answer is 0.
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    for (const QChar zeichen : std::as_const(text))
        if (!istZiffer(zeichen) && !(kommaErlaubt && zeichen == QLatin1Char(',')))
            return 0;
    return 1;
}

} // namespace

// The order of the tests matters. A text leaves first and unchanged, so a stored "1.5" keeps its
// point, while the number 1.5 becomes "1,5". What no branch knows, an infinite number included, is
// left to Qt's own conversion.
QString regionaltextbilden(const QVariant& wert)
{
    if (wert.isNull())
        return {};
    if (istText(wert))
        return wert.toString();
    if (const auto zahl = zahltextbilden(wert))
        return erstesersetzen(*zahl, QLatin1Char('.'), QLatin1Char(','));
    if (wert.typeId() == QMetaType::QDate)
        return datumtextbilden(wert.toDate());
    if (wert.typeId() == QMetaType::QDateTime)
        return datumzeittextbilden(wert.toDateTime());
    if (wert.canConvert<QString>())
        return wert.toString();
    return {};
}

QString feldtextlesen(const QVariant& wert)
{
    return regionaltextbilden(wert);
}

QString gespeichertertext(QString angezeigt)
{
    return angezeigt.replace(QLatin1Char('`'), QLatin1Char('\''));
}

// The pointer must not be null. A number takes the same way as a text: 1.5 becomes "1,5", then
// "1.5", and is read back, but only a variant holding a text is overwritten with the changed form.
float zahllesen(QVariant* zeiger)
{
    QVariant& wert = *zeiger;
    if (wert.isNull()) {
        wert = 0;
        return 0.0f;
    }
    QString text = regionaltextbilden(wert);
    if (text.contains(QLatin1Char(','))) {
        text = erstesersetzen(text, QLatin1Char(','), QLatin1Char('.'));
        if (istText(wert))
            wert = text;
    }
    return punkttextlesen(text);
}

float zahllesen(QString* text)
{
    return aufTextanwenden(*text, [](QVariant& wert) { return zahllesen(&wert); });
}

float zahllesen(const QVariant& wert)
{
    QVariant kopie(wert);
    return zahllesen(&kopie);
}

bool zahlzugross(const QString& text)
{
    // Past a double's range the conversion fails with an infinity.
    const double wert = QString::fromLatin1(punktzahlbilden(kommaersetzen(text))).toDouble();
    return std::isinf(wert) || std::fabs(wert) > double(std::numeric_limits<float>::max());
}

Betrag betraglesen(const QVariant& wert)
{
    if (istBetrag(wert))
        return wert.value<Betrag>();
    // The amount type reads the text itself, so no binary rounding comes in; a text it cannot read
    // counts as zero.
    return Betrag::lesen(regionaltextbilden(wert)).value_or(Betrag());
}

qint32 ganzzahllesen(const QVariant& wert)
{
    constexpr qint64 groesste = std::numeric_limits<qint32>::max();
    qint64 zahl = 0;
    for (const QChar zeichen : regionaltextbilden(wert)) {
        // Signs and marks are skipped like letters, so "-5" gives 5 and the number 12.5, whose
        // text is "12,5", gives 125.
        if (!istZiffer(zeichen))
            continue;
        zahl = zahl * 10 + (zeichen.unicode() - '0');
        // Checked after each digit, so the 64-bit sum never exceeds ten times the 32-bit maximum
        // plus nine and cannot overflow, however long the text is.
        if (zahl > groesste)
            return qint32(groesste);
    }
    return qint32(zahl);
}

QString kommaersetzen(QString* text)
{
    *text = erstesersetzen(*text, QLatin1Char(','), QLatin1Char('.'));
    return *text;
}

QString kommaersetzen(const QString& text)
{
    return erstesersetzen(text, QLatin1Char(','), QLatin1Char('.'));
}

QString zahlformatieren(QVariant* zeiger, int stellen)
{
    QVariant& wert = *zeiger;
    if (istText(wert)) {
        const QString text = wert.toString();
        // The swap comes before the parsing, so "1.234,5" turns into "1,234,5", has two marks and
        // is taken as no number. Thousands points are read by dezimaltextbilden, not here.
        wert = text.isEmpty() ? QStringLiteral("0")
                              : erstesersetzen(text, QLatin1Char('.'), QLatin1Char(','));
    }
    auto zahl = dezimalzahlzerlegen(regionaltextbilden(wert));
    if (!zahl) {
        // Keeps the caller's variable in step with what is shown: both are zero after this, the
        // variable as a text or an integer depending on its former type.
        nullsetzen(wert);
        zahl = nullwert;
    }
    return dezimalformatieren(*zahl, stellen, QLatin1Char(','));
}

QString zahlformatieren(QString* text, int stellen)
{
    return aufTextanwenden(*text, [stellen](QVariant& wert) { return zahlformatieren(&wert, stellen); });
}

QString zahlformatieren(const QVariant& wert, int stellen)
{
    QVariant kopie(wert);
    return zahlformatieren(&kopie, stellen);
}

// A number as the German regional settings write it: thousands points and
// a decimal comma ("1.234,5", "-12.345.678"). Plain numbers are not taken
// here, so "1.234" stays one point two three four.
namespace {

std::optional<Dezimalzahl> regionalzahlzerlegen(const QString& text)
{
    // At least one group of a point and three digits is required. Once the points are removed,
    // only the decimal comma can remain as a mark: "1.234,5" becomes "1234,5".
    static const QRegularExpression muster(
        QStringLiteral("^\\s*[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?\\s*$"));
    if (!muster.match(text).hasMatch())
        return std::nullopt;
    return dezimalzahlzerlegen(QString(text).remove(QLatin1Char('.')));
}

} // namespace

// The same rules as dezimalzahlzerlegen and dezimalformatieren, worked on a
// few digits on the stack: the lists write this for every amount cell, and
// the general way builds half a dozen texts for each. Nothing where the
// value needs the general way (a regional text with thousands points, no
// number at all, more digits than the stack holds).
namespace {

// Holds one number per object: the digits are appended, so a second reading would add to the
// first. After a reading that returned false the digits are incomplete and the object must be
// dropped. Array places beyond the two lengths are not initialised.
class Schnellzahl
{
public:
    static constexpr int platz = 48;

    // From a decimal text: blanks around it, a sign, digits, at most one
    // "," or ".".
    template <typename Zeichen>
    bool zerlegen(const Zeichen* text, qsizetype laenge)
    {
        qsizetype anfang = 0, ende = laenge;
        while (anfang < ende && QChar::isSpace(char16_t(text[anfang])))
            ++anfang;
        while (ende > anfang && QChar::isSpace(char16_t(text[ende - 1])))
            --ende;
        if (anfang < ende && (text[anfang] == '-' || text[anfang] == '+'))
            m_negativ = text[anfang++] == '-';
        bool marke = false;
        for (qsizetype i = anfang; i < ende; ++i) {
            const char16_t c = char16_t(text[i]);
            if (c >= u'0' && c <= u'9') {
                if (!anhaengen(marke, char(c)))
                    return false;
            } else if (!marke && (c == u',' || c == u'.')) {
                marke = true;
            } else {
                return false;
            }
        }
        return m_ganzlaenge + m_bruchlaenge > 0;
    }

    // From a whole number of ten-thousandths, as an amount holds it.
    bool einheiten(std::int64_t einheiten)
    {
        m_negativ = einheiten < 0;
        // The subtraction is done unsigned because negating the smallest 64-bit number would
        // overflow.
        const std::uint64_t betrag = m_negativ ? 0 - std::uint64_t(einheiten) : std::uint64_t(einheiten);
        char puffer[24];
        // At most 15 digits come out here and four below, far under platz, so the results of
        // anhaengen need no check.
        const auto ganz = std::to_chars(puffer, puffer + sizeof puffer, betrag / 10000).ptr;
        for (const char* c = puffer; c != ganz; ++c)
            anhaengen(false, *c);
        std::uint64_t rest = betrag % 10000;
        // Takes the four decimals from the left, zeros included: 10050 units give "1" and then
        // "0", "0", "5", "0", which is 1.0050.
        for (std::uint64_t teiler = 1000; teiler > 0; teiler /= 10) {
            anhaengen(true, char('0' + rest / teiler));
            rest %= teiler;
        }
        return true;
    }

    // Exactly `stellen` decimals, rounded half away from zero.
    QString formatieren(int stellen, char marke) const
    {
        stellen = std::max(stellen, 0);
        // More decimals than the arrays hold give the empty text. A formatted number has at least
        // one digit, so dezimaltextschnell can take empty as the sign to use the general way.
        if (stellen > platz)
            return {};
        // Room for the carry, 48 whole digits and 48 decimals. The text below needs two more, for
        // the sign and the mark.
        char ziffern[2 * platz + 1];
        int n = 0;
        ziffern[n++] = '0'; // room for a carry
        for (int i = 0; i < m_ganzlaenge; ++i)
            ziffern[n++] = m_ganz[i];
        for (int i = 0; i < stellen; ++i)
            ziffern[n++] = i < m_bruchlaenge ? m_bruch[i] : '0';
        if (m_bruchlaenge > stellen && m_bruch[stellen] >= '5') {
            int i = n - 1;
            // The leading zero stops this loop at the latest, so it cannot run out of the array:
            // 9,995 with two places goes from "0999" to "1000".
            while (ziffern[i] == '9')
                ziffern[i--] = '0';
            ++ziffern[i];
        }
        const int ganzende = n - stellen;
        int erste = 0;
        // Drops the unused carry place and leading zeros, but leaves one digit before the mark.
        while (erste < ganzende - 1 && ziffern[erste] == '0')
            ++erste;
        bool istNull = true;
        for (int i = erste; i < n; ++i)
            istNull = istNull && ziffern[i] == '0';
        char text[2 * platz + 3];
        int t = 0;
        if (m_negativ && !istNull)
            text[t++] = '-';
        for (int i = erste; i < ganzende; ++i)
            text[t++] = ziffern[i];
        if (stellen > 0) {
            text[t++] = marke;
            for (int i = ganzende; i < n; ++i)
                text[t++] = ziffern[i];
        }
        return QString::fromLatin1(text, t);
    }

private:
    bool anhaengen(bool bruch, char ziffer)
    {
        if (bruch) {
            if (m_bruchlaenge == platz)
                return false;
            m_bruch[m_bruchlaenge++] = ziffer;
        } else {
            if (m_ganzlaenge == platz)
                return false;
            m_ganz[m_ganzlaenge++] = ziffer;
        }
        return true;
    }

    bool m_negativ = false;
    char m_ganz[platz];
    char m_bruch[platz];
    int m_ganzlaenge = 0;
    int m_bruchlaenge = 0;
};

template <typename Gleitkomma>
bool gleitkommazerlegen(Schnellzahl& zahl, Gleitkomma wert)
{
    if (!std::isfinite(wert))
        return false;
    char puffer[512];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert, std::chars_format::fixed);
    return fehler == std::errc() && zahl.zerlegen(puffer, ende - puffer);
}

std::optional<QString> dezimaltextschnell(const QVariant& wert, int stellen, char marke)
{
    Schnellzahl zahl;
    bool zerlegt = false;
    switch (wert.typeId()) {
    case QMetaType::QString: {
        // The named copy keeps the characters alive while zerlegen reads them through the bare
        // pointer.
        const QString text = wert.toString();
        zerlegt = zahl.zerlegen(text.utf16(), text.size());
        break;
    }
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        char puffer[24];
        const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert.toLongLong()).ptr;
        zerlegt = zahl.zerlegen(puffer, ende - puffer);
        break;
    }
    case QMetaType::Float: zerlegt = gleitkommazerlegen(zahl, wert.toFloat()); break;
    case QMetaType::Double: zerlegt = gleitkommazerlegen(zahl, wert.toDouble()); break;
    // Types without a branch, such as unsigned integers and dates, stay unread and go the general
    // way.
    default:
        if (istBetrag(wert))
            zerlegt = zahl.einheiten(wert.value<Betrag>().einheiten());
        break;
    }
    if (!zerlegt)
        return std::nullopt;
    QString text = zahl.formatieren(stellen, marke);
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

} // namespace

QString dezimaltextbilden(const QVariant& wert, int stellen, int modus)
{
    if (!wert.isNull())
        if (auto text = dezimaltextschnell(wert, stellen, modus == 1 ? '.' : ','))
            return std::move(*text);
    QString text;
    if (wert.isNull()) {
        text = dezimalformatieren(nullwert, stellen, QLatin1Char(','));
    } else {
        text = regionaltextbilden(wert);
        // The plain reading has to come first: "1.234" also fits the pattern for thousands points
        // and would otherwise become 1234. Only a text it refuses, such as "1.234,5", is tried as
        // a grouped number.
        auto zahl = dezimalzahlzerlegen(text);
        if (!zahl)
            zahl = regionalzahlzerlegen(text);
        if (zahl)
            text = dezimalformatieren(*zahl, stellen, QLatin1Char(','));
    }
    // Formatted numbers arrive with a comma, which the second branch leaves alone. A text that was
    // no number gets its first mark changed here as well.
    return modus == 1 ? erstesersetzen(text, QLatin1Char(','), QLatin1Char('.'))
                      : erstesersetzen(text, QLatin1Char('.'), QLatin1Char(','));
}

QString betragausrichten(Betrag betrag, int breite)
{
    return betrag.text(2, QLatin1Char('.')).rightJustified(breite, QLatin1Char(' '));
}

QString betragausrichten(QVariant* betrag, int breite)
{
    return betragausrichten(betragvorbereiten(*betrag), breite);
}

QString betragausrichten(QString* betrag, int breite)
{
    return aufTextanwenden(*betrag, [breite](QVariant& wert) { return betragausrichten(&wert, breite); });
}

QString betragausrichten(const QVariant& betrag, int breite)
{
    QVariant kopie(betrag);
    return betragausrichten(&kopie, breite);
}

QString betragformatieren(Betrag betrag)
{
    return betrag.text(2, QLatin1Char(','));
}

QString betragformatieren(QVariant* betrag)
{
    return betragformatieren(betragvorbereiten(*betrag));
}

QString betragformatieren(QString* betrag)
{
    return aufTextanwenden(*betrag, [](QVariant& wert) { return betragformatieren(&wert); });
}

QString betragformatieren(const QVariant& betrag)
{
    QVariant kopie(betrag);
    return betragformatieren(&kopie);
}

QString zahlausrichten(int zahl, int breite)
{
    return QString::number(zahl).rightJustified(breite, QLatin1Char(' '));
}

QString textlinksausrichten(const QString& text, int breite)
{
    // A negative length would make QString::left return the whole text, so the width is raised to
    // 0 first.
    breite = std::max(breite, 0);
    return text.left(breite).leftJustified(breite, QLatin1Char(' '));
}

QString textauffuellen(const QString& text, int breite)
{
    return textlinksausrichten(text, breite);
}

QString textrechtsausrichten(const QString& text, int breite)
{
    breite = std::max(breite, 0);
    return text.left(breite).rightJustified(breite, QLatin1Char(' '));
}

void textlinksanhaengen(QString& ziel, QStringView text, int breite)
{
    // The part taken never exceeds the width, so the blanks added below are zero or more and the
    // target grows by exactly the width.
    const qsizetype laenge = std::min<qsizetype>(text.size(), std::max(breite, 0));
    ziel.append(text.first(laenge));
    ziel.resize(ziel.size() + std::max(breite, 0) - laenge, QLatin1Char(' '));
}

void textrechtsanhaengen(QString& ziel, QStringView text, int breite)
{
    const qsizetype laenge = std::min<qsizetype>(text.size(), std::max(breite, 0));
    // The blanks go in first to push the text to the right. The view must not point into ziel,
    // since this resize may move its characters.
    ziel.resize(ziel.size() + std::max(breite, 0) - laenge, QLatin1Char(' '));
    ziel.append(text.first(laenge));
}

QString textgrossumschreiben(const QString& text)
{
    QString ergebnis;
    // Upper case is made first, so small umlauts arrive as capitals and need no cases of their
    // own.
    for (const QChar zeichen : text.toUpper()) {
        switch (zeichen.unicode()) {
        case 0x00C4: ergebnis += QLatin1String("AE"); break; // Ä
        case 0x00D6: ergebnis += QLatin1String("OE"); break; // Ö
        case 0x00DC: ergebnis += QLatin1String("UE"); break; // Ü
        case 0x00DF:                                          // ß
        case 0x1E9E: ergebnis += QLatin1String("SS"); break; // capital ẞ
        default: ergebnis += zeichen;
        }
    }
    return ergebnis;
}

void umlauteumschreiben()
{
    QString ergebnis;
    // Builds the result apart and assigns it at the end, as replacements lengthen the text; the
    // const view keeps the loop from detaching the shared string.
    for (const QChar zeichen : std::as_const(uebergabetext)) {
        switch (zeichen.unicode()) {
        case 0x00E4: ergebnis += QLatin1String("ae"); break; // ä
        case 0x00F6: ergebnis += QLatin1String("oe"); break; // ö
        case 0x00FC: ergebnis += QLatin1String("ue"); break; // ü
        case 0x00C4: ergebnis += QLatin1String("Ae"); break; // Ä
        case 0x00D6: ergebnis += QLatin1String("Oe"); break; // Ö
        case 0x00DC: ergebnis += QLatin1String("Ue"); break; // Ü
        case 0x00DF: ergebnis += QLatin1String("ss"); break; // ß
        default: ergebnis += zeichen;
        }
    }
    uebergabetext = ergebnis;
}

int ziffernpruefen(QString* text)
{
    return zeichenpruefen(*text, false);
}

int ziffernpruefen(const QString& text)
{
    QString kopie(text);
    return zeichenpruefen(kopie, false);
}

int ziffernkommapruefen(QString* text)
{
    return zeichenpruefen(*text, true);
}

int ziffernkommapruefen(const QString& text)
{
    QString kopie(text);
    return zeichenpruefen(kopie, true);
}

int namentastefiltern(int taste)
{
    // The answer is the unchanged code or 0; umlauts pass as typed and are rewritten only later by
    // namensform.
    const bool erlaubt = laesstjedenfilterpassieren(taste) || istZiffercode(taste) || istBuchstabencode(taste)
                         || taste == '_' || taste == ' ' || QStringView(u"äöüÄÖÜß").contains(QChar(taste));
    return erlaubt ? taste : 0;
}

QString namensform(const QString& text)
{
    QString name;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'ä': name += QStringLiteral("ae"); break;
        case u'ö': name += QStringLiteral("oe"); break;
        case u'ü': name += QStringLiteral("ue"); break;
        case u'Ä': name += QStringLiteral("Ae"); break;
        case u'Ö': name += QStringLiteral("Oe"); break;
        case u'Ü': name += QStringLiteral("Ue"); break;
        case u'ß': name += QStringLiteral("ss"); break;
        case u' ': name += u'_'; break;
        default: name += c;
        }
    }
    return name;
}

int zifferntastefiltern(int taste)
{
    return laesstjedenfilterpassieren(taste) || istZiffercode(taste) ? taste : 0;
}

int dezimaltastefiltern(int taste)
{
    // Comes before the general test, which does not know the comma and would swallow the key.
    if (taste == ',')
        return '.';
    return laesstjedenfilterpassieren(taste) || istZiffercode(taste) || taste == '.' ? taste : 0;
}

int zeittastefiltern(int taste)
{
    return laesstjedenfilterpassieren(taste) || istZiffercode(taste) || taste == ':' ? taste : 0;
}
