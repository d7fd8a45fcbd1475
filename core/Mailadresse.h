#pragma once

#include <QString>
#include <QStringView>

// The one rule for a mail address, wherever one is typed or used: the
// member editor says when an address breaks it, and the mail window sends
// to no address that does.
//
// Well-formed: one "@" between a name and a domain; only the letters "a"
// to "z" (in either case), digits, ".", "-" and "_"; the name made of parts
// between single dots, none of them empty; the domain at least two labels
// of letters, digits and "-" (neither first nor last), separated by single
// dots; the last label, the ending, two or more letters, any of them (".de",
// ".eu", ".online"). Blanks around the address are no part of it.
bool mailadresseWohlgeformt(QStringView adresse);

// The address as it is stored, checked and used: the text without the
// blanks that typing or pasting leaves around it ("sean@obrien.ie " is
// "sean@obrien.ie"). An address stored earlier with its blanks is taken so.
QString mailadresseBereinigt(QStringView adresse);
