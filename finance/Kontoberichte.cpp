/*
 * Writes two account reports as text lines with "|" after each cell and marker lines around head,
 * rows and totals. For the booking list, listepruefen judges the chosen options and
 * buchungslisteschreiben filters and totals rows that are already loaded, without the database.
 * uebersichtschreiben instead asks the database for the count and sums of each account. The boxes
 * in Listenoptionen::kon choose the list's columns, its filters and its general block.
 */
#include "finance/Kontoberichte.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "finance/Kontobuch.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"

namespace Kontoberichte {

namespace {

const QString euro = QStringLiteral("€");

QString geld(Betrag b)
{
    return b.anzeige(euro);
}

// The report columns in their order: the box, the header cell and the
// cell of `li` (0: the running number).
struct Spalte
{
    // Index into Listenoptionen::kon, which differs from the column's place: box 10 stands second.
    int kasten;
    const char* kopf;
    // Counted from 1, so the row's cell is zelle - 1: income has 5 here and is read from
    // z.value(4).
    int zelle;
};
// Head and rows both follow this order. The totals line in buchungslisteschreiben repeats it by
// hand, so a new or moved column must be changed there too.
const std::array<Spalte, 8> berichtsspalten{{
    {0, ">LNr.", 0},
    {10, ">Belegnr", 1},
    {1, "<Datum", 2},
    {2, "<Gruppe", 3},
    {3, "<Verwendungszweck", 4},
    {4, ">Einnahmen", 5},
    {5, ">Ausgaben", 6},
    {6, ">Kontostand", 7},
}};

bool datumgueltig(const QString& text)
{
    return regionaldatumlesen(text).isValid();
}

} // namespace

const QString listenueberschrift = QStringLiteral("Die Liste kann nicht erstellt werden, weil...");

Fehlersammlung listepruefen(const Listenoptionen& o, int zeilenanzahl)
{
    Fehlersammlung f(listenueberschrift);
    bool spalte = false;
    // Boxes 0 to 6 count as a choice of column; 7 to 10 do not.
    for (int i = 0; i <= 6; ++i)
        spalte = spalte || o.kon[std::size_t(i)];
    f.pruefen(!spalte, QStringLiteral("...mindestens eine Listenauswahl getroffen werden muß."));
    f.pruefen(zeilenanzahl == 0,
              QStringLiteral("...Keine Buchungen existieren oder ggf. keine Kontodatei geöffnet ist."));
    f.pruefen(o.kon[8] && o.gruppenindex < 0, QStringLiteral("...keine Gruppe ausgewählt ist."));
    f.pruefen(o.kon[9] && o.verwendungsindex < 0, QStringLiteral("...kein Verwendungszweck ausgewählt ist."));
    // The two dates matter only while the period is switched on; otherwise they may be empty or
    // unreadable.
    f.pruefen(o.zeitraum && (!datumgueltig(o.von) || !datumgueltig(o.bis)),
              QStringLiteral("...die Datumangaben nicht korrekt sind."));
    return f;
}

void buchungslisteschreiben(Berichtsdatei& datei, const Listenoptionen& o, const QVector<QStringList>& zeilen,
                            const Kontoangaben& angaben)
{
    listenkopfschreiben(datei);
    if (o.kon[7]) {
        static const std::array<const char*, 3> namen{"Anzahl Buchungen:", "Anfangsbetrag:", "Endbetrag:"};
        datei.zeile(QStringLiteral("Kontoname: ") + angaben.kontoname);
        for (std::size_t i = 0; i < namen.size(); ++i)
            datei.zeile(QString::fromUtf8(namen[i]) + QLatin1Char(' ') + angaben.werte[i]);
        datei.zeile();
    }
    datei.zeile(QStringLiteral("#t#"));
    QString kopf;
    for (const Spalte& s : berichtsspalten)
        if (o.kon[std::size_t(s.kasten)])
            kopf += QString::fromUtf8(s.kopf) + QLatin1Char('|');
    datei.zeile(kopf);
    datei.zeile(QStringLiteral("#s#"));
    // Limits and row dates are brought into the same sortable form, so that comparing the texts
    // compares the dates. Both limits belong to the period.
    const QString anfang = sortierdatumbilden(o.von);
    const QString ende = sortierdatumbilden(o.bis);
    qint64 zaehler = 0;
    Betrag einnahmen;
    Betrag ausgaben;
    for (const QStringList& z : zeilen) {
        if (o.zeitraum) {
            const QString schluessel = sortierdatumbilden(jahrergaenzen(z.value(1)));
            if (schluessel < anfang || schluessel > ende)
                continue;
        }
        if ((o.kon[8] && z.value(2) != o.gruppe) || (o.kon[9] && z.value(3) != o.verwendung))
            continue;
        // Counted after the filters: if only the second and fifth row pass, they are numbered 1
        // and 2. The totals likewise take in listed rows only.
        ++zaehler;
        einnahmen += betraglesen(z.value(4));
        ausgaben += betraglesen(z.value(5));
        QString zeile;
        for (const Spalte& s : berichtsspalten) {
            if (!o.kon[std::size_t(s.kasten)])
                continue;
            if (s.zelle == 0)
                zeile += QString::number(zaehler);
            else if (s.zelle >= 5)
                zeile += geld(betraglesen(z.value(s.zelle - 1)));
            else
                zeile += z.value(s.zelle - 1).trimmed();
            zeile += QLatin1Char('|');
        }
        datei.zeile(zeile);
    }
    datei.zeile(QStringLiteral("#s#"));
    QString summen;
    // Empty cells for the chosen columns left of the amounts keep the totals under their own
    // heads. With boxes 0, 1 and 4 the line is "||", the income and "|".
    for (int kasten : {0, 10, 1, 2, 3})
        if (o.kon[std::size_t(kasten)])
            summen += QLatin1Char('|');
    if (o.kon[4])
        summen += geld(einnahmen) + QLatin1Char('|');
    if (o.kon[5])
        summen += geld(ausgaben) + QLatin1Char('|');
    if (o.kon[6])
        summen += QLatin1Char('|');
    datei.zeile(summen);
    datei.zeile(QStringLiteral("#e#"));
}

bool uebersichtschreiben(Berichtsdatei& datei, Datenbank& db, const QStringList& konten,
                         const std::function<void(int)>& fortschritt)
{
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Konto|>Buchungen|>Einnahmen|>Ausgaben|>Summe|"));
    datei.zeile(QStringLiteral("#s#"));
    qint64 anzahl = 0;
    Betrag einnahmen;
    Betrag ausgaben;
    auto zeile = [&](const QString& name, qint64 n, Betrag e, Betrag a) {
        datei.zeile(name + QLatin1Char('|') + QLatin1Char(' ') + QString::number(n) + QLatin1Char('|') + geld(e)
                    + QLatin1Char('|') + geld(a) + QLatin1Char('|') + geld(e - a) + QLatin1Char('|'));
    };
    for (int i = 0; i < konten.size(); ++i) {
        // The name becomes part of the statement's text, so it is checked first. On any return of
        // false the head and the accounts before this one are already in datei.
        if (!Kontobuch::namegueltig(konten[i]))
            return false;
        auto rs = db.oeffnenRecordset(QStringLiteral("select count(*) as anzahl, sum(Einnahme) as seinnahme, "
                                                     "sum(Ausgabe) as sausgabe from %1")
                                          .arg(Kontobuch::tabelle(konten[i])));
        // An aggregate without grouping gives one row even for an empty table, so no row here
        // means a failed reading.
        if (!rs || rs->eof())
            return false;
        const qint64 n = rs->feld(QStringLiteral("anzahl")).toLongLong();
        const Betrag e = betraglesen(rs->feld(QStringLiteral("seinnahme")));
        const Betrag a = betraglesen(rs->feld(QStringLiteral("sausgabe")));
        anzahl += n;
        einnahmen += e;
        ausgaben += a;
        zeile(konten[i], n, e, a);
        // Reports the number of accounts done, from 1 to konten.size(); an empty function is
        // allowed.
        if (fortschritt)
            fortschritt(i + 1);
    }
    // For a single account the total would only repeat its row.
    if (konten.size() > 1) {
        datei.zeile(QStringLiteral("#s#"));
        zeile(QStringLiteral("Summe"), anzahl, einnahmen, ausgaben);
    }
    datei.zeile(QStringLiteral("#e#"));
    return true;
}

} // namespace Kontoberichte
