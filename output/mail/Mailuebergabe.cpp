#include "output/mail/Mailuebergabe.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"

#include <QFile>
#include <QRegularExpression>

namespace {

const QString blockanfang = QStringLiteral("###Mailinfo###");
const QString blockende = QStringLiteral("#");

bool gleich(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

QString mailuebergabepfad()
{
    return datenordner + QStringLiteral("mail.txt");
}

bool mailuebergabeschreiben(const QVector<Mailinfoblock>& bloecke)
{
    QStringList zeilen;
    for (const Mailinfoblock& block : bloecke) {
        zeilen << blockanfang << block.name << block.adresse;
        // A text line that reads as a block marker would open a block of
        // nobody's: it is quoted. A "#" line stays, the block ends at its
        // last one.
        for (const QString& zeile : block.zeilen)
            zeilen << (zeile.trimmed() == blockanfang ? QStringLiteral("> ") + zeile : zeile);
        zeilen << blockende;
    }
    return Textdatei::schreiben(mailuebergabepfad(), zeilen);
}

QString mailuebergabelesen()
{
    QStringList zeilen;
    if (!Textdatei::lesen(mailuebergabepfad(), zeilen))
        return QString();
    QString text;
    for (const QString& zeile : zeilen)
        text += zeile + QLatin1Char('\n');
    return text;
}

void mailuebergabeloeschen()
{
    QFile::remove(mailuebergabepfad());
}

Mailtext::Mailtext(const QString& text)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    m_zeilen = text.split(zeilenende);
    for (int i = 0; i < m_zeilen.size(); ++i) {
        if (m_zeilen[i].trimmed() != blockanfang)
            continue;
        Blockstelle block;
        block.anfang = i;
        block.name = m_zeilen.value(i + 1).trimmed();
        block.adresse = m_zeilen.value(i + 2).trimmed();
        // A member's text may hold "#" lines of its own (a letter, a
        // remark): the block ends at the last "#" before the next marker.
        int naechster = qMin(i + 3, int(m_zeilen.size()));
        while (naechster < m_zeilen.size() && m_zeilen[naechster].trimmed() != blockanfang)
            ++naechster;
        int ende = naechster - 1;
        while (ende >= i + 3 && m_zeilen[ende].trimmed() != blockende)
            --ende;
        block.geschlossen = ende >= i + 3;
        block.ende = block.geschlossen ? ende : naechster - 1;
        m_bloecke.append(block);
        i = block.ende;
    }
}

QVector<int> Mailtext::bloeckeVon(const QString& name, const QString& adresse) const
{
    QVector<int> eigene;
    for (int b = 0; b < m_bloecke.size(); ++b)
        if (gleich(m_bloecke[b].name, name) && gleich(m_bloecke[b].adresse, adresse))
            eigene.append(b);
    return eigene;
}

QString Mailtext::textFuer(const QVector<int>& eigeneBloecke) const
{
    QStringList ergebnis;
    int b = 0;
    for (int i = 0; i < m_zeilen.size(); ++i) {
        while (b < m_bloecke.size() && m_bloecke[b].ende < i)
            ++b;
        if (b == m_bloecke.size() || i < m_bloecke[b].anfang) {
            ergebnis << m_zeilen[i]; // outside every block: for everyone
            continue;
        }
        const Blockstelle& block = m_bloecke[b];
        const bool kopfOderEnde = i < block.anfang + 3 || (i == block.ende && block.geschlossen);
        if (!kopfOderEnde && eigeneBloecke.contains(b))
            ergebnis << m_zeilen[i];
    }
    return ergebnis.join(QLatin1Char('\n'));
}
