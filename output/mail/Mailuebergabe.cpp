#include "output/mail/Mailuebergabe.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "platform/Zeichensatz.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

const QString blockanfang = QStringLiteral("###Mailinfo###");
const QString blockende = QStringLiteral("#");

bool gleich(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// FNV-1a over 16-bit units.
constexpr quint64 hashanfang = 0xcbf29ce484222325ULL;
quint64 hashen(quint64 hash, char16_t zeichen)
{
    return (hash ^ zeichen) * 0x100000001b3ULL;
}

// Equal for any two texts gleich() finds equal: the text without blanks at
// both ends, each character folded as the case-blind comparison folds it
// (a surrogate stands for itself), added to the hash.
quint64 gefaltetHashen(quint64 hash, QStringView text)
{
    for (const QChar c : text.trimmed()) {
        char16_t gefaltet = c.unicode();
        if (gefaltet < 0x80) {
            if (gefaltet >= u'A' && gefaltet <= u'Z')
                gefaltet = char16_t(gefaltet - u'A' + u'a');
        } else {
            gefaltet = c.isSurrogate() ? char16_t(QChar::ReplacementCharacter) : QChar::toCaseFolded(gefaltet);
        }
        hash = hashen(hash, gefaltet);
    }
    return hash;
}

quint64 blockschluessel(QStringView name, QStringView adresse)
{
    return gefaltetHashen(hashen(gefaltetHashen(hashanfang, name), u'\n'), adresse);
}

// Copies the UTF-8 text from `von` to `bis` to `ziel` with each line end
// (CR LF, a lone CR, LF) made one "\n"; `ziel` may be `von` itself, the
// text only shrinks. `nachCR` carries a CR at the end of one piece of a
// text to the next piece, whose first LF then goes with it. Gives the end
// of what was written.
char* zeilenendenVereinheitlichen(const char* von, const char* bis, char* ziel, bool& nachCR)
{
    if (nachCR && von < bis && *von == '\n')
        ++von;
    nachCR = false;
    while (von < bis) {
        const char* cr = static_cast<const char*>(std::memchr(von, '\r', size_t(bis - von)));
        if (!cr)
            cr = bis;
        std::memmove(ziel, von, size_t(cr - von));
        ziel += cr - von;
        if (cr == bis)
            break;
        *ziel++ = '\n';
        von = cr + 1;
        nachCR = von == bis;
        if (!nachCR && *von == '\n')
            ++von;
    }
    return ziel;
}

// Whether a line (UTF-8) may open or close a block: only one whose first
// character after the blanks is "#" can. A character outside ASCII there
// may be a blank of another kind, so such a line may too.
bool kannTrennzeileSein(QByteArrayView zeile)
{
    for (const char c : zeile) {
        const auto u = static_cast<unsigned char>(c);
        if (u != ' ' && (u < '\t' || u > '\r'))
            return u == '#' || u >= 0x80;
    }
    return false;
}

// Whether the line opens a block: the marker alone or followed by a
// member's number; `nummer` gets that number (0 without one).
bool istBlockanfang(QStringView zeile, int* nummer = nullptr)
{
    const QStringView text = zeile.trimmed();
    if (!text.startsWith(blockanfang))
        return false;
    const QStringView rest = text.mid(blockanfang.size()).trimmed();
    bool zahl = rest.isEmpty();
    const int n = zahl ? 0 : rest.toInt(&zahl);
    if (!zahl || n < 0)
        return false;
    if (nummer)
        *nummer = n;
    return true;
}

// The value as one line of the hand-over: the value itself when it is one
// already, else `zeile` made from it.
QStringView einzeilig(QStringView wert, QString& zeile)
{
    if (std::none_of(wert.begin(), wert.end(), istZeilentrenner))
        return wert;
    zeile = mailuebergabezeile(wert.toString());
    return zeile;
}

} // namespace

QString mailuebergabepfad()
{
    return datenordner + QStringLiteral("mail.txt");
}

