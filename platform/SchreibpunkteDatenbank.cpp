// The database engine's file changes pass the same points as the program's
// own: a file layer in front of the engine's default one that reports each
// creation, write, cut, sync and removal before passing it on. The layer
// also keeps the system's error number of a failed step as that step left
// it: the engine asks the system for it only when it reports the failure,
// after further calls have replaced it (the engine retries a journal it
// could not create for reading, which fails with "not there").

#include "platform/Schreibpunkte.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Schreibpunkte::Art;

sqlite3_vfs beobachter;

// Whether the steps are reported to the write points (a test watches).
std::atomic<bool> meldend{false};

// The error number of the last failed file step of this thread's engine.
thread_local int schrittfehler = 0;
// While the layer below opens a file: the error number of its first failed
// system open, the one that tells why (creating the file).
thread_local bool imOeffnen = false;
thread_local int oeffnungsfehler = 0;

// Keeps the error number of a step that failed with `rc`. A short read
// (the end of a file) and a missing file to remove are no failures.
int festhalten(int rc)
{
    const int primaer = rc & 0xFF;
    if (primaer == SQLITE_FULL)
        schrittfehler = ENOSPC; // also a write the disk took only in part
    else if ((primaer == SQLITE_IOERR || primaer == SQLITE_CANTOPEN) && rc != SQLITE_IOERR_SHORT_READ
             && rc != SQLITE_IOERR_DELETE_NOENT && rc != SQLITE_IOERR_NOMEM && errno != 0)
        schrittfehler = errno;
    return rc;
}

// The system's open as the engine's default layer calls it; a failure a
// test asks for at the creation of a file comes from here, as the
// system would give it.
using Systemoeffnen = int (*)(const char*, int, int);
Systemoeffnen systemoeffnen = nullptr;

int oeffnenBeimSystem(const char* name, int flags, int modus)
{
    int fd = -1;
    const int vorgetaeuscht = (flags & O_CREAT) && name
                                  ? Schreibpunkte::vorgetaeuschterfehler(Art::Anlegen, QFile::decodeName(name))
                                  : 0;
    if (vorgetaeuscht)
        errno = vorgetaeuscht;
    else
        fd = systemoeffnen(name, flags, modus);
    if (fd < 0 && imOeffnen && oeffnungsfehler == 0)
        oeffnungsfehler = errno;
    return fd;
}

sqlite3_vfs* darunter()
{
    return static_cast<sqlite3_vfs*>(beobachter.pAppData);
}

struct Datei
{
    sqlite3_file basis;
    char* pfad;        // the full name, or null for the engine's nameless files
    sqlite3_file* echt; // the default layer's file, right behind this one
};

Datei* datei(sqlite3_file* f)
{
    return reinterpret_cast<Datei*>(f);
}

sqlite3_file* echt(sqlite3_file* f)
{
    return datei(f)->echt;
}

void melden(sqlite3_file* f, Art art)
{
    if (meldend.load(std::memory_order_relaxed) && datei(f)->pfad)
        Schreibpunkte::vorAenderung(art, QFile::decodeName(datei(f)->pfad));
}

// A failure a test asks for at this step of this file: errno set and the
// engine's code returned as the default layer gives them (a full disk at a
// write is SQLITE_FULL there). SQLITE_OK when the step is to be done.
int vorgetaeuscht(sqlite3_file* f, Art art, int code)
{
    if (!Schreibpunkte::fehlervorgetaeuscht() || !datei(f)->pfad)
        return SQLITE_OK;
    const int nummer = Schreibpunkte::vorgetaeuschterfehler(art, QFile::decodeName(datei(f)->pfad));
    if (nummer == 0)
        return SQLITE_OK;
    errno = nummer;
    return art == Art::Schreiben && nummer == ENOSPC ? SQLITE_FULL : code;
}

int schliessen(sqlite3_file* f)
{
    const int rc = echt(f)->pMethods ? echt(f)->pMethods->xClose(echt(f)) : SQLITE_OK;
    sqlite3_free(datei(f)->pfad);
    datei(f)->pfad = nullptr;
    return rc;
}

int lesen(sqlite3_file* f, void* puffer, int menge, sqlite3_int64 stelle)
{
    return festhalten(echt(f)->pMethods->xRead(echt(f), puffer, menge, stelle));
}

