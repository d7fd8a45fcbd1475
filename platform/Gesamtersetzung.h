#pragma once

#include <QString>
#include <QVector>

// A new content of the data folder put in place together with the new
// content of files elsewhere that links in the folder lead to (a restore,
// a take-over): the club's files take the new content all together or keep
// the old all together, so no run ever works on files of two dates (a
// backup's payment list beside the bookings made after it).
//
// The folder's exchange and the renames of the linked files cannot be one
// step. So before the first of them a record beside the folder names every
// part: the new folder and the old (by their identity, wherever a kill
// leaves them), and each linked file with its new content (a draft built
// and synced beside it) and the name its old content is kept under. The
// old contents stay until every part has its new one, so until then the
// whole can still be put back; the record goes last. A start that finds
// the record (abschliessen()) finishes what a killed run left or, where a
// part cannot be finished, puts every part back, and says which.
class Gesamtersetzung
{
public:
    // A plain file a link leads to and its new content, built beside it.
    struct Datei
    {
        QString ziel;
        QString entwurf;
    };

    enum class Ergebnis {
        eingesetzt,   // every part has its new content
        unveraendert, // every part is as it was
        unvollendet,  // neither could be reached: the record stays for the next start
    };

    // `ordner` is the data folder where it really lies (no link to it);
    // `vorgang` what the user started, as the next start names it should
    // it find the record ("Die Rückgewinnung der Datensicherung …").
    Gesamtersetzung(QString ordner, QString vorgang);

    // Puts the complete folder `neu` (built beside the data folder) in its
    // place and each draft of `dateien` in place of its file, all or
    // nothing. Every restore and take-over comes this way: before anything
    // takes its place, `neu` takes the rights of the data folder it
    // replaces (Dateirechte::ordnerrechteuebernehmen()), so the club's
    // folder is shared with its group, or not, as it was, whatever a kill
    // meets. When a step fails, what was done is put back at once
    // (`unveraendert`), and where even that fails the record stays for the
    // next start (`unvollendet`); `fehler` then names the file and the
    // reason. `neu` and the drafts are gone afterwards, but after
    // `unvollendet`, when the next start needs them. Without `dateien`, the
    // folder's exchange alone is the one step.
    Ergebnis einsetzen(const QString& neu, const QVector<Datei>& dateien, QString* fehler);

    // What a start does, before anything a killed run left is removed,
    // with a record beside the data folder `ordner`.
    struct Abschluss
    {
        QString meldung;      // for the user; empty when there was no record
        bool beenden = false; // nothing could be decided: the start ends
    };
    static Abschluss abschliessen(const QString& ordner);

    // Whether another running process is at work on the record of `ordner`.
    static bool laeuft(const QString& ordner);

    // The record beside the folder `ordner`.
    static QString vermerkpfad(const QString& ordner);

private:
    QString m_ordner;
    QString m_vorgang;
};
