#pragma once

#include "support/Jetschreiber.h"

#include <QHash>
#include <QString>
#include <QVariant>

// A club database of the previous version in Jet format, as a stand-in
// for a real zeb6.mdb: its member table has the columns of that version
// (without IBAN, BIC and mandate date, which came later, and with one
// column this version dropped), a few results and careers, and a table
// this version does not know.
//
// Members: ID 7 "Groß, Jörg" (born 24.12.1960, joined 01.04.1985, fee
// 1.234.567,89, bank code 37040044, account 0532013000, a note), ID 9
// "Weiß, Änne" (born 29.02.1964, fee 12,34, open fee -0,01).
bool jetvereinsdateischreiben(const QString& pfad);
// The tables of that file, for a test that adds to them.
QVector<Jetschreiber::Tabelle> jetvereinstabellen();

// The club file as years of use leave it: `anzahl` members (IDs 1 on,
// "Nachname <ID>", living in "Ort <ID>"), each changed three times, so that
// two earlier copies of each are left on later pages (their texts "Stand 1"
// and "Stand 2", cut to the newest one's length), and one more member
// deleted; a diary
// whose entries were rewritten the same way, one of them longer than a
// page; a table the club dropped.
QVector<Jetschreiber::Tabelle> jetgebrauchtevereinstabellen(int anzahl);
// The diary entries of that file, by ID.
QString jettagebucheintrag(int id);

// This version's table `name` as the previous one had it (without the
// columns the upgrade adds), and a row of it from values by column name.
Jetschreiber::Tabelle jetaltetabelle(const char* name);
QVariantList jetzeile(const Jetschreiber::Tabelle& t, const QHash<QString, QVariant>& werte);
