#include "platform/Zeichensatz.h"

#include <QHash>
#include <QStringEncoder>

#include <algorithm>
#include <array>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F. Its five unused codes
// map to the control characters of the same number, as Windows does, so
// every byte survives a read and a write (scrambled passwords use them).
constexpr char16_t cp1252Zusatz[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character of each byte.
constexpr std::array<char16_t, 256> zeichenVonByte = [] {
    std::array<char16_t, 256> tabelle{};
    for (unsigned b = 0; b < tabelle.size(); ++b)
        tabelle[b] = b >= 0x80 && b < 0xA0 ? cp1252Zusatz[b - 0x80] : char16_t(b);
    return tabelle;
}();

// The byte of a character, 0 when the code page has none (0 itself is
// never typed into a text).
char byteVon(char32_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return char(zeichen);
    for (int i = 0; i < 32; ++i)
        if (cp1252Zusatz[i] == zeichen)
            return char(0x80 + i);
    return 0;
}

// The length in units of the character that starts at `i`.
qsizetype zeichenlaenge(const QString& text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

bool haelfte(const QString& text, qsizetype i)
{
    const QChar z = text.at(i);
    return (z.isHighSurrogate() || z.isLowSurrogate()) && zeichenlaenge(text, i) == 1
        && !(z.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
}

// A character outside the code page appended to `bytes` as its Latin
// letters, "?" when it has none.
void fremdAnhaengen(QByteArray& bytes, char32_t zeichen)
{
    const QString latein = lateinform(zeichen);
    if (latein.isEmpty())
        bytes += '?';
    else
        bytes += latein.toLatin1();
}

} // namespace

QString lateinform(char32_t zeichen)
{
    // Letters without a decomposition of their own, and those spelt out.
    static const QHash<char32_t, QString> eigene{
        {U'\u00C4', QStringLiteral("Ae")}, {U'\u00D6', QStringLiteral("Oe")}, {U'\u00DC', QStringLiteral("Ue")},
        {U'\u00E4', QStringLiteral("ae")}, {U'\u00F6', QStringLiteral("oe")}, {U'\u00FC', QStringLiteral("ue")},
        {U'\u00DF', QStringLiteral("ss")}, {U'\u1E9E', QStringLiteral("SS")}, {U'\u00D8', QStringLiteral("O")},
        {U'\u00F8', QStringLiteral("o")},  {U'\u0141', QStringLiteral("L")},  {U'\u0142', QStringLiteral("l")},
        {U'\u0110', QStringLiteral("D")},  {U'\u0111', QStringLiteral("d")},  {U'\u00D0', QStringLiteral("D")},
        {U'\u00F0', QStringLiteral("d")},  {U'\u00C6', QStringLiteral("AE")}, {U'\u00E6', QStringLiteral("ae")},
        {U'\u0152', QStringLiteral("OE")}, {U'\u0153', QStringLiteral("oe")}, {U'\u00DE', QStringLiteral("TH")},
        {U'\u00FE', QStringLiteral("th")}, {U'\u0131', QStringLiteral("i")},  {U'\u0126', QStringLiteral("H")},
        {U'\u0127', QStringLiteral("h")},
    };
    if (const auto it = eigene.constFind(zeichen); it != eigene.cend())
        return *it;
    if (zeichen < 128)
        return QChar::isLetter(zeichen) ? QString(QChar(char16_t(zeichen))) : QString();
    // An accented letter is its plain letter and marks: the letter stays.
    const QString zerlegt = QString::fromUcs4(&zeichen, 1).normalized(QString::NormalizationForm_KD);
    QString buchstaben;
    for (const QChar c : zerlegt) {
        if (c.unicode() < 128 && c.isLetter())
            buchstaben += c;
        else if (!c.isMark())
            return QString();
    }
    return buchstaben;
}

QStringList zeichenAuswaehlen(const QString& text, const std::function<bool(const QString&)>& abgelehnt)
{
    QStringList gefunden;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype laenge = zeichenlaenge(text, i);
        const QString zeichen = text.mid(i, laenge);
        if (!gefunden.contains(zeichen) && abgelehnt(zeichen))
            gefunden << zeichen;
        i += laenge;
    }
    return gefunden;
}

QString ganzeZeichenLinks(const QString& text, qsizetype laenge)
{
    if (laenge >= text.size())
        return text;
    if (laenge > 0 && text.at(laenge - 1).isHighSurrogate() && text.at(laenge).isLowSurrogate())
        --laenge;
    return text.left(std::max<qsizetype>(laenge, 0));
}

QString ohneZeichenhaelften(const QString& text, int* stelle)
{
    QString ganz;
    ganz.reserve(text.size());
    int neueStelle = stelle ? *stelle : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!haelfte(text, i))
            ganz += text.at(i);
        else if (stelle && i < *stelle)
            --neueStelle;
    }
    if (stelle)
        *stelle = neueStelle;
    return ganz;
}

