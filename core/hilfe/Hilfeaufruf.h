#pragma once

#include <QString>
#include <QStringList>

// Help of every window: a window's "&Hilfe" button puts its own name into
// `hilfetext` and calls `hilfezeigen`, which shows that window's section of
// the help file ZEB7.HLP in the program folder.
//
// The help file is 8-bit text with CR LF line ends. A section starts at a
// line that equals the topic exactly (same case, no blanks around it) and
// runs up to the line "#end" or the end of the file.

QString hilfedateipfad(); // programmordner + "ZEB7.HLP"

struct Hilfeabschnitt
{
    bool gefunden = false;
    QString text; // every line of the section followed by CR LF
};

// The first section of `thema` in the file's lines. A section without any
// text counts as not found, and so does an empty topic.
Hilfeabschnitt hilfeabschnittsuchen(const QStringList& zeilen, const QString& thema);

// What the help window shows for a topic the help file has no text for.
QString hilfefehlttext(const QString& thema);

// Shows the help of the topic in `hilfetext` modally. Afterwards
// `hilfetext` holds the help text shown, or still the topic when the file
// has no text for it (so it is never empty: the caller's activation takes it
// as the sign that a child window has just closed). Without a help file
// only the message "Die Datei ZEB7.HLP existiert nicht" is shown.
void hilfezeigen();
