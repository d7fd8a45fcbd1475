#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The key a ranking sorts by: fields of fixed width, each right-aligned, and
// the number each field stands for. Keys are compared field by field by
// their numbers, so a sum of 10000,0 or a value of -1000,0 ranks where its
// number says; a field wider than its width is written whole, never cut.
struct Rangschluessel
{
    QStringList felder;
    QVector<double> werte;

    void feldAnhaengen(const QString& text, int breite, double wert);
    QString text() const { return felder.join(QString()); }
};

// <0, 0, >0 field by field; a key without a further field ranks below one
// that has it.
int rangvergleich(const Rangschluessel& a, const Rangschluessel& b);

// A number with one decimal and the decimal comma ("285,0").
QString einestelle(double wert);

// Ranks of rows in ranked order: 1, 2, 2, 4 - a row whose key text equals
// the row above shares its rank.
QVector<int> raengeBilden(const QStringList& schluesseltexte);
