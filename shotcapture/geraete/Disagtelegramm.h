#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The scoring programme of the DISAG RM III as chosen in "DISAG einstellen":
// one option of each of eight groups and a text to print on the target,
// composed into the command telegram (without its checksum and CR, which
// go on only when it is sent). Six standard sets are kept in the files
// "disages0.std" to "disages5.std".
struct Disagtelegramm
{
    enum Gruppe { disziplin, scheibenart, serie, genauigkeit, teilergrenze, teilerfaktor, drucker, anzahlschuss };
    static constexpr int gruppenanzahl = 8;

    // Index of the chosen option per group; the window opens with these.
    std::array<int, gruppenanzahl> wahl{0, 0, 4, 0, 6, 0, 0, 1};
    QString drucktext;

    // The captions of the options of a group.
    static QStringList beschriftungen(Gruppe gruppe);
    static QString rahmentitel(Gruppe gruppe);

    // Chooses an option and keeps the choices consistent (a pistol or
    // small-bore target is a single target; a band is an air-rifle target
    // with one shot a target; five shots a target need a single target).
    void waehlen(Gruppe gruppe, int index);

    // Why the print text cannot go into a telegram (";" ends a field there,
    // control characters and characters beyond 8 bits break it); empty
    // when it can.
    static QString drucktextpruefen(const QString& text);

    // "SCH=LGES;SGE=40;RIA=GR;TEG=250;TEA=KT;SSC=2;" for the defaults.
    QString telegramm() const;

    // The nine lines of a standard set, and the choices they give (each
    // choice in file order with its interlocks; an index outside its group
    // or no number keeps that group as it was).
    QStringList zeilen() const;
    void auszeilen(const QStringList& zeilen);
};
