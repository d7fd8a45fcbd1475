#pragma once

#include "platform/Ablageort.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Replacing a whole file so that no moment leaves half of it: the new
// content is built beside its final name, synced to the disk, renamed over
// the final name in one step, and the folder is synced so the rename holds.
// Whoever is killed at any point leaves the old file or the new one, never
// a mix, plus at most a temporary file that the next start removes. Every
// step that replaces a whole file (side files, the database at creation
// and compaction, a restore) goes through here. Where a file kept as a link
// is saved is decided in Ablageort.h. The pieces live in platform/:
// Dateigruende (reasons and messages), Dateinamen (temporary and draft
// names), Einfachedatei (opening and the bounded read), Ordnertausch (a
// folder replaced whole), Gesamtersetzung (a folder and the files its links
// lead to, replaced together), Zwischenstaende (a dead writer's leftovers),
// Dateirechte (rights).
namespace Dateiersetzung {

// The name a new version of `ziel` is built under: beside it, carrying the
// machine and the number of the process that builds it
// ("<ziel>.<rechner>_<merkmal>-<pid>.zeb-neu", rechnerkennung() and
// rechnermerkmal()), so the next start can tell a dead writer's leftover
// from a running one's, and one of this machine from one another machine
// writes into the same share. What stands at that
// name when a new version is built is removed and the file made anew,
// exclusively and for the user alone.
QString zwischenname(const QString& ziel);

// What a temporary name of this layer tells about the file or folder that
// carries it.
struct Zwischenstand
{
    // The name it is built for ("zeb7.mdb" of "zeb7.mdb.kasse_3fa9c2e1-812.zeb-neu").
    QString ziel;
    // The machine it was made on (rechnerkennung()); empty in the name an
    // earlier version made, which carries the process alone and came from
    // this machine.
    QString rechner;
    // That machine's mark (rechnermerkmal()); empty in the names earlier
    // versions made.
    QString merkmal;
    qint64 prozess = 0;
    // The database engine's journal of such a file ("…zeb-neu-journal").
    bool journal = false;

