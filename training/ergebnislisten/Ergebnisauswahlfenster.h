#pragma once

#include "platform/Datenbank.h"
#include "training/ergebnislisten/Ergebnisarten.h"
#include "training/ergebnislisten/Ergebnisauswahl.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QVector>

#include <array>

class Berichtsdatei;
class Mitgliederlistenzugriff;
class QBoxLayout;
class QCheckBox;
class QListWidget;
class QProgressBar;
class QRadioButton;
class roCommand;
class sevText;

// What sets one result window apart from the others that share the
// selection of results.
struct Auswahlvorgaben
{
    enum class Serienregel {
        Pflicht,              // an empty field is a fault
        NullWennLeer,         // an empty field becomes "0"
        ZehnWennNichtPositiv, // a value not above 0 becomes "10"
        Keine,                // not checked
    };

    QString name;           // window name, help topic
    QString titel;
    QString berichtsdatei;  // "ERGLIST.TXT"
    QString ueberschrift;   // "Die ... weil..."
    QString disziplinfehler;
    QString artenrahmen;    // frame of the kind list
    QString zeitraumtext;   // caption of the whole-period option
    bool mitKlassen = false;
    int ausgetretenebox = 13; // index of "Ausgetretene Mitglieder berücksichtigen" in `kon`
    bool mitMitgliederwahl = true;
    bool mitgliederwahlMerken = true;
    bool hauptlisteLaufen = true;
    Serienregel serienregel = Serienregel::Keine;
    int serienslot = -1;    // `einstellwerte` slot of the series field
};

// The selection of results that the result list, the ranking list, the
// best performances and the series count share: disciplines, classes,
// kinds, member choice, statuses and period, with their remembered
// choices, the check of the choice and the run up to the report viewer.
// A window adds its own options and writes its own report.
class Ergebnisauswahlfenster : public QDialog
{
    Q_OBJECT

public:
    Ergebnisauswahlfenster(Auswahlvorgaben vorgaben, const Mitgliederlistenzugriff& liste, QWidget* parent);
    ~Ergebnisauswahlfenster() override;

    bool geladen() const { return m_db.istOffen(); }
    // Normal cursor, progress bar at 0, `listendatei` set to the window's report.
    void aktivieren();
    // The choice as it stands in the controls.
    Ergebnisauswahl auswahl() const;

    QListWidget* lidiszi = nullptr;
    QListWidget* liklasse = nullptr;
    QListWidget* li = nullptr;
    std::array<roCommand*, 4> alle{};
    std::array<QRadioButton*, 2> opti{};
    std::array<QCheckBox*, 14> kon{};
    std::array<QRadioButton*, 2> optizeit{};
    std::array<sevText*, 2> tdat{};
    std::array<sevText*, 4> t{};
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
    roCommand* letzteliste = nullptr;
    QProgressBar* meter = nullptr;

    void alleKlick(int index);
    void hilfeKlick();
    void letztelisteKlick();
    // A start button: check, complete, write, show.
    void starten(int knopf);

protected:
    // Builds the shared frames; the window then adds its own controls into
    // `optionsbereich()` and its start buttons before `fertigstellen`.
    void aufbauen();
    void fertigstellen(std::initializer_list<QWidget*> startknoepfe);
    QBoxLayout* optionsbereich() const { return m_optionen; }
    const Auswahlvorgaben& vorgaben() const { return m_vorgaben; }
    const Mitgliederlistenzugriff& liste() const { return m_liste; }
    Datenbank& db() { return m_db; }
    // Counts the progress of a run; `wert` from 0 to `maximum`.
    void fortschritt(int wert);

    // The window's own restore and store, after the shared ones.
    virtual void einstellungenLesen() {}
    virtual void einstellungenSpeichern() {}
    // Fault lines after the period's (completions that are no fault too).
    virtual void zusatzpruefen(QStringList& /*fehler*/) {}
    // After a check without faults, before the kinds are completed.
    virtual void nachPruefung(int /*knopf*/) {}
    virtual int fortschrittsmaximum() const;
    // Writes the report; the fault text or the empty text.
    virtual QString berichtschreiben(Berichtsdatei& datei, const Ergebnisauswahl& auswahl, int knopf) = 0;

    void done(int ergebnis) override;

private:
    QWidget* listenrahmen(QListWidget*& liste, const QString& name, const QString& titel, int erster);
    QWidget* statusrahmen();
    QWidget* zeitraumrahmen();
    void listenfuellen();
    void auswahlLesen();
    void auswahlSpeichern();
    QStringList pruefen();
    void serienregelAnwenden(QStringList& fehler);
    void laufBeenden();

    Auswahlvorgaben m_vorgaben;
    const Mitgliederlistenzugriff& m_liste;
    Datenbank m_db;
    QVector<Ergebnisart> m_arten;
    QBoxLayout* m_optionen = nullptr;
    QBoxLayout* m_spalten = nullptr;
    bool m_gespeichert = false;
};

// Selects, or deselects, every entry of the list that is not empty.
void nichtleereWaehlen(QListWidget& liste, bool an);

// How a menu item opens a result window: hourglass, then the window
// modally when its database could be opened.
void auswahlfensterzeigen(Ergebnisauswahlfenster& fenster);
template <typename Fenster>
void auswahlfensteroeffnen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fenster fenster(liste, parent);
    auswahlfensterzeigen(fenster);
}
