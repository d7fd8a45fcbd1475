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

// This version's table `name` as the previous one had it (without the
// columns the upgrade adds), and a row of it from values by column name.
Jetschreiber::Tabelle jetaltetabelle(const char* name);
QVariantList jetzeile(const Jetschreiber::Tabelle& t, const QHash<QString, QVariant>& werte);