bool istZeilentrenner(QChar zeichen)
{
    switch (zeichen.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

QString ohneTrenner(const QString& text, QChar trenner, int* stelle)
{
    const auto getrennt = [trenner](QChar c) { return istZeilentrenner(c) || (c == trenner && !c.isNull()); };
    // Nearly every text is one line already: it stays as it is, uncopied.
    if (std::none_of(text.cbegin(), text.cend(), getrennt))
        return text;
    QString zeile;
    zeile.reserve(text.size());
    int neueStelle = stelle ? *stelle : 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!getrennt(text[i])) {
            zeile += text[i];
            continue;
        }
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            if (stelle && i + 1 < *stelle)
                --neueStelle;
            ++i;
        }
        zeile += QLatin1Char(' ');
    }
    if (stelle)
        *stelle = neueStelle;
    return zeile;
}

QString zeichenfehlerzeile(const QString& bezeichnung, const QStringList& zeichen)
{
    QStringList genannt;
    for (const QString& z : zeichen)
        genannt << QLatin1Char('"') + z + QLatin1Char('"');
    return QStringLiteral("...%1 enthält Zeichen, die nicht gespeichert werden können: %2")
        .arg(bezeichnung, genannt.join(QStringLiteral(", ")));
}

namespace windows1252 {

bool darstellbar(char32_t zeichen)
{
    return zeichen == 0 || byteVon(zeichen) != 0;
}

QByteArray kodieren(const QString& text)
{
    QByteArray bytes;
    kodiertAnhaengen(bytes, text);
    return bytes;
}

void kodiertAnhaengen(QByteArray& bytes, QStringView text)
{
    // One byte per character, written in place straight from the UTF-16
    // text: reports run to megabytes. A character outside the code page
    // (a surrogate pair among them) is appended as its Latin letters, the
    // room for the rest made anew behind them; a lone surrogate is "?".
    qsizetype vorher = bytes.size();
    bytes.resize(vorher + text.size());
    char* ziel = bytes.data() + vorher;
    const QChar* z = text.data();
    const QChar* const ende = z + text.size();
    while (z < ende) {
        const char16_t c = z->unicode();
        const char byte = QChar::isSurrogate(c) ? 0 : byteVon(c);
        if (byte != 0 || c == 0) {
            *ziel++ = byte;
            ++z;
            continue;
        }
        char32_t zeichen = c;
        qsizetype einheiten = 1;
        if (QChar::isHighSurrogate(c) && z + 1 < ende && QChar::isLowSurrogate(z[1].unicode())) {
            zeichen = QChar::surrogateToUcs4(c, z[1].unicode());
            einheiten = 2;
        }
        z += einheiten;
        bytes.truncate(ziel - bytes.constData());
        if (QChar::isSurrogate(zeichen))
            bytes += '?';
        else
            fremdAnhaengen(bytes, zeichen);
        vorher = bytes.size();
        bytes.resize(vorher + (ende - z));
        ziel = bytes.data() + vorher;
    }
    bytes.truncate(ziel - bytes.constData());
}

QString gehalten(const QString& text)
{
    const bool ganz = std::all_of(text.cbegin(), text.cend(), [](QChar z) {
        return z.unicode() < 0x80 || (z.unicode() >= 0xA0 && z.unicode() <= 0xFF)
            || (!z.isSurrogate() && byteVon(z.unicode()) != 0);
    });
    return ganz ? text : dekodieren(kodieren(text));
}

QString dekodieren(const QByteArray& bytes)
{
    // One character per byte, written in place: side files run to megabytes.
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* ziel = text.data();
    for (const char b : bytes)
        *ziel++ = QChar(zeichenVonByte[static_cast<unsigned char>(b)]);
    return text;
}

void utf8Anhaengen(std::string& utf8, QByteArrayView bytes)
{
    // Nearly every byte is plain ASCII, the same byte in UTF-8: each run
    // of them up to the next other byte is copied in one piece.
    const char* b = bytes.begin();
    const char* const ende = bytes.end();
    while (b < ende) {
        const char* ascii = std::find_if(b, ende, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        utf8.append(b, size_t(ascii - b));
        if (ascii == ende)
            break;
        const char16_t c = zeichenVonByte[static_cast<unsigned char>(*ascii)];
        if (c < 0x800) {
            utf8.push_back(char(0xC0 | (c >> 6)));
        } else {
            utf8.push_back(char(0xE0 | (c >> 12)));
            utf8.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        }
        utf8.push_back(char(0x80 | (c & 0x3F)));
        b = ascii + 1;
    }
}

QStringList fremdeZeichen(const QString& text)
{
    return zeichenAuswaehlen(text, [](const QString& zeichen) {
        const QList<uint> code = zeichen.toUcs4();
        return code.size() != 1 || !darstellbar(code.front());
    });
}

} // namespace windows1252

namespace utf8 {

bool markiert(QByteArrayView inhalt)
{
    return inhalt.startsWith(marke);
}

void kodiertAnhaengen(QByteArray& bytes, QStringView text)
{
    QStringEncoder kodierer(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype vorher = bytes.size();
    bytes.resize(vorher + kodierer.requiredSpace(text.size()));
    char* ende = kodierer.appendToBuffer(bytes.data() + vorher, text);
    bytes.truncate(ende - bytes.constData());
}

} // namespace utf8
