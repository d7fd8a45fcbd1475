#include "Lastschriftumgebung.h"

#include "core/Finanzkonto.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "finance/sepa/lastschrift/frmSEPA.h"

#include <sqlite3.h>

namespace {

const QString stichtag = QStringLiteral("20.09.2024");

// Every stored value of the journal and of the open amounts, with its
// storage class, as any SQLite tool reads the file.
QStringList dateistand(sqlite3* handle)
{
    QStringList zeilen;
    for (const char* sql : {"select ID, quote(Datum), quote(Zugang), quote(Abgang), quote(ART), quote(Bemerkung), "
                            "quote(Kennung) from Finanzen order by ID",
                            "select ID, quote(Beitrag_offen), quote(Stunden_offen), quote(Kosten_offen) "
                            "from Mitglieder order by ID"}) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql, -1, &st, nullptr), SQLITE_OK);
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QStringList zellen;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                zellen << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            zeilen << zellen.join(QLatin1Char('|'));
        }
        sqlite3_finalize(st);
    }
    return zeilen;
}

class Lastschriftausgleichslauf : public Lastschriftumgebung
{
protected:
    // A member whose stored open amounts are what the journal says, or,
    // with `abweichend`, amounts taken over from elsewhere.
    int zahlerMitKonto(const QString& name, bool abweichend)
    {
        const int id = zahler(name, QStringLiteral("Eva"));
        buchunganlegen(id, "B", "2024-01-01", "60", "0", "Mitgliedsbeitrag");
        buchunganlegen(id, "B", "2024-03-01", "0", "20.5", "Zahlung");
        buchunganlegen(id, "K", "2024-01-01", "12.3456", "0", "Kosten");
        buchunganlegen(id, "S", "2024-01-01", "7.3", "0", "Stunden");
        roh(QStringLiteral("update Mitglieder set Beitrag_offen = %1, Kosten_offen = %2, Stunden_offen = %3 "
                           "where ID = %4")
                .arg(abweichend ? "99.99" : "39.5", abweichend ? "0" : "12.3456", abweichend ? "1.5" : "7.3")
                .arg(id)
                .toUtf8()
                .constData());
        return id;
    }

    // The settlements booked one payment at a time, as a single booking
    // of the account tab writes it.
    bool einzelnbuchen(const QVector<Ausgleich>& ausgleiche)
    {
        const QDate tag = QDate::fromString(stichtag, QStringLiteral("dd.MM.yyyy"));
        const std::array<std::tuple<int, Betrag Ausgleich::*, const char*>, 3> zahlungen{
            {{Finanzkonto::beitraege, &Ausgleich::beitrag, "Beitragszahlung vom "},
             {Finanzkonto::kosten, &Ausgleich::kosten, "Kostenzahlung vom "},
             {Finanzkonto::stunden, &Ausgleich::stunden, "Stundenausgl. vom "}}};
        for (const Ausgleich& a : ausgleiche)
            for (const auto& [art, betrag, text] : zahlungen)
                if (!a.leer() && a.*betrag > Betrag()
                    && Finanzkonto::einfuegen(db, a.mitglied, art,
                                              {tag, Betrag(), a.*betrag, QString::fromUtf8(text) + stichtag})
                           != Finanzkonto::Ergebnis::erledigt)
                    return false;
        return true;
    }
};

} // namespace

