#pragma once

#include "finance/sepa/lastschrift/Datensatzpruefung.h"

#include <QDialog>

#include <array>

class roCommand;
class sevText;

// "SEPA-Datensatz": one direct debit of the payment list, new or changed.
// It hands back whether it was confirmed and the row's new cells.
class frmSEPAEdit : public QDialog
{
    Q_OBJECT

public:
    explicit frmSEPAEdit(QWidget* parent = nullptr);

    void zeilesetzen(const Zahlungszeile& zeile);
    bool bestaetigt() const { return m_bestaetigt; }
    // The row with the typed values; `position` (1-based) gives the
    // default mandate id.
    Zahlungszeile zeile(const Zahlungszeile& alt, int position) const;

    void ok();        // cmdOK
    void abbrechen(); // cmdCancel

protected:
    void closeEvent(QCloseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;

private:
    Datensatzpruefung::Eingabe eingabe() const;
    sevText* feld(int zelle) const { return m_felder[size_t(zelle)]; }

    // By cell of the payment list.
    std::array<sevText*, 8> m_felder{};
    roCommand* m_cmdOK = nullptr;
    roCommand* m_cmdCancel = nullptr;
    bool m_bestaetigt = false;
};
