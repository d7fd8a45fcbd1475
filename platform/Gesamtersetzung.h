#pragma once

#include "platform/Ersetzungsvermerk.h"

#include <QString>
#include <QVector>

// A new content of the data folder put in place together with the new
// content of files elsewhere that links in the folder lead to (a restore,
// a take-over): the club's files take the new content all together or keep
// the old all together, so no run ever works on files of two dates (a
// backup's payment list beside the bookings made after it).
//
// The folder's exchange and the renames of the linked files cannot be one
// step. So before the first of them a mark with a random token goes into
// each folder content, and a record beside the folder (Abschlussvermerk)
// names every part by the program's names: the new folder content by the
// name it was built under and both marks, and each linked file by the name
// of its link in the club's folder, with the name of its new content (a
// draft built and synced beside the file) and the size and hash of its new
// and its old content. The old contents stay until every part has its new
// one, so until then the whole can still be put back. Once every part has
// one content, the other content's mark goes: that is the decision, which
// a start reads from what stands (the mark left), never from the record.
// Then the rest goes, the record last. A start that finds the record
// (abschliessen()) finishes what a killed run left or, where a part cannot
// be finished, puts every part back, and says which state the club has.
// Either account of the club may do so: the record names only what the
// club's own folder and links lead to. The same record serves the print
// run's emptying of files in the club's folder (no folder content, the
// files themselves as parts).
class Gesamtersetzung
{
public:
    // A plain file a link in the data folder leads to (`name`, the link's
    // name there), and its new content, built beside it.
    struct Datei
    {
        QString name;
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
    // `art`: the emptying keeps its record in the folder, names its files
    // themselves (no links) and replaces no folder content.
    Gesamtersetzung(QString ordner, QString vorgang, Ersetzungsvermerk::Art art = Ersetzungsvermerk::Art::ersetzung);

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
    // folder's exchange alone is the one step where the file system can
    // exchange two folders; else the record keeps it as well. Without
    // `neu` (the emptying), the files alone.
    Ergebnis einsetzen(const QString& neu, const QVector<Datei>& dateien, QString* fehler);

    // What a start does, before anything a killed run left is removed,
    // with a record beside the data folder `ordner`.
    struct Abschluss
    {
        QString meldung;      // for the user; empty when there was no record
        bool beenden = false; // nothing could be decided: the start ends
    };
    static Abschluss abschliessen(const QString& ordner);
    // The same for the record at `vermerk` of the club's folder `ordner`.
    static Abschluss vermerkabschliessen(const QString& vermerk, const QString& ordner);

    // Whether another running process is at work on the record of `ordner`.
    static bool laeuft(const QString& ordner);

    // The record beside the folder `ordner`; that of the emptying in it.
    static QString vermerkpfad(const QString& ordner);
    static QString leerungsvermerkpfad(const QString& ordner);

private:
    Ersetzungsvermerk::Vermerk vermerkanlegen(const QString& neu, const QVector<Datei>& dateien) const;

    QString m_ordner;
    QString m_vorgang;
    Ersetzungsvermerk::Art m_art;
};
