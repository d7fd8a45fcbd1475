#include "platform/JetSeiten.h"

#include <QSet>
#include <QtEndian>

namespace {

constexpr char definitionsseitentyp = 0x02;
constexpr char datenseitentyp = 0x01;
constexpr char kartenseitentyp = 0x05;

std::uint32_t int32an(const QByteArray& daten, int stelle)
{
    return qFromLittleEndian<std::uint32_t>(daten.constData() + stelle);
}

std::uint16_t int16an(const QByteArray& daten, int stelle)
{
    return qFromLittleEndian<std::uint16_t>(daten.constData() + stelle);
}

// A long value's field: its length with two flags in the top bits, the
// page and row of its first piece, four bytes unused.
constexpr int langwertkopf = 12;
constexpr std::uint32_t langwertart = 0xc0000000u;
constexpr std::uint32_t inderzeile = 0x80000000u;
constexpr std::uint32_t eineseite = 0x40000000u;
// libmdb reads a chain only up to this length (the top byte must be 0).
constexpr std::uint32_t laengstekette = 0x00ffffffu;

// What kind of page a page's first byte says it is, for a fault that names it.
QString seitenart(char typ)
{
    switch (typ) {
    case 0x00: return QStringLiteral("der Dateikopf");
    case datenseitentyp: return QStringLiteral("eine Datenseite");
    case definitionsseitentyp: return QStringLiteral("eine Tabellendefinition");
    case 0x03:
    case 0x04: return QStringLiteral("eine Indexseite");
    default: return QStringLiteral("eine Seite unbekannter Art");
    }
}

QString zeilefehlt(std::uint32_t verweis)
{
    return QStringLiteral("er verweist auf die Zeile %1 der Seite %2, die es nicht gibt").arg(verweis & 0xff).arg(verweis >> 8);
}

QString laengevergleichen(std::uint32_t genannt, qsizetype gespeichert)
{
    if (gespeichert == qsizetype(genannt))
        return QString();
    return QStringLiteral("sein Kopf nennt %1 Bytes, gespeichert sind %2").arg(genannt).arg(gespeichert);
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
    m_unvollstaendig = nummer >= m_anzahl;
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

// A row's place on a data page, addressed as the file does: page number
// times 256 plus the row's number. Its bytes run to where the row before
// it begins (the page's end for the first).
std::optional<JetSeiten::Platz> JetSeiten::platz(std::uint32_t seitenzeile)
{
    const std::optional<QByteArray> daten = seite(seitenzeile >> 8);
    if (!daten || daten->at(0) != datenseitentyp)
        return std::nullopt;
    const int zaehler = zaehlerstelle();
    const unsigned nummer = seitenzeile & 0xff;
    if (nummer >= int16an(*daten, zaehler) || zaehler + 2 + int(nummer + 1) * 2 > m_groesse)
        return std::nullopt;
    const std::uint16_t versatz = int16an(*daten, zaehler + 2 + int(nummer) * 2);
    const int anfang = versatz & 0x1fff;
    const int ende = nummer == 0 ? m_groesse : int16an(*daten, zaehler + 2 + int(nummer - 1) * 2) & 0x1fff;
    if (anfang >= ende || ende > m_groesse)
        return std::nullopt;
    return Platz{std::uint16_t(versatz & 0xc000), int32an(*daten, 4), daten->mid(anfang, ende - anfang)};
}

std::optional<QByteArray> JetSeiten::zeile(std::uint32_t seitenzeile)
{
    std::optional<Platz> p = platz(seitenzeile);
    if (!p)
        return std::nullopt;
    return std::move(p->daten);
}

// A usage map lists the pages of a table: either a bitmap from a first page
// on (kind 0), or the pages of bitmaps that each cover a stretch (kind 1).
// The pages in ascending order, or none and `fehler` set.
std::optional<QVector<std::uint32_t>> JetSeiten::belegung(std::uint32_t seitenzeile, QString* fehler)
{
    if (QString f = seitepruefen(seitenzeile >> 8); !f.isEmpty()) {
        *fehler = f;
        return std::nullopt;
    }
    const std::optional<QByteArray> karte = zeile(seitenzeile);
    if (!karte || karte->isEmpty() || (karte->at(0) == 0 && karte->size() < 5)) {
        *fehler = QStringLiteral("die Seitenliste einer Tabelle ist beschädigt.");
        return std::nullopt;
    }
    QVector<std::uint32_t> seiten;
    const auto bitslesen = [&seiten](const QByteArray& bits, int ab, std::uint64_t erste) {
        for (int i = ab; i < bits.size(); ++i)
            for (int bit = 0; bit < 8; ++bit)
                if (bits.at(i) & (1 << bit))
                    seiten.append(std::uint32_t(erste + std::uint64_t(i - ab) * 8 + std::uint64_t(bit)));
    };
    if (karte->at(0) == 0) {
        bitslesen(*karte, 5, int32an(*karte, 1));
        return seiten;
    }
    if (karte->at(0) != 1) {
        *fehler = QStringLiteral("die Seitenliste einer Tabelle hat eine unbekannte Form.");
        return std::nullopt;
    }
    const std::uint64_t jeKartenseite = std::uint64_t(m_groesse - 4) * 8;
    for (int i = 0; 1 + (i + 1) * 4 <= karte->size(); ++i) {
        const std::uint32_t kartenseite = int32an(*karte, 1 + i * 4);
        if (kartenseite == 0)
            continue;
        const std::optional<QByteArray> bits = seite(kartenseite);
        if (!bits) {
            *fehler = seitepruefen(kartenseite);
            return std::nullopt;
        }
        // Read as a bitmap, another page (a table's definition) would name
        // pages far beyond the file's end, and a whole file look cut.
        if (bits->at(0) != kartenseitentyp) {
            *fehler = QStringLiteral("die Seitenliste einer Tabelle verweist auf die Seite %1, die keine Seitenliste "
                                     "ist, sondern %2.")
                          .arg(kartenseite)
                          .arg(seitenart(bits->at(0)));
            return std::nullopt;
        }
        bitslesen(*bits, 4, std::uint64_t(i) * jeKartenseite);
    }
    return seiten;
}

QString JetSeiten::belegungpruefen(std::uint32_t seitenzeile)
{
    QString fehler;
    const std::optional<QVector<std::uint32_t>> seiten = belegung(seitenzeile, &fehler);
    if (!seiten)
        return fehler;
    for (std::uint32_t nummer : *seiten)
        if (QString f = seitepruefen(nummer); !f.isEmpty())
            return f;
    return QString();
}

QString JetSeiten::tabellepruefen(std::uint32_t definitionsseite)
{
    m_unvollstaendig = false;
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
    const int karte = m_jet3 ? 35 : 55;
    for (int stelle : {karte, karte + 4})
        if (QString f = belegungpruefen(int32an(*definition, stelle)); !f.isEmpty())
            return f;
    return QString();
}

QString JetSeiten::langwertpruefen(const QByteArray& feld)
{
    if (feld.size() < langwertkopf)
        return QStringLiteral("sein Kopf ist unvollständig");
    const std::uint32_t kopf = int32an(feld, 0);
    const std::uint32_t laenge = kopf & ~langwertart;
    const std::uint64_t dateigroesse = std::uint64_t(m_anzahl) * std::uint64_t(m_groesse);
    if (laenge > dateigroesse)
        return QStringLiteral("sein Kopf nennt %1 Bytes, die ganze Datei hat nur %2").arg(laenge).arg(dateigroesse);
    const std::uint32_t verweis = int32an(feld, 4);
    switch (kopf & langwertart) {
    case inderzeile: return laengevergleichen(laenge, feld.size() - langwertkopf);
    case eineseite: {
        const std::optional<QByteArray> text = zeile(verweis);
        return text ? laengevergleichen(laenge, text->size()) : zeilefehlt(verweis);
    }
    case 0: return kettepruefen(verweis, laenge);
    default: return QStringLiteral("sein Kopf hat eine unbekannte Form");
    }
}

// Each piece of a chain begins with the page and row of the next one; the
// last names none. libmdb follows the first link whatever it names.
QString JetSeiten::kettepruefen(std::uint32_t verweis, std::uint32_t laenge)
{
    if (laenge > laengstekette)
        return QStringLiteral("er ist mit %1 Bytes zu lang, um gelesen zu werden").arg(laenge);
    QSet<std::uint32_t> besucht;
    std::uint64_t gelesen = 0;
    do {
        if (besucht.contains(verweis))
            return QStringLiteral("seine Seitenkette läuft im Kreis (sie kehrt zur Seite %1 zurück)").arg(verweis >> 8);
        besucht.insert(verweis);
        const std::optional<QByteArray> stueck = zeile(verweis);
        if (!stueck)
            return zeilefehlt(verweis);
        if (stueck->size() < 4)
            return QStringLiteral("ein Glied seiner Seitenkette auf Seite %1 ist zu kurz").arg(verweis >> 8);
        gelesen += std::uint64_t(stueck->size() - 4);
        if (gelesen > laenge)
            return QStringLiteral("seine Seitenkette enthält mehr als die %1 Bytes, die sein Kopf nennt").arg(laenge);
        verweis = int32an(*stueck, 0);
    } while (verweis != 0);
    if (gelesen < laenge)
        return QStringLiteral("seine Seitenkette endet nach %1 der %2 Bytes, die sein Kopf nennt").arg(gelesen).arg(laenge);
    return QString();
}

namespace {

QString zeilenort(std::uint32_t seitenzeile)
{
    return QStringLiteral("Zeile %1 auf Seite %2").arg(seitenzeile & 0xff).arg(seitenzeile >> 8);
}

} // namespace

// Follows the pointer a moved row's place holds, and those of the places
// it leads to that moved on, to the place that holds the row's data. The
// data of a moved row is flagged 0x8000 so that a scan passes over it;
// that flag does not count here.
QString JetSeiten::verweisfolgen(std::uint32_t verweisplatz, std::uint32_t besitzer, std::uint32_t* ziel)
{
    QSet<std::uint32_t> besucht{verweisplatz};
    std::uint32_t ort = verweisplatz;
    std::optional<Platz> p = platz(ort);
    while (p && (p->flaggen & 0x4000)) {
        if (p->daten.size() < 4)
            return QStringLiteral("der Verweis der verschobenen %1 ist zu kurz").arg(zeilenort(ort));
        const std::uint32_t weiter = int32an(p->daten, 0);
        if (besucht.contains(weiter))
            return QStringLiteral("die Verweise der verschobenen %1 laufen im Kreis (zurück zur %2)")
                .arg(zeilenort(verweisplatz), zeilenort(weiter));
        besucht.insert(weiter);
        p = platz(weiter);
        if (!p || p->besitzer != besitzer)
            return QStringLiteral("die verschobene %1 verweist auf die %2, die es in der Tabelle nicht gibt")
                .arg(zeilenort(verweisplatz), zeilenort(weiter));
        ort = weiter;
    }
    if (!p)
        return QStringLiteral("die %1 ist nicht lesbar").arg(zeilenort(ort));
    *ziel = ort;
    return QString();
}

JetSeiten::Zeilenverzeichnis JetSeiten::zeilenverzeichnis(std::uint32_t definitionsseite)
{
    Zeilenverzeichnis verzeichnis;
    const std::optional<QByteArray> definition = seite(definitionsseite);
    if (!definition || definition->at(0) != definitionsseitentyp) {
        verzeichnis.fehler = QStringLiteral("die Tabellendefinition auf Seite %1 ist beschädigt").arg(definitionsseite);
        return verzeichnis;
    }
    const std::optional<QVector<std::uint32_t>> seiten =
        belegung(int32an(*definition, m_jet3 ? 35 : 55), &verzeichnis.fehler);
    if (!seiten)
        return verzeichnis;
    const int zaehler = zaehlerstelle();
    for (std::uint32_t nummer : *seiten) {
        // The map may name pages the table gave up; only its own data
        // pages hold its rows.
        const std::optional<QByteArray> daten = nummer == 0 ? std::nullopt : seite(nummer);
        if (!daten || daten->at(0) != datenseitentyp || int32an(*daten, 4) != definitionsseite)
            continue;
        // A row's number is one byte.
        const int anzahl = int16an(*daten, zaehler);
        if (anzahl > 256 || zaehler + 2 + anzahl * 2 > m_groesse) {
            verzeichnis.fehler = QStringLiteral("die Seite %1 nennt mehr Zeilen, als sie fassen kann").arg(nummer);
            return verzeichnis;
        }
        for (int i = 0; i < anzahl; ++i) {
            const std::uint16_t versatz = int16an(*daten, zaehler + 2 + i * 2);
            const std::uint32_t ort = (nummer << 8) | std::uint32_t(i);
            if ((versatz & 0xc000) == 0x8000)
                verzeichnis.geloeschte.append(ort);
            if (versatz & 0x8000)
                continue;
            std::uint32_t ziel = ort;
            if (versatz & 0x4000)
                if (QString f = verweisfolgen(ort, definitionsseite, &ziel); !f.isEmpty()) {
                    verzeichnis.fehler = f;
                    return verzeichnis;
                }
            verzeichnis.zeilen.append(ziel);
        }
    }
    // A moved row's data is flagged as a deleted row is; it is no loss.
    const QSet<std::uint32_t> gelesen(verzeichnis.zeilen.cbegin(), verzeichnis.zeilen.cend());
    verzeichnis.geloeschte.removeIf([&gelesen](std::uint32_t ort) { return gelesen.contains(ort); });
    return verzeichnis;
}
