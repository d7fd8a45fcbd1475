#include "exchange/Datenabgleichsdatei.h"

#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "platform/Betrag.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace Datenabgleichsdatei {

const std::array<QString, abschnittsanzahl> abschnitte{
    QStringLiteral("limitgl"), QStringLiteral("liehr"),   QStringLiteral("lilauf"), QStringLiteral("liwaffe"),
    QStringLiteral("litrai"),  QStringLiteral("lileist"), QStringLiteral("limann"), QStringLiteral("lifin"),
};

namespace {

// How a column is written.
enum class Form { Wert, Betrag };

struct Spalte
{
    const char* name;
    Form form = Form::Wert;
};

struct Abschnittsquelle
{
    const char* tabelle;
    const char* ordnung; // "" for the table's own order
    std::vector<Spalte> spalten;
};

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

const Feldinfo* dateifeld(const QVector<Feldinfo>& felder, const QString& name)
{
    for (const Feldinfo& f : felder)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

QString wertschreiben(const QVariant& wert, Form form)
{
    if (form == Form::Betrag)
        return (wert.isNull() ? Betrag() : wert.value<Betrag>()).text(2, QLatin1Char('.'));
    return feldtext(feldtextlesen(wert));
}

// Hands the section's lines to the file as they are made: a large club's
// file runs to hundreds of megabytes and never stands in memory whole.
bool abschnittschreiben(Datenbank& db, const Abschnittsquelle& quelle, Textdatei::Stueckpuffer& puffer, QString* fehler)
{
    const QString tabelle = QString::fromUtf8(quelle.tabelle);
    const QVector<Feldinfo> felder = db.felder(tabelle);
    QStringList namen;
    std::vector<const Feldinfo*> infos;
    for (const Spalte& s : quelle.spalten) {
        namen << QString::fromUtf8(s.name);
        infos.push_back(dateifeld(felder, namen.last()));
    }
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + namen.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                     + tabelle + QString::fromUtf8(quelle.ordnung));
    QString zeile;
    while (puffer.ok() && abfrage.naechste()) {
        zeile.truncate(0);
        for (std::size_t i = 0; i < quelle.spalten.size(); ++i) {
            if (i > 0)
                zeile += QLatin1Char('\t');
            zeile += wertschreiben(abfrage.programmwert(int(i), infos[i]), quelle.spalten[i].form);
        }
        zeile += QStringLiteral("\r\n");
        puffer.anhaengen(zeile);
    }
    if (!abfrage.ok() && fehler)
        *fehler = abfrage.fehler();
    return abfrage.ok() && puffer.ok();
}

} // namespace

QString pfad(const QString& wurzel)
{
    return wurzel + dateiname;
}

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

