/*
 * Builds the data the exchange tests start from and gives them shared ways to check it. SetUp
 * prepares the stick folder, the list of drives and the second club's file; a test that needs
 * filled tables then calls vereinAfuellen, which writes through sql and leaves the member IDs in
 * weiss, mueller and schmidt. The static database helpers take the connection as a parameter, so
 * one check can run against either club.
 */
#include "exchange/Austauschumgebung.h"

#include "core/Finanzkonto.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"

#include <QDate>
#include <QDir>

#include <sqlite3.h>

void Austauschumgebung::SetUp()
{
    // The base comes first: heimordner() and db, both used below, belong to it.
    Ergebnislistenumgebung::SetUp();
    ASSERT_TRUE(QDir().mkpath(stick()));
    laufwerke.eintraege = {{QStringLiteral("Stick (") + stick() + QLatin1Char(')'), stick()}};
    prozesse = std::make_unique<AufzeichnenderProzessstart>();
    vereinB = heimordner() + QStringLiteral("/vereinB.mdb");
    // The copy is taken before vereinAfuellen can run, so club B has the same tables but none of
    // its rows.
    ASSERT_TRUE(db.komprimierenNach(vereinB));
}

void Austauschumgebung::TearDown()
{
    // Torn down in reverse order, our own object before the base. A test that has already reset
    // the pointer does no harm, as resetting an empty one does nothing.
    prozesse.reset();
    Ergebnislistenumgebung::TearDown();
}

void Austauschumgebung::sql(Datenbank& datenbank, const QString& text, const QVariantList& werte)
{
    // The message is built only when the assertion fails, so letzterFehler() is dereferenced only
    // after a failed statement. A failure leaves just this helper; the calling function goes on
    // with its next line.
    ASSERT_TRUE(datenbank.ausfuehren(text, werte)) << datenbank.letzterFehler()->meldung.toStdString();
}

void Austauschumgebung::vereinAfuellen()
{
    weiss = mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("Weiß")},
                             {QStringLiteral("Vorname"), QStringLiteral("Jürgen")},
                             {QStringLiteral("Mitgliedsnr"), QStringLiteral("7")}});
    mueller = mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("Müller")},
                               {QStringLiteral("Vorname"), QStringLiteral("Änne")}});
    schmidt = mitgliedanlegen({{QStringLiteral("Nachname"), QStringLiteral("Schmidt")},
                               {QStringLiteral("Vorname"), QStringLiteral("Karl")},
                               {QStringLiteral("Mitgliedsnr"), QStringLiteral("12")}});
    // Amounts are given in cents: 2500 is 25.00. The texts are bound as parameters, so the
    // apostrophe in "Zahlung d'Anna" needs no doubling.
    const auto buchung = [&](QDate datum, int zugang, int abgang, const char* art, const QVariant& bemerkung) {
        sql(db, QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) values (?, ?, ?, ?, ?, ?)"),
            {datum, QVariant::fromValue(Betrag::ausCent(zugang)), QVariant::fromValue(Betrag::ausCent(abgang)),
             QString::fromLatin1(art), bemerkung, weiss});
    };
    buchung(QDate(2024, 2, 1), 2500, 0, "B", QVariant());
    buchung(QDate(2024, 2, 3), 0, 1000, "B", QStringLiteral("Zahlung d'Anna"));
    buchung(QDate(2024, 2, 5), 250, 0, "S", QStringLiteral("Arbeit\tdienst"));
    buchung(QDate(2024, 2, 6), 725, 0, "K", QStringLiteral("Kosten"));
    // The bookings above name only the journal table, so the open amounts kept with the members
    // are recalculated once the last booking is in; offenStimmtMitJournal compares the two.
    for (const int art : {Finanzkonto::beitraege, Finanzkonto::stunden, Finanzkonto::kosten})
        ASSERT_TRUE(Finanzkonto::offenneuberechnen(db, art));
    sql(db, QStringLiteral("insert into Ehrungen (Datum, Ehrung, Art, Kennung) values (?, 'Goldene Nadel', 'Verein', ?)"),
        {QDate(2020, 1, 1), weiss});
    sql(db, QStringLiteral("insert into Laufbahnen (Datum, Laufbahn, Kennung) values (?, 'Kassierer', ?)"),
        {QDate(2019, 1, 1), weiss});
    sql(db, QStringLiteral("insert into Waffen (Waffennr, Waffenart, Kaliber, Erwerbsdatum, VorNachbesitzer, WBK, Kennung) "
                           "values ('W1', 'Luftgewehr', '4,5mm', ?, ?, 'WBK 1', ?)"),
        {QDate(2018, 3, 1), QStringLiteral("Händler's"), weiss});
    sql(db, QStringLiteral("insert into Ergebnisse (Disziplin, Ergebnis, Datum, Art, Standgebühr, Bezahlt, Kennung, "
                           "Auswertemaschine) values (0, ?, ?, 'Training', ?, 'J', ?, ?)"),
        {95.3f, QDate(2024, 5, 10), QVariant::fromValue(Betrag::ausCent(150)), mueller, QStringLiteral("Schuss\r\nA")});
    sql(db, QStringLiteral("insert into Ergebnisse (Disziplin, Ergebnis, Ausschuss, Datum, Art, Kennung) "
                           "values (5, ?, ?, ?, 'Kreis', ?)"),
        {380.0f, 12.5f, QDate(2024, 5, 11), mueller});
    sql(db, QStringLiteral("insert into Leistungsnadeln (Datum, Schuetzenverband, Disziplin, Anzahl_Schuß, Klasse, Ringe, "
                           "Nadel, Kennung) values (?, 'DSB', 'LG', 40, 'Herren', 380, 'Gold', ?)"),
        {QDate(2023, 6, 1), weiss});
    sql(db, QStringLiteral("insert into Mannschaften (Jahr_von, Jahr_bis, Klasse, Disziplin, Bereich, MS_Nr, Kennung) "
                           "values ('2023', '2024', 1, 0, 'Kreis', 2, ?)"),
        {weiss});
}

