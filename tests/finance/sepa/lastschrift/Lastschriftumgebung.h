#pragma once

#include "finance/sepa/lastschrift/Sepawahl.h"
#include "members/finanzen/Finanzreiterumgebung.h"
#include "platform/Dialoge.h"

#include <QStringList>

#include <deque>
#include <memory>

class frmSEPA;

// A club whose members pay by direct debit, the SEPA window on the main
// list, and a creditor whose data a bank accepts. The reference date is
// today, so an execution date after it lies in the future.
class Lastschriftumgebung : public Finanzreiterumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An active direct-debit member with a valid IBAN and BIC, open amounts
    // 0, and the given further columns (they replace the defaults).
    int zahler(const QString& nachname, const QString& vorname, const Spalten& weitere = {});
    // Such a member owing the fee, costs and duty hours given, as the
    // journal and the open amounts say.
    int zahlerMitOffenem(const QString& name, const char* beitrag, const char* kosten, const char* stunden = "0");

    // The window on the main list, opened on first use.
    frmSEPA& fenster();
    void fensterSchliessen() { m_fenster.reset(); }

    // The creditor data and dates that pass every check, and the choices.
    Sepawahl glaeubiger() const;
    // Builds the list by the button's handler with the choices (the
    // creditor data of `glaeubiger`).
    void listebauen(const Sepawahl& wahl);
    // Builds the list with settlement of the open fees and costs.
    void ausgleichslistebauen();
    // "Datenträgerdatei erstellen" with the answers given, the messages
    // before it forgotten.
    void dateierstellen(std::deque<Antwort> antworten = {});

    // A booked run whose bank file could not be put in place (a full disk
    // at its draft's sync): its draft stays for the next opening.
    void dateiNichtAbgelegt();
    // That draft cut off after its head, as a failing disk leaves it: no
    // file to hand out.
    void entwurfAbschneiden();
    // Opens the window anew; its messages.
    QStringList oeffnen();

    QStringList sepadat();              // the lines of SEPA.DAT
    static QString heute(int tage = 0); // today plus days, "dd.mm.yyyy"

private:
    std::unique_ptr<frmSEPA> m_fenster;
};

// The same with the user's desktop folder, where a run copies its files.
class Lastschriftdesktopumgebung : public Lastschriftumgebung
{
protected:
    void SetUp() override;
};

// What a failure text must hold: the system's reason and the file the
// user knows, no draft or temporary name.
::testing::AssertionResult mitGrund(const QString& text, int nummer, const QString& datei);