int schreiben(sqlite3_file* f, const void* puffer, int menge, sqlite3_int64 stelle)
{
    melden(f, Art::Schreiben);
    if (const int rc = vorgetaeuscht(f, Art::Schreiben, SQLITE_IOERR_WRITE))
        return festhalten(rc);
    return festhalten(echt(f)->pMethods->xWrite(echt(f), puffer, menge, stelle));
}

int kuerzen(sqlite3_file* f, sqlite3_int64 groesse)
{
    melden(f, Art::Kuerzen);
    return festhalten(echt(f)->pMethods->xTruncate(echt(f), groesse));
}

int dateiSynchronisieren(sqlite3_file* f, int art)
{
    melden(f, Art::Synchronisieren);
    if (const int rc = vorgetaeuscht(f, Art::Synchronisieren, SQLITE_IOERR_FSYNC))
        return festhalten(rc);
    return festhalten(echt(f)->pMethods->xSync(echt(f), art));
}

int groesse(sqlite3_file* f, sqlite3_int64* wert)
{
    return festhalten(echt(f)->pMethods->xFileSize(echt(f), wert));
}

int sperren(sqlite3_file* f, int stufe)
{
    return festhalten(echt(f)->pMethods->xLock(echt(f), stufe));
}

int entsperren(sqlite3_file* f, int stufe)
{
    return festhalten(echt(f)->pMethods->xUnlock(echt(f), stufe));
}

int reserviert(sqlite3_file* f, int* wert)
{
    return festhalten(echt(f)->pMethods->xCheckReservedLock(echt(f), wert));
}

int steuern(sqlite3_file* f, int befehl, void* arg)
{
    return echt(f)->pMethods->xFileControl(echt(f), befehl, arg);
}

int sektorgroesse(sqlite3_file* f)
{
    return echt(f)->pMethods->xSectorSize(echt(f));
}

int geraeteeigenschaften(sqlite3_file* f)
{
    return echt(f)->pMethods->xDeviceCharacteristics(echt(f));
}

int shmAbbilden(sqlite3_file* f, int seite, int groesse_, int erweitern, void volatile** adresse)
{
    return festhalten(echt(f)->pMethods->xShmMap(echt(f), seite, groesse_, erweitern, adresse));
}

int shmSperren(sqlite3_file* f, int anfang, int anzahl, int art)
{
    return festhalten(echt(f)->pMethods->xShmLock(echt(f), anfang, anzahl, art));
}

void shmSchranke(sqlite3_file* f)
{
    echt(f)->pMethods->xShmBarrier(echt(f));
}

int shmAufheben(sqlite3_file* f, int loeschen)
{
    return echt(f)->pMethods->xShmUnmap(echt(f), loeschen);
}

int seiteHolen(sqlite3_file* f, sqlite3_int64 stelle, int menge, void** adresse)
{
    return echt(f)->pMethods->xFetch(echt(f), stelle, menge, adresse);
}

int seiteFreigeben(sqlite3_file* f, sqlite3_int64 stelle, void* adresse)
{
    return echt(f)->pMethods->xUnfetch(echt(f), stelle, adresse);
}

const sqlite3_io_methods methoden = {
    3,           schliessen,      lesen,      schreiben,   kuerzen,       dateiSynchronisieren, groesse,
    sperren,     entsperren,      reserviert, steuern,     sektorgroesse, geraeteeigenschaften,
    shmAbbilden, shmSperren,      shmSchranke, shmAufheben, seiteHolen,         seiteFreigeben,
};

