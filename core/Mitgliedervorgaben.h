#pragma once

#include <QString>

#include <array>

// New-member defaults. They come only from the settings file; the member
// editor puts them into a new member.

extern QString vorgabeanrede;
extern QString vorgaberang;
extern QString vorgabeabteilung;
extern QString vorgabebeitragsatz;
extern QString vorgabepflichtstunden;
extern QString vorgabeersatzleistung;
extern QString vorgabestandgeld;
extern QString vorgabeplz;
extern QString vorgabeort;
extern QString vorgabeblz;
extern QString vorgabebank;
extern QString vorgabebeitrag;
extern QString vorgabevorstand;
extern QString vorgabestatus;
extern QString vorgabegeschlecht;
extern QString vorgabeklasse;
extern QString vorgabezweitmitglied;
extern QString vorgabemtgnrkreis;
extern QString vorgabemtgnrverband;
extern QString vorgabemtgnrbund;
extern QString vorgabeiban;
extern QString vorgabebic;

constexpr int anzahlvorgaben = 22;

// The 22 defaults in the order named above (the order of the settings file,
// where the last six stand apart at its end).
std::array<QString*, anzahlvorgaben> vorgabevariablen();