    // Whether this machine made it: its host name and mark are this
    // machine's. A name without a mark is judged by the host name alone,
    // as the version that made it judged it.
    bool vondiesemrechner() const;
};
// What the file name `name` tells, when it is such a temporary name.
std::optional<Zwischenstand> zwischenstand(const QString& name);

// The machine this run stands on, as temporary names carry it, readable:
// the host name in small letters, digits and "-" (any other character
// becomes a "-"), a long one cut to 32 characters that still tell it
// apart; "rechner" when the system names none.
QString rechnerkennung();
// What tells this machine apart where two host names fold to one
// rechnerkennung() ("Kasse_1", "kasse.1") or two machines installed alike
// carry the same one: 8 hex digits of a hash of the system's machine id
// (/etc/machine-id; none where the system has none) and the host name as
// the system gives it.
QString rechnermerkmal();

// A machine as temporary names carry it.
struct Rechner
{
    QString kennung;
    QString merkmal;
};

// While it lives, the file layer takes `hostname` for the name of this
// machine and `maschinenid` for its machine id: a test poses as another
// machine writing into the same folder.
class Rechnervorgabe
{
public:
    explicit Rechnervorgabe(const QString& hostname, const QByteArray& maschinenid = {});
    ~Rechnervorgabe();
    Rechnervorgabe(const Rechnervorgabe&) = delete;
    Rechnervorgabe& operator=(const Rechnervorgabe&) = delete;

private:
    std::optional<Rechner> m_alt;
};

// The name the user knows for a path: a temporary name (of the file or of
// a folder on its way) gives way to the final one, and so does a draft's
// name while its Entwurfsname lives.
QString benutzername(const QString& pfad);

// While it lives, `entwurf` is a file the program keeps under a name of its
// own until it may become `ziel`, beyond a single replacement (a bank file
// until its debits are booked, a compacted database until it takes the
// database's place). Every message names it as `ziel`, and its own arrival
// under `entwurf` is not reported as unconfirmed on disk: it is no file of
// the user's yet, and its move to `ziel` syncs the same folder and tells
// the user then.
class Entwurfsname
{
public:
    Entwurfsname(const QString& entwurf, const QString& ziel);
    ~Entwurfsname();
    Entwurfsname(const Entwurfsname&) = delete;
    Entwurfsname& operator=(const Entwurfsname&) = delete;

private:
    QString m_entwurf;
};

// Writes `inhalt` as the new `ziel`, where ablageort() says. The new file
// is built for the user alone and takes, once its content is in place,
// the rights Dateirechte::rechtegeben() gives: the group and mode of the
// plain file it replaces, others' bits dropped (a file shared with another
// account stays readable there, and nothing is open to others), else those
// of a file made new in its folder. False (and `ziel` as it was) on
// failure; `fehler` then says why: when the folder refuses this account a
// new file, the folder and the right it needs.
bool schreiben(const QString& ziel, const QByteArray& inhalt, QString* fehler = nullptr);

// Writes the new `ziel` from the pieces `erzeugen` hands, one after the
// other, to the function it gets (which says whether the piece was
// written), the same way as schreiben(): a long report never stands in
// memory whole. `erzeugen` gives false to abandon the file; then, as on
// any failure, `ziel` stays as it was.
using Stueckschreiber = std::function<bool(const QByteArray& stueck)>;
bool schreibenStueckweise(const QString& ziel, const std::function<bool(const Stueckschreiber&)>& erzeugen,
                          QString* fehler = nullptr);

// Puts the complete file `fertig` (built beside `ziel`) in place of `ziel`
// in one step, after syncing it. It takes the group and mode (others' bits
// dropped) of a plain file standing at `ziel`, else those of a file made
// new in its folder, whatever mode its writer gave it; a second name of
// another file (kopievorbereiten()) keeps that file's rights untouched. On
// failure `fertig` is removed and `ziel` is as it was.
bool einsetzen(const QString& fertig, const QString& ziel, QString* fehler = nullptr);
// The same for a file that must not replace one: fails when `ziel` exists.
bool neueinsetzen(const QString& fertig, const QString& ziel, QString* fehler = nullptr);
// The same for a draft the program keeps until it may become `ziel`: on
// failure the draft stays as it is, for a later try, and `ziel` as it was.
bool entwurfablegen(const QString& entwurf, const QString& ziel, QString* fehler = nullptr);

// Copies `quelle` as the new `ziel`, the same way. Only a plain file is
// read, also at the end of a link: a pipe, a device or a socket is refused
// unread (errno ELOOP).
bool kopieren(const QString& quelle, const QString& ziel, QString* fehler = nullptr);

// Whether a plain file stands at `pfad`, a link followed to its end: not a
// pipe, a device, a socket or a folder, nor a link that leads nowhere or
// that a shared folder does not follow (verknuepfungsende()). Nothing is
// opened to find out.
bool einfachedatei(const QString& pfad);
// Why no plain file can be read at `pfad`, a link followed to its end, in
// German words for a message that names the file ("sie ist keine
// gewöhnliche Datei, sondern eine Pipe"); the empty text when one stands
// there. Nothing is opened to find out.
QString keinedateigrund(const QString& pfad);
// What to do about a link at `pfad` that leads nowhere (a drive or a share
// not attached), on a paragraph of its own after a message that named the
// file: where the link leads, and to attach the drive or share `was` ("die
// Datei", "der Datenordner") lies on and then `danach` ("starten Sie ZEB
// 7.0 danach erneut"). The empty text where no link stands at `pfad`, or
// one that leads somewhere, in a circle, or through more links than the
// system follows: attaching a drive mends none of them.
QString leereverknuepfungsrat(const QString& pfad, const QString& was, const QString& danach);

enum class Verknuepfung { nichtfolgen, folgen };

// `pfad` opened for reading when a plain file stands at that name; a link
// is followed only when `art` says so, and then as verknuepfungsende()
// follows it: a link a shared folder does not follow is refused (errno
// EACCES), and so is a file other than the one looked at before opening
// (errno ELOOP), should a link be put on the way meanwhile. A pipe, a
// device or a socket is not opened where it can be seen beforehand
// (opening some of them does something, a pipe waits for a writer), and
// not waited on where it appears in between. -1 (and errno ELOOP) for whatever else stands there;
// the descriptor is the caller's to close.
int einfachedateioeffnen(const QString& pfad, Verknuepfung art = Verknuepfung::nichtfolgen);
// The same, a link followed, as a file object that closes it, for a reader
// that reads the user's file in pieces; nullptr (errno telling why) when
// no plain file could be opened.
std::unique_ptr<QFile> einfachedateiobjekt(const QString& pfad, QIODevice::OpenMode art = QIODevice::ReadOnly);
// Why einfachedateioeffnen() failed with `fehlernummer`: what stands at
// `pfad` when it is no plain file (keinedateigrund()), else the system's
// reason (systemgrund()).
QString oeffnungsgrund(const QString& pfad, int fehlernummer);

// The plain file `pfad` (a link followed to one, opened as
// einfachedateioeffnen() opens it) read whole into `inhalt`, when it holds
// at most `hoechstens` bytes: a file that grows past them is not read on,
// so nothing is read without bound. False (and `inhalt` empty) else;
// `fehler` then names the file and the reason.
bool einfachedateilesen(const QString& pfad, qint64 hoechstens, QByteArray& inhalt, QString* fehler = nullptr);

// Builds a copy of `quelle` beside `ziel` without putting it in place: a
// second name for the same data where the file system allows it, else a
// synced byte copy. The caller moves it with einsetzen(). The name of the
// copy, or the empty text (and `fehler`) on failure.
QString kopievorbereiten(const QString& quelle, const QString& ziel, QString* fehler = nullptr);

// Builds a folder beside `ziel` with `dateien` copied into it and renames
// it to `ziel` in one step. Only a plain file is copied: a name among
// `dateien` where a link (or a pipe, a device) stands is left out, its
// target never read. Fails when anything stands at `ziel`, a link whose
// target is gone included: that link stays the user's. The folder and its
// files are built for the user alone and take the modes of what is made
// new in the folder above it before the rename.
bool ordneranlegen(const QString& ziel, const QStringList& dateien, QString* fehler = nullptr);

// Makes the folder `pfad` and every folder above it that is missing. False
// when one cannot be made (or a file stands in the way); `fehler` then
// names it and the reason.
bool ordnerpfadanlegen(const QString& pfad, QString* fehler = nullptr);

// Whether a file can be made and replaced in the folder `ordner` the way
// schreiben() makes every file, tried with the file schreibprobe(ordner),
// which is removed again. When not, `fehler` names the folder (the probe
// means nothing to the user) and the system's reason. When it can, but the
// system does not confirm that the folder's changes are on the disk,
// `unbestaetigt` holds the system's reason; nothing is shown.
bool ordnerbeschreibbar(const QString& ordner, QString* fehler = nullptr, QString* unbestaetigt = nullptr);
QString schreibprobe(const QString& ordner);

// Makes the folder a new content of the folder `ziel` is built in: beside
// it under zwischenname(), exclusively and for the user alone (a leftover
// of that name, a planted link included, is removed as it stands). It is
// shared as `ziel` is (Dateirechte::teilenwie()): where `ziel` is shared
// with its group, what is made in it is made for the group; where not,
// nothing is, whatever the folder above passes on. Its path, or the empty
// text and `fehler` naming the reason: where the rights are missing, the
// folder above, where it must be made, with what this account needs
// there (ordneranlegefehler()).
QString zwischenordneranlegen(const QString& ziel, QString* fehler = nullptr);

// Puts the complete folder `fertig` (built beside `ziel`, its content
// synced) in place of the folder `ziel` in one step: the two are exchanged
// by one rename, and the old content, now under `fertig`, is removed.
// `ziel` must be the folder itself, not a link to it (see ordnerort()); a
// link is refused. `fertig` has its rights already: those of `ziel`
// (Dateirechte::ordnerrechteuebernehmen(), as Gesamtersetzung gives them
// to every new content). A lock this run holds on `ziel` (Ordnersperre) is taken
// on `fertig` before, so it stays held on the folder's new content. False
// (with `fertig` removed and `ziel` as it was) on failure; `fehler` says
// why. Where the file system cannot exchange two folders and the caller
// passes `ohneaustausch`, that is set and `fertig` stays: the caller does
// the renames under a record of its own (Gesamtersetzung).
bool ordnertauschen(const QString& fertig, const QString& ziel, QString* fehler = nullptr,
                    bool* ohneaustausch = nullptr);

// Exchanges the folders `fertig` and `ziel`, removing nothing: `ziel`
// takes what `fertig` held, and `fertig` the old content of `ziel`. Where
// the file system has no exchange, three renames through a name beside
// `ziel`, recorded by no marker: the caller keeps the record that tells the
// two contents apart wherever a kill leaves them (Gesamtersetzung). A link
// at `ziel` is refused. False with `fehler` naming the step and the reason.
bool ordnerinhaltetauschen(const QString& fertig, const QString& ziel, QString* fehler = nullptr);

// Removes what writers killed midway left in `ordner` (temporary files of
// processes that no longer run) and in its parent (half-built folders
// named after it). An exchange a killed run left is finished before
// (Gesamtersetzung::abschliessen()). Only the run that holds the folder's
// lock may call it. The names removed.
QStringList zwischendateienentfernen(const QString& ordner);

// Whether another running process is exchanging the folder `ordner` right
// now (the two renames where the file system has no exchange).
bool tauschlaeuft(const QString& ordner);

// Removes the file or folder `pfad` with everything in it. A link, at
// `pfad` or inside, is removed as a link: what it points to is never
// touched. True when nothing stands at `pfad` any more.
bool ordnerentfernen(const QString& pfad);

// A folder of its own for a library that writes files by name (the
// spreadsheet, the printer's PDF): made exclusively, for the user alone,
// beside `ziel` under a name nobody can foresee, so no link planted
// beforehand can be followed. Removed with its content when it goes.
class Privatordner
{
public:
    explicit Privatordner(const QString& ziel);
    ~Privatordner();
    Privatordner(const Privatordner&) = delete;
    Privatordner& operator=(const Privatordner&) = delete;

