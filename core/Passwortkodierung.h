#pragma once

#include <QString>

// The reversible scrambling of passwords and user names. Nothing stores a
// password in plain form: the settings file and the member's `Passwort`
// column hold only what `passwortkodieren` gives in mode 1.
//
// It works on the 8-bit codes of Windows-1252, the code page of the side
// files: every character is moved up by 20 codes ("ü" and "ö" stay as they
// are) and followed by a random filler with a code from 35 to 255, so the
// coded form is twice as long and differs every time. Mode 0 takes every
// second character, starting with the first, and moves it back; the fillers
// are ignored. Any other mode gives the empty text.
QString passwortkodieren(const QString& text, int modus);

// The characters of `text` that the scrambling cannot bring back, each
// once, in the order they first occur: characters above code 235 (their
// code plus 20 does not fit into eight bits), "è" and "â" (they would come
// back as "ü" and "ö"), characters outside Windows-1252, and any whose coded
// form the side files cannot hold. The empty text when all are safe.
QString unkodierbarezeichen(const QString& text);

// The login of this program run, for the usage log and the member list.
struct Anmeldestand
{
    bool erfolgt = false; // a password was asked for and accepted
    // A personal login: the member's ID (column 1 of the member list) and its
    // surname, first name and member number joined by single blanks. Both
    // empty after a global login or without one.
    QString mitgliedid;
    QString mitgliedtext;
};
extern Anmeldestand anmeldestand;
void anmeldestandzuruecksetzen();
