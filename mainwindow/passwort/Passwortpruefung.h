#pragma once

#include "mainwindow/passwort/Passworteintrag.h"

#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class Datenbank;
class Recordset;

// The rules of the login, without its window.

// What a login attempt gives: the level and the rights digits on success.
struct Anmeldeergebnis
{
    enum class Art { Angemeldet, Falsch, OhnePersonenpasswort };
    Art art = Art::Falsch;
    int stufe = 0;
    QString rechte;

    bool angemeldet() const { return art == Art::Angemeldet; }
};

// Global login: the typed text must equal an entry's password exactly (case
// and blanks count). An entry without a password (too short to hold more
// than the rights digits) matches nothing; of several matching entries the lowest-numbered one wins, so the
// MASTER password outranks a read-only entry with the same text.
Anmeldeergebnis globalanmelden(const std::array<QString, 10>& passwoerter, const QString& eingabe);

// Level of a personal login.
constexpr int personenstufe = 10;

// Faults of a new password typed at the login, as fault lines: characters
// the stored form cannot bring back, and blanks at either end (the global
// login compares exactly, the personal one without them, so either way such
// a password could not be typed again). Empty when it may be set.
QStringList neuespasswortpruefen(const QString& neu);

// The personal passwords in the members' `Passwort` column. Members are
// found by the text of column 1 of the member list, their ID.
class Personenpasswoerter
{
public:
    explicit Personenpasswoerter(Datenbank& db);
    ~Personenpasswoerter();

    bool istBereit() const { return m_mitglieder != nullptr; }

    // The member's decoded entry; not `vorhanden()` for a member without a
    // personal password or an unknown ID.
    Passworteintrag lesen(const QString& id);

    // Personal login: the typed text without blanks at either end against
    // the member's password. A member without a personal password lets no
    // one in, whatever is typed.
    Anmeldeergebnis anmelden(const QString& id, const QString& eingabe);

    // Stores the password with the rights digits at once. False when the
    // member is unknown or the row could not be written.
    bool setzen(const QString& id, const QString& passwort, const QString& rechte);

private:
    bool finden(const QString& id);

    std::unique_ptr<Recordset> m_mitglieder;
};
