#pragma once

#include "mainwindow/Mitgliederliste.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class Datenbank;
class Hauptliste;
class Hauptmenue;
class Infobereich;
class Listenaktionen;
class Mitgliederlistenzugriff;
class QAction;
class QHBoxLayout;
class QLabel;
class QRadioButton;
class Recordset;
class roListBox;

// The main window: the only window that stays open for the whole run. Its
// load performs the start-up, its first activation the start tasks, every
// later activation refreshes what a closed module changed, and closing it
// performs the shut-down. It shows the member list `roli` in the chosen
// view with its counters, and reaches every module through its menu.
class A_Startmodul : public QMainWindow
{
    Q_OBJECT

public:
    explicit A_Startmodul(QWidget* parent = nullptr);
    ~A_Startmodul() override;

    // The start-up. False when the program must end (the reason was shown).
    bool laden();
    // Runs at the first display and whenever a modal child window closes:
    // when the focus comes back from another window of the program, and
    // after every handler connected by `aktionVerbinden`. Not when the user
    // returns from another application.
    void aktivieren();
    // The shut-down steps, without ending the program.
    void beendenvorbereiten();
    // True once the run has ended (shut-down done, or ended at once).
    bool beendet() const { return m_beendet; }

    Datenbank* hauptverbindung() const { return m_db.get(); }
    // The main recordset over Mitglieder (selection marks are written back
    // through it); it stays open for the rest of the run. nullptr without a
    // connection.
    Recordset* mitgliederrecordset();
    roListBox& roli() const { return *m_roli; }
    // The member list as the modules reach it.
    Mitgliederlistenzugriff& mitgliederliste() const;

    // Re-reads the member list in the ticked view and recounts the
    // counters; then enables the menus for the new rows.
    void datenzeblesen();
    // The click of the view item `xmansicht(ansicht)`.
    void ansichtWaehlen(int ansicht);
    // Enables the menus for the level, the rights and the member list.
    void menuesteuern();
    // Writes the member list's column widths (ZEB_ROLI_ZEB7.ZEB).
    void spaltenbreitenspeichern();

    // A menu item, toolbar button or pop-up item by object name
    // ("mbeenden", "menue_neu", "popzeile_2" ...).
    QAction* aktion(const QString& name) const;
    // Gives a menu item its handler (also for the toolbar buttons and pop-up
    // items that run it). After the handler the window is activated again,
    // as after every modal child. Until it has a handler an item stays
    // disabled.
    void aktionVerbinden(const QString& name, std::function<void()> behandlung);
    Hauptmenue& hauptmenue() const { return *m_menue; }
    Listenaktionen& listenaktionen() const { return *m_aktionen; }
    Infobereich& infobereich() const { return *m_info; }

    // Lays out the list and the info panel from the two remembered panel
    // settings and the window's width.
    void infobereichanordnen();
    // "Mitgliederinfos akt. Mtg. anzeigen": the current member's information
    // sheet in the info panel (also while it is hidden).
    void mitgliedinfoZeigen();
    // The previous (-1) or next (+1) member, round at both ends, with its
    // sheet in the panel.
    void mitgliedBlaettern(int schritt);

    // How the program ends at once (after a compaction), without the
    // shut-down steps. Leaves the event loop; a test may replace it.
    std::function<void()> sofortbeenden;

protected:
    void changeEvent(QEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;
    void resizeEvent(QResizeEvent* ereignis) override;

private:
    void doppelklickBehandeln();
    void fensterBauen();
    QWidget* statistikBauen();
    void handlerVerbinden();
    void fensteranordnen();
    bool hauptverbindungHerstellen();
    void gemerkteAnsichtAnwenden();
    bool anmelden();
    static int persoenlichesMitglied();
    void listeNeuLesen();
    void listeSortieren();
    void listenquelleSetzen();
    void statistikZeigen();
    void statistikNachfuehren(const Mitgliederliste::Zeilenwechsel& wechsel);
    void statistikAnzeigen();
    void einstellungenZeigen();
    void hilfeZeigen();
    void komprimieren();
    bool zeileGewaehlt();
    void reitermodiVerbinden();
    void listenaktionenVerbinden();
    void infobereichVerbinden();
    void infobereichSchalten(int einblenden, int breit);
    void selektierteInfosZeigen();
    void nachLoeschenNeuLesen();

    std::unique_ptr<Datenbank> m_db;
    std::unique_ptr<Recordset> m_mitglieder; // the main recordset over Mitglieder
    roListBox* m_roli = nullptr;
    Infobereich* m_info = nullptr;
    QHBoxLayout* m_listenzeile = nullptr; // the list and the info panel side by side
    std::unique_ptr<Listenaktionen> m_aktionen;
    std::unique_ptr<Hauptliste> m_hauptliste;
    Hauptmenue* m_menue = nullptr;
    std::array<QLabel*, 7> m_bezstati{};
    Mitgliederliste::Statistik m_statistik;
    std::array<QRadioButton*, 2> m_optianzeige{};
    bool m_beendet = false;
    bool m_finanzspaltenVerborgen = false;
    bool m_kindGeoeffnet = false; // the focus went to another window of the program
    bool m_startaufgabenLaufen = false; // the first activation's boxes and windows close into it again
};
