#pragma once

#include "competitions/Teilnehmerregeln.h"
#include "competitions/Wettkampfart.h"

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QRadioButton;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class roCommand;
class roListBox;
class sevText;

// The competition window: `S_Wettschiessen` (open tournament, three tabs)
// and `S_Vereinsmeister` (club championship, one page) are this one window,
// built from the table of their differences in `Wettkampfart`.
class Wettkampffenster : public QDialog
{
    Q_OBJECT

public:
    Wettkampffenster(const Wettkampfart& art, const Mitgliederlistenzugriff* mitglieder, QWidget* parent = nullptr);
    ~Wettkampffenster() override;

    const Wettkampfart& art() const { return m_art; }

    roListBox* roli = nullptr;
    std::array<sevText*, 6> t{};
    std::array<sevText*, 4> kom{};
    std::array<QCheckBox*, 12> kon{};
    std::array<QRadioButton*, 12> opti{};
    std::array<sevText*, 5> te{};   // the championship has te(0) only, named "te"
    std::array<QRadioButton*, 5> optisg{};
    std::array<roCommand*, 3> eingeben{};
    std::array<roCommand*, 2> mtguebernahme{};
    std::array<QLabel*, 4> Label1{};
    roCommand *loeschen = nullptr, *einzelschuss = nullptr, *rika = nullptr, *laden = nullptr,
              *sichern = nullptr, *neuedateianlegen = nullptr, *klassenanpassung = nullptr,
              *letzteliste = nullptr, *hilfe = nullptr, *beenden = nullptr, *berechnen = nullptr,
              *startgeldberechnen = nullptr;
    QProgressBar *meter = nullptr, *meter1 = nullptr;
    QTabWidget* sstab = nullptr;
    QTimer* Timer1 = nullptr;
    QWidget* eingabeeinstellungen = nullptr; // "Einstellungen für Dateneingabe"

    int gesichert = 1;
    int neuername = 0;
    int taktzaehler = 0;

    // The handlers, as the buttons and events call them.
    void aktivieren();
    void eingebenKlick(int k);
    void teilnehmerloeschen();
    void zeileKlick(int zeile);
    void feldVerlassen(int index);
    void kontrollkaestchenKlick(int index);
    void zaehlfeldTaste(int index);
    void reiterwechsel(int reiter);
    void klassenanpassungKlick();
    void hilfeKlick();
    void letztelisteKlick();
    void beendenKlick();
    void statusaktualisieren();

    // Document file and autosave.
    bool dateischreiben();
    void sichernKlick();
    void ladenKlick();
    void neuedateianlegenKlick();
    void taktKlick(); // one tick of Timer1

    // Member take-over and result capture.
    void mitgliederuebernahme(int index);
    void einzelschussKlick();
    void rikaKlick();

    // Rankings and start fees.
    void berechnenKlick();
    void artGewaehlt(); // choice in the championship's kom(2)
    void startgeldauswahlfuellen();
    void startgeldberechnenKlick();

    // The pick lists' entries.
    QStringList gruppen() const;
    QStringList disziplinen() const;

protected:
    void reject() override; // Escape and the close box close like "&Schließen"
    void showEvent(QShowEvent* ereignis) override;
    void changeEvent(QEvent* ereignis) override;

private:
    void aufbauen();
    QWidget* listenbereich();
    QWidget* eingabezeile();
    QHBoxLayout* eingabeknoepfe();
    QVBoxLayout* knopfbereich();
    QWidget* dateneinstellungen();
    QWidget* wertungsreiter();
    QWidget* startgeldreiter();
    QWidget* meisterschaftswertung();
    void verbinden();
    void einstellungenLaden();
    void einstellungenSpeichern();
    static void eintraegeSetzen(sevText& feld, const QStringList& eintraege);
    void auswahllistenSetzen(const QStringList& gruppen, const QStringList& disziplinen);
    void neuesDokument();
    void zeilenSetzen(const QStringList& zeilen);
    QStringList zeilentexte() const;
    QVector<QStringList> zeilenzellen() const;
    Teilnehmereingabe eingabe() const;
    int doppelpruefung() const;
    bool ungesichertesVerwerfenErlaubt();
    void feldFokus(int index);
    void berichtZeigen(const QString& text);
    bool berichtUndUrkundeSchreiben(class Berichtsdatei& bericht, const QStringList* urkunde);

    const Wettkampfart& m_art;
    const Mitgliederlistenzugriff* m_mitglieder;
    bool m_speichertGerade = false; // a save waits for the user's answer
    bool m_geschlossen = false;
};

// The menu items "&Wettschießen" and "&Vereinsmeister / Teiler / Kombination".
void wettschiessenoeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent);
void vereinsmeisteroeffnen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent);
