#pragma once

#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederverzeichnis.h"
#include "training/ergebnislisten/Ergebnisarten.h"
#include "training/ergebnislisten/Schussbewertung.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <array>
#include <memory>
#include <span>

class Datenbank;
class Mitgliederlistenzugriff;

// Which stored results a result report takes: disciplines, age classes
// (for the windows that have a class list), kinds, all or the selected
// members of the main list, the member statuses and the shooting period.
struct Ergebnisauswahl
{
    static constexpr int klassenanzahlmitohne = klassenanzahl + 1; // "Ohne Klasse" and the 31 slots

    std::array<bool, disziplinanzahl> disziplinen{};
    bool mitKlassen = false; // false: the class of a member is not tested
    std::array<bool, klassenanzahlmitohne> klassen{};
    QVector<Ergebnisart> arten; // the chosen kinds
    bool nurSelektierte = false;
    std::array<bool, 4> status{}; // "A", "P", "V", "Z" allowed
    bool zeitraum = false;        // false: the whole period
    QString vom;
    QString bis;

    QVector<int> gewaehlteDisziplinen() const; // ascending slot numbers
};

// The fault lines of the choice, shared by every result window.
namespace Auswahlfehler {
extern const QString disziplin;
extern const QString klasse;
extern const QString serien;
extern const QString status;
extern const QString datum;
extern const QString datumsfolge;
extern const QString keinedaten;

// The fault of a date range: none, an invalid date, or "Vom" after "bis"
// (equal dates pass). The texts stay as they are.
QString zeitraum(const QString& vom, const QString& bis);
} // namespace Auswahlfehler

// One stored result as the reports read it. Its values are shared by all
// rows with the same stored value: a club's million results repeat a few
// kinds, a few thousand dates and a few hundred results, and a row stays
// small enough that a walk over them in member order does not wait on the
// memory for each one.
struct Ergebniszeile
{
    int kennung = 0;
    bool mitKennung = false; // false when `Kennung` is Null
    int disziplin = 0;
    const QVariant* datum = nullptr; // as the program reads the field; never null after reading
    const QVariant* ergebnis = nullptr;
    const QVariant* ausschuss = nullptr;
    const QVariant* art = nullptr;
};

// The chosen results, read in one statement (kinds, disciplines and dates
// bound as values, never pasted into the text) and grouped, each group in
// the statement's order: the order of the walk stays the one the reports
// prescribe, while the walk costs one look-up per member and discipline.
class Ergebnisbestand
{
public:
    enum class Reihenfolge { Keine, Ergebnis, Datum };
    enum class Gruppierung { MitgliedUndDisziplin, Mitglied, Disziplin };

    Ergebnisbestand();
    ~Ergebnisbestand();
    Ergebnisbestand(const Ergebnisbestand&) = delete; // the rows point into its values
    Ergebnisbestand& operator=(const Ergebnisbestand&) = delete;

    // False when the database refused the statement (fehler() says why).
    // `mitSchuessen`: the shots of each memo are read too.
    bool lesen(Datenbank& db, const Ergebnisauswahl& auswahl, Reihenfolge reihenfolge, Gruppierung gruppierung,
               bool mitSchuessen);
    const QString& fehler() const { return m_fehler; }

    // The rows stand group by group, each group in statement order.
    int anzahl() const { return int(m_zeilen.size()); }
    const Ergebniszeile& zeile(int index) const { return m_zeilen[index]; }
    // The shots of a result; none unless they were read.
    const Schussbewertung::Schuesse& schuesse(int index) const;
    // The results of a group in statement order, as indexes for zeile().
    std::span<const int> gruppe(int kennung, int disziplin) const; // MitgliedUndDisziplin
    std::span<const int> gruppe(int schluessel) const;              // Mitglied or Disziplin
    // Every group in the order its rows stand: `nimm(aussen, innen, rows)`
    // with the member (or for Disziplin the discipline), the discipline
    // (or 0) and the group's rows. A walk over all groups reads the rows
    // from first to last.
    template <typename Nimm>
    void gruppenDurchgehen(Nimm&& nimm) const
    {
        for (const Gruppenbereich& g : m_gruppen)
            nimm(g.aussen, g.innen, std::span<const int>(m_ordnung.constData() + g.anfang, std::size_t(g.anzahl)));
    }

    // The statement with its values, for the benchmark beside the engine.
    static QString anweisung(const Ergebnisauswahl& auswahl, Reihenfolge reihenfolge, bool mitMemo,
                             QVariantList* parameter);

    class Werte; // the values of the rows, each made once

private:
    void gruppieren(Gruppierung gruppierung);
    std::span<const int> bereich(int aussen, int innen) const;

    // A group's rows: the parts of its key (the member or discipline, and
    // the discipline or 0) and where its rows stand in m_ordnung.
    struct Gruppenbereich
    {
        int aussen;
        int innen;
        int anfang;
        int anzahl;
    };

    std::unique_ptr<Werte> m_werte;
    QVector<Ergebniszeile> m_zeilen;
    QVector<Schussbewertung::Schuesse> m_schuesse; // by row, when read
    QVector<int> m_ordnung;
    // The groups by the outer part of their key (the member, or the
    // discipline), each the first of its groups in m_gruppen and their
    // number: a member's groups are found in one step of a plain array.
    Mitgliederverzeichnis<std::pair<int, int>> m_aussen;
    std::vector<Gruppenbereich> m_gruppen;
    QString m_fehler;
};

// A member as the reports need it.
struct Mitgliedseintrag
{
    int id = 0;
    QString nachname; // through `feldtextlesen`
    QString vorname;
    QVariant klasse;
    QString aktiv;
};

// The members of the database by ID, read once.
class Mitgliederbestand
{
public:
    bool lesen(Datenbank& db);
    const Mitgliedseintrag* finden(int id) const;
    // The ID as a cell of the main list holds it; nullptr when it is no
    // number or no member has it.
    const Mitgliedseintrag* finden(const QString& idtext) const;

private:
    Mitgliederverzeichnis<Mitgliedseintrag> m_mitglieder;
};

// The walk over the main list: which rows count and whose member passes
// the tests of selection, class and status.
namespace Mitgliederlauf {

// The last column titled "Selektiert", 0 when the list has none.
int selektionsspalte(const Mitgliederlistenzugriff& liste);

// Whether a status is allowed ("A", "P", "V", "Z"; anything else is not).
bool statuserlaubt(const std::array<bool, 4>& status, const QString& aktiv);

// Whether the member's class is chosen: Null, -1 and a value outside the
// class list are passed over like a member without a usable class.
bool klassegewaehlt(const std::array<bool, Ergebnisauswahl::klassenanzahlmitohne>& klassen, const QVariant& klasse);

// The member of row `zeile` when it counts, else nullptr.
const Mitgliedseintrag* zugelassen(const Mitgliederlistenzugriff& liste, int zeile, int selektionsspalte,
                                   const Ergebnisauswahl& auswahl, const Mitgliederbestand& mitglieder);

} // namespace Mitgliederlauf
