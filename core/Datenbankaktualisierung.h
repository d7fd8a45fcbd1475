#pragma once

#include <QString>
#include <QStringList>

class Datenbank;

// Brings the club database to the current schema at every start and gives
// members whose exit date has come the status "Z". Each structural step
// first tests whether it is needed and runs in one transaction, so a
// failing step leaves the database as it was before that step. The result
// is the German text of the failed step, or the empty text.
QString datenbankaktualisieren();

// The tables and columns ("Mitglieder.Aktiv") that every club database of
// this or an older version has and that `db` lacks; empty for a club
// database. The upgrade writes nothing to a file that lacks any of them.
QStringList fehlendevereinsspalten(const Datenbank& db);
// The same for one table, given its columns: those of this version's
// `tabelle` that every club database has and `spalten` lacks.
QStringList fehlendevereinsspalten(const QString& tabelle, const QStringList& spalten);

// Whether the upgrade adds the column ("Mitglieder", "IBAN") to a database
// of an older version that lacks it.
bool spaltekommtspaeter(const QString& tabelle, const QString& spalte);
