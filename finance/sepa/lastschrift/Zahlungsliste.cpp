#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "platform/Zeichensatz.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

const QChar trenner = QLatin1Char('|');
const QByteArray utf8marke("\xEF\xBB\xBF");

QString punktbetrag(Betrag b)
{
    return b.istNull() ? QString() : b.text(2, QLatin1Char('.'));
}

// Hours as `Ausgleich::stundentext` gives them, with a decimal point.
QString punktstunden(Betrag stunden)
{
    return stunden.istNull() ? QString() : Ausgleich::stundentext(stunden, QLatin1Char('.'));
}

Betrag betragoder0(const QString& text)
{
    return text.trimmed().isEmpty() ? Betrag() : Betrag::lesen(text).value_or(Betrag());
}

// The lines of a UTF-8 list, split as Textdatei splits its own.
QStringList utf8zeilen(const QByteArray& inhalt)
{
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = QString::fromUtf8(inhalt).split(zeilenende);
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

} // namespace

QString Ausgleich::text() const
{
    if (leer())
        return {};
    QString text = QStringLiteral("%1;%2;%3;%4")
                       .arg(QString::number(mitglied), punktbetrag(beitrag), punktbetrag(kosten), punktstunden(stunden));
    if (!stundengeld.istNull() || !gebaut.istNull())
        text += QStringLiteral(";%1;%2").arg(punktbetrag(stundengeld), punktbetrag(gebaut));
    return text;
}

Ausgleich Ausgleich::lesen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(';'));
    Ausgleich a;
    if (teile.size() != 4 && teile.size() != 6)
        return a;
    bool ok = false;
    a.mitglied = teile[0].toInt(&ok);
    if (!ok || a.mitglied <= 0)
        return Ausgleich();
    a.beitrag = betragoder0(teile[1]);
    a.kosten = betragoder0(teile[2]);
    a.stunden = betragoder0(teile[3]);
    if (teile.size() == 6) {
        a.stundengeld = betragoder0(teile[4]);
        a.gebaut = betragoder0(teile[5]);
    }
    return a;
}

Ausgleich Ausgleich::fuer(Betrag eingezogen) const
{
    if (leer() || gebaut.istNull() || eingezogen >= gebaut)
        return *this;
    Ausgleich a = *this;
    Betrag rest = std::max(eingezogen, Betrag());
    const auto nehmen = [&rest](Betrag offen) {
        const Betrag teil = std::clamp(rest, Betrag(), std::max(offen, Betrag()));
        rest -= teil;
        return teil;
    };
    a.beitrag = nehmen(beitrag);
    a.kosten = nehmen(kosten);
    a.stundengeld = nehmen(stundengeld);
    // Hours without the money collected for them are paid for by nothing.
    if (stundengeld <= Betrag())
        a.stunden = Betrag();
    else if (a.stundengeld < stundengeld)
        a.stunden = stundenfuer(a.stundengeld);
    return a;
}

// The hours' share in the money's share, to the fourth decimal the open
// hours are stored with: at a rate below 100,00 an hour the paid hours are
// worth the money to the cent, and so are the hours left open.
Betrag Ausgleich::stundenfuer(Betrag geld) const
{
    const std::int64_t teiler = stundengeld.einheiten();
    const std::int64_t produkt = stunden.einheiten() * geld.einheiten();
    return Betrag::ausEinheiten((2 * produkt + teiler) / (2 * teiler));
}

QString Ausgleich::stundentext(Betrag stunden, QChar dezimalzeichen)
{
    QString text = stunden.text(4, dezimalzeichen);
    while (text.endsWith(QLatin1Char('0')) && text.size() - text.indexOf(dezimalzeichen) > 3)
        text.chop(1);
    return text;
}

QString Listenstand::text() const
{
    const QString zeit = zeitpunkt.toString(Qt::ISODate);
    switch (art) {
    case geschrieben: return QStringLiteral("geschrieben ") + zeit;
    case inBuchung:
        return QStringLiteral("Buchung %1 %2 %3 %4")
            .arg(zeit, buchungsdatum, QString::number(journalmarke), imDatei ? QStringLiteral("J") : QStringLiteral("N"));
    case offen: break;
    }
    return {};
}

