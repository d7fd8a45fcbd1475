#include "finance/Finanzumgebung.h"

#include "core/Textprozeduren.h"
#include "finance/Kontobuch.h"
#include "platform/Datenbank.h"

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
};

} // namespace

// The forward read gives every booking as the recordset did: empty
// fields, apostrophes, a stored time of day, amounts to the 1/10000,
// umlauts; the pick lists keep the database's order and drop only a value
// equal to the one before in every character.
TEST_F(KontobuchLesen, BuchungenUndAuswahllistenWieUeberDasRecordset)
{
    ASSERT_EQ(Kontobuch::anlegen(db, QStringLiteral("Kasse"), Betrag::ausCent(12345)), Kontobuch::Anlage::angelegt);
    const QString t = Kontobuch::tabelle(QStringLiteral("Kasse"));
    for (const char* werte : {"(7, '2024-03-01', 'Getränke', 'Fass Bier', 120.5, 0)",
                              "(null, '2024-03-01', 'getränke', 'Schützen''s Fest', 0, 33.3333)",
                              "(2147483647, '2024-02-29 13:45:00', null, null, null, 12)",
                              "(12, '2024-01-15', 'Äpfel', 'Obst', 1, 0)",
                              "(13, null, 'Getränke', 'Fass Bier', 0, 7)",
                              "(14, '2024-01-15', 'Munition', 'fass bier', 1, 0)"})
        ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (Belegnr, Datum, Gruppe, Verwendung, Einnahme, "
                                                 "Ausgabe) values %2")
                                      .arg(t, QString::fromUtf8(werte))));

    const auto gelesen = Kontobuch::buchungenlesen(db, QStringLiteral("Kasse"));
    ASSERT_TRUE(gelesen);
    const QStringList erwartet = ueberRecordset(QStringLiteral("Kasse"));
    ASSERT_EQ(erwartet.size(), 7);
    EXPECT_EQ(alsZeilen(*gelesen), erwartet);
    EXPECT_TRUE(erwartet.join('\n').contains(QStringLiteral("Schützen`s Fest")));

    for (const char* spalte : {"Gruppe", "Verwendung"}) {
        QStringList alle;
        auto rs = db.oeffnenRecordset(QStringLiteral("select %2 from %1 order by %2").arg(t, QLatin1String(spalte)));
        for (; rs && !rs->eof(); rs->moveNext())
            if (const QString wert = feldtextlesen(rs->feld(0)); alle.isEmpty() || alle.last() != wert)
                alle << wert;
        EXPECT_EQ(Kontobuch::werte(db, QStringLiteral("Kasse"), QLatin1String(spalte)), alle) << spalte;
        EXPECT_GE(alle.size(), 4) << spalte;
    }
    EXPECT_FALSE(Kontobuch::buchungenlesen(db, QStringLiteral("Fehlt")));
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
