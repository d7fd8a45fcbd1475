#include "support/Jetschreiber.h"

#include "platform/Betrag.h"
#include "platform/Zeichensatz.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <array>
#include <cstring>
#include <optional>

namespace Jetschreiber {

namespace {

constexpr int seitengroesse = 2048;
constexpr int kartenbytes = 64; // a usage map covers 512 pages

template <typename T> void setzen(QByteArray& daten, int stelle, T wert)
{
    qToLittleEndian<T>(wert, daten.data() + stelle);
}

template <typename T> QByteArray bytes(T wert)
{
    QByteArray daten(int(sizeof(T)), '\0');
    qToLittleEndian<T>(wert, daten.data());
    return daten;
}

// The header's second part is kept RC4-masked with a fixed key.
void rc4(QByteArray& daten, int anfang, int laenge)
{
    const std::array<unsigned char, 4> schluessel{0xc7, 0xda, 0x39, 0x6b};
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[std::size_t(i)] = static_cast<unsigned char>(i);
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[std::size_t(i)] + schluessel[std::size_t(i % 4)]) & 0xff;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
    }
    for (int n = 0, i = 0, j = 0; n < laenge; ++n) {
        i = (i + 1) & 0xff;
        j = (j + s[std::size_t(i)]) & 0xff;
        std::swap(s[std::size_t(i)], s[std::size_t(j)]);
        daten[anfang + n] = char(daten[anfang + n] ^ s[std::size_t((s[std::size_t(i)] + s[std::size_t(j)]) & 0xff)]);
    }
}

QByteArray kopfseite()
{
    QByteArray seite(seitengroesse, '\0');
    seite[1] = 0x01;
    std::memcpy(seite.data() + 4, "Standard Jet DB", 15);
    setzen<quint32>(seite, 0x14, 0); // Jet 3
    setzen<quint16>(seite, 0x3a, 0x409);
    setzen<quint16>(seite, 0x3c, 1252);
    rc4(seite, 0x18, 126);
    return seite;
}

int festgroesse(Jettyp typ)
{
    switch (typ) {
    case Jettyp::Byte: return 1;
    case Jettyp::Integer: return 2;
    case Jettyp::Long:
    case Jettyp::Single: return 4;
    case Jettyp::Double:
    case Jettyp::Datum:
    case Jettyp::Waehrung: return 8;
    case Jettyp::Boolesch: return 0;
    default: return -1; // variable
    }
}

quint8 typcode(Jettyp typ)
{
    switch (typ) {
    case Jettyp::Boolesch: return 0x01;
    case Jettyp::Byte: return 0x02;
    case Jettyp::Integer: return 0x03;
    case Jettyp::Long: return 0x04;
    case Jettyp::Waehrung: return 0x05;
    case Jettyp::Single: return 0x06;
    case Jettyp::Double: return 0x07;
    case Jettyp::Datum: return 0x08;
    case Jettyp::Ole: return 0x0b;
    case Jettyp::Memo: return 0x0c;
    default: return 0x0a;
    }
}

// The place of each column in a row: fixed ones by offset, variable ones
// by their number among the variable columns.
struct Aufbau
{
    QVector<int> festeStelle;  // -1 for a variable column
    QVector<int> variabelNummer; // -1 for a fixed column
    int festlaenge = 0;
    int variable = 0;
};

Aufbau aufbau(const QVector<Spalte>& spalten)
{
    Aufbau a;
    for (const Spalte& s : spalten) {
        const int groesse = festgroesse(s.typ);
        a.festeStelle << (groesse >= 0 ? a.festlaenge : -1);
        a.variabelNummer << (groesse >= 0 ? -1 : a.variable++);
        a.festlaenge += std::max(groesse, 0);
    }
    return a;
}