QString mailuebergabezeile(const QString& wert)
{
    return einzeilig(wert);
}

namespace {

// The lines of one block as the file holds them.
QStringList blockzeilen(const Mailinfoblock& block)
{
    QStringList zeilen;
    zeilen.reserve(block.zeilen.size() + 4);
    zeilen << (block.nummer > 0 ? blockanfang + QLatin1Char(' ') + QString::number(block.nummer) : blockanfang)
           << mailuebergabezeile(block.name) << mailuebergabezeile(block.adresse);
    // A text line that reads as a block marker would open a block of
    // nobody's: it is quoted. A "#" line stays, the block ends at its
    // last one.
    for (const QString& wert : block.zeilen) {
        const QString zeile = mailuebergabezeile(wert);
        zeilen << (istBlockanfang(zeile) ? QStringLiteral("> ") + zeile : zeile);
    }
    zeilen << blockende;
    return zeilen;
}

} // namespace

bool mailuebergabeschreiben(const QVector<Mailinfoblock>& bloecke, QString* fehler)
{
    return mailuebergabeschreibenNachUndNach(
        [&bloecke](const Blockabgabe& abgeben) {
            return std::all_of(bloecke.begin(), bloecke.end(), abgeben);
        },
        fehler);
}

bool mailuebergabeschreibenNachUndNach(const std::function<bool(const Blockabgabe&)>& erzeugen, QString* fehler)
{
    return Textdatei::schreibenNachUndNach(
        mailuebergabepfad(),
        [&erzeugen](const Textdatei::Zeilenabgabe& zeilenAbgeben) {
            return erzeugen([&zeilenAbgeben](const Mailinfoblock& block) { return zeilenAbgeben(blockzeilen(block)); });
        },
        fehler, Textdatei::Kodierung::utf8);
}

Mailtext mailuebergabetextlesen()
{
    QFile datei(mailuebergabepfad());
    if (!datei.open(QIODevice::ReadOnly))
        return Mailtext(QString());
    // Read piece by piece, each piece made UTF-8 with its line ends "\n"
    // straight into the text: a hand-over to every member of a large club
    // runs to tens of megabytes, and neither the file's bytes nor the text
    // in UTF-16 stand beside it. Nearly every byte is ASCII, one byte in
    // UTF-8 as well; room for the line end a last line may lack.
    constexpr qsizetype stueck = qsizetype(1) << 16;
    QByteArray puffer(stueck, Qt::Uninitialized);
    std::string stueckUtf8;
    QByteArray utf8;
    utf8.reserve(datei.size() + 1);
    bool nachCR = false;
    // The file is UTF-8 when it begins with the mark; one written before
    // is Windows-1252.
    std::optional<bool> inUtf8;
    for (qint64 gelesen; (gelesen = datei.read(puffer.data(), stueck)) > 0;) {
        QByteArrayView gelesenes(puffer.constData(), gelesen);
        if (!inUtf8) {
            inUtf8 = utf8::markiert(gelesenes);
            if (*inUtf8)
                gelesenes = gelesenes.sliced(utf8::marke.size());
        }
        if (!*inUtf8) {
            stueckUtf8.clear();
            windows1252::utf8Anhaengen(stueckUtf8, gelesenes);
            gelesenes = QByteArrayView(stueckUtf8.data(), qsizetype(stueckUtf8.size()));
        }
        const qsizetype belegt = utf8.size();
        utf8.resize(belegt + gelesenes.size());
        const char* von = gelesenes.data();
        const char* ende = zeilenendenVereinheitlichen(von, von + gelesenes.size(), utf8.data() + belegt, nachCR);
        utf8.truncate(ende - utf8.constData());
    }
    if (!utf8.isEmpty() && !utf8.endsWith('\n'))
        utf8.append('\n');
    utf8.squeeze();
    return Mailtext(std::move(utf8), Mailtext::Zeilenenden::einheitlich);
}

QString mailuebergabelesen()
{
    return mailuebergabetextlesen().text();
}

