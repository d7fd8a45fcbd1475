/*
 * Prepares the password tests with a started data folder, loaded settings, an open database and a
 * member list. Members are written to the database and the list together, so that both hold the
 * same ID. Global entries go into the settings in memory, encoded as the program keeps them.
 */
#include "mainwindow/passwort/Passworttest.h"

#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Anmeldung.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"

void Passworttest::SetUp()
{
    Testumgebung::SetUp();
    ASSERT_TRUE(startImNeuenOrdner());
    einstellungenladen();
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
    for (const char* titel : {"ID", "Nachname", "Vorname", "Mitgliedsnr"})
        liste.spalteHinzufuegen(QString::fromLatin1(titel));
    // Messages from the start-up are dropped, so a test counts its own alone.
    dialoge.protokoll.clear();
}

void Passworttest::TearDown()
{
    db.schliessen();
    einstellungsfensterEntladen();
    Testumgebung::TearDown();
}

QString Passworttest::mitgliedanlegen(const QString& nachname, const QString& vorname, const QString& passwort)
{
    const QString nummer = QStringLiteral("N-") + nachname;
    // Mode 1 encodes and mode 0 decodes; no password is stored as NULL.
    const QVariant kodiert = passwort.isEmpty() ? QVariant() : QVariant(passwortkodieren(passwort, 1));
    EXPECT_TRUE(db.ausfuehren(
        QStringLiteral("insert into Mitglieder (Nachname, Vorname, Mitgliedsnr, Passwort) values (?, ?, ?, ?)"),
        {nachname, vorname, nummer, kodiert}));
    const QString id = db.wert(QStringLiteral("select max(ID) from Mitglieder")).toString();
    // Tabs separate the cells in the column order of SetUp, as in "1", "Berg", "Bernd", "N-Berg".
    liste.zeileHinzufuegen(QStringList{id, nachname, vorname, nummer}.join(QLatin1Char('\t')));
    return id;
}

QString Passworttest::personenpasswort(const QString& id)
{
    return passwortkodieren(
        db.wert(QStringLiteral("select Passwort from Mitglieder where ID = ?"), {id.toInt()}).toString(), 0);
}

void Passworttest::globaleintragsetzen(int k, const QString& eintrag, const QString& name)
{
    // Changes memory only; no settings file is written, which lets tests check whether the login
    // saved one.
    passwoerter[k] = passwortkodieren(eintrag, 1);
    benutzernamen[k] = passwortkodieren(name, 1);
}
