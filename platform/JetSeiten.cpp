#include "platform/JetSeiten.h"

#include <QtEndian>

namespace {

constexpr char definitionsseitentyp = 0x02;
constexpr char datenseitentyp = 0x01;

std::uint32_t int32an(const QByteArray& daten, int stelle)
{
    return qFromLittleEndian<std::uint32_t>(daten.constData() + stelle);
}

std::uint16_t int16an(const QByteArray& daten, int stelle)
{
    return qFromLittleEndian<std::uint16_t>(daten.constData() + stelle);
}

} // namespace

JetSeiten::JetSeiten(const QString& pfad, int seitengroesse, bool jet3)
    : m_datei(pfad), m_groesse(seitengroesse), m_jet3(jet3)
{
    if (m_datei.open(QIODevice::ReadOnly))
        m_anzahl = std::uint32_t(m_datei.size() / m_groesse);
}

QString JetSeiten::seitepruefen(std::uint32_t nummer) const
{
    if (nummer < m_anzahl)
        return QString();
    return QStringLiteral("die Seite %1 fehlt (die Datei hat nur %2 Seiten); sie ist unvollständig.")
        .arg(nummer)
        .arg(m_anzahl);
}

std::optional<QByteArray> JetSeiten::seite(std::uint32_t nummer)
{
    if (nummer >= m_anzahl || !m_datei.seek(qint64(nummer) * m_groesse))
        return std::nullopt;
    QByteArray daten = m_datei.read(m_groesse);
    if (daten.size() != m_groesse)
        return std::nullopt;
    return daten;
}

// A row of a data page, addressed as the file does: page number times 256
// plus the row's number.
std::optional<QByteArray> JetSeiten::zeile(std::uint32_t seitenzeile)
{
    const std::optional<QByteArray> daten = seite(seitenzeile >> 8);
    if (!daten || daten->at(0) != datenseitentyp)
        return std::nullopt;
    const int zaehler = m_jet3 ? 8 : 12;
    const unsigned nummer = seitenzeile & 0xff;
    if (nummer >= int16an(*daten, zaehler))
        return std::nullopt;
    const int anfang = int16an(*daten, zaehler + 2 + int(nummer) * 2) & 0x1fff;
    const int ende = nummer == 0 ? m_groesse : int16an(*daten, zaehler + 2 + int(nummer - 1) * 2) & 0x1fff;
    if (anfang >= ende || ende > m_groesse)
        return std::nullopt;
    return daten->mid(anfang, ende - anfang);
}

// A usage map lists the pages of a table: either a bitmap from a first page
// on (kind 0), or the pages of bitmaps that each cover a stretch (kind 1).
QString JetSeiten::belegungpruefen(std::uint32_t seitenzeile)
{
    if (QString f = seitepruefen(seitenzeile >> 8); !f.isEmpty())
        return f;
    const std::optional<QByteArray> karte = zeile(seitenzeile);
    if (!karte || karte->isEmpty())
        return QStringLiteral("die Seitenliste einer Tabelle ist beschädigt.");
    const auto bitspruefen = [this](const QByteArray& bits, int ab, std::uint64_t erste) {
        for (int i = ab; i < bits.size(); ++i)
            for (int bit = 0; bit < 8; ++bit)
                if (bits.at(i) & (1 << bit))
                    if (QString f = seitepruefen(std::uint32_t(erste + std::uint64_t(i - ab) * 8 + bit));
                        !f.isEmpty())
                        return f;
        return QString();
    };
    if (karte->at(0) == 0)
        return karte->size() < 5 ? QStringLiteral("die Seitenliste einer Tabelle ist beschädigt.")
                                 : bitspruefen(*karte, 5, int32an(*karte, 1));
    if (karte->at(0) != 1)
        return QStringLiteral("die Seitenliste einer Tabelle hat eine unbekannte Form.");
    const std::uint64_t jeKartenseite = std::uint64_t(m_groesse - 4) * 8;
    for (int i = 0; 1 + (i + 1) * 4 <= karte->size(); ++i) {
        const std::uint32_t kartenseite = int32an(*karte, 1 + i * 4);
        if (kartenseite == 0)
            continue;
        const std::optional<QByteArray> bits = seite(kartenseite);
        if (!bits)
            return seitepruefen(kartenseite);
        if (QString f = bitspruefen(*bits, 4, std::uint64_t(i) * jeKartenseite); !f.isEmpty())
            return f;
    }
    return QString();
}

QString JetSeiten::tabellepruefen(std::uint32_t definitionsseite)
{
    if (!m_datei.isOpen())
        return QStringLiteral("sie kann nicht geöffnet werden.");
    const std::optional<QByteArray> definition = seite(definitionsseite);
    if (!definition)
        return seitepruefen(definitionsseite);
    if (definition->at(0) != definitionsseitentyp)
        return QStringLiteral("die Tabellendefinition auf Seite %1 ist beschädigt.").arg(definitionsseite);
    // A long definition continues on further pages.
    std::uint32_t weiter = int32an(*definition, 4);
    for (int schritte = 0; weiter != 0 && schritte < 256; ++schritte) {
        const std::optional<QByteArray> folge = seite(weiter);
        if (!folge)
            return seitepruefen(weiter);
        weiter = int32an(*folge, 4);
    }
    const int belegung = m_jet3 ? 35 : 55;
    for (int stelle : {belegung, belegung + 4})
        if (QString f = belegungpruefen(int32an(*definition, stelle)); !f.isEmpty())
            return f;
    return QString();
}