Listenstand Listenstand::lesen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    Listenstand s;
    if (teile.size() < 2)
        return s;
    s.zeitpunkt = QDateTime::fromString(teile[1], Qt::ISODate);
    if (!s.zeitpunkt.isValid())
        return Listenstand();
    if (teile[0] == QLatin1String("geschrieben")) {
        s.art = geschrieben;
    } else if (teile[0] == QLatin1String("Buchung") && teile.size() == 5) {
        bool ok = false;
        s.art = inBuchung;
        s.buchungsdatum = teile[2];
        s.journalmarke = teile[3].toLongLong(&ok);
        s.imDatei = teile[4] == QLatin1String("J");
        if (!ok)
            return Listenstand();
    } else {
        return Listenstand();
    }
    return s;
}

QString Listenstand::kennungtext() const
{
    if (art != inBuchung || nachrichtenid.isEmpty())
        return {};
    return QStringLiteral("Datei %1 %2").arg(nachrichtenid, kontrollsumme);
}

void Listenstand::kennunglesen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (art != inBuchung || teile.size() != 3 || teile[0] != QLatin1String("Datei"))
        return;
    nachrichtenid = teile[1];
    kontrollsumme = teile[2];
}

namespace {

QString janein(bool wert)
{
    return wert ? QStringLiteral("J") : QStringLiteral("N");
}

} // namespace

QString Listenstand::hinweistext() const
{
    if (art == offen || !mitHinweis())
        return {};
    const QString was = hinweis == Hinweis::rueckbuchung ? QStringLiteral("Rueckbuchung")
                        : hinweis == Hinweis::abgabe     ? QStringLiteral("Abgabe")
                                                         : QStringLiteral("-");
    return QStringLiteral("Hinweis %1 %2 %3 %4 %5 %6")
        .arg(was, janein(rueckbuchungVerlangt), janein(notizNachholen), QString::number(anzahl),
             summe.text(2, QLatin1Char('.')), nachrichtenid.isEmpty() ? QStringLiteral("-") : nachrichtenid);
}

void Listenstand::hinweislesen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (art == offen || teile.size() != 7 || teile[0] != QLatin1String("Hinweis"))
        return;
    bool ok = false;
    const int zahl = teile[4].toInt(&ok);
    const std::optional<Betrag> betrag = Betrag::lesen(teile[5]);
    if (!ok || !betrag)
        return;
    hinweis = teile[1] == QLatin1String("Rueckbuchung") ? Hinweis::rueckbuchung
              : teile[1] == QLatin1String("Abgabe")     ? Hinweis::abgabe
                                                        : Hinweis::keiner;
    rueckbuchungVerlangt = teile[2] == QLatin1String("J");
    notizNachholen = teile[3] == QLatin1String("J");
    anzahl = zahl;
    summe = *betrag;
    if (nachrichtenid.isEmpty() && teile[6] != QLatin1String("-"))
        nachrichtenid = teile[6];
}

namespace {

// A character that would break a line or a cell of the file.
bool trennt(QChar c)
{
    return c == trenner || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029);
}

// Whether a line carries what its row settles: a built row, one that
// settles something, and every row of a list that went to the bank.
bool mitAusgleich(const Zahlungszeile& zeile)
{
    return zeile.gebaut || !zeile.ausgleich.leer() || zeile.stand.art != Listenstand::offen;
}

// What a line carries after what its row settles: "|" and the state of
// the list that went to the bank, and while it is being booked one more
// "|" and the identity of its file; a request still to be shown one more
// "|" (the identity's piece then empty when there is none) and that
// request. An open row carries none of them.
QString standrest(const Listenstand& stand)
{
    if (stand.art == Listenstand::offen)
        return {};
    QString rest = trenner + stand.text();
    const QString kennung = stand.kennungtext();
    const QString hinweis = stand.hinweistext();
    if (!kennung.isEmpty() || !hinweis.isEmpty())
        rest += trenner + kennung;
    if (!hinweis.isEmpty())
        rest += trenner + hinweis;
    return rest;
}

// What a line carries after its eight cells; the empty text for a row
// added by hand.
QString zeilenrest(const Zahlungszeile& zeile)
{
    return (mitAusgleich(zeile) ? trenner + zeile.ausgleich.text() : QString()) + standrest(zeile.stand);
}

