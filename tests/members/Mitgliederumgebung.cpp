/*
 * Gives member tests a database in a new folder, loaded settings and short ways to write, read and
 * list members. SetUp runs from the folder through the settings to the connection, and TearDown
 * closes the connection before the base class cleans up. Members go through db, while liste is a
 * separate copy of the rows that changes only when listefuellen is called. The setting helpers
 * change the shared settings object in memory and save nothing.
 */
#include "Mitgliederumgebung.h"

#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Startablauf.h"
#include "core/einstellungen/Bankverzeichnis.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "mainwindow/Listenknoepfeverbindung.h"
#include "members/Listenknoepfe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

void Mitgliederumgebung::SetUp()
{
    Testumgebung::SetUp();
    ASSERT_TRUE(startImNeuenOrdner());
    einstellungenladen();
    berechnungsdatum = QStringLiteral("20.09.2024");
    // The editor's list buttons open the windows they open in the program.
    listenknoepfeverbinden();
    ASSERT_TRUE(db.oeffnen(datenbankpfad));
}

void Mitgliederumgebung::TearDown()
{
    db.schliessen();
    einstellungsfensterEntladen();
    // The button handlers are global, so they are emptied here and do not reach into the next
    // test.
    listenknoepfe() = {};
    Testumgebung::TearDown();
}

int Mitgliederumgebung::mitgliedanlegen(const Spalten& werte)
{
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder"));
    EXPECT_TRUE(rs && rs->addNew());
    for (const auto& [name, wert] : werte)
        rs->setzeFeld(name, wert);
    EXPECT_TRUE(rs->update()) << (rs->letzterFehler() ? rs->letzterFehler()->meldung.toStdString() : "");
    // After update the record set is moved to the row just written; only then does the ID read
    // below belong to the new member.
    rs->setBookmark(rs->lastModified());
    return rs->feld(QStringLiteral("ID")).toInt();
}

QVariantMap Mitgliederumgebung::spalten(int id)
{
    QVariantMap zeile;
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Mitglieder where ID = ?"), {id});
    // An unknown ID gives an empty map, so a caller's value() then yields an invalid variant,
    // which turns into 0 or an empty text.
    if (!rs || rs->eof())
        return zeile;
    for (int i = 0; i < rs->feldanzahl(); ++i)
        zeile.insert(rs->felder().at(i).name, rs->feld(i));
    return zeile;
}

QVariantMap Mitgliederumgebung::spaltenAlle()
{
    if (mitgliederanzahl() != 1)
        return {};
    return spalten(db.wert(QStringLiteral("select ID from Mitglieder")).toInt());
}

int Mitgliederumgebung::mitgliederanzahl()
{
    return db.wert(QStringLiteral("select count(*) from Mitglieder")).toInt();
}

void Mitgliederumgebung::listefuellen(int aktuell)
{
    // The rows are built anew, so marks set on them or rows removed by a test are lost with each
    // call.
    liste.zeilen.clear();
    auto rs = db.oeffnenRecordset(QStringLiteral("select ID, Nachname, Vorname from Mitglieder order by Nachname, Vorname"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        liste.zeilen.append({rs->feld(0).toInt(), rs->feld(1).toString(), rs->feld(2).toString()});
    liste.aktuelleZeileSetzen(aktuell);
}

void Mitgliederumgebung::anredesetzen(int i, const QString& anrede, const QString& geschlecht)
{
    einstellungsobjekt().anreden[i] = anrede;
    einstellungsobjekt().geschlechter[i] = geschlecht;
}

void Mitgliederumgebung::bankhinzufuegen(const QString& name, const QString& blz)
{
    einstellungsobjekt().bankzeilen << bankzeilebilden(name, blz);
}

void Mitgliederumgebung::beitragsatzsetzen(int nummer, const QString& zeile)
{
    // The number counts from 1: number 1 writes the entry at index 0. The number must lie within
    // the existing lines.
    einstellungsobjekt().beitragsatzzeilen[nummer - 1] = zeile;
}

void Mitgliederumgebung::klassenautomatik(bool an)
{
    einstellungsobjekt().klasseautozuordnung = an;
}
