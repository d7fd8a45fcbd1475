#pragma once

// The one kind of record a step keeps while the club's files change in
// more than one rename (a restore or take-over, a folder's exchange, the
// print run's emptying), read and checked the same way wherever a start
// finds one. A record names nothing by its path: what it names stands
// beside it under the program's names, or where the club's own links lead
// now, so a club whose disk comes back at another mount point, or that
// was copied or moved with its record, is still the same club. Contents
// are told apart by what a new mount keeps (a mark with a random token in
// a folder, the size and a hash of a file's bytes), never by device or
// file numbers, which shares and sticks give anew at each mount.
//
// A record is written so that only its writer may change it (0640 in a
// folder shared with the club's group, 0600 in a private one); one that
// others may change, one that is a link or no plain file is named and
// never obeyed. Nothing outside platform/ includes it.

#include "platform/DateiersetzungIntern.h"

#include <QJsonObject>
#include <QString>

namespace Abschlussvermerk {

// Writes `inhalt` as the new file `pfad` (a link at that name is replaced,
// never followed), readable by the club's group where the folder it
// stands in is shared with it, changeable by its writer alone. False with
// `fehler` naming the step and the reason.
bool schreiben(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);

// A record as a start finds it: opened once (a link not followed), locked,
// and read and checked through that one descriptor.
class Lesung
{
public:
    enum class Stand {
        fehlt,     // nothing stands at the name
        gehalten,  // the run that writes it is at work: leave it to that run
        abgelehnt, // not to be obeyed: grund() says why, in words
        gelesen,   // inhalt() holds it
    };

    explicit Lesung(const QString& pfad);
    Stand stand() const { return m_stand; }
    const QByteArray& inhalt() const { return m_inhalt; }
    const QString& grund() const { return m_grund; }
    const QString& pfad() const { return m_pfad; }
    // The account that wrote it, as the descriptor tells.
    uid_t besitzer() const { return m_besitzer; }
    // Refused only because others may change it; inhalt() holds it all the
    // same, for a record whose every name is checked anyway.
    bool nurfuerandereaenderbar() const { return m_aenderbar; }

private:
    void ablehnen(const QString& grund);

    QString m_pfad;
    Dateiersetzung::Markensperre m_sperre;
    Stand m_stand = Stand::fehlt;
    QByteArray m_inhalt;
    QString m_grund;
    uid_t m_besitzer = 0;
    bool m_aenderbar = false;
};

// A fresh random token for a mark.
QString neuemarke();
// The mark file in a folder content.
QString markenpfad(const QString& ordner);
// Writes `marke` into the folder `ordner`. False with `fehler`.
bool markesetzen(const QString& ordner, const QString& marke, QString* fehler = nullptr);
// The mark a folder (no link to one) holds; empty where none, or where
// no folder stands at `ordner`.
QString markelesen(const QString& ordner);
// True when no mark is left in `ordner`.
bool markeentfernen(const QString& ordner);

// What tells the content of the plain file `pfad` apart (no link
// followed): its size and a hash of its bytes, "<size>:<sha256>". The
// empty text where no plain file can be read there.
QString inhaltskennung(const QString& pfad);

// Whether `name` is a single name in a folder: no "/", not "." or "..".
bool einzelname(const QString& name);
// Whether `name` is such a name, and the name the program gives a
// temporary content of the file or folder named `ziel` beside it, on
// whichever machine and in whichever run.
bool zwischennamevon(const QString& name, const QString& ziel);

} // namespace Abschlussvermerk