// The side files' byte of each ASCII character in a cell: the characters
// that would break a line or a cell of the file are blanks.
constexpr std::array<char, 0x80> zellascii = [] {
    std::array<char, 0x80> bytes{};
    for (std::size_t c = 0; c < bytes.size(); ++c)
        bytes[c] = c == '|' || c == '\r' || c == '\n' ? ' ' : char(c);
    return bytes;
}();

// Writes the text's Windows-1252 bytes at `ziel`, which then stands behind
// them, each character that would break a line or a cell of the file a
// blank when `bereinigen`. False at the first character the code page has
// no byte for. Nearly every character is ASCII and is copied by a look-up:
// a list of thousands of rows is written straight from its cells, with no
// line text on the way.
bool zellbytesSchreiben(char*& ziel, QStringView text, bool bereinigen)
{
    for (const QChar zeichen : text) {
        const char16_t c = zeichen.unicode();
        if (c < 0x80)
            *ziel++ = bereinigen ? zellascii[c] : char(c);
        else if (bereinigen && trennt(zeichen))
            *ziel++ = ' ';
        else if (c >= 0xA0 && c <= 0xFF)
            *ziel++ = char(c);
        else if (zeichen.isSurrogate() || !windows1252::darstellbar(c))
            return false;
        else // one of the code page's own characters in 0x80-0x9F ("€", "„" …)
            *ziel++ = windows1252::kodieren(QString(zeichen)).front();
    }
    return true;
}

// The bytes each row of a run carries for its state (`standrest`), in the
// side files' code page: every row of a run carries the same, so they are
// made once per save for each state met, not once per row. A list holds
// at most two states in turns (the rows in the file and the others).
class Standbytes
{
public:
    // Nothing when a character of them has no byte in the code page.
    const std::optional<QByteArray>& von(const Listenstand& stand)
    {
        for (Eintrag& eintrag : m_eintraege)
            if (eintrag.gesetzt && eintrag.stand == stand)
                return eintrag.bytes;
        Eintrag& eintrag = m_eintraege[m_naechster];
        m_naechster = (m_naechster + 1) % m_eintraege.size();
        eintrag.gesetzt = true;
        eintrag.stand = stand;
        const QString text = standrest(stand);
        QByteArray bytes(text.size(), Qt::Uninitialized);
        char* ziel = bytes.data();
        const bool darstellbar = zellbytesSchreiben(ziel, text, false);
        bytes.truncate(ziel - bytes.constData());
        eintrag.bytes = darstellbar ? std::optional<QByteArray>(bytes) : std::nullopt;
        return eintrag.bytes;
    }

private:
    struct Eintrag
    {
        bool gesetzt = false;
        Listenstand stand;
        std::optional<QByteArray> bytes;
    };
    std::array<Eintrag, 2> m_eintraege;
    std::size_t m_naechster = 0;
};

// Appends the line of the row in the side files' code page; false (and
// what was appended of it counting for nothing) when a character of it has
// no byte there. The line's room (a byte per character at most) is made
// once, its bytes written into it and the rest given back.
bool codepagezeileAnhaengen(QByteArray& bytes, const Zahlungszeile& z, Standbytes& standbytes)
{
    const QString ausgleich = mitAusgleich(z) ? trenner + z.ausgleich.text() : QString();
    static const std::optional<QByteArray> keiner = QByteArray();
    const std::optional<QByteArray>& stand = z.stand.art == Listenstand::offen ? keiner : standbytes.von(z.stand);
    if (!stand)
        return false;
    qsizetype laenge = ausgleich.size() + stand->size() + Zahlungszeile::zellenanzahl + 1;
    for (const QString& zelle : z.zellen)
        laenge += zelle.size();
    const qsizetype anfang = bytes.size();
    bytes.resize(anfang + laenge);
    char* ziel = bytes.data() + anfang;
    for (const QString& zelle : z.zellen) {
        if (&zelle != &z.zellen.front())
            *ziel++ = '|';
        if (!zellbytesSchreiben(ziel, zelle, true))
            return false;
    }
    if (!zellbytesSchreiben(ziel, ausgleich, false))
        return false;
    ziel = std::copy(stand->cbegin(), stand->cend(), ziel);
    *ziel++ = '\r';
    *ziel++ = '\n';
    bytes.truncate(ziel - bytes.constData());
    return true;
}

