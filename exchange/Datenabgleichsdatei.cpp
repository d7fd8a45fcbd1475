/*
 * Writes the database's exchange data into one file and reads such a file back as an index of line
 * positions, not of texts. The table of sources drives both directions: the queries are built from
 * it, and the reader takes from it each section's field count and the place of its member
 * reference. Reading passes over the bytes once, checks sections and widths, and hands over the
 * open file only when nothing is lacking. Lines are then fetched through a sliding window and
 * split on demand. Such a reader holds a plain pointer and a reference into the Inhalt, which
 * therefore has to outlive it.
 */
#include "exchange/Datenabgleichsdatei.h"

#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "exchange/Zeilenstrom.h"
#include "platform/Betrag.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/Zeichensatz.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace Datenabgleichsdatei {

// The place in this list is the section number used for `quellen`, `Inhalt::zeilen` and the order
// check, so all of them must keep the same order. Header parsing also relies on each name starting
// with "li" and having at most ten characters.
const std::array<QString, abschnittsanzahl> abschnitte{
    QStringLiteral("limitgl"), QStringLiteral("liehr"),   QStringLiteral("lilauf"), QStringLiteral("liwaffe"),
    QStringLiteral("litrai"),  QStringLiteral("lileist"), QStringLiteral("limann"), QStringLiteral("lifin"),
};

namespace {

// How a column is written.
enum class Form { Wert, Betrag };

struct Spalte
{
    // Held as UTF-8 bytes, since names such as "Standgebühr" go beyond ASCII; turn it into a
    // QString with fromUtf8.
    const char* name;
    Form form = Form::Wert;
};

// The order of `spalten` is both the select order and the field order in the file, and their
// number is the width a record line must have.
struct Abschnittsquelle
{
    const char* tabelle;
    const char* ordnung; // "" for the table's own order
    std::vector<Spalte> spalten;
};

// A column added or removed here changes the width the reader demands, so files written with the
// former width are refused. The column called "Kennung" is found by name and need not be last: in
// "Ergebnisse" it is field 8 of 9.
const std::array<Abschnittsquelle, abschnittsanzahl> quellen{{
    {"Mitglieder", "", {{"Nachname"}, {"Vorname"}, {"Mitgliedsnr"}, {"ID"}}},
    {"Ehrungen", "", {{"Datum"}, {"Ehrung"}, {"Art"}, {"Kennung"}}},
    {"Laufbahnen", "", {{"Datum"}, {"Datum_bis"}, {"Laufbahn"}, {"Kennung"}}},
    {"Waffen", "",
     {{"Waffennr"}, {"Waffenart"}, {"Kaliber"}, {"Erwerbsdatum"}, {"Verkaufsdatum"}, {"VorNachbesitzer"}, {"WBK"},
      {"Bemerkung"}, {"Kennung"}}},
    {"Ergebnisse", "",
     {{"Disziplin"}, {"Ergebnis"}, {"Ausschuss"}, {"Datum"}, {"Art"}, {"Standgebühr", Form::Betrag}, {"Bezahlt"},
      {"Kennung"}, {"Auswertemaschine"}}},
    {"Leistungsnadeln", "",
     {{"Datum"}, {"Schuetzenverband"}, {"Disziplin"}, {"Anzahl_Schuß"}, {"Klasse"}, {"Ringe"}, {"Nadel"}, {"Kennung"}}},
    {"Mannschaften", "",
     {{"Jahr_von"}, {"Jahr_bis"}, {"Klasse"}, {"Disziplin"}, {"Bereich"}, {"MS_Nr"}, {"Kennung"}}},
    {"Finanzen", " order by Datum",
     {{"Datum"}, {"Zugang", Form::Betrag}, {"Abgang", Form::Betrag}, {"ART"}, {"Bemerkung"}, {"Kennung"}}},
}};

// Gives a pointer into `felder`, valid only while that list lives unchanged, or null when the
// table has no such column.
const Feldinfo* dateifeld(const QVector<Feldinfo>& felder, const QString& name)
{
    for (const Feldinfo& f : felder)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString wertschreiben(const QVariant& wert, Form form)
{
    // A Null amount is written as a default Betrag, so the field is not left empty; the decimal
    // point is fixed and does not follow the system's locale.
    if (form == Form::Betrag)
        return (wert.isNull() ? Betrag() : wert.value<Betrag>()).text(2, QLatin1Char('.'));
    return feldtext(feldtextlesen(wert));
}

// Hands the section's lines to the file as they are made: a large club's
// file runs to hundreds of megabytes and never stands in memory whole.
bool abschnittschreiben(Datenbank& db, const Abschnittsquelle& quelle, Textdatei::Stueckpuffer& puffer, QString* fehler)
{
    const QString tabelle = QString::fromUtf8(quelle.tabelle);
    // Must live until the last row is written, because `infos` points into it.
    const QVector<Feldinfo> felder = db.felder(tabelle);
    QStringList namen;
    std::vector<const Feldinfo*> infos;
    for (const Spalte& s : quelle.spalten) {
        namen << QString::fromUtf8(s.name);
        infos.push_back(dateifeld(felder, namen.last()));
    }
    // Column i of the result, `infos[i]` and `quelle.spalten[i]` belong together, which holds only
    // because all three follow the order of `spalten`.
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + namen.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                     + tabelle + QString::fromUtf8(quelle.ordnung));
    QString zeile;
    while (puffer.ok() && abfrage.naechste()) {
        zeile.truncate(0);
        for (std::size_t i = 0; i < quelle.spalten.size(); ++i) {
            // A TAB stands between fields and not after the last, so the reader's count of TABs
            // plus one equals the number of columns.
            if (i > 0)
                zeile += QLatin1Char('\t');
            zeile += wertschreiben(abfrage.programmwert(int(i), infos[i]), quelle.spalten[i].form);
        }
        zeile += QStringLiteral("\r\n");
        puffer.anhaengen(zeile);
    }
    // Only a database failure leaves its text here; a failed buffer shows in the return value
    // alone.
    if (!abfrage.ok() && fehler)
        *fehler = abfrage.fehler();
    return abfrage.ok() && puffer.ok();
}

} // namespace

