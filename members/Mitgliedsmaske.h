#pragma once

#include <QString>

#include <array>

// What the member editor's personal-data controls show, as plain values, so
// that loading, defaults, checking and writing can be done and tested
// without the window. Indexes are those of the controls: `t[4]` is the
// field `t(4)` "Postleitzahl", `kom[3]` the pick field `kom(3)`.
//
// A pick field that takes typed text (0 Anrede, 1 Bank, 4 Abteilung,
// 5 Rang, 7 Geschlecht) is kept by its text; a choose-only list (2 Klasse,
// 3 Beitragsatz, 6 Zahlungsart) by its chosen entry, -1 for none.
struct Mitgliedsmaske
{
    static constexpr int textfelderanzahl = 42; // t(0) to t(41)
    static constexpr int datumsfelderanzahl = 7; // tdat(0) to tdat(6)
    static constexpr int auswahlfelderanzahl = 8; // kom(0) to kom(7)

    std::array<QString, textfelderanzahl> t;
    std::array<QString, datumsfelderanzahl> tdat;
    std::array<QString, auswahlfelderanzahl> kom;
    std::array<int, auswahlfelderanzahl> komindex{-1, -1, -1, -1, -1, -1, -1, -1};

    bool vorstand = false;      // konvorstand
    bool stammverein = false;   // konstamm "Anderer Stammverein"
    bool ehrenmitglied = false; // konehrmtg
    std::array<bool, 2> karte{}; // konkarte(0) yellow, konkarte(1) green firearms card
    bool postsperre = false;    // konpostsperre
    int status = 0;             // optia: 0 Aktiv, 1 Passiv, 2 Verst., 3 Ausgetr.

    bool operator==(const Mitgliedsmaske&) const = default;
};

// Field numbers the rules name.
namespace Maskenfeld {
constexpr int nachname = 0;
constexpr int vorname = 1;
constexpr int mitgliedsnr = 2;
constexpr int plz = 4;
constexpr int ort = 5;
constexpr int kontonummer = 7;
constexpr int bankleitzahl = 8;
constexpr int kontoinhaber = 9;
constexpr int jahresbeitrag = 10;
constexpr int pflichtstunden = 11;
constexpr int ersatzleistung = 12;
constexpr int pfand1 = 28;
constexpr int pfand2 = 29;
constexpr int mail = 25;
constexpr int standgeld = 36;
constexpr int iban = 40;
constexpr int bic = 41;

constexpr int anrede = 0; // kom
constexpr int bank = 1;
constexpr int klasse = 2;
constexpr int beitragsatz = 3;
constexpr int abteilung = 4;
constexpr int rang = 5;
constexpr int zahlungsart = 6;
constexpr int geschlecht = 7;

constexpr int geburtsdatum = 0; // tdat
constexpr int austrittsdatum = 2;
constexpr int verstorben = 4;
constexpr int wiedereintritt = 5;
constexpr int mandatsdatum = 6;

// Status options.
constexpr int aktiv = 0;
constexpr int passiv = 1;
constexpr int verstorbenstatus = 2;
constexpr int ausgetreten = 3;
} // namespace Maskenfeld
