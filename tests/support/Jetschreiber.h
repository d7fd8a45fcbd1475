#pragma once

#include "platform/Jetdatei.h"

#include <QString>
#include <QVariant>
#include <QVector>

// Writes small Jet 3 (Access 97) database files for tests, since libmdb
// reads Jet files but cannot make them. Only what a club database of the
// previous version needs: user tables with text, memo (held in the row),
// byte, integer, long, single, double, currency, date/time and boolean
// columns, rows of up to 256 bytes, no indexes. The catalogue is reduced
// to the columns readers look at.
namespace Jetschreiber {

struct Spalte
{
    QString name;
    Jettyp typ = Jettyp::Text;
    int laenge = 50; // text: characters
};

struct Tabelle
{
    QString name;
    QVector<Spalte> spalten;
    QVector<QVariantList> zeilen; // values as Jetdatei gives them; an invalid QVariant is Null
};

// False when a row does not fit (the writer knows no row over 256 bytes).
bool schreiben(const QString& pfad, const QVector<Tabelle>& tabellen);

} // namespace Jetschreiber