QStringList Austauschumgebung::zeilen(Datenbank& datenbank, const QString& abfrage)
{
    QStringList ergebnis;
    auto rs = datenbank.oeffnenRecordset(abfrage);
    EXPECT_TRUE(rs) << abfrage.toStdString();
    // A function that returns a value can't use ASSERT, so a failed query is reported by EXPECT
    // and then yields an empty list. A query without rows gives the same list but no failure.
    if (!rs)
        return ergebnis;
    for (; !rs->eof(); rs->moveNext()) {
        QStringList felder;
        for (int i = 0; i < rs->feldanzahl(); ++i)
            felder << regionaltextbilden(rs->feld(i));
        ergebnis << felder.join(QLatin1Char('\t'));
    }
    return ergebnis;
}

QStringList Austauschumgebung::dateizeilen(const QString& pfad)
{
    QStringList ergebnis;
    Textdatei::lesen(pfad, ergebnis);
    return ergebnis;
}

void Austauschumgebung::offenStimmtMitJournal(Datenbank& datenbank)
{
    auto rs = datenbank.oeffnenRecordset(QStringLiteral("select ID, Beitrag_offen, Stunden_offen, Kosten_offen from Mitglieder"));
    ASSERT_TRUE(rs);
    for (; !rs->eof(); rs->moveNext()) {
        const int id = rs->feld(0).toInt();
        for (int art = 0; art < Finanzkonto::artenanzahl; ++art) {
            const Betrag soll = *Finanzkonto::offenerbetrag(datenbank, id, art);
            // The kind of account picks the column: field 0 is the ID, so kind 0 reads field 1 and
            // kind 2 reads field 3. The column order of the select must therefore follow the
            // numbers of the kinds.
            const QVariant ist = rs->feld(art + 1);
            // Hours are compared as floats with a small tolerance, money exactly. An open amount
            // without a value counts as zero in both branches.
            if (art == Finanzkonto::stunden)
                EXPECT_FLOAT_EQ(ist.toFloat(), float(soll.alsDouble())) << id;
            else
                EXPECT_EQ(ist.isValid() ? ist.value<Betrag>() : Betrag(), soll) << "Mitglied " << id << " Art " << art;
        }
    }
}

void Austauschumgebung::schreibsperre(Datenbank& datenbank, const QString& tabelle)
{
    for (const char* wann : {"insert", "update"}) {
        // A table name can't be bound as a parameter, so it is put into the text; "Finanzen" gives
        // sperre_Finanzen_insert and sperre_Finanzen_update. Both fire before the row is written,
        // and deleting stays possible. A second call for the same table fails, because the trigger
        // names are then taken.
        const QByteArray text = QStringLiteral("create trigger sperre_%1_%2 before %2 on %1 begin select raise(abort, "
                                               "'gesperrt'); end")
                                    .arg(tabelle, QString::fromLatin1(wann))
                                    .toUtf8();
        ASSERT_EQ(sqlite3_exec(datenbank.handle(), text.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
}
