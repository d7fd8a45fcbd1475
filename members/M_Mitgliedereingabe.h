#pragma once

#include "members/Mitgliedsmaske.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class Datenbank;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class roCommand;
class Mitgliederlistenzugriff;
class sevText;

// The member editor "Mitglieder-Eingabemaske": one member at a time, a new
// one (opening mode 2) or the member of the main list's current row, whose
// personal, club and bank data are typed on the tab "Persönliche Daten" and
// stored by "&Übernehmen". It keeps its own connection; the main window's
// member list supplies the members to step through, its current row follows
// the member shown, and it re-reads the row of each member stored.
//
// The window only edits; the record's rules live beside it: the field map,
// loading and writing in `Mitgliedsdaten`, the check in `Eingabepruefung`,
// what typing derives in `Feldergaenzung`.
//
// A member is written only when the user changed something: the editor
// compares what its controls show with what it loaded, so stepping through
// members stores nothing, and closing with changes not yet taken over asks
// first.
class M_Mitgliedereingabe : public QDialog
{
    Q_OBJECT

public:
    static constexpr int reiteranzahl = 9;

    // Loading: builds the window, opens the connection and the member
    // recordset, fills the pick lists that come from the database and starts
    // the bank layer. `liste` must outlive the window.
    explicit M_Mitgliedereingabe(Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);
    ~M_Mitgliedereingabe() override;

    // False when the database could not be opened (the message was shown);
    // the window must then not be shown.
    bool geladen() const { return m_geladen; }

    // What every activation does. While `hilfetext` is empty (the first one)
    // it sets the window up for `aufrufmodus` and shows the member; every
    // activation applies the rights and empties `hilfetext`.
    void aktivieren();

    // "&Übernehmen": checks and stores the shown member (a new one in mode 2).
    // True when a row was written.
    bool okKlick();
    // 0 when the shown values pass the check, 1 after the fault message.
    // Writes the trimmed texts back into the fields.
    int eingabenpruefen();
    // "&Vorheriges" (0) and "&Nächstes" (1), and the direct name choice
    // (entry i is row i + 1 of the main list).
    void naechstesKlick(int richtung);
    void komnamenGewaehlt(int eintrag);
    void hilfeKlick();
    void rovonnKlick();
    void mtgpapierkorbKlick(int liste);

    // Fills the personal data from the current member, or with the
    // new-member defaults in mode 2.
    void maskefuellen();
    void klassevorschlagen();
    // A user who may not change personal data can neither store the member
    // nor move range fees nor remove pick-list entries.
    void aenderungensperren();

    // Whether the controls show anything other than what was loaded or last
    // stored.
    bool geaendert() const;
    Mitgliedsmaske maske() const;

    // Field events.
    void tVerlassen(int i);
    void tdatVerlassen(int i);
    void komVerlassen(int i);
    void komGewaehlt(int i, int eintrag);

    // Controls, named as `t_0`, `tdat_0`, `kom_0`, `nächstes_0` ... for tests.
    QTabWidget* sstab = nullptr;
    std::array<sevText*, Mitgliedsmaske::textfelderanzahl> t{}; // t(17) is `notiz`
    std::array<sevText*, Mitgliedsmaske::datumsfelderanzahl> tdat{};
    std::array<sevText*, Mitgliedsmaske::auswahlfelderanzahl> kom{};
    std::array<sevText*, 9> td{}; // date fields of the detail tabs; td(4) is the note's date
    QPlainTextEdit* notiz = nullptr; // t(17)
    sevText* komnamen = nullptr;
    std::array<QRadioButton*, 4> optia{};
    QCheckBox* konvorstand = nullptr;
    QCheckBox* konstamm = nullptr;
    QCheckBox* konehrmtg = nullptr;
    std::array<QCheckBox*, 2> konkarte{};
    QCheckBox* konpostsperre = nullptr;
    QGroupBox* finanzdaten = nullptr;
    QLabel* bez16 = nullptr;
    QLabel* bez33 = nullptr;
    QLabel* bez37 = nullptr;
    QLabel* label = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* rovonn = nullptr;
    roCommand* standgeldumbuchen = nullptr;
    std::array<roCommand*, 2> naechstes{};
    std::array<roCommand*, 2> mtgpapierkorb{};

public slots:
    // Closing: asks first when there are changes that were not taken over.
    void reject() override;

private:
    // Building the window.
    QWidget* kopfzeileAufbauen();
    QWidget* persoenlichAufbauen();
    QGroupBox* personenrahmenAufbauen();
    QWidget* finanzrahmenAufbauen();
    QGroupBox* vereinsrahmenAufbauen();
    QWidget* statusrahmenAufbauen();
    QWidget* notizenAufbauen();
    QWidget* finanzbuchungenAufbauen();
    QWidget* fusszeileAufbauen();
    sevText* textfeldBauen(int i, const QString& beschriftung);
    sevText* betragsfeldBauen(int i, const QString& beschriftung);
    sevText* datumsfeldBauen(int i, const QString& beschriftung);
    sevText* auswahlfeldBauen(int i, const QString& beschriftung, bool nurWahl, int maxLaenge);
    void ereignisseVerbinden();
    void beiAenderungVerlassen(sevText* feld, const std::function<void()>& verlassen);
    void fokustexteVergessen();

    // Loading and activation.
    void datenbankoeffnen();
    void wertelistenfuellen();
    void auswahllistenfuellen();
    void namenslistefuellen();
    void namenswahlzeigen();
    void namenslisteabgleichen(int id);
    void ersteaktivierung();
    void reiterfreigeben(int reiter, bool an);
    void finanzenverbergen();
    bool mitgliedfinden();
    void mitgliedwechseln(int zeile);
    bool mitgliedverlassbar();
    void fokusNachname();

    // Values in and out of the controls.
    void maskezeigen(const Mitgliedsmaske& werte);
    void textfelderzeigen(const Mitgliedsmaske& werte);
    void statuszeigen(int status);
    void betraegezeigen(const std::array<QString, 4>& betraege);

    // Storing.
    bool speichern();
    void datenbankfehlerzeigen(const QString& schritt) const;
    bool schliessenerlaubt();

    // Field procedures.
    void ortergaenzen();
    void bankdatenergaenzen();
    void ibanuebernehmen();
    void beitragsatzgewaehlt(int eintrag);
    void klassenbetraegeuebernehmen();

    Mitgliederlistenzugriff& m_liste;
    std::unique_ptr<Datenbank> m_db;
    int m_id = 0; // the member shown, 0 for a new one
    QButtonGroup* m_status = nullptr;
    Mitgliedsmaske m_geladeneWerte;
    QHash<const sevText*, QString> m_textBeiFokus;
    std::array<bool, reiteranzahl> m_reitergebaut{};
    bool ladesperre = false;
    bool m_geladen = false;
    bool m_mitgliedgezeigt = false;
};