    // Whether the folder was made; `fehler()` says why not.
    bool angelegt() const { return !m_pfad.isEmpty(); }
    QString fehler() const { return m_fehler; }
    QString pfad() const { return m_pfad; }
    // The path of `name` in it. What is written there becomes `ziel`, and
    // every message names it so while the folder lives.
    QString datei(const QString& name) const;

private:
    QString m_ziel;
    QString m_pfad;
    QString m_fehler;
    mutable std::vector<std::unique_ptr<Entwurfsname>> m_namen;
};

// Whether `pfad` is such a temporary file or folder (or its journal) of a
// process of this machine that no longer runs. Another machine's process
// is not in this machine's table: what it made stays, running or not.
bool istVerwaisterZwischenstand(const QString& pfad);

// Forces a file's content, or a folder's entries, to the disk.
bool dateisynchronisieren(const QString& pfad);
bool ordnersynchronisieren(const QString& ordner);

// What identifies a file's state: device, file number, size, change and
// modification times. Any write, cut, copy over or replacement changes it.
// The empty text when the file does not exist.
QString dateistand(const QString& pfad);

// Makes `ziel` a link to where the link `quelle` points (the link itself
// is copied, never what it points to). False with errno on failure.
bool verknuepfungkopieren(const QString& quelle, const QString& ziel);

// Appends `inhalt` to the file `pfad`, which is made when missing, where
// ablageort() says: for the user alone, and once its first content is in
// it, with the mode of a file made new in its folder. An existing file
// keeps its rights. False on failure; `fehler` then says why.
bool anhaengen(const QString& pfad, const QByteArray& inhalt, QString* fehler = nullptr);
// The same with what `inhalt` makes of the file's first bytes (at most
// `kopflaenge` of them; none when the file is new, empty or no plain
// file): a log goes on in the form it was begun in.
bool anhaengen(const QString& pfad, qsizetype kopflaenge, const std::function<QByteArray(QByteArrayView kopf)>& inhalt,
               QString* fehler = nullptr);

// The system's reason for a failed file step in German words ("der
// Datenträger ist voll", "keine Berechtigung", …), for messages that name it.
QString systemgrund(int fehlernummer);
// What a failed step says, as every `fehler` of this layer says it: the
// step (`was`: "Schreiben von", "Anlegen von" …), the file by the name the
// user knows (benutzername()) and the system's reason for that step.
QString schrittfehler(const QString& was, const QString& pfad, int fehlernummer);
// The same with the reason in words already (oeffnungsgrund(), …).
QString schrittfehler(const QString& was, const QString& pfad, const QString& grund);
// What a new file `neu` that could not be made says: schrittfehler() of
// "Anlegen von", but where the rights are missing, the folder that takes
// no new file, with what this account needs there
// (Dateirechte::rechtebefund()).
QString anlegefehler(const QString& neu, int fehlernummer);
// The same of a new folder `neu`: where the rights are missing, the
// folder it was to be made in, never the folder it was to replace.
QString ordneranlegefehler(const QString& neu, int fehlernummer);

// Removes a file (reported to the write points like every change). True
// when no file is left under the name, also when none stood there.
bool entfernen(const QString& pfad);

} // namespace Dateiersetzung
