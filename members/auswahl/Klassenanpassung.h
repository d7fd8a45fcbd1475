#pragma once

#include "platform/Betrag.h"
#include "platform/Dialoge.h"

#include "core/KlassenDisziplinen.h"
#include "core/einstellungen/Beitragsaetze.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <optional>

// The rules of the automatic adjustment of classes and fees: for one
// member after another it finds the age class by birth year and sex,
// proposes the class change (asking first when wanted) and brings the four
// yearly amounts into line with the class or the fee rate, collecting what
// it changes and every member it cannot classify. Nothing here reads or
// writes the database; `Datenanpassung` does that around it.
namespace Klassenanpassung {

// The window's choices, remembered in `einstellwerte`.
struct Optionen
{
    bool nurSelektierte = false;        // "Selektierte Mitglieder" instead of "Alle Mitglieder"
    bool unkorrektheitenListen = false; // remembered only: faults are always listed
    bool mitRueckfrage = false;         // ask before each class change
    bool beitraege = false;
    bool pflichtstunden = false;
    bool klasse = false;
    bool standgeld = false;
    bool ersatzleistung = false;
};
Optionen optionenLesen();
void optionenSpeichern(const Optionen& optionen);

// The four amounts in the order the pass corrects them.
enum Betragsart { Pflichtstunden, Ersatzleistung, Standgeld, Beitrag };
constexpr int betragsarten = 4;

// A member as the pass reads it. Duty hours are held as an amount of two
// decimals, as they are compared and listed; an empty field has no value.
struct Mitglied
{
    int id = 0;
    QString nachname;
    QString vorname;
    QString mitgliedsnr;
    int geburtsjahr = 0; // 0: no birth date
    QString geschlecht;
    int klasse = 0;      // 0 no class, 1 to 31 the class slot + 1
    int beitragsatz = 0; // 0 none, 1 by class, 2 to 100 the fee rate - 1
    std::array<std::optional<Betrag>, betragsarten> betraege;
};

// What the pass writes for one member: the fields it changed.
struct Aenderung
{
    int id = 0;
    std::optional<int> klasse;
    std::array<std::optional<Betrag>, betragsarten> betraege;
};

// A report row: name, first name, member number, old, new, note.
using Berichtszeile = std::array<QString, 6>;

// The report's five tables in the order they are written.
enum Tabelle { Klassentabelle, Beitragstabelle, Stundentabelle, Ersatztabelle, Standgeldtabelle };
constexpr int tabellenanzahl = 5;

// The question before a class change; Ja, Nein or Abbrechen.
using Rueckfrage = std::function<Antwort(const QString& frage)>;

class Lauf
{
public:
    // `beitragsatzzeilen`: the 99 fee-rate lines of the settings.
    Lauf(const Optionen& optionen, QStringList beitragsatzzeilen, Rueckfrage rueckfrage);

    // Handles one member that takes part. False when the user cancelled at
    // its question: the member stays as it was and the pass ends.
    bool bearbeiten(const Mitglied& mitglied);

    const QVector<Aenderung>& aenderungen() const { return m_aenderungen; }
    const std::array<QVector<Berichtszeile>, tabellenanzahl>& tabellen() const { return m_tabellen; }
    // The class names of the member handled last, for the observation
    // labels: its stored class and the class found ("keine Änderung"
    // after the answer Nein).
    const QString& klasseAlt() const { return m_klasseAlt; }
    const QString& klasseNeu() const { return m_klasseNeu; }

private:
    QString fehlerSuchen(const Mitglied& m, int* slot);
    const QVector<int>& passendeKlassen(const Mitglied& m);
    QString klassennameVon(int klasse) const;
    bool klassenschritt(const Mitglied& m, int slot, Aenderung& aenderung);
    void betragsschritt(const Mitglied& m, Betragsart art, int slot, Aenderung& aenderung);
    std::optional<Betrag> sollbetrag(const Mitglied& m, Betragsart art, int slot) const;
    void zeileAnhaengen(Tabelle tabelle, const Mitglied& m, const QString& alt, const QString& neu,
                        const QString& hinweis = QString());

    Optionen m_optionen;
    // The rates, class names and fitting classes are the same for every
    // member of a pass: each is worked out once, not once per member.
    QVector<Beitragsatz> m_saetze;
    std::array<QString, klassenanzahl> m_klassennamen;
    QHash<std::pair<int, QString>, QVector<int>> m_passende;
    Rueckfrage m_rueckfrage;
    QVector<Aenderung> m_aenderungen;
    std::array<QVector<Berichtszeile>, tabellenanzahl> m_tabellen;
    QString m_klasseAlt;
    QString m_klasseNeu;
};

// The name of a stored class: the slot's trimmed name, "Keine Klasse" for
// 0, the number itself for a class the table does not have.
QString klassenname(int klasse);

// "00012,50": at least five digits before the decimal comma, two after it.
QString betragstext(Betrag betrag);

// The report after the head: for each table its title line and its block
// of the report mark-up.
QStringList berichtszeilen(const std::array<QVector<Berichtszeile>, tabellenanzahl>& tabellen);

} // namespace Klassenanpassung