int oeffnen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* ausflags)
{
    Datei* d = datei(f);
    d->basis.pMethods = nullptr;
    d->echt = reinterpret_cast<sqlite3_file*>(d + 1);
    d->pfad = name ? sqlite3_mprintf("%s", name) : nullptr;
    if (meldend.load(std::memory_order_relaxed) && name && (flags & SQLITE_OPEN_CREATE) && ::access(name, F_OK) != 0)
        Schreibpunkte::vorAenderung(Art::Anlegen, QFile::decodeName(name));
    imOeffnen = true;
    oeffnungsfehler = 0;
    const int rc = darunter()->xOpen(darunter(), name, d->echt, flags, ausflags);
    imOeffnen = false;
    if (rc != SQLITE_OK && oeffnungsfehler != 0)
        schrittfehler = oeffnungsfehler;
    else
        festhalten(rc);
    if (rc != SQLITE_OK || !d->echt->pMethods) {
        if (d->echt->pMethods)
            d->echt->pMethods->xClose(d->echt);
        sqlite3_free(d->pfad);
        d->pfad = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    d->basis.pMethods = &methoden;
    return rc;
}

int loeschen(sqlite3_vfs*, const char* name, int sync)
{
    if (meldend.load(std::memory_order_relaxed))
        Schreibpunkte::vorAenderung(Art::Loeschen, QFile::decodeName(name));
    return festhalten(darunter()->xDelete(darunter(), name, sync));
}

int pruefen(sqlite3_vfs*, const char* name, int art, int* ergebnis)
{
    return festhalten(darunter()->xAccess(darunter(), name, art, ergebnis));
}

int vollerName(sqlite3_vfs*, const char* name, int laenge, char* aus)
{
    return festhalten(darunter()->xFullPathname(darunter(), name, laenge, aus));
}

void* bibliothekOeffnen(sqlite3_vfs*, const char* name)
{
    return darunter()->xDlOpen(darunter(), name);
}

void bibliotheksfehler(sqlite3_vfs*, int laenge, char* text)
{
    darunter()->xDlError(darunter(), laenge, text);
}

void (*bibliothekssymbol(sqlite3_vfs*, void* bibliothek, const char* symbol))(void)
{
    return darunter()->xDlSym(darunter(), bibliothek, symbol);
}

void bibliothekSchliessen(sqlite3_vfs*, void* bibliothek)
{
    darunter()->xDlClose(darunter(), bibliothek);
}

int zufall(sqlite3_vfs*, int laenge, char* aus)
{
    return darunter()->xRandomness(darunter(), laenge, aus);
}

int schlafen(sqlite3_vfs*, int mikrosekunden)
{
    return darunter()->xSleep(darunter(), mikrosekunden);
}

int zeit(sqlite3_vfs*, double* jetzt)
{
    return darunter()->xCurrentTime(darunter(), jetzt);
}

int letzterFehler(sqlite3_vfs*, int laenge, char* text)
{
    if (schrittfehler != 0)
        return schrittfehler;
    return darunter()->xGetLastError ? darunter()->xGetLastError(darunter(), laenge, text) : 0;
}

int zeitGenau(sqlite3_vfs*, sqlite3_int64* jetzt)
{
    return darunter()->xCurrentTimeInt64(darunter(), jetzt);
}

bool schichtRegistrieren()
{
    sqlite3_vfs* standard = sqlite3_vfs_find(nullptr);
    // Its files must speak the third version of the file methods, as the
    // methods above do, and it must let its system open be replaced.
    if (!standard || standard->iVersion < 3 || std::strcmp(standard->zName, "unix") != 0)
        return false;
    systemoeffnen = reinterpret_cast<Systemoeffnen>(standard->xGetSystemCall(standard, "open"));
    if (!systemoeffnen
        || standard->xSetSystemCall(standard, "open", reinterpret_cast<sqlite3_syscall_ptr>(oeffnenBeimSystem))
               != SQLITE_OK)
        return false;
    beobachter.iVersion = 2;
    beobachter.szOsFile = int(sizeof(Datei)) + standard->szOsFile;
    beobachter.mxPathname = standard->mxPathname;
    beobachter.zName = "zeb_schreibpunkte";
    beobachter.pAppData = standard;
    beobachter.xOpen = oeffnen;
    beobachter.xDelete = loeschen;
    beobachter.xAccess = pruefen;
    beobachter.xFullPathname = vollerName;
    beobachter.xDlOpen = bibliothekOeffnen;
    beobachter.xDlError = bibliotheksfehler;
    beobachter.xDlSym = bibliothekssymbol;
    beobachter.xDlClose = bibliothekSchliessen;
    beobachter.xRandomness = zufall;
    beobachter.xSleep = schlafen;
    beobachter.xCurrentTime = zeit;
    beobachter.xGetLastError = letzterFehler;
    beobachter.xCurrentTimeInt64 = zeitGenau;
    return sqlite3_vfs_register(&beobachter, 1) == SQLITE_OK;
}

} // namespace

namespace Schreibpunkte {

bool datenbankschichteinrichten()
{
    // Once, also when connections are opened on several threads.
    static const bool eingerichtet = schichtRegistrieren();
    return eingerichtet;
}

int datenbankschrittfehler()
{
    return schrittfehler;
}

bool datenbankbeobachten()
{
    meldend = true;
    return datenbankschichteinrichten();
}

} // namespace Schreibpunkte
