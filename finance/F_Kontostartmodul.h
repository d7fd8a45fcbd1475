#pragma once

#include "finance/Kontobuch.h"
#include "platform/Datenbank.h"

#include <QDialog>
#include <QSet>

#include <array>

class Berichtsdatei;
class QCheckBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class roCommand;
class roListBox;
class sevText;

// The new-account dialog: the account's name and its opening amount.
class F_KontoNeu : public QDialog
{
    Q_OBJECT

public:
    explicit F_KontoNeu(QWidget* parent = nullptr);

    sevText* t = nullptr;
    sevText* tz = nullptr;
    QLabel* namensvorschau = nullptr; // the name the account will get
    roCommand* ok = nullptr;
    roCommand* beenden = nullptr;

    void okKlick();
    void beendenKlick();
};

// "Konto-Verwaltung": the cash-book accounts, their bookings, the
// remembered templates and the list options. The rules live in Kontobuch.
class F_Kontostartmodul : public QDialog
{
    Q_OBJECT

public:
    explicit F_Kontostartmodul(QWidget* parent = nullptr);
    ~F_Kontostartmodul() override;

    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    // Account part.
    std::array<sevText*, 7> kom{};
    roCommand* neueskonto = nullptr;
    roCommand* aktkontoloeschen = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
    QTabWidget* sstab = nullptr;
    std::array<QLabel*, 5> bezwert{};
    roCommand* cmkontoberechnen = nullptr;
    // Bookings tab.
    roListBox* li = nullptr;
    std::array<sevText*, 3> tdat{};
    std::array<sevText*, 3> tz{};
    std::array<roCommand*, 2> lineu{};
    roCommand* lilsch = nullptr;
    roCommand* merken = nullptr;
    roCommand* compapierkorb = nullptr;
    // List tab.
    std::array<QCheckBox*, 11> kon{};
    std::array<QRadioButton*, 2> opti{};
    roCommand* buchungenlisten = nullptr;
    roCommand* kontouebersichtlisten = nullptr;
    QProgressBar* meter = nullptr;

    // Handlers.
    void kontoGewaehlt();
    void neueskontoKlick();
    void aktkontoloeschenKlick();
    void kontoberechnen();
    void liKlick();
    void lineuKlick(int index);
    void lilschKlick();
    void merkenKlick();
    void papierkorbKlick();
    void gemerktGewaehlt(int index);
    void hilfeKlick();
    void abbvKlick();
    void buchungenlistenKlick();
    void kontouebersichtKlick();

    const Kontobuch::Gemerktebuchungen& gemerkte() const { return m_gemerkte; }

protected:
    void done(int ergebnis) override;

private:
    void aufbauen();
    QWidget* kontenreiter();
    QWidget* listenreiter();
    void kontenlesen();
    void gegenkontenfuellen();
    void kontoladen();
    void kontoschliessen();
    void kontoWaehlenNach(const QString& name);
    void gemerktebuchungenspeichern();
    void gemerktebuchungenanzeigen();
    void berichtzeigen(Berichtsdatei& datei);
    void statistikzeigen(const Kontobuch::Statistik& s);
    void saldenzeigen(int abZeile);
    void einstellungenLesen();
    void einstellungenSpeichern();
    Kontobuch::Eingabe eingabe() const;

    Datenbank m_db;
    Kontobuch::Gemerktebuchungen m_gemerkte;
    bool m_gemerktegelesen = true; // false: the file stays as it is
    Kontobuch::Saldenliste m_salden; // beside the rows of li, in their order
    std::array<QSet<QString>, 2> m_bekannteWerte; // the entries of kom(1) and kom(2)
    bool m_geschlossen = false;
};

// The menu item "Konto&verwaltung": hourglass, then the window modally.
void kontoverwaltungzeigen(QWidget* parent);
