#include "output/mail/Mailuebergabe.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"

#include <QFile>

#include <algorithm>

namespace {

const QString blockanfang = QStringLiteral("###Mailinfo###");
const QString blockende = QStringLiteral("#");

bool gleich(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Equal for any two texts gleich() finds equal: each character folded as
// the case-blind comparison folds it (a surrogate stands for itself).
QString gefaltet(const QString& text)
{
    QString ergebnis = text.trimmed();
    for (QChar& c : ergebnis)
        c = c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : QChar(QChar::toCaseFolded(c.unicode()));
    return ergebnis;
}

QString blockschluessel(const QString& name, const QString& adresse)
{
    return gefaltet(name) + QChar(u'\n') + gefaltet(adresse);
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
    // Decoded once and its line ends (CR LF, CR, LF) made "\n" in place,
    // in one pass: a hand-over to every member of a large club runs to
    // tens of megabytes.
    QString text = Textdatei::dekodieren(datei.readAll());
    QChar* ziel = text.data();
    const QChar* z = text.constData();
    const QChar* const ende = z + text.size();
    for (; z < ende; ++z) {
        if (*z != u'\r') {
            *ziel++ = *z;
            continue;
        }
        *ziel++ = u'\n';
        if (z + 1 < ende && z[1] == u'\n')
            ++z;
    }
    text.truncate(ziel - text.constData());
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
    // The lines as places in the text, which is kept once: a line ends at
    // CR LF, CR or LF, and a line end at the very end leaves an empty last
    // line.
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        if (m_text[i] != u'\r' && m_text[i] != u'\n')
            continue;
        m_zeilen.append({anfang, i - anfang});
        if (m_text[i] == u'\r' && i + 1 < m_text.size() && m_text[i + 1] == u'\n')
            ++i;
        anfang = i + 1;
    }
    m_zeilen.append({anfang, m_text.size() - anfang});
    const int zeilen = int(m_zeilen.size());
    for (int i = 0; i < zeilen; ++i) {
        Blockstelle block;
        if (!istBlockanfang(zeile(i), &block.nummer))
            continue;
        block.anfang = i;
        block.name = i + 1 < zeilen ? zeile(i + 1).trimmed().toString() : QString();
        block.adresse = i + 2 < zeilen ? zeile(i + 2).trimmed().toString() : QString();
        // A member's text may hold "#" lines of its own (a letter, a
        // remark): the block ends at the last "#" before the next marker.
        int naechster = qMin(i + 3, zeilen);
        while (naechster < zeilen && !istBlockanfang(zeile(naechster)))
            ++naechster;
        int ende = naechster - 1;
        while (ende >= i + 3 && zeile(ende).trimmed() != blockende)
            --ende;
        block.geschlossen = ende >= i + 3;
        block.ende = block.geschlossen ? ende : naechster - 1;
        m_bloecke.append(block);
        i = block.ende;
    }
    int b = 0;
    for (int i = 0; i < zeilen; ++i) {
        if (b < m_bloecke.size() && i == m_bloecke[b].anfang) {
            m_aussenVor.append(int(m_aussen.size()));
            if (m_bloecke[b].nummer > 0)
                m_nummernindex[m_bloecke[b].nummer].append(b);
            else
                m_blockindex[blockschluessel(m_bloecke[b].name, m_bloecke[b].adresse)].append(b);
            i = m_bloecke[b].ende;
            ++b;
            continue;
        }
        m_aussen.append(i); // outside every block: for everyone
    }
}

QStringView Mailtext::zeile(int i) const
{
    return QStringView(m_text).mid(m_zeilen[i].first, m_zeilen[i].second);
}

QVector<int> Mailtext::bloeckeVon(int nummer, const QString& name, const QString& adresse) const
{
    // In text order, as the blocks were indexed.
    QVector<int> eigene = nummer > 0 ? m_nummernindex.value(nummer) : QVector<int>();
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
    QString text;
    bool erste = true;
    const auto anhaengen = [&text, &erste](QStringView zeile) {
        if (!erste)
            text += QLatin1Char('\n');
        text += zeile;
        erste = false;
    };
    int aussen = 0;
    for (const int b : eigene) {
        if (b < 0 || b >= m_bloecke.size())
            continue;
        for (; aussen < m_aussenVor[b]; ++aussen)
            anhaengen(zeile(m_aussen[aussen]));
        // Of the member's own block only its text: not the marker, the
        // name, the address or the closing "#".
        const Blockstelle& block = m_bloecke[b];
        const int letzte = block.geschlossen ? block.ende - 1 : block.ende;
        for (int i = block.anfang + 3; i <= letzte; ++i)
            anhaengen(zeile(i));
    }
    for (; aussen < m_aussen.size(); ++aussen)
        anhaengen(zeile(m_aussen[aussen]));
    return text;
}
