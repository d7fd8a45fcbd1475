#pragma once

#include "finance/sepa/lastschrift/Bankdateikennung.h"

#include <QString>

#include <optional>

// Where a fee run's bank file and its note go once the run is booked:
// their drafts put under their names in the data folder, what an earlier
// run left there or on the desktop removed, and both copied to the
// user's desktop. Each step says what became of the files and why not.
class Lastschriftablage
{
public:
    // What became of the run's bank file when it was to be put in place.
    struct Ablage
    {
        enum Art {
            abgelegt, // it stands under its name, put there now or before
            spaeter,  // its draft could not be put there and stays for a later try
            fehlt,    // the run has no file of its own any more
        };
        Art art = fehlt;
        bool vorher = false;                  // abgelegt: it stood under its name before
        bool fremderEntwurf = false;          // a draft that is not the run's stood there
        std::optional<Bankdateikennung> kopf; // abgelegt: the file's head
        QString fehler;                       // else why not
    };
    // Puts the booked file's draft in place, keeping it when that fails.
    // The run's own file (`eigene`) is found under its name, put there now
    // or before: a file an earlier run left there is not this run's, nor
    // is a draft that is not (another run's, cut off or damaged, no file at
    // all). Such a draft is left for entwurfEntfernen() while the run has
    // no file, for it is what tells a later opening why; beside the run's
    // file in place it goes, tried once.
    static Ablage dateiablegen(const Bankdateikennung& eigene);
    // Removes the bank file's draft. The empty text when none is left,
    // else which and why.
    static QString entwurfEntfernen();

    // What became of the note beside the file in place.
    struct Notizablage
    {
        bool abgelegt = false; // a note of that file stands under its name
        QString fehler;        // not abgelegt: why its draft, which stays for a later try, could not be put there
        QString erstellfehler; // why it could not be made: the next opening makes it from the bank file
    };
    // Puts the note's draft in place beside the file in place, whose
    // message is `nachrichtenid`, keeping it when that fails, so the next
    // opening puts it there. A note of an earlier run never stays beside
    // the new file, nor a draft that names another.
    static Notizablage notizablegen(const QString& nachrichtenid);
    // The note of the file in place: its kept draft put in place, or, with
    // none and no note of that file standing, made from the file first.
    static Notizablage notizBereitstellen(const QString& nachrichtenid);
    // What the note's placing says in a message about its run: the empty
    // text when it stands.
    static QString notiztext(const Notizablage& notiz);

    // What kopieren() placed on the desktop, and why not the rest.
    struct Desktopkopien
    {
        bool datei = false;
        bool notiz = false;
        QString fehler;
    };
    // Copies the bank file and, when `mitNotiz`, the note beside it to the
    // user's desktop folder, made when missing; with `mitDatei` false the
    // note alone, beside the file's copy made before.
    static Desktopkopien kopieren(bool mitDatei, bool mitNotiz);
    static QString desktopdatei(const QString& datei); // the desktop folder + "/" + `datei`
    // What a copy to the desktop killed midway left there: the temporary
    // copies of the two files, of processes that no longer run.
    static void desktopresteEntfernen();

    // Removes what an earlier run left for the user beside this one's
    // files: the desktop's copies and, when this run has no note of its
    // own, the note in the data folder. The empty text when done, else
    // which and why.
    static QString vorigeEntfernen();
    // Removes the bank file and the note standing in the data folder once
    // the run being finished has none of its own there: they are an
    // earlier run's, and must not be taken for this run's files, nor is the
    // note's draft. The run's own bank draft is not tried again:
    // dateiablegen() tried it. The empty text when done, else which and why.
    static QString fremdeEntfernen();
    // Removes both drafts, as far as it can.
    static void entwuerfeEntfernen();
};
