#pragma once

#include "office/serienbrief/Kuerzeltabelle.h"

#include <QString>

#include <functional>
#include <vector>

class Datenbank;
class Drucker;
class Etikettenwerte;

// One member of a serial-letter run: what the merge and the outputs need.
struct Serienbriefmitglied
{
    QString nachname;
    QString vorname;
    QString mail;
    bool postsperre = false;
    Kuerzeltabelle::Kuerzelwerte werte;
    int id = 0; // names the member's block in the mail hand-over
};

// The selected, living members in surname and first-name order, read once
// on the window's own connection. False when the query failed.
bool serienbriefmitgliederlesen(Datenbank& db, std::vector<Serienbriefmitglied>& mitglieder);
// The query behind it.
QString serienbriefabfrage();

enum class Serienbriefziel { Drucker = 0, Textausgabe = 1, Mail = 2 };

struct Serienbriefauftrag
{
    QString text;               // the letter with its placeholders
    QString schriftname;
    int schriftgroesse = 12;
    bool etiketten = false;     // label mode: one label per member on the sheet
    bool postsperreIgnorieren = false;
    bool umlauteUmwandeln = false;
    Serienbriefziel ziel = Serienbriefziel::Textausgabe;
};

struct Serienbriefergebnis
{
    QString fehler;             // a file or the printer failed: the run stopped
    bool textausgabeBenutzt = false; // letters went to "liste.txt"
    int mails = 0;              // members in "mail.txt"
};

// The merge and its output. Writes "druck.txt", "liste.txt" and "mail.txt"
// into the data folder (the last two empty unless the output uses them),
// prints on `drucker` for the printer output, and counts members in
// `fortschritt`. A print empties "liste.txt" and "mail.txt" together once
// its job is done (the PDF file whole in place, or the job taken by the
// print system), and the label sheet's start label moves on in `etiketten`
// then; a print that cannot start, fails, is cancelled or killed leaves
// both files as the last run left them and the start label where it was.
// A member with a postal block gets nothing unless the block is to be
// ignored.
Serienbriefergebnis serienbriefausgeben(const std::vector<Serienbriefmitglied>& mitglieder,
                                        const Serienbriefauftrag& auftrag, Etikettenwerte& etiketten,
                                        Drucker* drucker, const std::function<void(int)>& fortschritt = {});

QString serienbriefdatei(const char* name); // datenordner + name
