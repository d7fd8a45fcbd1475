#include "exchange/Datenabgleichsdatei.h"

#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "platform/Betrag.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QFile>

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

const Feldinfo* feldinfo(const QVector<Feldinfo>& felder, const QString& name)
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

bool abschnittschreiben(Datenbank& db, const Abschnittsquelle& quelle, QString& text, QString* fehler)
{
    const QString tabelle = QString::fromUtf8(quelle.tabelle);
    const QVector<Feldinfo> felder = db.felder(tabelle);
    QStringList namen;
    std::vector<const Feldinfo*> infos;
    for (const Spalte& s : quelle.spalten) {
        namen << QString::fromUtf8(s.name);
        infos.push_back(feldinfo(felder, namen.last()));
    }
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + namen.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                     + tabelle + QString::fromUtf8(quelle.ordnung));
    while (abfrage.naechste()) {
        for (std::size_t i = 0; i < quelle.spalten.size(); ++i) {
            if (i > 0)
                text += QLatin1Char('\t');
            text += wertschreiben(abfrage.programmwert(int(i), infos[i]), quelle.spalten[i].form);
        }
        text += QStringLiteral("\r\n");
    }
    if (!abfrage.ok() && fehler)
        *fehler = abfrage.fehler();
    return abfrage.ok();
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
    QString text;
    for (int i = 0; i < abschnittsanzahl; ++i) {
        text += QStringLiteral("LISTE=") + abschnitte[std::size_t(i)] + QStringLiteral("\r\n");
        if (!abschnittschreiben(db, quellen[std::size_t(i)], text, fehler))
            return false;
        if (fortschritt)
            fortschritt(i + 1);
    }
    return Dateiersetzung::schreiben(ziel, Textdatei::kodieren(text), fehler);
}

void Abschnitt::zeileAnhaengen(QStringView zeile)
{
    m_anfaenge.push_back(m_felder.size());
    qsizetype von = 0;
    for (qsizetype tab = zeile.indexOf(QLatin1Char('\t')); tab >= 0; tab = zeile.indexOf(QLatin1Char('\t'), von)) {
        m_felder.push_back(zeile.mid(von, tab - von));
        von = tab + 1;
    }
    m_felder.push_back(zeile.mid(von));
}

const Abschnitt& Inhalt::abschnitt(const QString& name) const
{
    static const Abschnitt leer;
    for (int i = 0; i < abschnittsanzahl; ++i)
        if (abschnitte[std::size_t(i)] == name)
            return zeilen[std::size_t(i)];
    return leer;
}

Lesefehler lesen(const QString& pfad, Inhalt& inhalt)
{
    inhalt = Inhalt();
    QFile datei(pfad);
    if (!datei.exists())
        return Lesefehler::fehlt;
    if (!datei.open(QIODevice::ReadOnly))
        return Lesefehler::unlesbar;
    const QByteArray bytes = datei.readAll();
    if (datei.error() != QFileDevice::NoError)
        return Lesefehler::unlesbar;
    Abschnitt* aktuell = nullptr;
    // The text decoded once and walked line by line (CR LF, LF or CR); the
    // fields stay views into it until a value is needed.
    inhalt.text = Textdatei::dekodieren(bytes);
    const QStringView ganz(inhalt.text);
    qsizetype anfang = 0;
    while (anfang < ganz.size()) {
        qsizetype ende = anfang;
        while (ende < ganz.size() && ganz[ende] != QLatin1Char('\r') && ganz[ende] != QLatin1Char('\n'))
            ++ende;
        const QStringView zeile = ganz.mid(anfang, ende - anfang);
        if (ende + 1 < ganz.size() && ganz[ende] == QLatin1Char('\r') && ganz[ende + 1] == QLatin1Char('\n'))
            ++ende;
        anfang = ende + 1;
        if (zeile.startsWith(QLatin1String("LISTE="))) {
            inhalt.erkannt = true;
            aktuell = nullptr;
            // The section's name stands in characters 7 to 16.
            if (zeile.startsWith(QLatin1String("LISTE=li"))) {
                const QStringView name = zeile.mid(6, 10);
                for (int i = 0; i < abschnittsanzahl; ++i)
                    if (abschnitte[std::size_t(i)] == name)
                        aktuell = &inhalt.zeilen[std::size_t(i)];
            }
            continue;
        }
        if (aktuell)
            aktuell->zeileAnhaengen(zeile);
    }
    return inhalt.erkannt ? Lesefehler::keiner : Lesefehler::fremd;
}

} // namespace Datenabgleichsdatei