// A run over many members writes the same journal rows as booking each
// payment on its own, and lowers each stored open amount by what the
// member paid of its kind: members whose stored amounts agreed with the
// journal stay in line with it, amounts taken over without their bookings
// are lowered, not replaced by the journal's balance (one member settled
// twice, hours with a fraction, a member no longer stored, rows with
// nothing to settle, an empty open amount).
TEST_F(Lastschriftausgleichslauf, SenktDieOffenenBetraegeUmDasGezahlte)
{
    const int stimmt = zahlerMitKonto("Anger", false);
    const int weicht = zahlerMitKonto("Berg", true);
    const int unberuehrt = zahlerMitKonto("Claus", true);
    const int leer = zahler("Dorn", "Eva");
    roh(QStringLiteral("update Mitglieder set Beitrag_offen = NULL where ID = %1").arg(leer).toUtf8().constData());
    const QVector<Ausgleich> ausgleiche{{stimmt, betrag("39.5"), betrag("12.3456"), betrag("2.1")},
                                        {weicht, betrag("20"), Betrag(), betrag("0.5")},
                                        {4711, betrag("10"), Betrag(), Betrag()},
                                        {unberuehrt, Betrag(), Betrag(), Betrag()},
                                        {0, betrag("5"), Betrag(), Betrag()},
                                        {weicht, betrag("9.99"), betrag("3"), betrag("-1")},
                                        {leer, betrag("60"), Betrag(), Betrag()}};

    ASSERT_TRUE(db.beginnen());
    ASSERT_TRUE(einzelnbuchen(ausgleiche));
    const QStringList einzeln = dateistand(db.handle());
    db.zuruecknehmen();
    const QStringList vorher = dateistand(db.handle());
    ASSERT_NE(einzeln, vorher);
    const auto journal = [](const QStringList& stand) {
        QStringList zeilen;
        for (const QString& z : stand)
            if (z.count(QLatin1Char('|')) == 6)
                zeilen << z;
        return zeilen;
    };

    ASSERT_TRUE(Lastschriftausgleich::buchen(db, ausgleiche, stichtag));
    EXPECT_EQ(journal(dateistand(db.handle())), journal(einzeln));
    EXPECT_TRUE(offenWieJournal(stimmt));
    const QVariantMap w = spalten(weicht);
    EXPECT_EQ(w.value("Beitrag_offen").value<Betrag>(), betrag("70"));
    EXPECT_EQ(w.value("Kosten_offen").value<Betrag>(), betrag("-3"));
    EXPECT_FLOAT_EQ(w.value("Stunden_offen").toFloat(), 1.0f);
    const QVariantMap u = spalten(unberuehrt);
    EXPECT_EQ(u.value("Beitrag_offen").value<Betrag>(), betrag("99.99"));
    EXPECT_FLOAT_EQ(u.value("Stunden_offen").toFloat(), 1.5f);
    EXPECT_FALSE(spalten(leer).value("Beitrag_offen").isValid()) << "an empty open fee stays empty";
}

// A refused write leaves the journal and every open amount as they were.
TEST_F(Lastschriftausgleichslauf, EineAbgelehnteZeileBuchtNichts)
{
    const int a = zahlerMitKonto("Anger", true);
    const int b = zahlerMitKonto("Berg", false);
    const QStringList vorher = dateistand(db.handle());
    const QStringList sperren{
        QStringLiteral("create trigger gesperrt before insert on Finanzen when new.ART = 'K' "
                       "begin select raise(abort, 'gesperrt'); end"),
        QStringLiteral("create trigger gesperrt before update on Mitglieder when new.ID = %1 "
                       "begin select raise(abort, 'gesperrt'); end")
            .arg(b)};
    for (const QString& sperre : sperren) {
        roh(sperre.toUtf8().constData());
        EXPECT_FALSE(Lastschriftausgleich::buchen(
            db, {{a, betrag("10"), Betrag(), Betrag()}, {b, betrag("1"), betrag("2"), Betrag()}}, stichtag));
        EXPECT_EQ(dateistand(db.handle()), vorher) << sperre.toStdString();
        roh("drop trigger gesperrt");
    }
}

// A run left unfinished is told booked by its hours alone (no fee, no
// costs): the hours to the fourth decimal, and those an earlier version
// booked rounded to two; other hours are another booking.
TEST_F(Lastschriftausgleichslauf, UnterbrochenerLaufErkenntSeineStunden)
{
    const int id = zahlerMitKonto(QStringLiteral("Anger"), false);
    const qint64 marke = *Lastschriftausgleich::journalmarke(db);
    Ausgleich a(id, Betrag(), Betrag(), betrag("2.746"), betrag("27.46"), betrag("27.46"));
    for (const char* gebucht : {"2.746", "2.75"}) {
        roh("delete from Finanzen where ART = 'S' and Bemerkung like 'Stundenausgl.%'");
        a.stunden = betrag(gebucht);
        ASSERT_TRUE(Lastschriftausgleich::buchen(db, {a}, stichtag));
        a.stunden = betrag("2.746");
        EXPECT_EQ(Lastschriftausgleich::gebucht(db, {a}, stichtag, marke), std::optional<bool>(true)) << gebucht;
    }
    a.stunden = betrag("2.7");
    EXPECT_EQ(Lastschriftausgleich::gebucht(db, {a}, stichtag, marke), std::optional<bool>(false));
}
