#pragma once

#include "platform/Jetdatei.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QVariant>

#include <functional>

// The reading of a whole Jet file through libmdb, told as a row of
// messages. Jetdatei runs it in a child process: libmdb trusts the file,
// and a damaged one can make it loop or crash; that then costs the child,
// not the program.
namespace JetLesung {

enum class Nachricht : quint8 {
    Geoeffnet = 'O',    // int version
    Tabelle = 'T',      // QString name, int count, then per column: QString name, int type, int length
    Zeile = 'Z',        // int count, then the values
    Tabellenende = 'X', // QString fault (empty: read whole)
    Fehler = 'F',       // QString fault: the file cannot be read at all
};

// Reads every user table of `pfad` and hands each message to `senden`,
// which returns false to stop. Faults are German text without the file's
// name ("ihr Inhaltsverzeichnis ist beschädigt.").
void lesen(const QString& pfad, const std::function<bool(const QByteArray&)>& senden);

// The message of a fault found outside the reading.
QByteArray fehlernachricht(const QString& text);

// The values of a row as the messages carry them.
void wertschreiben(QDataStream& strom, const QVariant& wert);
QVariant wertlesen(QDataStream& strom);

} // namespace JetLesung
