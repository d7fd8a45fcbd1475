#pragma once

#include "platform/Dateiersetzung.h"
#include "platform/Gesamtersetzung.h"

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
// before anything changes. `vollziehen` then puts them in place as one
// replacement of several files (Gesamtersetzung, without a folder): a
// record in the folder names each file by its name there with the size and
// hash of its old and its new content, each old content is kept until
// every file is empty, and where one cannot be emptied the others take
// their content back. A run killed before the record leaves only the
// empty files under temporary names, which the next start removes with
// every leftover of a dead process; one killed after it leaves the record,
// and the next start (abschliessen) empties every file or none, from what
// their contents tell, whatever disk they are on now. A file written anew
// in between is not the run's any more and stays as it is.
class Dateileerung
{
public:
    explicit Dateileerung(QStringList dateien);
    // Empty files built and not put in place go.
    ~Dateileerung();
    Dateileerung(const Dateileerung&) = delete;
    Dateileerung& operator=(const Dateileerung&) = delete;

    // False when a file cannot be emptied, or a killed run's record stands
    // that cannot be settled; `fehler` names the file and the reason, and
    // nothing has changed.
    bool vorbereiten(QString* fehler);
    // Empties every file at once. False when that fails: `fehler` says
    // whether none was emptied (every file as before) or, where even the
    // putting back failed, which were, and that the next start empties the
    // rest or puts them back.
    bool vollziehen(QString* fehler);

    // What a run killed after its record left in the folder `ordner`: every
    // file emptied or every file as before, and words saying which (empty
    // when there was no record). `beenden`: the record stays, and the next
    // run that empties the files refuses with these words.
    static Gesamtersetzung::Abschluss abschliessen(const QString& ordner);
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
    QString ordner() const;

    QStringList m_dateien;
    std::vector<Teil> m_teile;
};