// The state of the rows read: the rows of a run carry the same pieces, so
// they are read once per list, not once per row.
class Standleser
{
public:
    // The state of a line's pieces (`teile`) from `erstes` on: the state,
    // the file's identity, the request; fewer or none for a row without.
    const Listenstand& lesen(const QStringList& teile, qsizetype erstes)
    {
        const qsizetype anzahl = std::clamp<qsizetype>(teile.size() - erstes, 0, qsizetype(m_teile.size()));
        bool gleich = m_gelesen && anzahl == m_anzahl;
        for (qsizetype i = 0; gleich && i < anzahl; ++i)
            gleich = teile[erstes + i] == m_teile[size_t(i)];
        if (gleich)
            return m_stand;
        m_gelesen = true;
        m_anzahl = anzahl;
        for (qsizetype i = 0; i < anzahl; ++i)
            m_teile[size_t(i)] = teile[erstes + i];
        m_stand = anzahl > 0 ? Listenstand::lesen(m_teile[0]) : Listenstand();
        if (anzahl > 1)
            m_stand.kennunglesen(m_teile[1]);
        if (anzahl > 2)
            m_stand.hinweislesen(m_teile[2]);
        return m_stand;
    }

private:
    bool m_gelesen = false;
    qsizetype m_anzahl = 0;
    std::array<QString, 3> m_teile; // the state, the file's identity, the request
    Listenstand m_stand;
};

Zahlungszeile zeilelesenMit(const QString& text, Standleser& standleser)
{
    const QStringList teile = text.split(trenner);
    Zahlungszeile zeile;
    for (int i = 0; i < Zahlungszeile::zellenanzahl && i < teile.size(); ++i)
        zeile.zellen[size_t(i)] = teile[i];
    zeile.gebaut = teile.size() > Zahlungszeile::zellenanzahl;
    if (zeile.gebaut)
        zeile.ausgleich = Ausgleich::lesen(teile[Zahlungszeile::zellenanzahl]);
    Ausgleich& a = zeile.ausgleich;
    if (!a.leer() && a.gebaut.istNull()) {
        a.gebaut = betragoder0(zeile.zellen[Zahlungszeile::betrag]);
        if (!a.stunden.istNull())
            a.stundengeld = std::max(a.gebaut - a.beitrag - a.kosten, Betrag());
    }
    zeile.stand = standleser.lesen(teile, Zahlungszeile::zellenanzahl + 1);
    return zeile;
}

// The file is handed to the disk in pieces of about this many bytes: a
// list of many thousand rows never stands in memory twice.
constexpr qsizetype stueckgroesse = 1 << 16;

// The cells of a list of many thousand rows lie all over the memory, far
// more than the processor's caches hold: each row's cells, every line of
// memory they cover, are asked for some rows ahead, so that they come in
// while the rows before are written instead of one trip to the memory
// after the other.
constexpr qsizetype vorholweite = 16;
constexpr std::ptrdiff_t speicherzeile = 64;

void zellenVorholen(const Zahlungszeile& z)
{
    for (const QString& zelle : z.zellen) {
        const char* anfang = reinterpret_cast<const char*>(zelle.constData());
        const std::ptrdiff_t bytes = zelle.size() * std::ptrdiff_t(sizeof(QChar));
        for (std::ptrdiff_t stelle = 0; stelle <= bytes; stelle += speicherzeile)
            __builtin_prefetch(anfang + stelle);
    }
}

} // namespace

