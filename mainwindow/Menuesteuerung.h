#pragma once

#include <QHash>
#include <QString>

// What the menu enabling looks at: the level and rights of the logged-in
// user and the state of the member list.
struct Menuelage
{
    int passwortstufe = 0;   // 0 MASTER or no login, 1-4 users, 5-9 read only, 10 personal
    QString benutzerrechte;  // two digits: "1" forbids personal data / hides finance
    int aktuelleZeile = 0;   // 0: no current row
    int zeilenanzahl = 0;
};

// The enabled state of every menu, menu item, toolbar button and pop-up
// item of the main window, by object name. An item in a disabled menu, and
// a button or pop-up item whose menu item is disabled, reads as disabled.
struct Menuefreigabe
{
    QHash<QString, bool> aktiv;
    bool finanzspaltenVerbergen = false; // the bank and fee columns get width 0

    // Names that are no element of the main window read as enabled.
    bool aktiviert(const QString& name) const { return aktiv.value(name, true); }
};

// The enabling rules, from what `Zugriffsrechte` says the login may do:
// the row items need a current row, the list items rows at all; read-only
// users (levels 5 to 9) get nothing that writes the database or mails but
// may open a member to look at it; the first rights digit "1" takes away
// whatever adds, deletes or rewrites members; the second digit "1" takes
// away every finance item, wherever it stands, and the finance columns, at
// every level; a personal login (level 10) keeps only what concerns the
// member's own data: no list over the whole club. Backup, restore,
// take-over and compaction need a login that may change everything it
// holds; the club's files beside the database are written by users only.
Menuefreigabe menuesteuern(const Menuelage& lage);
