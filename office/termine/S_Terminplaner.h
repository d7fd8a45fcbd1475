#pragma once

#include "office/termine/Terminberechnung.h"

#include <QDialog>

#include <array>

class QCheckBox;
class roCommand;
class roListBox;
class sevText;

// "Termin-Verwaltung": the club's appointments with their repetitions, the
// window of days and the member dates of the due-date computation. The
// list and the day counts live in the planner file, the eight boxes in
// their settings slots; only "&Schließen" stores anything.
class S_Terminplaner : public QDialog
{
    Q_OBJECT

public:
    explicit S_Terminplaner(QWidget* parent = nullptr);

    void aktivieren();

    roListBox* li = nullptr;
    roListBox* li1 = nullptr; // the rows the last computation found; never shown
    std::array<sevText*, 3> t{};
    sevText* tdat = nullptr;
    sevText* kombi1 = nullptr;
    std::array<roCommand*, 2> termineinfuegen{};
    roCommand* terminloeschen = nullptr;
    roCommand* termineberechnen = nullptr;
    roCommand* abgelaufterminloesch = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
    std::array<QCheckBox*, 8> kontermin{};

    int terminlistegeaendert = 0;

    void zeileKlick();
    void termineinfuegenKlick(int index);
    void terminloeschenKlick();
    void abgelaufeneKlick();
    void termineberechnenKlick();
    void hilfeKlick();
    void abbvKlick();

    // What the computation reads: the controls as they stand.
    Terminplanerwerte werte() const;

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    QWidget* eingaberahmen();
    QWidget* berechnungsrahmen();
    QWidget* mitgliederrahmen();
    void verbinden();
    void zeilenlesen();
    bool m_geschlossen = false;
};

// The menu item "Termin&planer".
void terminplanerzeigen(QWidget* parent);
