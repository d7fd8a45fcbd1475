#pragma once

#include "platform/Dateiersetzung.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// Files of one folder emptied together, as one step that happens for all of
// them or for none: the text output and the mail hand-over of a serial
// letter run that went to paper belong to the run before until its print
// is done, and then both are the new run's.
//
// `vorbereiten` builds an empty file beside each (where a link at its name
// leads, as every write does), while every old content still stands: a
// folder that takes no new file, or a name where a folder stands, is found
// before anything changes. `vollziehen` then writes a record beside them
// naming each file with the state of its old content, puts the empty files
// in place and removes the record. A run killed before the record leaves
// only the empty files under temporary names, which the next start removes
// with every leftover of a dead process; one killed after it leaves the
// record, and the next start (abschliessen) empties each file that still
// holds the content the record names. A file written anew in between is
// not the run's any more and stays as it is.
class Dateileerung
{
public:
    explicit Dateileerung(QStringList dateien);
    // Empty files built and not put in place go.
    ~Dateileerung();
    Dateileerung(const Dateileerung&) = delete;
    Dateileerung& operator=(const Dateileerung&) = delete;

    // False when a file cannot be emptied; `fehler` names it and the
    // reason, and nothing has changed.
    bool vorbereiten(QString* fehler);
    // Empties every file at once. False when even that fails: `fehler`
    // names the file and the reason; where no file was emptied yet, none
    // is, and otherwise the record stays and the next start empties the
    // rest.
    bool vollziehen(QString* fehler);

    // What a run killed after its record left in the folder `ordner`:
    // each file still holding its old content is emptied, then the record
    // goes. False (the record kept for a later try) when a file cannot be
    // emptied; `fehler` then names it.
    static bool abschliessen(const QString& ordner, QString* fehler = nullptr);
    // The record in the folder `ordner`.
    static QString vermerkpfad(const QString& ordner);

private:
    struct Teil
    {
        QString datei;   // the name the user knows
        QString ort;     // where it is saved
        QString entwurf; // its empty content, built beside `ort`
        std::unique_ptr<Dateiersetzung::Entwurfsname> name;
    };
    QStringList m_dateien;
    std::vector<Teil> m_teile;
};
