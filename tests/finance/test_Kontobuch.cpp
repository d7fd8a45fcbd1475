#include "finance/Finanzumgebung.h"

#include "core/Textprozeduren.h"
#include "finance/Kontobuch.h"
#include "platform/Datenbank.h"

#include <sqlite3.h>

namespace {

class KontobuchLesen : public Finanzumgebung
{
protected:
    // The bookings as a recordset over the whole table gives them, field by
    // field by name: what the account list has always shown.
    QStringList ueberRecordset(const QString& konto)
    {
        QStringList zeilen;
        auto rs = db.oeffnenRecordset(
            QStringLiteral("select * from %1 order by Datum, Einnahme, Ausgabe").arg(Kontobuch::tabelle(konto)));
        for (; rs && !rs->eof(); rs->moveNext()) {
            Kontobuch::Buchung b;
            b.belegnr = ganzzahllesen(rs->feld(QStringLiteral("Belegnr")));
            b.datum = feldtextlesen(rs->feld(QStringLiteral("Datum")));
            b.gruppe = feldtextlesen(rs->feld(QStringLiteral("Gruppe")));
            b.verwendung = feldtextlesen(rs->feld(QStringLiteral("Verwendung")));
            b.einnahme = betraglesen(rs->feld(QStringLiteral("Einnahme")));
            b.ausgabe = betraglesen(rs->feld(QStringLiteral("Ausgabe")));
            b.id = rs->feld(QStringLiteral("ID")).toInt();
            zeilen << b.zellen().join(QLatin1Char('\t'));
        }
        return zeilen;
    }

    static QStringList alsZeilen(const QVector<Kontobuch::Buchung>& buchungen)
    {
        QStringList zeilen;
        for (const Kontobuch::Buchung& b : buchungen)
            zeilen << b.zellen().join(QLatin1Char('\t'));
        return zeilen;
    }

    // Rows "(Belegnr, Datum, Gruppe, Verwendung, Einnahme, Ausgabe)" as SQL
    // values, stored as they stand.
    void einfuegen(const QString& konto, const QStringList& zeilen)
    {
        Transaktion tx(db);
        for (const QString& werte : zeilen)
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (Belegnr, Datum, Gruppe, Verwendung, Einnahme, "
                                                     "Ausgabe) values %2")
                                          .arg(Kontobuch::tabelle(konto), werte)))
                << werte.toStdString();
        ASSERT_TRUE(tx.bestaetigen());
    }

    // The pick list as the sorted column gives it: a value that differs
    // from the one before in any character.
    QStringList ueberSortierung(const QString& konto, const QString& spalte)
    {
        QStringList alle;
        auto rs = db.oeffnenRecordset(
            QStringLiteral("select %2 from %1 order by %2").arg(Kontobuch::tabelle(konto), spalte));
        for (; rs && !rs->eof(); rs->moveNext())
            if (const QString wert = feldtextlesen(rs->feld(0)); alle.isEmpty() || alle.last() != wert)
                alle << wert;
        return alle;
    }

    // The bookings and both pick lists as the database's sort gives them.
    void wieDieDatenbank(const QString& konto, qsizetype zeilen)
    {
        const auto gelesen = Kontobuch::buchungenlesen(db, konto);
        ASSERT_TRUE(gelesen);
        const QStringList erwartet = ueberRecordset(konto);
        ASSERT_EQ(erwartet.size(), zeilen);
        EXPECT_EQ(alsZeilen(*gelesen), erwartet);
        for (const QString& spalte : {QStringLiteral("Gruppe"), QStringLiteral("Verwendung")}) {
            const QStringList alle = ueberSortierung(konto, spalte);
            EXPECT_EQ(Kontobuch::werte(db, konto, spalte), alle) << spalte.toStdString();
            EXPECT_GE(alle.size(), 4) << spalte.toStdString();
        }
    }
};

} // namespace

