/*
 * Pairs the main window's menu items with the windows they open, as data for parameterised
 * GoogleTest cases. The table supplies one entry per case, the print function makes a failing case
 * readable, and the name function turns the entry into a test name. An entry is identified by its
 * menu item and not by its window, because several items lead to the same window.
 */
#pragma once

#include "platform/Dialoge.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A window a menu item of the main window opens, and the answers to the
// questions asked before it opens.
struct Menuefenster
{
    // UTF-8 text with umlauts as in "mmtgändern", so it has to be decoded with fromUtf8 and not as
    // Latin-1.
    const char* punkt;  // the menu item's name
    const char* fenster; // the object name of the window it opens
    // The default initialiser lets a row name just the item and its window; such an item is
    // expected to open without a question.
    std::vector<Antwort> antworten{};
};

// Every menu item that opens a window. The toolbar's buttons and the list's
// pop-up items run these same items.
inline const std::vector<Menuefenster>& menuefenster()
{
    // Built on the first call and kept until the program ends, so the returned reference and the
    // entries' pointers to string literals stay valid. M_Mitgliedereingabe appears three times and
    // S_Serienbrief twice, each time under a different item.
    static const std::vector<Menuefenster> tabelle{
        {"mneuesmitglied", "M_Mitgliedereingabe"},
        {"mmtgändern", "M_Mitgliedereingabe"},
        {"csuchen", "M_Suchen"},
        {"cselektieren", "M_Selektieren"},
        {"Mmtglis", "L_Mitgliederlisten"},
        {"lstatlist", "L_Mitgliederstatistik"},
        {"Mmannlist", "L_Mannschaftenlisten"},
        {"Mjublist", "L_Jubilarelisten"},
        {"Mnotizlist", "L_Notizenlisten"},
        {"Mehrlist", "L_Ehrungenlisten"},
        {"mlaufbahnlist", "L_Laufbahnlisten"},
        {"Msportlist", "L_Sportgeräte"},
        {"mnadellist", "L_Leistungsnadeln"},
        {"mselektinfo", "A_Textausgabe"},
        {"mexportozeb", "L_Onlinezebdaten"},
        {"Mranglist", "T_Rangliste"},
        {"Mtrainlist", "T_Ergebnisse"},
        {"Mjahrbestlist", "T_Bestleistungen"},
        {"Manzser", "T_Anzahlserien"},
        {"mgrafikauswertung", "T_Grafikauswertung"},
        {"Mtrainplan", "T_Trainingsplan"},
        {"Mtrainhilfe", "T_Trainingshilfen"},
        {"Mtrainprog", "T_Trainingsprogramme"},
        {"MS_Bogen", "sbogen"},
        {"Msrwk", "srwk"},
        {"Mvereinsmeist", "S_Vereinsmeister"},
        {"Mwettschieß", "S_Wettschiessen"},
        {"sausscheidungssch", "S_Ausscheidungsschiessen"},
        {"sbiathlon", "S_Biath_Startmodul"},
        {"murkunde", "S_Urkundendruck"},
        {"santragundpass", "S_Anträge"},
        {"memailfunktion", "S_Mailausgabe"},
        {"Mserbrief", "S_Serienbrief"},
        {"settikette", "S_Serienbrief"},
        {"Mjahrab", "S_Jahresabschluß"},
        {"Mtermin", "S_Terminplaner"},
        {"stagebuchprotokoll", "S_Tagebuch"},
        {"sjahresplanung", "S_Jahresplanung"},
        {"Mballist", "S_Ballistik"},
        {"simport", "S_Importtabelle"},
        {"fbuchungen", "M_Mitgliedereingabe"},
        {"Mbeitrag", "F_Buchungenlisten"},
        {"FF_Kostenabrechnung", "F_Kostenrechnung"},
        {"Mdatenaus_SEPA", "frmSEPA"},
        {"mf_ware", "F_Wareneinaus"},
        {"f_kontoverwaltung", "F_Kontostartmodul"},
        {"fabschreibungen", "F_Abschreibungen"},
        {"fbonberechnung", "F_Bon_Startmodul"},
        {"mmuniverkauf", "F_Munitionsverkauf"},
        {"sx_vereinsvermoegen", "S_Vereinsvermoegen"},
        {"Meinst", "O_Einstellungen"},
        {"opasswort", "O_Passwortverwaltung"},
        {"Mklassendaten", "O_Klassen"},
        {"Mschießdis", "O_Disziplinen"},
        {"Mproginf", "O_Programminfos"},
        {"datensicherung", "O_Datensicherung"},
        {"mdatenabgleich", "O_Datenabgleich"},
        {"mklasänd", "M_Datenaktualisierung"},
        {"mdatenwinzeb40", "Z6_ZEB_Update", {Antwort::Ja}},
    };
    return tabelle;
}

// GoogleTest finds this overload through the argument's type; without it a failing case would show
// the raw bytes of the struct.
inline void PrintTo(const Menuefenster& f, std::ostream* os)
{
    *os << f.punkt << " -> " << f.fenster;
}


// The test's name for a window: its menu item's, in plain letters.
inline std::string menuefenstername(const ::testing::TestParamInfo<Menuefenster>& eintrag)
{
    // GoogleTest wants ASCII letters, digits and underscores in parameter names, and each name
    // once. "Mschießdis" becomes "Mschiessdis" and "mklasänd" becomes "mklasaend". An item with
    // another special letter, such as "ü", needs its own replacement here.
    QString name = QString::fromUtf8(eintrag.param.punkt);
    name.replace(QStringLiteral("ä"), QStringLiteral("ae"))
        .replace(QStringLiteral("ö"), QStringLiteral("oe"))
        .replace(QStringLiteral("ß"), QStringLiteral("ss"));
    return name.toStdString();
}
