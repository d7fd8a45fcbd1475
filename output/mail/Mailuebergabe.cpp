#include "output/mail/Mailuebergabe.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/Zeichensatz.h"

#include <QFile>
#include <QVarLengthArray>

#include <algorithm>

namespace {

const QString blockanfang = QStringLiteral("###Mailinfo###");
const QString blockende = QStringLiteral("#");

bool gleich(QStringView a, QStringView b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Equal for any two texts gleich() finds equal: each character folded as
// the case-blind comparison folds it (a surrogate stands for itself).
QString gefaltet(QStringView text)
{
    QString ergebnis = text.trimmed().toString();
    for (QChar& c : ergebnis)
        c = c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : QChar(QChar::toCaseFolded(c.unicode()));
    return ergebnis;
}

QString blockschluessel(QStringView name, QStringView adresse)
{
    return gefaltet(name) + QChar(u'\n') + gefaltet(adresse);
}

// Writes the characters from `von` to `bis` to `ziel` with each line end
// (CR LF, a lone CR, LF) made one "\n"; `uebertragen(anfang, ende, ziel)`
// writes a stretch without CR and gives the end of what it wrote. `nachCR`
// carries a CR at the end of one piece of a text to the next piece, whose
// first LF then goes with it. Gives the end of what was written.
template <typename Zeichen, typename Uebertragen>
QChar* zeilenendenVereinheitlichen(const Zeichen* von, const Zeichen* bis, QChar* ziel, bool& nachCR,
                                   Uebertragen uebertragen)
{
    if (nachCR && von < bis && *von == Zeichen('\n'))
        ++von;
    nachCR = false;
    while (von < bis) {
        const Zeichen* cr = std::find(von, bis, Zeichen('\r'));
        ziel = uebertragen(von, cr, ziel);
        if (cr == bis)
            break;
        *ziel++ = QChar(u'\n');
        von = cr + 1;
        nachCR = von == bis;
        if (!nachCR && *von == Zeichen('\n'))
            ++von;
    }
    return ziel;
}

bool istZeilenumbruch(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u'\v': case u'\f': case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// Whether the first character after the blanks at the start is "#".
bool beginntMitRaute(QStringView zeile)
{
    for (const QChar c : zeile)
        if (!c.isSpace())
            return c == u'#';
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

} // namespace

QString mailuebergabepfad()
{
    return datenordner + QStringLiteral("mail.txt");
}

QString mailuebergabezeile(const QString& wert)
{
    // Nearly every value is one line already: it stays as it is, uncopied.
    if (std::none_of(wert.cbegin(), wert.cend(), istZeilenumbruch))
        return wert;
    QString zeile;
    zeile.reserve(wert.size());
    for (qsizetype i = 0; i < wert.size(); ++i) {
        if (!istZeilenumbruch(wert[i])) {
            zeile += wert[i];
            continue;
        }
        if (wert[i] == u'\r' && i + 1 < wert.size() && wert[i + 1] == u'\n')
            ++i;
        zeile += QLatin1Char(' ');
    }
    return zeile;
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
        fehler);
}

QString mailuebergabelesen()
{
    QFile datei(mailuebergabepfad());
    if (!datei.open(QIODevice::ReadOnly))
        return QString();
    // Read piece by piece, each piece decoded straight into the text with
    // its line ends made "\n": a hand-over to every member of a
    // large club runs to tens of megabytes, and neither the file's bytes
    // nor a second copy of the text stand beside it. One character per
    // byte, and room for the line end a last line may lack.
    constexpr qsizetype stueck = qsizetype(1) << 16;
    QByteArray puffer(stueck, Qt::Uninitialized);
    QString text(datei.size() + 1, Qt::Uninitialized);
    qsizetype belegt = 0;
    bool nachCR = false;
    for (qint64 gelesen; (gelesen = datei.read(puffer.data(), stueck)) > 0;) {
        if (belegt + gelesen + 1 > text.size()) // the file grew while it was read
            text.resize(2 * (belegt + gelesen + 1));
        const QChar* ende = zeilenendenVereinheitlichen(
            puffer.constData(), puffer.constData() + gelesen, text.data() + belegt, nachCR,
            [](const char* von, const char* bis, QChar* ziel) {
                return windows1252::dekodiertSchreiben(QByteArrayView(von, bis - von), ziel);
            });
        belegt = ende - text.constData();
    }
    text.truncate(belegt);
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text;
}

void mailuebergabeloeschen()
{
    QFile::remove(mailuebergabepfad());
}

Mailtext::Mailtext(const QString& text) : m_text(text)
{
    if (m_text.contains(QLatin1Char('\r'))) {
        QString einheitlich(m_text.size(), Qt::Uninitialized);
        bool nachCR = false;
        const char16_t* von = QStringView(m_text).utf16();
        const QChar* ende = zeilenendenVereinheitlichen(
            von, von + m_text.size(), einheitlich.data(), nachCR,
            [](const char16_t* stueck, const char16_t* stueckende, QChar* ziel) {
                return std::copy(stueck, stueckende, ziel);
            });
        einheitlich.truncate(ende - einheitlich.constData());
        m_text = std::move(einheitlich);
    }
    lesen();
    for (int b = 0; b < m_bloecke.size(); ++b) {
        const Blockstelle& block = m_bloecke[b];
        if (block.nummer > 0)
            m_nummernindex.append({block.nummer, b});
        else
            m_blockindex[blockschluessel(block.name, block.adresse)].append(b);
    }
    std::sort(m_nummernindex.begin(), m_nummernindex.end());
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

    const QStringView text(m_text);
    for (qsizetype anfang = 0;;) {
        qsizetype ende = m_text.indexOf(QLatin1Char('\n'), anfang);
        const bool letzte = ende < 0;
        if (letzte)
            ende = text.size();
        const QStringView zeile = text.sliced(anfang, ende - anfang);
        // Most lines are plain text: only one that starts with "#" can
        // open or close a block.
        const bool raute = beginntMitRaute(zeile);
        int nummer = 0;
        if (stand == Stand::name) {
            block.name = zeile.trimmed();
            stand = Stand::adresse;
        } else if (stand == Stand::adresse) {
            block.adresse = zeile.trimmed();
            stand = Stand::inhalt;
        } else if (raute && istBlockanfang(zeile, &nummer)) {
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
            if (raute && zeile.trimmed() == blockende) {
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

QVector<int> Mailtext::bloeckeVon(int nummer, const QString& name, const QString& adresse) const
{
    // In text order, as the blocks were indexed.
    QVector<int> eigene;
    if (nummer > 0) {
        auto eintrag = std::lower_bound(m_nummernindex.cbegin(), m_nummernindex.cend(), nummer,
                                        [](const std::pair<int, int>& e, int n) { return e.first < n; });
        for (; eintrag != m_nummernindex.cend() && eintrag->first == nummer; ++eintrag)
            eigene.append(eintrag->second);
    }
    if (m_blockindex.isEmpty()) // every block carries its member's number
        return eigene;
    // The hand-over wrote the member's name and address as one line each.
    const QString blockname = mailuebergabezeile(name);
    const QString blockadresse = mailuebergabezeile(adresse);
    for (const int b : m_blockindex.value(blockschluessel(blockname, blockadresse)))
        if (gleich(m_bloecke[b].name, blockname) && gleich(m_bloecke[b].adresse, blockadresse))
            eigene.append(b);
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
    if (folgen.size() == 1 && folgen[0].anfang == 0 && folgen[0].laenge == m_text.size())
        return m_text; // a text without blocks, shared
    qsizetype groesse = folgen.size();
    for (const Zeilenfolge& folge : folgen)
        groesse += folge.laenge;
    QString text;
    text.reserve(groesse);
    for (const Zeilenfolge& folge : folgen) {
        if (&folge != folgen.cbegin())
            text += QLatin1Char('\n');
        text += QStringView(m_text).sliced(folge.anfang, folge.laenge);
    }
    return text;
}