// The forward read gives every booking as the recordset did: empty
// fields, apostrophes, a stored time of day, amounts to the 1/10000,
// umlauts; the pick lists keep the database's order and drop only a value
// equal to the one before in every character.
TEST_F(KontobuchLesen, BuchungenUndAuswahllistenWieUeberDasRecordset)
{
    ASSERT_EQ(Kontobuch::anlegen(db, QStringLiteral("Kasse"), Betrag::ausCent(12345)), Kontobuch::Anlage::angelegt);
    einfuegen(QStringLiteral("Kasse"), {QStringLiteral("(7, '2024-03-01', 'Getränke', 'Fass Bier', 120.5, 0)"),
                                        QStringLiteral("(null, '2024-03-01', 'getränke', 'Schützen''s Fest', 0, 33.3333)"),
                                        QStringLiteral("(2147483647, '2024-02-29 13:45:00', null, null, null, 12)"),
                                        QStringLiteral("(12, '2024-01-15', 'Äpfel', 'Obst', 1, 0)"),
                                        QStringLiteral("(13, null, 'Getränke', 'Fass Bier', 0, 7)"),
                                        QStringLiteral("(14, '2024-01-15', 'Munition', 'fass bier', 1, 0)")});
    wieDieDatenbank(QStringLiteral("Kasse"), 7);
    EXPECT_TRUE(ueberRecordset(QStringLiteral("Kasse")).join('\n').contains(QStringLiteral("Schützen's Fest")));
    EXPECT_FALSE(Kontobuch::buchungenlesen(db, QStringLiteral("Fehlt")));
}

