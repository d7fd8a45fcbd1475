#pragma once

#include <QMap>
#include <QString>

// The cells of the first worksheet of an .xlsx file, read back from the
// sheet XML inside the zip (with `unzip`), keyed by their reference ("A1").
struct Xlsxzelle
{
    QString wert;        // the text, or the number as the XML writes it
    bool zahl = false;   // a number cell
    QString format;      // its number format ("0.00"), empty for none
};
using Xlsxblatt = QMap<QString, Xlsxzelle>;

Xlsxblatt xlsxlesen(const QString& xlsxdatei);
// The raw XML of one part of the file ("xl/worksheets/sheet1.xml").
QByteArray xlsxteil(const QString& xlsxdatei, const QString& teil);