double jetdatum(const QVariant& wert)
{
    const QDateTime zeit = wert.typeId() == QMetaType::QDate ? QDateTime(wert.toDate(), QTime(0, 0)) : wert.toDateTime();
    // Before 30.12.1899 the days count down and the time of day still up:
    // 29.12.1899, 06:00 is -1.25.
    const double tage = double(QDate(1899, 12, 30).daysTo(zeit.date()));
    const double tageszeit = zeit.time().msecsSinceStartOfDay() / 86400000.0;
    return tage < 0 ? tage - tageszeit : tage + tageszeit;
}

QByteArray festwert(Jettyp typ, const QVariant& wert)
{
    switch (typ) {
    case Jettyp::Byte: return QByteArray(1, char(wert.toInt()));
    case Jettyp::Integer: return bytes<qint16>(qint16(wert.toInt()));
    case Jettyp::Long: return bytes<qint32>(wert.toInt());
    case Jettyp::Single: return bytes<float>(wert.toFloat());
    case Jettyp::Double: return bytes<double>(wert.toDouble());
    // A double stands as it is: a number that is no date, as a damaged file holds one.
    case Jettyp::Datum: return bytes<double>(wert.typeId() == QMetaType::Double ? wert.toDouble() : jetdatum(wert));
    case Jettyp::Waehrung: return bytes<qint64>(wert.value<Betrag>().einheiten());
    default: return QByteArray();
    }
}

// A memo up to this length stays in the row.
constexpr int memoinderzeile = 64;
// A long-value page holds one row: the page's head, one row offset, and
// in a chain the next link in front of the text.
constexpr int langwertplatz = seitengroesse - 10 - 2;

// Writes long values on pages of their own at the end of `seiten` and
// gives the memo field that points to them: its length with flags, the
// page and row of the first piece, four bytes unused; damaged when
// `schaden` says so.
QByteArray langwert(QVector<QByteArray>& seiten, const QByteArray& text, std::optional<Memoschaden> schaden)
{
    const auto seiteanfuegen = [&seiten](const QByteArray& zeile) {
        QByteArray seite(seitengroesse, '\0');
        seite[0] = 0x01;
        seite[1] = 0x01;
        std::memcpy(seite.data() + 4, "LVAL", 4);
        setzen<quint16>(seite, 8, 1);
        const int anfang = seitengroesse - int(zeile.size());
        std::memcpy(seite.data() + anfang, zeile.constData(), size_t(zeile.size()));
        setzen<quint16>(seite, 10, quint16(anfang));
        setzen<quint16>(seite, 2, quint16(anfang - 12));
        seiten << seite;
        return quint32(seiten.size() - 1) << 8;
    };
    const quint32 laenge = schaden == Memoschaden::KopfZuGross ? 0x3fffffffu : quint32(text.size());
    const auto feld = [&](quint32 flaggen, quint32 erste) {
        const quint32 zeile = schaden == Memoschaden::ZeileFehlt ? 1 : 0;
        return bytes<quint32>(laenge | flaggen) + bytes<quint32>(erste + zeile) + QByteArray(4, '\0');
    };
    if (text.size() <= langwertplatz)
        return feld(0x40000000u, seiteanfuegen(text));
    // A chain: each piece names the next one's page, the last one none.
    const int stueck = langwertplatz - 4;
    const qsizetype erste = qsizetype(seiten.size());
    const qsizetype anzahl = (text.size() + stueck - 1) / stueck;
    for (qsizetype i = 0; i < anzahl; ++i) {
        quint32 naechste = i + 1 < anzahl ? quint32(erste + i + 1) << 8 : 0;
        if (schaden == Memoschaden::KetteAbgeschnitten && i == 4)
            naechste = 0;
        if (schaden == Memoschaden::KetteImKreis && i == anzahl - 2)
            naechste = quint32(erste) << 8;
        seiteanfuegen(bytes<quint32>(naechste) + text.mid(i * stueck, stueck));
    }
    return feld(0, quint32(erste) << 8);
}

