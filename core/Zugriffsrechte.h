#pragma once

#include <QString>

// The one place that answers what the login of this run may do. Every
// window that shows members, finance data or reports, books, writes or
// mails asks here rather than reading `passwortstufe` or `benutzerrechte`
// itself, so a rule is changed once and holds everywhere:
// - level 0 (MASTER, or no prompt) and 1 to 4 (users) may work; only the
//   MASTER administers passwords and sees reports of earlier runs;
// - levels 5 to 9 (read only) may look and make lists, and change nothing;
// - level 10 (a member's personal password) is that member's own view: it
//   sees no other member, books nothing and mails no one;
// - the first rights digit "1" forbids every change to personal data, the
//   second "1" hides finance data, at every level.
class Zugriffsrechte
{
public:
    // `mitglied` is the member of a personal login (its ID), else 0.
    Zugriffsrechte(int stufe, QString rechte, int mitglied = 0);

    // The login of this run (`passwortstufe`, `benutzerrechte`, the member
    // of `anmeldestand`).
    static Zugriffsrechte aktuell();

    int stufe() const { return m_stufe; }
    bool master() const { return m_stufe == 0; }
    bool nurLesen() const { return m_stufe >= 5 && m_stufe <= 9; }
    bool persoenlich() const { return m_stufe == 10; }
    // The member a personal login stands for; 0 for every other login.
    int mitglied() const { return persoenlich() ? m_mitglied : 0; }

    // Whether the member with this ID may be shown at all: a personal
    // login sees only its own.
    bool mitgliedSichtbar(int id) const;
    // Personal data (master records, detail rows, new and deleted members,
    // bank data, imports, automatic adjustments) may be changed.
    bool personendatenAendern() const;
    // Finance data (accounts, fees, open amounts, finance lists) are shown.
    bool finanzdatenSehen() const;
    // Bookings, transfers, direct debits and the year-end closing may be
    // made: not read only, not by a personal login, not with finance data
    // hidden.
    bool buchen() const;
    // Mail may go out to members, letter and label templates may be saved.
    bool mailen() const;
    // The settings of the club (fee rates, the class and discipline
    // tables, passwords …) may be changed.
    bool einstellungenAendern() const;
    // Lists, statistics and exports over the whole club, whose rows are
    // not the main list's (jubilees, teams, club statistics, the online
    // export): not for a personal login, which sees only its own member.
    bool vereinslistenSehen() const { return !persoenlich(); }
    // The club's files beside the database (league, archery, knock-out,
    // biathlon and competition files, certificate layouts, training plans
    // and programs, ballistics, the office's diary, planner, year plan and
    // application templates, the statistics' age groups, the scoring
    // machine's standards, the handheld and online exports) may be
    // written: not by a read-only or a personal login. Reports a login may
    // make are no club files.
    bool vereinsdateienSchreiben() const;
    // The database as a whole (backup, restore, the take-over of the
    // previous version, the compaction): every member's bank data and
    // bookings go with it, and a restore rolls back everyone's changes. Only
    // a login that may change everything it holds: a user's level, personal
    // data not locked, finance data not hidden.
    bool datenbestandErsetzen() const;
    // "Letzte Liste" may show the report file `pfad`: the MASTER any, every
    // other login only a report this run wrote.
    bool berichtZeigen(const QString& pfad) const;

private:
    int m_stufe;
    QString m_rechte;
    int m_mitglied;
};

// Where a window is reached although the login may not use it (the menu
// keeps its item disabled; this holds whatever way it is reached): shows
// "Mit Ihrer Anmeldung " followed by `verbot` and gives false; true when
// `erlaubt`.
bool anmeldungErlaubt(bool erlaubt, const QString& verbot);

// The report files this run wrote (every report goes through the report
// and text-file writers, which note it here).
void berichtvermerken(const QString& pfad);
bool berichtDiesesLaufs(const QString& pfad);
void berichtsvermerkezuruecksetzen();
