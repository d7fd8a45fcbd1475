#pragma once

#include "output/mail/Mailuebergabe.h"
#include "platform/Betrag.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>

class Datenbank;
class Mitgliederlistenzugriff;

// The rules of the member cost statements, without the window: which
// members are stated, what each one's statement says, and whether it goes
// into the report or, in mail mode, to the member alone.

// The window's choices.
struct Kostenoptionen
{
    enum Inhalt { anrede, name, strasse, ort, beitraege, stunden, kosten, buchungen };

    bool selektierte = false;                      // "Selektierte Mitglieder" instead of all
    std::array<bool, 4> status{true, true, true, false}; // "A", "P", "V", "Z"
    std::array<bool, 8> inhalt{};                  // the boxes in the order of `Inhalt`
    QString kopftext;                              // "Kopftext / Absender"
    QString brieftext;                             // "Sonstige Informationen / Brieftext"
    QString von, bis;                              // date range of the single bookings, as typed
};

// Applies the defaults a run starts with (no name/street/town box ticked:
// all three; no amount box: all three) and checks the rest; the message
// that stops the run, or the empty text.
QString kostenoptionenpruefen(Kostenoptionen& optionen);

// What one member's statement needs, every text through `feldtextlesen`.
struct Kostenmitglied
{
    int id = 0;
    QString aktiv, mail, anrede, vorname, nachname, strasse, plz, ort;
    Betrag beitragOffen, stundenOffen, ersatzleistung, kostenOffen; // open hours to four decimals

    // Something is open: a credit counts too; the hours themselves count,
    // not their compensation.
    bool hatOffenes() const;
    // Open hours times the compensation per hour, exact to the cent's hundredth.
    Betrag stundenersatz() const;
};

// One single fee booking of the date range.
struct Kostenbuchung
{
    QString datum;
    Betrag zugang, abgang;
    QString bemerkung;
};

// One member's statement. `kopf` is the header block as written (its
// filler lines included), `rest` everything after it up to but without
// the closing "#".
struct Kostenbrief
{
    QStringList kopf;
    QStringList rest;
};
Kostenbrief kostenbriefbilden(const Kostenmitglied& mitglied, const Kostenoptionen& optionen,
                              const QVector<Kostenbuchung>& buchungen);

enum class Kostenmodus { Text, Mail };

// Where a run's statements go as they are made, one member after the
// other: `bericht` takes lines of the report, `mail` one member's
// hand-over block. Either gives false to stop the run (a write failed).
struct Kostenziel
{
    std::function<bool(const QStringList& zeilen)> bericht;
    std::function<bool(const Mailinfoblock& block)> mail;
};

// How a run went.
struct Kostenlauf
{
    bool gelaufen = false; // false when the list has no column "Selektiert"
    QString fehler;        // a database failure; the run then output nothing more
    bool abgebrochen = false; // the target refused a statement
    bool berichtBenutzt = false; // a statement went into the report
    int gestellt = 0;
    int mails = 0;
};

// States the chosen members of the main list in its display order, each
// statement handed to `ziel` as soon as it is made: in mail mode a member
// with a mail address gets a block of his own and the report one empty
// line for him, every other member's statement goes into the report.
Kostenlauf kostenabrechnungausgeben(Datenbank& db, const Mitgliederlistenzugriff& liste,
                                    const Kostenoptionen& optionen, Kostenmodus modus, const Kostenziel& ziel);

// A run as the window makes it: the report written to `berichtspfad` and
// the mail hand-over replaced (left empty in plain mode), both as the
// statements are made, so not even the statements of a large club stand
// in memory at once. A file that cannot be written is left as it was;
// `schreibfehler` then names it and the reason.
struct Kostenschreiblauf : Kostenlauf
{
    QString schreibfehler;
};
Kostenschreiblauf kostenabrechnungschreiben(Datenbank& db, const Mitgliederlistenzugriff& liste,
                                            const Kostenoptionen& optionen, Kostenmodus modus,
                                            const QString& berichtspfad);

// The output of a run gathered: the report lines and, in mail mode, one
// hand-over block per member with a mail address, holding that member's
// statement alone.
struct Kostenausgabe
{
    bool gelaufen = false; // false when the list has no column "Selektiert"
    QString fehler;        // a database failure; nothing is output then
    QStringList bericht;
    bool berichtBenutzt = false; // a statement went into the report
    QVector<Mailinfoblock> mails;
    int gestellt = 0;
};
Kostenausgabe kostenabrechnungerstellen(Datenbank& db, const Mitgliederlistenzugriff& liste,
                                        const Kostenoptionen& optionen, Kostenmodus modus);

// The saved texts of the window: what was typed comes back as typed, every
// letter of it (UTF-8 behind the byte-order mark; an older file without
// the mark reads as Windows-1252).
QString kostentextpfad(int nummer); // datenordner + "F_Kostenrechnungt<n>.txt"
// False when the text could not be saved; `fehler` then names the file and
// the reason.
bool kostentextspeichern(int nummer, const QString& text, QString* fehler = nullptr);
// Empty when there is no such file, or when it cannot be read: `fehler`
// then names it and the reason.
QString kostentextladen(int nummer, QString* fehler = nullptr);

// The remembered choices; `lesefehler` gets what kostentextladen() said of
// each text.
Kostenoptionen kostenoptionenlesen(std::array<QString, 2>* lesefehler = nullptr);
void kostenoptionenmerken(const Kostenoptionen& optionen);
