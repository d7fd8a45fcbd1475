#pragma once

#include "finance/sepa/lastschrift/Sepawahl.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/Datenbank.h"

#include <QDialog>
#include <QVector>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class roCommand;
class sevText;

// "DTA-Datei erstellen im SEPA-Format": the club's creditor data, the
// choices by which debits are drawn from the members, and the payment list
// kept in "SEPA.DAT". The rules live in Zahlungsliste, Sepawahl,
// Zahlungslistenaufbau and Lastschriftlauf; the window shows and asks.
class frmSEPA : public QDialog
{
    Q_OBJECT

public:
    explicit frmSEPA(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);
    ~frmSEPA() override;

    // The button handlers, callable from tests.
    void einlesen();               // comallemtg(0) "Beiträge aus ZEB einlesen"
    void zahlungslisteladen();     // comallemtg(1)
    void zahlungslistespeichern();
    void hinzufuegen();            // cmdAdd
    void bearbeiten();             // cmdEdit
    void loeschen();               // cmdDelete
    void schliessen();             // cmdExit: stores the creditor data and choices, then closes
    void done(int ergebnis) override; // releases the database, however the window closes
    void datentraegerdateierstellen(); // cmdStart

    const QVector<Zahlungszeile>& zahlungsliste() const { return m_zeilen; }
    Sepawahl wahl() const;
    void wahlsetzen(const Sepawahl& wahl);

private:
    void fensterBauen();
    QWidget* empfaengerreiterBauen();
    QWidget* abbuchungsreiterBauen();
    QWidget* listeBauen();
    void verbinden();
    void laden();
    void optionGewaehlt(int option);
    void konGeklickt();
    void listeeinlesen(bool leermelden);
    void korrekturenZeigen(const Sepawahl& w);
    void listeZeigen();
    void zeilenknoepfeSteuern();
    int gewaehlteZeile() const; // 0-based, -1 for none
    void zeileWaehlen(int index);
    bool zeilebearbeiten(Zahlungszeile& zeile, int position);
    // Says so when the list's run is not finished: it is not changed then.
    bool listeUnabgeschlossen() const;
    Datenbank* verbindung();

    const Mitgliederlistenzugriff& m_liste;
    Datenbank m_db;
    QVector<Zahlungszeile> m_zeilen;

    QTabWidget* m_sstab = nullptr;
    sevText* m_txtName = nullptr;
    sevText* m_txtKtoInh = nullptr;
    sevText* m_txtIBAN = nullptr;
    sevText* m_txtBIC = nullptr;
    sevText* m_txtRefId = nullptr;
    sevText* m_txtDatum = nullptr;
    sevText* m_txtCdtrId = nullptr;
    sevText* m_cmbLcCode = nullptr;
    sevText* m_cmbSeqType = nullptr;
    sevText* m_datmandat = nullptr;
    sevText* m_txtVerwendung = nullptr;
    std::array<QRadioButton*, 5> m_optizahlungen{};
    std::array<QCheckBox*, 5> m_kon{};
    QCheckBox* m_konverwendung = nullptr;
    QCheckBox* m_konselekt = nullptr;
    QCheckBox* m_konidart = nullptr;
    QGroupBox* m_sonderfunktionen = nullptr;
    QTreeWidget* m_ListView1 = nullptr;
    std::array<roCommand*, 2> m_comallemtg{};
    roCommand* m_cmdAdd = nullptr;
    roCommand* m_cmdEdit = nullptr;
    roCommand* m_cmdDelete = nullptr;
    roCommand* m_cmdExit = nullptr;
    roCommand* m_cmdStart = nullptr;
    // frmSEPA.txt stands but could not be read: "Schließen" does not put
    // what the window shows in its place.
    bool m_wahlunlesbar = false;
};

// The menu item "&Datenträgeraustausch SEPA (Bankeinzug)".
void sepafensterzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