bool schreiben(Datenbank& db, const QString& ziel, const std::function<void(int)>& fortschritt, QString* fehler)
{
    return Dateiersetzung::schreibenStueckweise(
        ziel,
        [&](const Dateiersetzung::Stueckschreiber& abgabe) {
            Textdatei::Stueckpuffer puffer(abgabe);
            for (int i = 0; i < abschnittsanzahl; ++i) {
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

qsizetype Zeile::anfang(int nummer) const
{
    const char* von = m_bytes.data();
    const char* const ende = von + m_bytes.size();
    for (int i = 1; i < nummer; ++i) {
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
    return Textdatei::dekodieren(QByteArray::fromRawData(bytes.data(), bytes.size()));
}

const Abschnitt& Inhalt::abschnitt(const QString& name) const
{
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

qsizetype feldanzahl(QByteArrayView zeile)
{
    return std::count(zeile.begin(), zeile.end(), '\t') + 1;
}

// What the sections met (their numbers, in the file's order) lack against
// the eight of the format; the empty text when nothing.
QString abschnittsmangel(const std::vector<int>& folge)
{
    for (int i = 0; i < abschnittsanzahl; ++i) {
        if (std::size_t(i) < folge.size() && folge[std::size_t(i)] == i)
            continue;
        if (std::find(folge.begin(), folge.end(), i) == folge.end())
            return QStringLiteral("Der Abschnitt ") + kopfzeile(i) + QStringLiteral(" fehlt.");
        return QStringLiteral("Der Abschnitt ") + kopfzeile(std::size_t(i) < folge.size() ? folge[std::size_t(i)] : i)
               + QStringLiteral(" steht doppelt oder nicht an seiner Stelle.");
    }
    if (folge.size() > std::size_t(abschnittsanzahl))
        return QStringLiteral("Der Abschnitt ") + kopfzeile(folge.back())
               + QStringLiteral(" steht doppelt oder nicht an seiner Stelle.");
    return QString();
}

} // namespace

Lesefehler lesen(const QString& pfad, Inhalt& inhalt)
{
    inhalt = Inhalt();
    QFile datei(pfad);
    if (!datei.exists())
        return Lesefehler::fehlt;
    if (!datei.open(QIODevice::ReadOnly))
        return Lesefehler::unlesbar;
    inhalt.bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return Lesefehler::unlesbar;
    int aktuell = -1;
    std::vector<int> folge;  // the known sections in the order met
    QString feldmangel;      // the first record line of a wrong width
    int zeilennummer = 0;
    // The bytes walked line by line (CR LF, LF or CR) where they lie; a
    // field is decoded when the merge asks for it.
    const QByteArrayView ganz(inhalt.bytes);
    qsizetype anfang = 0;
    while (anfang < ganz.size()) {
        ++zeilennummer;
        qsizetype ende = anfang;
        while (ende < ganz.size() && ganz[ende] != '\r' && ganz[ende] != '\n')
            ++ende;
        const QByteArrayView zeile = ganz.sliced(anfang, ende - anfang);
        if (ende + 1 < ganz.size() && ganz[ende] == '\r' && ganz[ende + 1] == '\n')
            ++ende;
        anfang = ende + 1;
        if (zeile.startsWith("LISTE=")) {
            inhalt.erkannt = true;
            aktuell = -1;
            // The section's name stands in characters 7 to 16.
            if (zeile.startsWith("LISTE=li")) {
                const QByteArrayView name = zeile.sliced(6, std::min<qsizetype>(10, zeile.size() - 6));
                for (int i = 0; i < abschnittsanzahl; ++i)
                    if (abschnitte[std::size_t(i)] == QLatin1String(name.data(), name.size()))
                        aktuell = i;
                if (aktuell >= 0)
                    folge.push_back(aktuell);
            }
            continue;
        }
        if (aktuell < 0)
            continue;
        const auto breite = qsizetype(quellen[std::size_t(aktuell)].spalten.size());
        if (feldmangel.isEmpty() && feldanzahl(zeile) != breite)
            feldmangel = QStringLiteral("Zeile ") + QString::number(zeilennummer) + QStringLiteral(" (Abschnitt ")
                         + kopfzeile(aktuell) + QStringLiteral(") hat ") + QString::number(feldanzahl(zeile))
                         + QStringLiteral(" statt ") + QString::number(breite) + QStringLiteral(" Felder.");
        inhalt.zeilen[std::size_t(aktuell)].zeileAnhaengen(zeile);
    }
    if (!inhalt.erkannt)
        return Lesefehler::fremd;
    if (!Textdatei::letzteZeileBeendet(inhalt.bytes))
        inhalt.mangel = Textdatei::abgeschnittengrund();
    if (inhalt.mangel.isEmpty())
        inhalt.mangel = abschnittsmangel(folge);
    if (inhalt.mangel.isEmpty())
        inhalt.mangel = feldmangel;
    return inhalt.mangel.isEmpty() ? Lesefehler::keiner : Lesefehler::beschaedigt;
}

} // namespace Datenabgleichsdatei
