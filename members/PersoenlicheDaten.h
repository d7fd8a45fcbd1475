#pragma once

#include "members/Mitgliedsmaske.h"
#include "members/Mitgliedsreiter.h"

#include <array>

class Datenbank;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class roCommand;
class sevText;

// The tab "Persönliche Daten": a member's personal, club and bank data and
// "&Übernehmen", which stores them. The three key fields t(0) to t(2) stand
// above the tabs in the editor; the tab reads and writes them too.
//
// The tab only edits; the record's rules live beside it: the field map,
// loading and storing in `Mitgliedsdaten`, the check in `Eingabepruefung`,
// what typing derives in `Feldergaenzung`. A member is written only when
// the user changed something: the tab compares what its controls show with
// what it loaded.
class PersoenlicheDaten : public Mitgliedsreiter
{
    Q_OBJECT

public:
    PersoenlicheDaten(Datenbank& db, const std::array<sevText*, 3>& schluesselfelder, QWidget* parent = nullptr);
    ~PersoenlicheDaten() override;

    // Shows the stored member, or with 0 the new-member defaults.
    void mitgliedZeigen(int id) override;
    void aenderungenSperren() override;

    // The pick lists from the settings (once, at the first activation).
    void auswahllistenfuellen();
    // Hides the finance frame; its notice shows in its place.
    void finanzenVerbergen();
    // The member's range fee as stored elsewhere (the results tab): shown
    // in t(36) and counted as loaded, so it is no unsaved change.
    void standgeldUebernehmen(const QString& standgeld);

    // "&Übernehmen": checks and stores the shown member (a new one when the
    // tab shows member 0). True when a row was written; then `gespeichert`
    // has told which.
    bool okKlick();
    // 0 when the shown values pass the check, 1 after the fault message.
    // Writes the trimmed texts back into the fields.
    int eingabenpruefen();
    // Whether the controls show anything other than what was loaded or
    // last stored.
    bool geaendert() const;
    Mitgliedsmaske maske() const;

    void klassevorschlagen();
    void rovonnKlick();
    void mtgpapierkorbKlick(int liste);

    // Field events: leaving a field whose text the user changed, choosing
    // an entry.
    void tVerlassen(int i);
    void tdatVerlassen(int i);
    void komBetreten(int i);
    void komVerlassen(int i);
    void komGewaehlt(int i, int eintrag);

    // Controls, named as `t_3`, `tdat_0`, `kom_0` ... for tests; t(0) to
    // t(2) are the editor's key fields, t(17) is the notes tab's.
    std::array<sevText*, Mitgliedsmaske::textfelderanzahl> t{};
    std::array<sevText*, Mitgliedsmaske::datumsfelderanzahl> tdat{};
    std::array<sevText*, Mitgliedsmaske::auswahlfelderanzahl> kom{};
    std::array<QRadioButton*, 4> optia{};
    QCheckBox* konvorstand = nullptr;
    QCheckBox* konstamm = nullptr;
    QCheckBox* konehrmtg = nullptr;
    std::array<QCheckBox*, 2> konkarte{};
    QCheckBox* konpostsperre = nullptr;
    QGroupBox* finanzdaten = nullptr;
    QLabel* bez16 = nullptr;
    QLabel* bez37 = nullptr;
    QLabel* label = nullptr;
    // Beside the payment kind of a new member who takes "Barzahler" from
    // the member saved before: such a member's fees are not debited.
    QLabel* zahlungsarthinweis = nullptr;
    roCommand* ok = nullptr;

    // The whole form unscrolled: what the editor makes room for where the
    // screen allows.
    QSize sizeHint() const override;
    roCommand* rovonn = nullptr;
    std::array<roCommand*, 2> mtgpapierkorb{};

signals:
    void gespeichert(int id);

private:
    QWidget* m_formular = nullptr;
    QWidget* m_formularbereich = nullptr;
    // Building the tab.
    void aufbauen();
    QGroupBox* personenrahmenAufbauen();
    QWidget* finanzrahmenAufbauen();
    QGroupBox* vereinsrahmenAufbauen();
    QWidget* statusrahmenAufbauen();
    sevText* textfeldBauen(int i, const QString& beschriftung);
    sevText* betragsfeldBauen(int i, const QString& beschriftung);
    sevText* datumsfeldBauen(int i, const QString& beschriftung);
    sevText* auswahlfeldBauen(int i, const QString& beschriftung, bool nurWahl, int maxLaenge);
    void ereignisseVerbinden();

    // Values in and out of the controls.
    void maskezeigen(const Mitgliedsmaske& werte);
    void textfelderzeigen(const Mitgliedsmaske& werte);
    void statuszeigen(int status);
    void betraegezeigen(const std::array<QString, 4>& betraege);
    bool speichern();
    void fokusNachname();

    // Field procedures.
    void ortergaenzen();
    void mailadressepruefen();
    void bankdatenergaenzen();
    void wertelisteBereitstellen(int i);
    void ibanuebernehmen();
    void beitragsatzgewaehlt(int eintrag);
    void klassenbetraegeuebernehmen();

    Datenbank& m_db;
    QButtonGroup* m_status = nullptr;
    Mitgliedsmaske m_geladeneWerte;
    std::array<bool, 2> m_wertelisteGelesen{}; // department, rank
    QString m_geburtsdatum; // as shown or last completed; a change proposes the class
    bool ladesperre = false;
};