QByteArray variabelwert(Jettyp typ, const QVariant& wert, QVector<QByteArray>& seiten)
{
    if (wert.typeId() == qMetaTypeId<SchadhafterMemo>()) {
        const SchadhafterMemo memo = wert.value<SchadhafterMemo>();
        return langwert(seiten, windows1252::kodieren(memo.text), memo.schaden);
    }
    const QByteArray text = windows1252::kodieren(wert.toString());
    if (typ != Jettyp::Memo)
        return text;
    if (text.size() > memoinderzeile)
        return langwert(seiten, text, std::nullopt);
    // A memo short enough stays in the row, after a header that says so.
    return bytes<quint32>(quint32(text.size()) | 0x80000000u) + QByteArray(8, '\0') + text;
}

std::optional<QByteArray> zeile(const QVector<Spalte>& spalten, const QVariantList& werte, QVector<QByteArray>& seiten)
{
    const Aufbau a = aufbau(spalten);
    QByteArray z(1, char(spalten.size()));
    z += QByteArray(a.festlaenge, '\0');
    QByteArray nullmaske((spalten.size() + 7) / 8, '\0');
    QVector<int> anfaenge;
    for (int i = 0; i < spalten.size(); ++i) {
        const QVariant wert = werte.value(i);
        const Jettyp typ = spalten[i].typ;
        const bool vorhanden = typ == Jettyp::Boolesch ? wert.toBool() : wert.isValid();
        if (vorhanden)
            nullmaske[i / 8] = char(nullmaske[i / 8] | (1 << (i % 8)));
        if (a.variabelNummer[i] >= 0) {
            anfaenge << z.size();
            if (vorhanden)
                z += variabelwert(typ, wert, seiten);
        } else if (vorhanden && typ != Jettyp::Boolesch) {
            const QByteArray f = festwert(typ, wert);
            std::memcpy(z.data() + 1 + a.festeStelle[i], f.constData(), size_t(f.size()));
        }
    }
    anfaenge << z.size(); // the end of the variable data
    for (int i = anfaenge.size() - 1; i >= 0; --i)
        z += char(anfaenge[i]);
    z += char(a.variable);
    z += nullmaske;
    if (z.size() > 256 || anfaenge.last() > 255)
        return std::nullopt;
    return z;
}

// A data page of `besitzer` (the page of its table's definition) holding
// `zeilen`, placed from the page's end towards its front.
QByteArray datenseite(quint32 besitzer, const QVector<QByteArray>& zeilen)
{
    QByteArray seite(seitengroesse, '\0');
    seite[0] = 0x01;
    seite[1] = 0x01;
    setzen<quint32>(seite, 4, besitzer);
    setzen<quint16>(seite, 8, quint16(zeilen.size()));
    int ende = seitengroesse;
    for (int i = 0; i < zeilen.size(); ++i) {
        ende -= int(zeilen[i].size());
        std::memcpy(seite.data() + ende, zeilen[i].constData(), size_t(zeilen[i].size()));
        setzen<quint16>(seite, 10 + 2 * i, quint16(ende));
    }
    setzen<quint16>(seite, 2, quint16(ende - 10 - 2 * zeilen.size()));
    return seite;
}

QByteArray nutzungskarte(const QVector<quint32>& seiten)
{
    QByteArray karte(5 + kartenbytes, '\0');
    for (quint32 s : seiten)
        karte[int(5 + s / 8)] = char(karte[int(5 + s / 8)] | (1 << (s % 8)));
    return karte;
}

