#pragma once

#include <QVector>

#include <functional>

class Datenbank;
class Mitgliederlistenzugriff;
class roListBox;

// What the user does on the main window's member list besides opening a
// module: toggling and converting the selection, jumping by a typed
// letter, and deleting members. The selection is held twice, in the list's
// "Selektiert" cell and in `Mitglieder.Selektiert`; a cell shows a change
// only once the database holds it. Read-only logins change nothing here.
class Listenaktionen
{
public:
    // `db` gives the main window's connection at the moment of the action
    // (it is opened anew after a compaction); `neuLesen` re-reads the list
    // in its view and sets the menus.
    Listenaktionen(roListBox& roli, Mitgliederlistenzugriff& liste, std::function<Datenbank*()> db,
                   std::function<void()> neuLesen);

    // "&Aktuelles Mitglied selektieren/entselektieren" (Ctrl+S).
    void selektionUmschalten();
    // "Markierte Mitglieder selektieren": the highlighted rows of the view
    // become its selection, the others lose theirs.
    void markierteSelektieren();
    // "Selektierte Mitglieder markieren": the selection becomes the
    // highlight; the last selected row becomes current.
    void selektierteMarkieren();
    // A character typed on the list: the first row whose cell in the sort
    // column begins with it (case-blind) becomes current, else row 1.
    void zeichenGetippt(int zeichencode);

    // "Aktuelles Mitglied löschen" and "&Selektierte Mitglieder löschen".
    void aktuellesLoeschen();
    void selektierteLoeschen();

private:
    bool schreibenErlaubt() const;
    void selektionSpeichernUndZeigen(const QVector<int>& zeilen, const std::function<bool(int)>& neuerWert);

    roListBox& m_roli;
    Mitgliederlistenzugriff& m_liste;
    std::function<Datenbank*()> m_db;
    std::function<void()> m_neuLesen;
};