QString pfad(const QString& wurzel)
{
    return wurzel + dateiname;
}

// One character replaces one, so the length stays: a CR LF within a text becomes two blanks.
QString feldtext(const QString& text)
{
    QString ergebnis = text;
    for (QChar& z : ergebnis)
        if (z == QLatin1Char('\t') || z == QLatin1Char('\r') || z == QLatin1Char('\n'))
            z = QLatin1Char(' ');
        else if (z == QLatin1Char('\''))
            z = QLatin1Char('`');
    return ergebnis;
}

QString dateiform(const QString& text)
{
    return windows1252::gehalten(feldtext(text));
}

bool schreiben(Datenbank& db, const QString& ziel, const std::function<void(int)>& fortschritt, QString* fehler)
{
    return Dateiersetzung::schreibenStueckweise(
        ziel,
        [&](const Dateiersetzung::Stueckschreiber& abgabe) {
            Textdatei::Stueckpuffer puffer(abgabe);
            for (int i = 0; i < abschnittsanzahl; ++i) {
                // The header is written for an empty table too, since the reader refuses a file
                // that lacks one of the eight.
                puffer.anhaengen(QStringLiteral("LISTE=") + abschnitte[std::size_t(i)] + QStringLiteral("\r\n"));
                if (!abschnittschreiben(db, quellen[std::size_t(i)], puffer, fehler))
                    return false;
                if (fortschritt)
                    fortschritt(i + 1);
            }
            return puffer.abschliessen();
        },
        fehler);
}