void mailuebergabeloeschen()
{
    QFile::remove(mailuebergabepfad());
}

Mailtext::Mailtext(const QString& text) : Mailtext(text.toUtf8(), Zeilenenden::gemischt)
{
}

Mailtext::Mailtext(QByteArray utf8, Zeilenenden zeilenenden) : m_utf8(std::move(utf8))
{
    if (zeilenenden == Zeilenenden::gemischt && m_utf8.contains('\r')) {
        bool nachCR = false;
        char* anfang = m_utf8.data();
        m_utf8.truncate(zeilenendenVereinheitlichen(anfang, anfang + m_utf8.size(), anfang, nachCR) - anfang);
    }
    lesen();
    std::vector<quint64> schluessel;
    for (int b = 0; b < m_bloecke.size(); ++b) {
        const Blockstelle& block = m_bloecke[b];
        if (block.nummer > 0) {
            m_nummernindex.append({block.nummer, b});
        } else {
            m_ohneNummer.push_back(b);
            schluessel.push_back(blockschluessel(block.name, block.adresse));
        }
    }
    std::sort(m_nummernindex.begin(), m_nummernindex.end());
    m_gruppen = Schluesselgruppen(schluessel);
}

QString Mailtext::text() const
{
    return QString::fromUtf8(m_utf8);
}

// One pass over the lines. A marker line opens a block whose next two
// lines are its name and address, whatever they hold; from then on the
// block takes every line up to the next marker or the end of the text,
// and the lines after its last "#" line among them stand outside it.
void Mailtext::lesen()
{
    enum class Stand { aussen, name, adresse, inhalt };
    Stand stand = Stand::aussen;
    Zeilenfolge aussen;         // the lines outside every block, since the last block
    Blockstelle block;          // the open block
    Zeilenfolge inhalt;         // its lines after the address
    Zeilenfolge nachRaute;      // those of them after its last "#" line so far
    qsizetype rauteAnfang = -1; // where that line begins; -1 before the first
    const auto zeileAnhaengen = [](Zeilenfolge& folge, qsizetype anfang, qsizetype ende) {
        if (folge.laenge < 0)
            folge.anfang = anfang;
        folge.laenge = ende - folge.anfang;
    };
    const auto aussenAbgeben = [this, &aussen] {
        if (aussen.laenge >= 0)
            m_aussen.append(aussen);
        aussen = {};
    };
    const auto blockSchliessen = [&] {
        Zeilenfolge eigen = inhalt;
        block.geschlossen = rauteAnfang >= 0;
        if (block.geschlossen) {
            eigen.laenge = rauteAnfang > inhalt.anfang ? rauteAnfang - 1 - inhalt.anfang : -1;
            aussen = nachRaute;
        }
        m_bloecke.append(block);
        m_eigenerText.append(eigen);
    };

    const char* const text = m_utf8.constData();
    for (qsizetype anfang = 0;;) {
        const auto* zeilenende =
            static_cast<const char*>(std::memchr(text + anfang, '\n', size_t(m_utf8.size() - anfang)));
        const bool letzte = zeilenende == nullptr;
        const qsizetype ende = letzte ? m_utf8.size() : zeilenende - text;
        const QByteArrayView zeile(text + anfang, ende - anfang);
        // Most lines are plain text, looked at no further; the few that
        // may open or close a block are read as text.
        const bool trennstand = stand == Stand::aussen || stand == Stand::inhalt;
        const QString trennzeile = trennstand && kannTrennzeileSein(zeile) ? QString::fromUtf8(zeile) : QString();
        int nummer = 0;
        if (stand == Stand::name) {
            block.name = QString::fromUtf8(zeile).trimmed();
            stand = Stand::adresse;
        } else if (stand == Stand::adresse) {
            block.adresse = QString::fromUtf8(zeile).trimmed();
            stand = Stand::inhalt;
        } else if (!trennzeile.isEmpty() && istBlockanfang(trennzeile, &nummer)) {
            if (stand == Stand::inhalt)
                blockSchliessen();
            aussenAbgeben();
            m_aussenVor.append(int(m_aussen.size()));
            block = Blockstelle();
            block.nummer = nummer;
            inhalt = nachRaute = {};
            rauteAnfang = -1;
            stand = Stand::name;
        } else if (stand == Stand::aussen) {
            zeileAnhaengen(aussen, anfang, ende);
        } else {
            zeileAnhaengen(inhalt, anfang, ende);
            if (!trennzeile.isEmpty() && QStringView(trennzeile).trimmed() == blockende) {
                rauteAnfang = anfang;
                nachRaute = {};
            } else {
                zeileAnhaengen(nachRaute, anfang, ende);
            }
        }
        if (letzte)
            break;
        anfang = ende + 1;
    }
    if (stand != Stand::aussen)
        blockSchliessen();
    aussenAbgeben();
}

