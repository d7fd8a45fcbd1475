#pragma once

#include "output/mail/Mailuebergabe.h"
#include "platform/mail/Mailnachricht.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Datenbank;
class Mailversand;

// The rules of the mail window, without the window: which members it
// lists, which it marks for a group button, the address check, what each
// marked member receives, and the summary after sending.

// One member as the mail window lists it; every text through
// `feldtextlesen`.
struct Mailmitglied
{
    int id = 0;
    QString nachname;
    QString vorname;
    QString ehrenmitglied; // "X" or empty
    QString geschlecht;    // "M" or "W"
    QString aktiv;         // "X" when the status is "A"
    QString passiv;        // "X" for every other status
    QString vorstand;      // "X" or empty
    QString mail;

    QString name() const { return nachname + QLatin1Char(' ') + vorname; }
    // The list row: the eight columns from 0 in the order above, from
    // "nachname" to "mail"; the empty text outside them.
    static constexpr int spalten = 8;
    const QString& zelle(int spalte) const;
};
Q_DECLARE_TYPEINFO(Mailmitglied, Q_RELOCATABLE_TYPE); // the list of a large club grows without copies

struct Mailmitglieder
{
    bool gelesen = false;            // false when the database could not be read
    QString fehler;                  // why not, as the engine says it
    QVector<Mailmitglied> mitAdresse; // the rows of the list, by surname and first name
    QStringList ohneAdresse;          // names of the members left out for want of an address
};

// Every member who is not deceased, by surname and first name.
Mailmitglieder mailmitgliederlesen(Datenbank& db);

// The group buttons "Alle" (0) to "Vorstand" (7): whether the member
// belongs to the group. "Zwischenablage" (8) marks none.
bool gruppegehoert(int gruppe, const Mailmitglied& mitglied);

// "Zwischenablage": the addresses of all listed members, trimmed, in list
// order, joined by "; ".
QString adressenfuerzwischenablage(const QVector<Mailmitglied>& mitglieder);

// The address check before an address is used: the one rule of
// `mailadresseWohlgeformt`. The address is made the one it is used as
// first (`mailadresseBereinigt`, in lower case), the caller's copy too.
bool mailadressepruefen(QString& adresse);

// One message of a sending, with the member it is for.
struct Mailauftrag
{
    QString name;
    Mailnachricht nachricht;
    QVector<int> bloecke; // the member's own blocks of the plan's text
};

struct Versandplan
{
    QVector<Mailauftrag> auftraege;
    QStringList fehler;     // one line per member that gets nothing, and why
    QStringList ohneMail;   // the names of those members
    // Set when the messages' texts are made from it one by one as they are
    // sent (the plan then holds none of them); it must outlive the plan.
    const Mailtext* texte = nullptr;
};

// What each marked member receives: one message each, to that member's
// address alone. A text with member blocks gives each member only the
// blocks that are its own; a member without one, or with an address the
// check refuses, gets nothing and is named. A block belongs to the member
// whose number its marker carries (by name and address when it carries
// none). The member of a block who receives nothing (listed but not
// marked, or not in the list at all) is named too.
Versandplan versandplanen(const QString& betreff, const QString& text, const QVector<Mailmitglied>& markierte,
                          const QVector<Mailmitglied>& gelistete);
// The same on a text already read into its blocks, which the plan refers
// to: each message's text is made only as it is sent, so a sending to
// thousands of members never holds all their texts at once.
Versandplan versandplanen(const QString& betreff, const Mailtext& text, const QVector<Mailmitglied>& markierte,
                          const QVector<Mailmitglied>& gelistete);

// Who receives a message of a hand-over with member blocks, as the sending
// makes it: each listed member whose blocks the text holds and whose
// address the check takes, in list order, with those blocks, so that the
// member's own text (Mailtext::textFuer) is made only when it is shown.
// The mail window shows these messages one at a time instead of the
// blocks. None for a text without blocks.
struct Blockempfaenger
{
    int mitglied = 0; // index in `gelistete`
    QString adresse;  // as the check left it
    QVector<int> bloecke;
};
QVector<Blockempfaenger> blockempfaenger(const Mailtext& text, const QVector<Mailmitglied>& gelistete);

// The blocks of the text that are the member's (Mailtext::bloeckeVon); a
// caller going through the list keeps `suche` from one member to the next.
QVector<int> eigeneBloecke(const Mailtext& text, const Mailmitglied& mitglied, Mailtext::Suche* suche = nullptr);

struct Versandergebnis
{
    int gesendet = 0;
    QStringList fehler;
    QStringList ohneMail; // names of the members that received nothing
};

// Sends the plan's messages one by one; `fortschritt` is told after each.
Versandergebnis versandausfuehren(const Versandplan& plan, Mailversand& versand,
                                  const std::function<void(int)>& fortschritt = {});

// "Folgende Fehler sind aufgetreten:" with the fault lines; empty without faults.
QString fehlermeldungstext(const Versandergebnis& ergebnis);
// The closing hint: how many messages went out, and who received none.
QString schlusshinweistext(const Versandergebnis& ergebnis);

// Why the window cannot send: no mail program to start.
QString mailprogrammfehlttext(const QString& programm);

// A saved mail text "*.MAI": the line "ZEB 7.0", the subject, the text.
struct Maildatei
{
    bool istMaildatei = false; // the first line was "ZEB 7.0"
    QString betreff;
    QString text;              // each line followed by "\n"
};
Maildatei maildateilesen(const QString& pfad);
// Writes the text followed by one more line end, whole or not at all, as
// UTF-8 behind the byte-order mark (an older 8-bit file still reads).
// False when it could not; `fehler` then says why.
bool maildateischreiben(const QString& pfad, const QString& betreff, const QString& text, QString* fehler = nullptr);
