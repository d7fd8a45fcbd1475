/*
 * Writes members, bookings and results straight into the tables and works out from the journal
 * what the open amounts must be. mitglied starts the three open amounts at zero and buchunganlegen
 * adds journal rows without touching them, so the two disagree until the program recomputes the
 * member. offenWieJournal then compares the stored amounts with the sums of journalsaldo.
 */
#include "Finanzreiterumgebung.h"

#include "core/Textprozeduren.h"

#include <sqlite3.h>

int Finanzreiterumgebung::mitglied(const QString& nachname, bool selektiert)
{
    const int id = mitgliedanlegen({{"Nachname", nachname},
                                    {"Beitrag_offen", QVariant::fromValue(Betrag())},
                                    {"Stunden_offen", 0.0},
                                    {"Kosten_offen", QVariant::fromValue(Betrag())}});
    liste.zeilen.append({id, nachname, QString(), selektiert});
    return id;
}

int Finanzreiterumgebung::buchunganlegen(int mitglied, const QString& art, const QString& datum, const QString& zugang,
                                   const QString& abgang, const QString& bemerkung)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Finanzen"));
    EXPECT_TRUE(rs && rs->addNew());
    rs->setzeFeld(QStringLiteral("Kennung"), mitglied);
    rs->setzeFeld(QStringLiteral("ART"), art);
    rs->setzeFeld(QStringLiteral("Datum"), datum);
    rs->setzeFeld(QStringLiteral("Zugang"), zugang);
    rs->setzeFeld(QStringLiteral("Abgang"), abgang);
    rs->setzeFeld(QStringLiteral("Bemerkung"), bemerkung);
    EXPECT_TRUE(rs->update());
    // Goes to the row just written before its ID is read; the caller uses the ID to find the row
    // again.
    rs->setBookmark(rs->lastModified());
    return rs->feld(QStringLiteral("ID")).toInt();
}

int Finanzreiterumgebung::ergebnisanlegen(int mitglied, const QString& datum, const QString& standgebuehr,
                                    const QString& bezahlt)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse"));
    EXPECT_TRUE(rs && rs->addNew());
    rs->setzeFeld(QStringLiteral("Kennung"), mitglied);
    rs->setzeFeld(QStringLiteral("Datum"), datum);
    rs->setzeFeld(QStringLiteral("Art"), QStringLiteral("Training"));
    rs->setzeFeld(QStringLiteral("Standgebühr"), standgebuehr);
    rs->setzeFeld(QStringLiteral("Bezahlt"), bezahlt);
    EXPECT_TRUE(rs->update());
    rs->setBookmark(rs->lastModified());
    return rs->feld(QStringLiteral("ID")).toInt();
}

// Adds Zugang less Abgang over the rows of the kind, independent of the program's own
// recomputation: a claim of 60 and a discharge of 65 give -5. Without a matching row the balance
// is zero.
Betrag Finanzreiterumgebung::journalsaldo(int mitglied, const QString& art)
{
    Betrag saldo;
    auto rs = db.oeffnenRecordset(QStringLiteral("select Zugang, Abgang, ART from Finanzen where Kennung = ?"),
                                  {mitglied});
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->feld(2).toString() == art)
            saldo += betraglesen(rs->feld(0)) - betraglesen(rs->feld(1));
    return saldo;
}

::testing::AssertionResult Finanzreiterumgebung::offenWieJournal(int mitglied)
{
    const QVariantMap zeile = spalten(mitglied);
    const Betrag beitraege = betraglesen(zeile.value(QStringLiteral("Beitrag_offen")));
    const Betrag kosten = betraglesen(zeile.value(QStringLiteral("Kosten_offen")));
    const float stunden = zeile.value(QStringLiteral("Stunden_offen")).toFloat();
    const Betrag b = journalsaldo(mitglied, QStringLiteral("B"));
    const Betrag k = journalsaldo(mitglied, QStringLiteral("K"));
    // Hours are read from the member as float, so the exact sum is brought to the same precision
    // before the two are compared for equality.
    const float s = float(journalsaldo(mitglied, QStringLiteral("S")).alsDouble());
    if (beitraege == b && kosten == k && stunden == s)
        return ::testing::AssertionSuccess();
    // Names each pair as stored / journal, with four decimals so that a difference below a cent
    // can be seen.
    return ::testing::AssertionFailure() << "member " << mitglied << ": B " << beitraege.text(4).toStdString()
                                         << " / " << b.text(4).toStdString() << ", S " << stunden << " / " << s
                                         << ", K " << kosten.text(4).toStdString() << " / "
                                         << k.text(4).toStdString();
}

int Finanzreiterumgebung::anzahl(const QString& tabelle)
{
    return db.wert(QStringLiteral("select count(*) from ") + tabelle).toInt();
}

// Returns nothing because ASSERT_EQ needs a void function; a failure ends this helper but not the
// calling test, which goes on.
void Finanzreiterumgebung::roh(const char* sql)
{
    char* fehler = nullptr;
    ASSERT_EQ(sqlite3_exec(db.handle(), sql, nullptr, nullptr, &fehler), SQLITE_OK) << (fehler ? fehler : "");
}