// The list orders the bookings itself, as the database's sort would: many
// bookings of one day with equal amounts stay in the order of the table,
// a day written with the time 00:00:00 comes after the same day without
// one, a date stored as a number before every text, a missing amount before
// 0. Pick lists keep apostrophe and grave accent apart, each shown as
// stored. An amount
// stored as a text, which the program never writes, leaves the order to
// the database.
TEST_F(KontobuchLesen, OrdnetTageUndBetraegeWieDieDatenbank)
{
    const QStringList namen{QStringLiteral("'a''b'"), QStringLiteral("'a`b'"), QStringLiteral("'a1b'"),
                            QStringLiteral("'A1B'"),  QStringLiteral("'Äpfel'"), QStringLiteral("''"),
                            QStringLiteral("null")};
    const QStringList betraege{QStringLiteral("5"), QStringLiteral("null"), QStringLiteral("0"),
                               QStringLiteral("5.0"), QStringLiteral("2.5")};
    QStringList zeilen;
    for (int i = 0; i < 60; ++i)
        zeilen << QStringLiteral("(%1, '2024-05-01', %2, %3, %4, %5)")
                      .arg(i)
                      .arg(namen[i % namen.size()], namen[(i / 2) % namen.size()], betraege[i % betraege.size()],
                           betraege[(i / 3) % betraege.size()]);
    zeilen << QStringLiteral("(100, '2024-05-01 00:00:00', 'b', 'b', 1, 0)")
           << QStringLiteral("(101, '2024-04-30 23:59:59', 'b', 'b', 1, 0)")
           << QStringLiteral("(102, '2024-05-01 12:00:00', 'b', 'b', 1, 0)")
           << QStringLiteral("(103, 20240101, 'b', 'b', 1, 0)") << QStringLiteral("(104, null, 'b', 'b', 1, 0)")
           << QStringLiteral("(-5, '2024-05-01', 'b', 'b', -1, 0)");
    for (const QString& konto : {QStringLiteral("Kasse"), QStringLiteral("Bank")}) {
        SCOPED_TRACE(konto.toStdString());
        ASSERT_EQ(Kontobuch::anlegen(db, konto, Betrag()), Kontobuch::Anlage::angelegt);
        einfuegen(konto, zeilen);
        const auto art = [&](const char* spalte, int beleg) {
            return db.wert(QStringLiteral("select typeof(%2) from %1 where Belegnr = %3")
                               .arg(Kontobuch::tabelle(konto), QLatin1String(spalte))
                               .arg(beleg))
                .toString();
        };
        EXPECT_EQ(art("Datum", 103), QStringLiteral("integer"));
        if (konto == QStringLiteral("Bank")) {
            ASSERT_EQ(sqlite3_exec(db.handle(),
                                   "insert into Konto_Bank (Belegnr, Datum, Gruppe, Verwendung, Einnahme, Ausgabe) "
                                   "values (105, '2024-05-01', 'b', 'b', '12,50', 0)",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            EXPECT_EQ(art("Einnahme", 105), QStringLiteral("text"));
        }
        wieDieDatenbank(konto, zeilen.size() + (konto == QStringLiteral("Bank") ? 1 : 0));
    }
    const QStringList gruppen = Kontobuch::werte(db, QStringLiteral("Kasse"), QStringLiteral("Gruppe"));
    EXPECT_EQ(gruppen.count(QStringLiteral("a`b")), 1) << gruppen.join('|').toStdString();
    EXPECT_EQ(gruppen.count(QStringLiteral("a'b")), 1) << gruppen.join('|').toStdString();
}

namespace {

// The balances and sums as a fresh pass over the amounts (rounded to the
// cent, as the list shows them) gives them.
struct Nachgerechnet
{
    QVector<Betrag> staende;
    Kontobuch::Statistik statistik;
};

Nachgerechnet nachrechnen(const QVector<std::pair<Betrag, Betrag>>& zeilen)
{
    Nachgerechnet n;
    n.statistik.anzahl = int(zeilen.size());
    for (const auto& [e, a] : zeilen) {
        n.statistik.einnahmen += e.gerundet(2);
        n.statistik.ausgaben += a.gerundet(2);
        n.staende << n.statistik.einnahmen - n.statistik.ausgaben;
    }
    if (!zeilen.isEmpty())
        n.statistik.anfang = zeilen.first().first.gerundet(2) - zeilen.first().second.gerundet(2);
    n.statistik.ende = n.statistik.einnahmen - n.statistik.ausgaben;
    return n;
}

} // namespace

// Rows added at the end and taken out anywhere keep every balance and sum
// equal to a pass from the start, and the first row said to have changed is
// exactly the first whose balance moved.
TEST(Saldenliste, BleibtBeiAnhaengenUndEntfernenWieNeuGerechnet)
{
    QVector<std::pair<Betrag, Betrag>> zeilen{{Betrag::ausEinheiten(1000005), {}}, // 100,0005 shows as 100,00
                                              {{}, Betrag::ausCent(3000)},
                                              {Betrag::ausCent(550), Betrag::ausCent(550)}, // moves no balance
                                              {Betrag::ausCent(-5000), {}}};
    Kontobuch::Saldenliste salden;
    salden.setzen(zeilen);
    const auto gleich = [&](const char* schritt) {
        const Nachgerechnet n = nachrechnen(zeilen);
        ASSERT_EQ(salden.anzahl(), zeilen.size()) << schritt;
        for (int i = 0; i < salden.anzahl(); ++i)
            EXPECT_EQ(salden.stand(i), n.staende[i]) << schritt << " Zeile " << i;
        const Kontobuch::Statistik s = salden.statistik();
        EXPECT_EQ(s.anzahl, n.statistik.anzahl) << schritt;
        EXPECT_EQ(s.anfang, n.statistik.anfang) << schritt;
        EXPECT_EQ(s.ende, n.statistik.ende) << schritt;
        EXPECT_EQ(s.einnahmen, n.statistik.einnahmen) << schritt;
        EXPECT_EQ(s.ausgaben, n.statistik.ausgaben) << schritt;
    };
    gleich("gesetzt");
    EXPECT_EQ(salden.stand(0), Betrag::ausCent(10000));

    struct Schritt
    {
        const char* name;
        int entfernen; // -1: add instead
        int erwartetAb; // the first row reported changed
    };
    const Schritt schritte[] = {
        {"Zeile ohne Wirkung entfernt", 2, 3},
        {"erste Zeile entfernt", 0, 0},
        {"letzte Zeile entfernt", 1, 1},
        {"ausserhalb", 5, 1},
        {"angehaengt", -1, 1},
        {"mittlere Zeile entfernt", 0, 0},
        {"einzige Zeile entfernt", 0, 0},
    };
    for (const Schritt& s : schritte) {
        if (s.entfernen < 0) {
            zeilen.push_back({Betrag::ausCent(1234), Betrag::ausCent(34)});
            EXPECT_EQ(salden.anhaengen(Betrag::ausCent(1234), Betrag::ausCent(34)), zeilen.size() - 1) << s.name;
        } else {
            if (s.entfernen < zeilen.size())
                zeilen.removeAt(s.entfernen);
            EXPECT_EQ(salden.entfernen(s.entfernen), s.erwartetAb) << s.name;
        }
        gleich(s.name);
    }
    EXPECT_EQ(salden.anzahl(), 0);
}
