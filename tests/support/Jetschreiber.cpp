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

// What differs between the two versions: the page size, where a data
// page counts its rows, how a table's definition, a row and a text are
// laid out.
struct Format
{
    bool jet4 = false;
    int seitengroesse = 2048;
    int zaehler = 8; // the row count of a data page; its row offsets follow
    int maxzeile = 256;

    explicit Format(Jetversion version)
        : jet4(version == Jetversion::Jet4), seitengroesse(jet4 ? 4096 : 2048), zaehler(jet4 ? 12 : 8),
          maxzeile(jet4 ? 4000 : 256)
    {
    }
    QByteArray text(const QString& wert) const
    {
        if (!jet4)
            return windows1252::kodieren(wert);
        QByteArray ucs2;
        for (QChar c : wert) {
            ucs2 += char(c.unicode() & 0xff);
            ucs2 += char(c.unicode() >> 8);
        }
        return ucs2;
    }
    // A long value's page holds one row: the page's head, one row offset.
    int langwertplatz() const { return seitengroesse - zaehler - 2 - 2; }
};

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

QByteArray kopfseite(const Format& f)
{
    QByteArray seite(f.seitengroesse, '\0');
    seite[1] = 0x01;
    std::memcpy(seite.data() + 4, "Standard Jet DB", 15);
    setzen<quint32>(seite, 0x14, f.jet4 ? 1 : 0);
    setzen<quint16>(seite, f.jet4 ? 0x6e : 0x3a, 0x409);
    setzen<quint16>(seite, 0x3c, 1252);
    rc4(seite, 0x18, f.jet4 ? 128 : 126);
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

// A memo up to this many bytes stays in the row.
constexpr int memoinderzeile = 64;

// The flags of a row's offset.
constexpr quint16 nichtgelesen = 0x8000;
constexpr quint16 verschoben = 0x4000;

// One place on a data page: the row's bytes or a moved row's pointer,
// with the flags of its offset.
struct Platz
{
    QByteArray daten;
    quint16 flaggen = 0;
    // A pointer (its bytes are set once every place has its page): to the
    // place of this index among the table's own places or, with
    // `aufVerlegte`, among those of its moved rows; or to `fest`.
    int verweis = -1;
    bool aufVerlegte = false;
    quint32 fest = 0;
};

class Schreiber
{
public:
    explicit Schreiber(Jetversion version) : m_f(version), m_seiten(4) {}

    bool schreiben(const QString& pfad, const QVector<Tabelle>& tabellen)
    {
        const QVector<Spalte> katalogspalten = {{QStringLiteral("Id"), Jettyp::Long, 4},
                                                {QStringLiteral("Name"), Jettyp::Text, 128},
                                                {QStringLiteral("Type"), Jettyp::Integer, 2},
                                                {QStringLiteral("Flags"), Jettyp::Long, 4},
                                                {QStringLiteral("LvProp"), Jettyp::Ole, 0}};
        Tabelle katalog{QStringLiteral("MSysObjects"), katalogspalten, {}, {}};
        for (const Tabelle& t : tabellen) {
            const std::optional<quint32> definition = tabelleschreiben(t, {});
            if (!definition)
                return false;
            katalog.zeilen << QVariantList{int(*definition), t.name, 1, 0, QVariant()};
            katalog.staende << t.imKatalog;
        }
        // The catalogue's definition lies on page 2, its rows on page 3
        // (those of its moved rows after the tables).
        if (!tabelleschreiben(katalog, 2, {3}))
            return false;
        m_seiten[0] = kopfseite(m_f);
        m_seiten[1] = datenseite(0, m_karten);
        QFile datei(pfad);
        if (!datei.open(QIODevice::WriteOnly))
            return false;
        for (const QByteArray& s : m_seiten)
            datei.write(s);
        return datei.flush();
    }

private:
    // Writes the long values of `t`, its definition (on page
    // `definitionsseite` when given) and its data pages; the page of its
    // definition, or none when a row does not fit.
    std::optional<quint32> tabelleschreiben(const Tabelle& t, std::optional<quint32> definitionsseite,
                                            const QVector<quint32>& vorbehalten = {})
    {
        QVector<Platz> plaetze;   // on the table's first data pages, in the rows' order
        QVector<Platz> verlegte;  // on the data pages after them
        int gezaehlt = 0;
        for (qsizetype i = 0; i < t.zeilen.size(); ++i) {
            const Zeilenstand stand = t.staende.value(i, Zeilenstand::Lebend);
            const std::optional<QByteArray> z = zeile(t.spalten, t.zeilen[i]);
            if (!z)
                return std::nullopt;
            if (!zeileeinordnen(t, i, stand, *z, &plaetze, &verlegte))
                return std::nullopt;
            if (stand != Zeilenstand::Geloescht && stand != Zeilenstand::GeloeschtVerweis
                && stand != Zeilenstand::VerschobenGeloescht)
                ++gezaehlt;
        }
        // The places moved rows lie in are numbered after the table's own.
        const qsizetype eigene = plaetze.size();
        plaetze += verlegte;
        const quint32 definition = definitionsseite ? *definitionsseite : quint32(m_seiten.size());
        if (!definitionsseite)
            m_seiten << QByteArray();
        // Each place gets its page and row: the table's own from the first
        // data page on (the pages `vorbehalten` first), the moved ones'
        // after them.
        const QVector<QVector<int>> seiten = seitenaufteilen(plaetze, eigene);
        QVector<quint32> nummern;
        for (int s = 0; s < seiten.size(); ++s)
            nummern << (s < vorbehalten.size() ? vorbehalten[s] : quint32(m_seiten.size() + s - vorbehalten.size()));
        QVector<quint32> orte(plaetze.size());
        for (int s = 0; s < seiten.size(); ++s)
            for (int r = 0; r < seiten[s].size(); ++r)
                orte[seiten[s][r]] = (nummern[s] << 8) | quint32(r);
        for (Platz& p : plaetze)
            if (p.verweis >= 0)
                p.daten = bytes<quint32>(orte[p.verweis + (p.aufVerlegte ? int(eigene) : 0)]);
            else if (p.fest != 0)
                p.daten = bytes<quint32>(p.fest);
        for (int s = 0; s < seiten.size(); ++s) {
            QVector<Platz> seite;
            for (int index : seiten[s])
                seite << plaetze[index];
            if (s < vorbehalten.size())
                m_seiten[qsizetype(nummern[s])] = datenseite(definition, seite);
            else
                m_seiten << datenseite(definition, seite);
        }
        const QByteArray karte = t.karteAufDefinition ? QByteArray(1, '\x01') + bytes<quint32>(definition) : nutzungskarte(nummern);
        m_seiten[qsizetype(definition)] = definitionsseite_(t.spalten, gezaehlt, definitionsseite.has_value(),
                                                           kartenzeile(karte), kartenzeile(nutzungskarte({})));
        return definition;
    }

    // Puts the row `z` (the row `i` of `t`) as `stand` says: its own place
    // and, for a moved row, the places on the later pages.
    bool zeileeinordnen(const Tabelle& t, qsizetype i, Zeilenstand stand, const QByteArray& z, QVector<Platz>* plaetze,
                        QVector<Platz>* verlegte)
    {
        const auto verlegen = [&](const Platz& p) {
            *verlegte << p;
            return int(verlegte->size() - 1);
        };
        switch (stand) {
        case Zeilenstand::Lebend: *plaetze << Platz{z, 0}; return true;
        case Zeilenstand::Geloescht: *plaetze << Platz{z, nichtgelesen}; return true;
        case Zeilenstand::GeloeschtVerweis: *plaetze << Platz{z, nichtgelesen | verschoben}; return true;
        case Zeilenstand::Verschoben:
            *plaetze << Platz{{}, verschoben, verlegen(Platz{z, nichtgelesen}), true};
            return true;
        case Zeilenstand::VerschobenGeloescht:
            *plaetze << Platz{{}, nichtgelesen | verschoben, verlegen(Platz{z, nichtgelesen}), true};
            return true;
        case Zeilenstand::DreimalVerschoben: {
            for (int nummer = 1; nummer <= 2; ++nummer) {
                const std::optional<QByteArray> frueher = zeile(t.spalten, fruehererStand(t.spalten, t.zeilen[i], nummer));
                if (!frueher)
                    return false;
                verlegen(Platz{*frueher, nichtgelesen});
            }
            const int daten = verlegen(Platz{z, nichtgelesen});
            *plaetze << Platz{{}, verschoben, verlegen(Platz{{}, nichtgelesen | verschoben, daten, true}), true};
            return true;
        }
        case Zeilenstand::VerweisInsLeere:
            *plaetze << Platz{{}, verschoben, -1, false, 0x00fffff0u << 8};
            return true;
        case Zeilenstand::VerweisImKreis: {
            // The second pointer leads back to the row's own place, the
            // next of the table's own places.
            const int eigen = int(plaetze->size());
            *plaetze << Platz{{}, verschoben, verlegen(Platz{{}, nichtgelesen | verschoben, eigen, false}), true};
            return true;
        }
        }
        return false;
    }

    // The values of an earlier copy of a changed row: each text "Stand 1"
    // (or 2) cut to the length of the newest one, so that the copy fits
    // where the row did; each memo long enough for pages of its own with
    // " (Stand 1)" at its end.
    QVariantList fruehererStand(const QVector<Spalte>& spalten, QVariantList werte, int stand) const
    {
        for (int i = 0; i < spalten.size() && i < werte.size(); ++i) {
            if (werte[i].typeId() != QMetaType::QString || (spalten[i].typ != Jettyp::Text && spalten[i].typ != Jettyp::Memo))
                continue;
            const QString text = werte[i].toString();
            if (spalten[i].typ == Jettyp::Memo && m_f.text(text).size() > memoinderzeile)
                werte[i] = text + QStringLiteral(" (Stand %1)").arg(stand);
            else
                werte[i] = QStringLiteral("Stand %1").arg(stand).left(text.size());
        }
        return werte;
    }

    // The places of each data page, in order: the table's own places fill
    // pages, then the moved ones begin on a page of their own.
    QVector<QVector<int>> seitenaufteilen(const QVector<Platz>& plaetze, qsizetype eigene) const
    {
        QVector<QVector<int>> seiten(1);
        int belegt = m_f.zaehler + 2;
        for (int i = 0; i < plaetze.size(); ++i) {
            const int groesse = int(std::max<qsizetype>(plaetze[i].daten.size(), 4)) + 2;
            const bool neu = (i == eigene && i > 0 && !seiten.last().isEmpty());
            if (neu || belegt + groesse > m_f.seitengroesse || seiten.last().size() == 255) {
                seiten.append(QVector<int>());
                belegt = m_f.zaehler + 2;
            }
            seiten.last() << i;
            belegt += groesse;
        }
        return seiten;
    }

    // Writes long values on pages of their own at the end of the pages and
    // gives the memo field that points to them: its length with flags, the
    // page and row of the first piece, four bytes unused; damaged when
    // `schaden` says so.
    QByteArray langwert(const QByteArray& text, std::optional<Memoschaden> schaden)
    {
        const auto seiteanfuegen = [this](const QByteArray& zeile) {
            QByteArray seite(m_f.seitengroesse, '\0');
            seite[0] = 0x01;
            seite[1] = 0x01;
            std::memcpy(seite.data() + 4, "LVAL", 4);
            setzen<quint16>(seite, m_f.zaehler, 1);
            const int anfang = m_f.seitengroesse - int(zeile.size());
            std::memcpy(seite.data() + anfang, zeile.constData(), size_t(zeile.size()));
            setzen<quint16>(seite, m_f.zaehler + 2, quint16(anfang));
            setzen<quint16>(seite, 2, quint16(anfang - m_f.zaehler - 4));
            m_seiten << seite;
            return quint32(m_seiten.size() - 1) << 8;
        };
        const quint32 laenge = schaden == Memoschaden::KopfZuGross ? 0x3fffffffu : quint32(text.size());
        const auto feld = [&](quint32 flaggen, quint32 erste) {
            const quint32 zeile = schaden == Memoschaden::ZeileFehlt ? 1 : 0;
            return bytes<quint32>(laenge | flaggen) + bytes<quint32>(erste + zeile) + QByteArray(4, '\0');
        };
        const int platz = m_f.langwertplatz();
        if (text.size() <= platz)
            return feld(0x40000000u, seiteanfuegen(text));
        // A chain: each piece names the next one's page, the last one none.
        const int stueck = platz - 4;
        const qsizetype erste = m_seiten.size();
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

    QByteArray variabelwert(Jettyp typ, const QVariant& wert)
    {
        if (wert.typeId() == qMetaTypeId<SchadhafterMemo>()) {
            const SchadhafterMemo memo = wert.value<SchadhafterMemo>();
            return langwert(m_f.text(memo.text), memo.schaden);
        }
        const QByteArray text = m_f.text(wert.toString());
        if (typ != Jettyp::Memo)
            return text;
        if (text.size() > memoinderzeile)
            return langwert(text, std::nullopt);
        // A memo short enough stays in the row, after a header that says so.
        return bytes<quint32>(quint32(text.size()) | 0x80000000u) + QByteArray(8, '\0') + text;
    }

    // A row: its column count, the fixed columns, the variable ones, their
    // offsets from the last to the first after the end of their data, their
    // count, the mask of the columns that are not Null. Jet 3 counts and
    // offsets in one byte, Jet 4 in two.
    std::optional<QByteArray> zeile(const QVector<Spalte>& spalten, const QVariantList& werte)
    {
        const Aufbau a = aufbau(spalten);
        const int zahl = m_f.jet4 ? 2 : 1;
        const auto zahlbytes = [&](int wert) {
            return m_f.jet4 ? bytes<quint16>(quint16(wert)) : QByteArray(1, char(wert));
        };
        QByteArray z = zahlbytes(int(spalten.size()));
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
                anfaenge << int(z.size());
                if (vorhanden)
                    z += variabelwert(typ, wert);
            } else if (vorhanden && typ != Jettyp::Boolesch) {
                const QByteArray f = festwert(typ, wert);
                std::memcpy(z.data() + zahl + a.festeStelle[i], f.constData(), size_t(f.size()));
            }
        }
        anfaenge << int(z.size()); // the end of the variable data
        for (int i = int(anfaenge.size()) - 1; i >= 0; --i)
            z += zahlbytes(anfaenge[i]);
        z += zahlbytes(a.variable);
        z += nullmaske;
        if (z.size() > m_f.maxzeile || (!m_f.jet4 && anfaenge.last() > 255))
            return std::nullopt;
        return z;
    }

    // A data page of `besitzer` (the page of its table's definition)
    // holding `plaetze`, placed from the page's end towards its front.
    QByteArray datenseite(quint32 besitzer, const QVector<Platz>& plaetze) const
    {
        QByteArray seite(m_f.seitengroesse, '\0');
        seite[0] = 0x01;
        seite[1] = 0x01;
        setzen<quint32>(seite, 4, besitzer);
        setzen<quint16>(seite, m_f.zaehler, quint16(plaetze.size()));
        int ende = m_f.seitengroesse;
        for (int i = 0; i < plaetze.size(); ++i) {
            ende -= int(plaetze[i].daten.size());
            std::memcpy(seite.data() + ende, plaetze[i].daten.constData(), size_t(plaetze[i].daten.size()));
            setzen<quint16>(seite, m_f.zaehler + 2 + 2 * i, quint16(ende | plaetze[i].flaggen));
        }
        setzen<quint16>(seite, 2, quint16(ende - m_f.zaehler - 2 - 2 * plaetze.size()));
        return seite;
    }

    // A usage map of the first kind: a bitmap from page 0 on.
    static QByteArray nutzungskarte(const QVector<quint32>& seiten)
    {
        quint32 hoechste = 0;
        for (quint32 s : seiten)
            hoechste = std::max(hoechste, s);
        QByteArray karte(5 + std::max<int>(64, int(hoechste / 8) + 1), '\0');
        for (quint32 s : seiten)
            karte[int(5 + s / 8)] = char(karte[int(5 + s / 8)] | (1 << (s % 8)));
        return karte;
    }

    // The usage maps lie on page 1.
    quint32 kartenzeile(const QByteArray& karte)
    {
        m_karten << Platz{karte, 0};
        return quint32((1u << 8) | quint32(m_karten.size() - 1));
    }

    QByteArray definitionsseite_(const QVector<Spalte>& spalten, int zeilenzahl, bool system, quint32 karte,
                                 quint32 freikarte) const
    {
        const Aufbau a = aufbau(spalten);
        QByteArray seite(m_f.seitengroesse, '\0');
        seite[0] = 0x02;
        seite[1] = 0x01;
        // Jet 4 puts four more bytes before the row count and sixteen
        // before the table's kind; its column entries are 25 bytes long.
        const int kopf = m_f.jet4 ? 20 : 0;
        setzen<quint32>(seite, m_f.jet4 ? 16 : 12, quint32(zeilenzahl));
        seite[20 + kopf] = char(system ? 0x4e : 0x53);
        setzen<quint16>(seite, 21 + kopf, quint16(spalten.size()));
        setzen<quint16>(seite, 23 + kopf, quint16(a.variable));
        setzen<quint16>(seite, 25 + kopf, quint16(spalten.size()));
        setzen<quint32>(seite, 35 + kopf, karte);
        setzen<quint32>(seite, 39 + kopf, freikarte);
        int stelle = 43 + kopf;
        for (int i = 0; i < spalten.size(); ++i) {
            const Spalte& s = spalten[i];
            const int fest = festgroesse(s.typ);
            const int laenge = s.typ == Jettyp::Text ? s.laenge * (m_f.jet4 ? 2 : 1) : std::max(fest, 0);
            // Where a column's entry holds its number, its number among the
            // variable columns, its number in a row, its sort order, its
            // flags, its offset among the fixed columns and its length.
            struct Eintragsform
            {
                int nummer, variabel, zeilennummer, sortierung, flaggen, fest, laenge, groesse;
                quint8 festflagge, variabelflagge;
            };
            const Eintragsform e = m_f.jet4 ? Eintragsform{5, 7, 9, 11, 15, 21, 23, 25, 0x13, 0x12}
                                            : Eintragsform{1, 3, 5, 7, 13, 14, 16, 18, 0x03, 0x02};
            seite[stelle] = char(typcode(s.typ));
            setzen<quint16>(seite, stelle + e.nummer, quint16(i));
            setzen<quint16>(seite, stelle + e.variabel, quint16(std::max(a.variabelNummer[i], 0)));
            setzen<quint16>(seite, stelle + e.zeilennummer, quint16(i));
            setzen<quint16>(seite, stelle + e.sortierung, 0x409);
            seite[stelle + e.flaggen] = char(fest >= 0 ? e.festflagge : e.variabelflagge);
            setzen<quint16>(seite, stelle + e.fest, quint16(std::max(a.festeStelle[i], 0)));
            setzen<quint16>(seite, stelle + e.laenge, quint16(laenge));
            stelle += e.groesse;
        }
        for (const Spalte& s : spalten) {
            const QByteArray name = m_f.text(s.name);
            if (m_f.jet4) {
                setzen<quint16>(seite, stelle, quint16(name.size()));
                stelle += 2;
            } else {
                seite[stelle++] = char(name.size());
            }
            std::memcpy(seite.data() + stelle, name.constData(), size_t(name.size()));
            stelle += int(name.size());
        }
        setzen<quint32>(seite, 8, quint32(stelle - 8));
        return seite;
    }

    Format m_f;
    QVector<QByteArray> m_seiten; // 0 the header, 1 the usage maps, 2 the catalogue's definition
    QVector<Platz> m_karten;
};

} // namespace

bool schreiben(const QString& pfad, const QVector<Tabelle>& tabellen, Jetversion version)
{
    return Schreiber(version).schreiben(pfad, tabellen);
}

} // namespace Jetschreiber
