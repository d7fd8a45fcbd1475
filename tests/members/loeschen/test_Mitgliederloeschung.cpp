#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "members/loeschen/Mitgliederloeschung.h"
#include "platform/Datenbank.h"
#include "support/Testumgebung.h"

#include <sqlite3.h>

namespace {

// Three members with a row in every detail table.
class Mitgliederloeschung_Test : public Testumgebung
{
protected:
    void SetUp() override
    {
        Testumgebung::SetUp();
        ASSERT_TRUE(startImNeuenOrdner());
        ASSERT_TRUE(db.oeffnen(datenbankpfad));
        for (const char* name : {"Arndt", "Brandt", "Conrad"}) {
            ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into Mitglieder (Nachname) values (?)"),
                                      {QString::fromLatin1(name)}));
            const int id = db.wert(QStringLiteral("select max(ID) from Mitglieder")).toInt();
            ids.append(id);
            for (const QString& tabelle : Mitgliederloeschung::detailtabellen())
                ASSERT_TRUE(db.ausfuehren(QStringLiteral("insert into %1 (Kennung) values (?)").arg(tabelle), {id}));
        }
    }

    // The member's own row and its rows in each detail table.
    QVector<int> zeilenVon(int id)
    {
        QVector<int> anzahl{db.wert(QStringLiteral("select count(*) from Mitglieder where ID = ?"), {id}).toInt()};
        for (const QString& tabelle : Mitgliederloeschung::detailtabellen())
            anzahl << db.wert(QStringLiteral("select count(*) from %1 where Kennung = ?").arg(tabelle), {id}).toInt();
        return anzahl;
    }
    static QVector<int> alle() { return QVector<int>(8, 1); }
    static QVector<int> keine() { return QVector<int>(8, 0); }

    // The member's row in `tabelle` refuses to go.
    void sperren(const char* tabelle, int id)
    {
        const QByteArray sql = QStringLiteral("create trigger sperre before delete on %1 when old.Kennung = %2 "
                                              "begin select raise(abort, 'gesperrt'); end")
                                   .arg(QString::fromLatin1(tabelle))
                                   .arg(id)
                                   .toUtf8();
        ASSERT_EQ(sqlite3_exec(db.handle(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }

    Datenbank db;
    QVector<int> ids;
};

int festschreibungZaehlen(void* zaehler)
{
    ++*static_cast<int*>(zaehler);
    return 0;
}

} // namespace

// A run is written to the file once, however many members it deletes.
TEST_F(Mitgliederloeschung_Test, EinLaufIstEineTransaktion)
{
    int festgeschrieben = 0;
    sqlite3_commit_hook(db.handle(), festschreibungZaehlen, &festgeschrieben);
    const auto ergebnis = Mitgliederloeschung::mitgliederLoeschen(db, ids);
    sqlite3_commit_hook(db.handle(), nullptr, nullptr);
    EXPECT_EQ(ergebnis.fehler, std::nullopt);
    EXPECT_EQ(ergebnis.geloescht, 3);
    EXPECT_EQ(festgeschrieben, 1);
    for (const int id : ids)
        EXPECT_EQ(zeilenVon(id), keine());
}

// A member whose last rows refuse to go stays whole, its row and the rows
// deleted before the fault included; the members before it are gone, those
// after it stay.
TEST_F(Mitgliederloeschung_Test, EinFehlerHaeltDenLaufBeimMitgliedAn)
{
    sperren("Waffen", ids[1]);
    const auto ergebnis = Mitgliederloeschung::mitgliederLoeschen(db, ids);
    ASSERT_TRUE(ergebnis.fehler.has_value());
    EXPECT_TRUE(ergebnis.fehler->contains(QStringLiteral("gesperrt"))) << ergebnis.fehler->toStdString();
    EXPECT_EQ(ergebnis.geloescht, 1);
    EXPECT_EQ(zeilenVon(ids[0]), keine());
    EXPECT_EQ(zeilenVon(ids[1]), alle());
    EXPECT_EQ(zeilenVon(ids[2]), alle());
}

// When the run cannot be written at its end, nothing of it is, and the
// count says so.
TEST_F(Mitgliederloeschung_Test, KeinAbschlussKeinGeloeschtes)
{
    const Wartezeitvorgabe sofort(0);
    db.setzeWartezeit(0);
    Datenbank leser;
    ASSERT_TRUE(leser.oeffnen(datenbankpfad));
    ASSERT_TRUE(leser.ausfuehren(QStringLiteral("begin")));
    ASSERT_TRUE(leser.wert(QStringLiteral("select count(*) from Mitglieder")).isValid()); // holds a read lock
    const auto ergebnis = Mitgliederloeschung::mitgliederLoeschen(db, ids);
    leser.ausfuehren(QStringLiteral("rollback"));
    EXPECT_TRUE(ergebnis.fehler.has_value());
    EXPECT_EQ(ergebnis.geloescht, 0);
    for (const int id : ids)
        EXPECT_EQ(zeilenVon(id), alle());
}