QByteArray definitionsseite(const QVector<Spalte>& spalten, int zeilenzahl, bool system, quint32 karte,
                            quint32 freikarte)
{
    const Aufbau a = aufbau(spalten);
    QByteArray seite(seitengroesse, '\0');
    seite[0] = 0x02;
    seite[1] = 0x01;
    setzen<quint32>(seite, 12, quint32(zeilenzahl));
    seite[20] = char(system ? 0x4e : 0x53);
    setzen<quint16>(seite, 21, quint16(spalten.size()));
    setzen<quint16>(seite, 23, quint16(a.variable));
    setzen<quint16>(seite, 25, quint16(spalten.size()));
    setzen<quint32>(seite, 35, karte);
    setzen<quint32>(seite, 39, freikarte);
    int stelle = 43;
    for (int i = 0; i < spalten.size(); ++i) {
        const Spalte& s = spalten[i];
        const int fest = festgroesse(s.typ);
        seite[stelle] = char(typcode(s.typ));
        setzen<quint16>(seite, stelle + 1, quint16(i));
        setzen<quint16>(seite, stelle + 3, quint16(std::max(a.variabelNummer[i], 0)));
        setzen<quint16>(seite, stelle + 5, quint16(i));
        setzen<quint16>(seite, stelle + 7, 0x409);
        seite[stelle + 13] = char(fest >= 0 ? 0x03 : 0x02);
        setzen<quint16>(seite, stelle + 14, quint16(std::max(a.festeStelle[i], 0)));
        setzen<quint16>(seite, stelle + 16, quint16(s.typ == Jettyp::Text ? s.laenge : std::max(fest, 0)));
        stelle += 18;
    }
    for (const Spalte& s : spalten) {
        const QByteArray name = windows1252::kodieren(s.name);
        seite[stelle++] = char(name.size());
        std::memcpy(seite.data() + stelle, name.constData(), size_t(name.size()));
        stelle += int(name.size());
    }
    setzen<quint32>(seite, 8, quint32(stelle - 8));
    return seite;
}

} // namespace

bool schreiben(const QString& pfad, const QVector<Tabelle>& tabellen)
{
    // Pages: 0 header, 1 the usage maps, 2 the catalogue's definition, 3 its
    // rows, then per table its definition and one page of rows each.
    QVector<QByteArray> seiten(4);
    QVector<QByteArray> karten;
    const auto kartenzeile = [&karten](const QByteArray& karte) {
        karten << karte;
        return quint32((1u << 8) | quint32(karten.size() - 1));
    };
    const QVector<Spalte> katalogspalten = {{QStringLiteral("Id"), Jettyp::Long, 4},
                                            {QStringLiteral("Name"), Jettyp::Text, 128},
                                            {QStringLiteral("Type"), Jettyp::Integer, 2},
                                            {QStringLiteral("Flags"), Jettyp::Long, 4},
                                            {QStringLiteral("LvProp"), Jettyp::Ole, 0}};
    QVector<QByteArray> katalogzeilen;
    for (const Tabelle& t : tabellen) {
        // Long values first: their pages lie before the table's definition.
        QVector<QVector<QByteArray>> datenseiten(1);
        int belegt = 10;
        for (const QVariantList& werte : t.zeilen) {
            const std::optional<QByteArray> z = zeile(t.spalten, werte, seiten);
            if (!z)
                return false;
            if (belegt + z->size() + 2 > seitengroesse) {
                datenseiten.append(QVector<QByteArray>());
                belegt = 10;
            }
            datenseiten.last() << *z;
            belegt += int(z->size()) + 2;
        }
        const quint32 definition = quint32(seiten.size());
        QVector<quint32> nummern;
        for (int i = 0; i < datenseiten.size(); ++i)
            nummern << definition + 1 + quint32(i);
        seiten << definitionsseite(t.spalten, int(t.zeilen.size()), false, kartenzeile(nutzungskarte(nummern)),
                                   kartenzeile(nutzungskarte({})));
        for (const auto& z : datenseiten)
            seiten << datenseite(definition, z);
        katalogzeilen << *zeile(katalogspalten, {int(definition), t.name, 1, 0, QVariant()}, seiten);
    }
    seiten[0] = kopfseite();
    seiten[2] = definitionsseite(katalogspalten, int(katalogzeilen.size()), true, kartenzeile(nutzungskarte({3})),
                                 kartenzeile(nutzungskarte({})));
    seiten[3] = datenseite(2, katalogzeilen);
    seiten[1] = datenseite(0, karten);
    QFile datei(pfad);
    if (!datei.open(QIODevice::WriteOnly))
        return false;
    for (const QByteArray& s : seiten)
        datei.write(s);
    return datei.flush();
}

} // namespace Jetschreiber