QVector<int> Mailtext::bloeckeVon(int nummer, QStringView name, QStringView adresse, Suche* suche) const
{
    // In text order, as the blocks were indexed.
    QVector<int> eigene;
    if (nummer > 0) {
        auto eintrag = std::lower_bound(m_nummernindex.cbegin(), m_nummernindex.cend(), nummer,
                                        [](const std::pair<int, int>& e, int n) { return e.first < n; });
        for (; eintrag != m_nummernindex.cend() && eintrag->first == nummer; ++eintrag)
            eigene.append(eintrag->second);
    }
    if (m_ohneNummer.empty()) // every block carries its member's number
        return eigene;
    // The hand-over wrote the member's name and address as one line each.
    QString nameAlsZeile;
    QString adresseAlsZeile;
    const QStringView blockname = einzeilig(name, nameAlsZeile);
    const QStringView blockadresse = einzeilig(adresse, adresseAlsZeile);
    // Blocks of another name and address may share the hash: each is compared.
    const int gruppe = m_gruppen.gruppe(blockschluessel(blockname, blockadresse), suche ? suche->naechsteGruppe : -1);
    if (suche && gruppe >= 0)
        suche->naechsteGruppe = gruppe + 1;
    for (const int i : m_gruppen.elemente(gruppe)) {
        const int b = m_ohneNummer[std::size_t(i)];
        if (gleich(m_bloecke[b].name, blockname) && gleich(m_bloecke[b].adresse, blockadresse))
            eigene.append(b);
    }
    std::sort(eigene.begin(), eigene.end());
    return eigene;
}

QString Mailtext::textFuer(const QVector<int>& eigeneBloecke) const
{
    QVector<int> eigene = eigeneBloecke;
    std::sort(eigene.begin(), eigene.end());
    eigene.erase(std::unique(eigene.begin(), eigene.end()), eigene.end());
    // The lines outside every block in their place, and of the member's
    // own blocks only their text: not the marker, the name, the address or
    // the closing "#".
    QVarLengthArray<Zeilenfolge, 16> folgen;
    int aussen = 0;
    for (const int b : eigene) {
        if (b < 0 || b >= m_bloecke.size())
            continue;
        for (; aussen < m_aussenVor[b]; ++aussen)
            folgen.append(m_aussen[aussen]);
        if (m_eigenerText[b].laenge >= 0)
            folgen.append(m_eigenerText[b]);
    }
    for (; aussen < m_aussen.size(); ++aussen)
        folgen.append(m_aussen[aussen]);
    if (folgen.size() == 1 && folgen[0].anfang == 0 && folgen[0].laenge == m_utf8.size())
        return text(); // a text without blocks
    qsizetype groesse = folgen.size();
    for (const Zeilenfolge& folge : folgen)
        groesse += folge.laenge;
    QByteArray utf8;
    utf8.reserve(groesse);
    for (const Zeilenfolge& folge : folgen) {
        if (&folge != folgen.cbegin())
            utf8.append('\n');
        utf8.append(QByteArrayView(m_utf8).sliced(folge.anfang, folge.laenge));
    }
    return QString::fromUtf8(utf8);
}
