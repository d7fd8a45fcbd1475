#pragma once

#include "finance/sepa/lastschrift/Sepawahl.h"
#include "members/finanzen/Finanzreiterumgebung.h"

#include <QStringList>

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

    // The window on the main list, opened on first use.
    frmSEPA& fenster();
    void fensterSchliessen() { m_fenster.reset(); }

    // The creditor data and dates that pass every check, and the choices.
    Sepawahl glaeubiger() const;
    // Builds the list by the button's handler with the choices (the
    // creditor data of `glaeubiger`).
    void listebauen(const Sepawahl& wahl);

    QStringList sepadat();              // the lines of SEPA.DAT
    static QString heute(int tage = 0); // today plus days, "dd.mm.yyyy"

private:
    std::unique_ptr<frmSEPA> m_fenster;
};