// Skips `nummer` - 1 TABs. In "A, TAB, B, TAB, C" field 3 starts at offset 4. After a closing TAB
// the start equals the line's length, which is an existing empty field and not -1.
qsizetype Zeile::anfang(int nummer) const
{
    const char* von = m_bytes.data();
    const char* const ende = von + m_bytes.size();
    for (int i = 1; i < nummer; ++i) {
        // An empty view may hold a null pointer, which memchr must not be given even for zero
        // bytes.
        const auto* tab = von == ende ? nullptr : static_cast<const char*>(std::memchr(von, '\t', std::size_t(ende - von)));
        if (!tab)
            return -1;
        von = tab + 1;
    }
    return von - m_bytes.data();
}

QByteArrayView Zeile::feldbytes(int nummer) const
{
    const qsizetype von = nummer >= 1 ? anfang(nummer) : -1;
    if (von < 0)
        return {};
    const auto* tab = von == m_bytes.size()
                          ? nullptr
                          : static_cast<const char*>(std::memchr(m_bytes.data() + von, '\t', std::size_t(m_bytes.size() - von)));
    return m_bytes.sliced(von, (tab ? tab - m_bytes.data() : m_bytes.size()) - von);
}

QString Zeile::feld(int nummer) const
{
    const QByteArrayView bytes = feldbytes(nummer);
    // The bytes are wrapped without a copy, which suffices because they are needed only during the
    // decoding.
    return Textdatei::dekodieren(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

namespace {

// The number a member reference spells plainly: digits without a leading
// zero, at most nine of them. Such a reference and its number stand for
// each other one to one, so comparing numbers compares the bytes.
std::optional<quint32> schlichtezahl(QByteArrayView kennung)
{
    // Nine digits give at most 999999999, which fits a quint32, so the loop below cannot overflow.
    // "207" becomes 2, 20, 207; "0" is accepted, while "007" and the empty reference are kept as
    // bytes and stay distinct from 7 and 0.
    if (kennung.isEmpty() || kennung.size() > 9 || (kennung.size() > 1 && kennung.front() == '0'))
        return std::nullopt;
    quint32 zahl = 0;
    for (const char z : kennung) {
        if (z < '0' || z > '9')
            return std::nullopt;
        zahl = zahl * 10 + quint32(z - '0');
    }
    return zahl;
}

} // namespace

const Abschnitt::Kette* Abschnitt::finden(QByteArrayView kennung) const
{
    if (const auto zahl = schlichtezahl(kennung)) {
        if (*zahl < m_dichteketten.size() && m_dichteketten[*zahl].erste >= 0)
            return &m_dichteketten[*zahl];
        // An empty place in the array does not settle it: the number may have gone to the hash
        // table before the array grew past it.
        const auto stelle = m_zahlketten.constFind(*zahl);
        return stelle == m_zahlketten.cend() ? nullptr : &stelle.value();
    }
    const auto stelle = m_textketten.constFind(QByteArray::fromRawData(kennung.data(), kennung.size()));
    return stelle == m_textketten.cend() ? nullptr : &stelle.value();
}

// The reference holds only until the next call, as growing the array or a hash table can move the
// chains. A new chain has `erste` -1 and counts as not found until the caller sets it.
Abschnitt::Kette& Abschnitt::anlegen(QByteArrayView kennung)
{
    if (const auto zahl = schlichtezahl(kennung)) {
        if (*zahl < m_dichteketten.size() && m_dichteketten[*zahl].erste >= 0)
            return m_dichteketten[*zahl];
        if (const auto stelle = m_zahlketten.find(*zahl); stelle != m_zahlketten.end())
            return stelle.value();
        // In the array while it stays at most a few times the lines so far.
        if (*zahl >= 2 * m_orte.size() + 65536)
            return m_zahlketten[*zahl];
        if (*zahl >= m_dichteketten.size())
            m_dichteketten.resize(std::size_t(*zahl) + 1);
        return m_dichteketten[*zahl];
    }
    // Looked up without a copy; the key is copied only for a member met first.
    auto stelle = m_textketten.find(QByteArray::fromRawData(kennung.data(), kennung.size()));
    // The stored key needs bytes of its own, since the view points into a read buffer that does
    // not last.
    if (stelle == m_textketten.end())
        stelle = m_textketten.insert(kennung.toByteArray(), Kette());
    return stelle.value();
}

qsizetype Abschnitt::ersteZeile(QByteArrayView kennung) const
{
    const Kette* kette = finden(kennung);
    return kette ? kette->erste : -1;
}

void Abschnitt::zeileAnhaengen(qint64 anfang, qsizetype laenge, QByteArrayView kennung)
{
    const auto nummer = qint32(m_orte.size());
    // Added before the chain is looked up, because `anlegen` measures its limit by the number of
    // lines including this one.
    m_orte.push_back({anfang, qint32(laenge), -1});
    // Null and empty differ here: a reference field that is present but empty is chained under the
    // empty key.
    if (kennung.isNull())
        return;
    Kette& k = anlegen(kennung);
    if (k.erste < 0)
        k.erste = nummer;
    else
        m_orte[std::size_t(k.letzte)].naechste = nummer;
    k.letzte = nummer;
}

const Abschnitt& Inhalt::abschnitt(const QString& name) const
{
    // Static, so that the reference returned for an unknown name stays valid.
    static const Abschnitt leer;
    for (int i = 0; i < abschnittsanzahl; ++i)
        if (abschnitte[std::size_t(i)] == name)
            return zeilen[std::size_t(i)];
    return leer;
}

namespace {

QString kopfzeile(int abschnitt)
{
    return QStringLiteral("LISTE=") + abschnitte[std::size_t(abschnitt)];
}

// The field (from 1) that names a section's member, 0 for the member
// section itself.
int kennungsfeld(int abschnitt)
{
    const auto& spalten = quellen[std::size_t(abschnitt)].spalten;
    for (std::size_t i = 0; i < spalten.size(); ++i)
        if (std::strcmp(spalten[i].name, "Kennung") == 0)
            return int(i) + 1;
    return 0;
}

// What the sections met (their numbers, in the file's order) lack against
// the eight of the format; the empty text when nothing.
QString abschnittsmangel(const std::vector<int>& folge)
{
    for (int i = 0; i < abschnittsanzahl; ++i) {
        if (std::size_t(i) < folge.size() && folge[std::size_t(i)] == i)
            continue;
        // A missing section is named before a misplaced one. With the order 0, 1, 1, 2 and so on,
        // place 2 holds 1 although 2 comes later, so section 1 is reported as doubled or
        // misplaced.
        if (std::find(folge.begin(), folge.end(), i) == folge.end())
            return QStringLiteral("Der Abschnitt ") + kopfzeile(i) + QStringLiteral(" fehlt.");
        return QStringLiteral("Der Abschnitt ") + kopfzeile(std::size_t(i) < folge.size() ? folge[std::size_t(i)] : i)
               + QStringLiteral(" steht doppelt oder nicht an seiner Stelle.");
    }
    // Reached only when the first eight are right, so whatever follows is a repetition.
    if (folge.size() > std::size_t(abschnittsanzahl))
        return QStringLiteral("Der Abschnitt ") + kopfzeile(folge.back())
               + QStringLiteral(" steht doppelt oder nicht an seiner Stelle.");
    return QString();
}

// Follows the sections line by line and notes where each record line lies
// and what the file lacks.
class Durchsicht
{
public:
    explicit Durchsicht(Inhalt& inhalt) : m_inhalt(inhalt)
    {
        // Worked out once, so that no column names are compared for each line of a large file.
        for (int i = 0; i < abschnittsanzahl; ++i)
            m_kennungsfelder[std::size_t(i)] = kennungsfeld(i);
    }

    void zeile(QByteArrayView zeile, qint64 anfang)
    {
        // Counts headers and skipped lines too, so the number in a message is the line's number in
        // the whole file.
        ++m_zeilennummer;
        if (zeile.startsWith("LISTE=")) {
            kopf(zeile);
            return;
        }
        if (m_aktuell < 0)
            return;
        // The fields counted and the member reference found in one walk.
        const int kennungsnummer = m_kennungsfelder[std::size_t(m_aktuell)];
        // Stays null in the member section, whose field number 0 is never reached by a count from
        // 1; the line is then chained to no member.
        QByteArrayView kennung;
        qsizetype felder = 1;
        const char* von = zeile.data();
        const char* const ende = von + zeile.size();
        while (true) {
            const auto* tab = von == ende ? nullptr : static_cast<const char*>(std::memchr(von, '\t', std::size_t(ende - von)));
            if (felder == kennungsnummer)
                kennung = QByteArrayView(von, (tab ? tab : ende) - von);
            if (!tab)
                break;
            von = tab + 1;
            ++felder;
        }
        const auto breite = qsizetype(quellen[std::size_t(m_aktuell)].spalten.size());
        // Only the first wrong width is kept. The line is indexed all the same, as `lesen` refuses
        // the whole file at the end.
        if (m_feldmangel.isEmpty() && felder != breite)
            m_feldmangel = QStringLiteral("Zeile ") + QString::number(m_zeilennummer) + QStringLiteral(" (Abschnitt ")
                           + kopfzeile(m_aktuell) + QStringLiteral(") hat ") + QString::number(felder)
                           + QStringLiteral(" statt ") + QString::number(breite) + QStringLiteral(" Felder.");
        m_inhalt.zeilen[std::size_t(m_aktuell)].zeileAnhaengen(anfang, zeile.size(), kennung);
    }

    // The first thing the file lacks, or the empty text.
    QString mangel() const
    {
        const QString abschnitt = abschnittsmangel(m_folge);
        return abschnitt.isEmpty() ? m_feldmangel : abschnitt;
    }

private:
    void kopf(QByteArrayView zeile)
    {
        // Set for an unknown section name as well: the file then counts as a damaged exchange file
        // and not as a foreign one.
        m_inhalt.erkannt = true;
        // Without this reset the lines of an unknown section would be added to the section before
        // it.
        m_aktuell = -1;
        // The section's name stands in characters 7 to 16.
        if (!zeile.startsWith("LISTE=li"))
            return;
        // The test above ensures at least eight bytes, so the slice stays within the line. Bytes
        // after the sixteenth are ignored, but within the slice the name must match exactly,
        // without trailing blanks.
        const QByteArrayView name = zeile.sliced(6, std::min<qsizetype>(10, zeile.size() - 6));
        for (int i = 0; i < abschnittsanzahl; ++i)
            if (abschnitte[std::size_t(i)] == QLatin1String(name.data(), name.size()))
                m_aktuell = i;
        // Unknown sections are not noted, so an additional one between the eight does not count as
        // an error of order.
        if (m_aktuell >= 0)
            m_folge.push_back(m_aktuell);
    }

    Inhalt& m_inhalt;
    std::array<int, abschnittsanzahl> m_kennungsfelder{};
    int m_aktuell = -1;
    std::vector<int> m_folge; // the known sections in the order met
    QString m_feldmangel;     // the first record line of a wrong width
    int m_zeilennummer = 0;
};

} // namespace

Lesefehler lesen(const QString& pfad, Inhalt& inhalt)
{
    inhalt = Inhalt();
    // A link that leads nowhere (a drive not connected) is no missing file.
    if (Dateiersetzung::nichtvorhanden(pfad))
        return Lesefehler::fehlt;
    // The lines are read back by the merge in pieces of their own. A pipe
    // planted under the name would keep the import waiting, and a file
    // larger than any exchange file is refused before it is read through.
    std::shared_ptr<QFile> datei = Textdatei::stueckweiseoeffnen(pfad, &inhalt.mangel);
    if (!datei)
        return Lesefehler::unlesbar;
    Zeilenstrom strom(*datei, Textdatei::hoechstgroesse);
    Durchsicht durchsicht(inhalt);
    QByteArrayView zeile;
    qint64 anfang = 0;
    while (strom.naechste(zeile, anfang))
        durchsicht.zeile(zeile, anfang);
    if (!strom.ok()) {
        inhalt.mangel = strom.zugross() ? Textdatei::zugrossfehler(pfad)
                                        : Dateiersetzung::schrittfehler(QStringLiteral("Lesen von"), pfad, errno);
        return Lesefehler::unlesbar;
    }
    // Comes before the check for defects, which would otherwise report a file without any header
    // as lacking its first section.
    if (!inhalt.erkannt)
        return Lesefehler::fremd;
    // The missing line end takes precedence, since a cut line often has too few fields as well and
    // would be reported only as that.
    inhalt.mangel = strom.letzteZeileBeendet() ? durchsicht.mangel() : Textdatei::abgeschnittengrund();
    if (!inhalt.mangel.isEmpty())
        return Lesefehler::beschaedigt;
    // Handed over only on success; after any other result `datei` is null and the file is closed
    // on return.
    inhalt.datei = std::move(datei);
    inhalt.pfad = pfad;
    return Lesefehler::keiner;
}

// Readers of several sections share the one QFile. They may take turns, because each load seeks
// first, but they must not read at the same time from different threads.
Zeilenleser::Zeilenleser(const Inhalt& inhalt, const Abschnitt& abschnitt)
    : m_datei(inhalt.datei.get()), m_pfad(inhalt.pfad), m_abschnitt(abschnitt)
{
}

std::optional<Zeile> Zeilenleser::zeile(qsizetype i)
{
    // `i` is not checked, so the -1 that ends a chain must be caught by the caller.
    const Zeilenort& ort = m_abschnitt.ort(i);
    qint64 von = ort.anfang - m_fensteranfang;
    // The line must lie in the window whole. With a window of 512 bytes from 1000, a line of 40
    // bytes at 1500 would end at offset 540, so a new window is loaded that starts at 1500.
    if (von < 0 || von + ort.laenge > m_fenster.size()) {
        if (!fensterLaden(ort))
            return std::nullopt;
        von = 0;
    }
    return Zeile(QByteArrayView(m_fenster.constData() + von, ort.laenge));
}

bool Zeilenleser::fensterLaden(const Zeilenort& ort)
{
    // A read that starts in the window or shortly behind it goes forward.
    const bool vorwaerts = ort.anfang >= m_fensteranfang && ort.anfang - (m_fensteranfang + m_fenster.size()) < m_groesse;
    // Going forward, 512 doubles to 1024, 2048 and so on, reaching the largest size of 1 MiB after
    // eleven steps; a single jump starts again at 512.
    m_groesse = vorwaerts ? std::min(m_groesse * 2, groesstesFenster) : kleinstesFenster;
    // A line longer than the current window size is still read in one piece.
    const qsizetype menge = std::max<qsizetype>(ort.laenge, m_groesse);
    m_fenster.resize(menge);
    // Cleared so that a failure which sets no system error is not explained by an older one.
    errno = 0;
    const qint64 gelesen = m_datei && m_datei->seek(ort.anfang) ? m_datei->read(m_fenster.data(), menge) : -1;
    // Cut to the bytes really read, so that the range check in `zeile` never admits unfilled ones.
    // Near the file's end fewer than asked for is normal, as long as the wanted line is covered.
    m_fenster.resize(std::max<qint64>(gelesen, 0));
    m_fensteranfang = ort.anfang;
    if (gelesen >= ort.laenge)
        return true;
    // Emptied so that a later call does not take a line from the incomplete window.
    m_fenster.clear();
    m_fehler = QStringLiteral("Die Datenabgleichsdatei ") + m_pfad
               + QStringLiteral(" kann nicht mehr gelesen werden: ")
               + (gelesen < 0 ? Dateiersetzung::systemgrund(errno) : QStringLiteral("sie ist kürzer geworden"))
               + QLatin1Char('.');
    return false;
}

} // namespace Datenabgleichsdatei
