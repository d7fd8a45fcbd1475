#pragma once

#include "exchange/Onlineexport.h"
#include "platform/Datenbank.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QRadioButton;
class roCommand;
class sevText;

// The export for the online member view: which members, which fields and
// lists, the access password. The rules live in Onlineexport; the choices
// are kept in `OnlineZEB7.std` when the window closes.
class L_Onlinezebdaten : public QDialog
{
    Q_OBJECT

public:
    explicit L_Onlinezebdaten(QWidget* parent = nullptr);
    ~L_Onlinezebdaten() override;

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    std::array<QRadioButton*, 2> optimtg{};
    std::array<QCheckBox*, Onlineexport::statusanzahl> konaktpas{};
    sevText* tpasswort = nullptr;
    std::array<QLabel*, 2> Label1{};
    std::array<QCheckBox*, Onlineexport::feldanzahl> kon{};
    std::array<roCommand*, 4> alleperson{};
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

    void okKlick();
    void abbvKlick();
    void allepersonKlick(int index);

    Onlineexport::Auswahl auswahl() const;
    void auswahlzeigen(const Onlineexport::Auswahl& auswahl);

private:
    void aufbauen();

    Datenbank m_db;
};

// The menu item "Export Mitgliedsdaten für ...".
void onlineexportzeigen(QWidget* parent);