namespace Zahlungsliste {

QString pfad()
{
    return datenordner + QStringLiteral("SEPA.DAT");
}

QStringList spaltentitel()
{
    return {QStringLiteral("Zahlungspflichtiger"), QStringLiteral("BIC"), QStringLiteral("IBAN-KontoNr."),
            QStringLiteral("Verwendung"), QStringLiteral("Betrag"), QStringLiteral("RefId"),
            QStringLiteral("Mandant.Id."), QStringLiteral("Mandatsdat.")};
}

QString zellbereinigen(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (trennt(c))
            c = QLatin1Char(' ');
    return t;
}

// The line built in one text, each cell cleaned where it lands: a list of
// thousands of rows is written without a copy of every cell on the way.
QString zeilentext(const Zahlungszeile& zeile)
{
    QString text;
    qsizetype laenge = 40;
    for (const QString& zelle : zeile.zellen)
        laenge += zelle.size() + 1;
    text.reserve(laenge);
    for (const QString& zelle : zeile.zellen) {
        if (&zelle != &zeile.zellen.front())
            text += trenner;
        const qsizetype anfang = text.size();
        text += zelle;
        QChar* zeichen = text.data();
        for (qsizetype i = anfang; i < text.size(); ++i)
            if (trennt(zeichen[i]))
                zeichen[i] = QLatin1Char(' ');
    }
    text += zeilenrest(zeile);
    return text;
}

Zahlungszeile zeilelesen(const QString& text)
{
    Standleser standleser;
    return zeilelesenMit(text, standleser);
}

std::optional<QVector<Zahlungszeile>> laden(const QString& datei, QString* fehler)
{
    QByteArray inhalt;
    QString grund;
    if (!Textdatei::rohlesen(datei, inhalt, &grund)) {
        if (fehler && QFileInfo(datei).exists())
            *fehler = grund;
        return std::nullopt;
    }
    const QStringList zeilen = inhalt.startsWith(utf8marke) ? utf8zeilen(inhalt.mid(utf8marke.size()))
                                                           : Textdatei::zeilenteilen(inhalt);
    QVector<Zahlungszeile> liste;
    liste.reserve(zeilen.size());
    Standleser standleser;
    for (const QString& z : zeilen)
        if (!z.isEmpty())
            liste.append(zeilelesenMit(z, standleser));
    return liste;
}

bool speichern(const QVector<Zahlungszeile>& zeilen, const QString& datei, QString* fehler)
{
    // Written in the code page, row by row, until a character has no byte
    // there; that file is then given up and the list written as UTF-8.
    bool fremd = false;
    const bool geschrieben = Dateiersetzung::schreibenStueckweise(
        datei, [&](const Dateiersetzung::Stueckschreiber& schreiben) {
            QByteArray stueck;
            stueck.reserve(stueckgroesse + 4096);
            Standbytes standbytes;
            for (qsizetype i = 0; i < zeilen.size(); ++i) {
                if (i + vorholweite < zeilen.size())
                    zellenVorholen(zeilen[i + vorholweite]);
                if (!codepagezeileAnhaengen(stueck, zeilen[i], standbytes)) {
                    fremd = true;
                    return false;
                }
                if (stueck.size() >= stueckgroesse) {
                    if (!schreiben(stueck))
                        return false;
                    stueck.resize(0); // keeps the room for the next piece
                }
            }
            return schreiben(stueck);
        },
        fehler);
    if (!fremd)
        return geschrieben;
    QByteArray inhalt = utf8marke;
    for (const Zahlungszeile& z : zeilen)
        inhalt += zeilentext(z).toUtf8() + "\r\n";
    return Dateiersetzung::schreiben(datei, inhalt, fehler);
}

Listenstand stand(const QVector<Zahlungszeile>& zeilen)
{
    Listenstand ergebnis;
    for (const Zahlungszeile& z : zeilen) {
        if (z.stand.art == Listenstand::inBuchung)
            return z.stand;
        if (z.stand.art == Listenstand::geschrieben)
            ergebnis = z.stand;
    }
    return ergebnis;
}

std::optional<Betrag> betrag(const QString& zelle)
{
    return Betrag::lesen(zelle);
}

Ausgleich einzug(const Zahlungszeile& zeile)
{
    if (zeile.ausgleich.leer())
        return zeile.ausgleich;
    const std::optional<Betrag> eingezogen = betrag(zeile.zellen[Zahlungszeile::betrag]);
    return eingezogen ? zeile.ausgleich.fuer(*eingezogen) : Ausgleich();
}

bool betragGeaendert(const Zahlungszeile& zeile)
{
    const Ausgleich& a = zeile.ausgleich;
    return !a.leer() && !a.gebaut.istNull() && betrag(zeile.zellen[Zahlungszeile::betrag]) != a.gebaut;
}

} // namespace Zahlungsliste
