#pragma once

// What the pieces of the file layer share among themselves; nothing
// outside platform/Dateiersetzung*.cpp, Ablageort.cpp and their neighbours
// includes it.

#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Schreibpunkte.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Dateiersetzung {

using Schreibpunkte::Art;

inline constexpr qint64 blockgroesse = 1 << 20;

inline const QString zwischenendung = QStringLiteral(".zeb-neu");

inline QByteArray name(const QString& pfad)
{
    return QFile::encodeName(pfad);
}

// The error number of the step that failed last, for a caller that names
// its own file in place of the one the step worked on.
inline int letzterfehler = 0;

// Keeps errno for letzterfehler and says the failed step in `fehler`.
bool scheitern(QString* fehler, const QString& was, const QString& pfad);

// A failure a test asks for at this step (Schreibpunkte::fehlervortaeuschen):
// errno set as the system would set it.
bool vorgetaeuscht(Art art, const QString& pfad);

QString ordnervon(const QString& pfad);

// A file descriptor that closes itself.
class Deskriptor
{
public:
    explicit Deskriptor(int fd) : m_fd(fd) {}
    ~Deskriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;
    int fd() const { return m_fd; }
    bool offen() const { return m_fd >= 0; }
    bool schliessen() { return ::close(loslassen()) == 0; }
    // The descriptor, now the caller's to close.
    int loslassen()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// A marker file held by the run doing what it records (an exchange, a
// replacement as a whole): a lock on the open file, which the system drops
// when that run ends or dies. Not open: no marker stands there; open but
// not held: another running process holds it.
class Markensperre
{
public:
    // `warten`: until another process's short look at it is over.
    explicit Markensperre(const QString& pfad, bool warten = false);
    bool vorhanden() const { return m_datei.offen(); }
    bool belegt() const { return m_belegt; }
    int fd() const { return m_datei.fd(); }

private:
    Deskriptor m_datei;
    bool m_belegt = false;
};

bool allesschreiben(int fd, const char* daten, qint64 menge, const QString& pfad);
bool synchronisieren(int fd, const QString& pfad);

// Whether a plain file stands at `pfad` (`art`: reached through a link or
// not); errno ELOOP when something else does.
bool einfachedateida(const QString& pfad, Verknuepfung art);

// einfachedateioeffnen() telling what it opened in `info`.
int einfachedateioeffnen(const QString& pfad, Verknuepfung art, struct stat& info);

// Whether a link stands at `pfad` itself.
bool istverknuepfung(const QString& pfad);

// The text of the link `pfad` (where it points, as written in it). False
// with errno when it cannot be read.
bool verknuepfungstext(const QString& pfad, QByteArray& text);

// Why no plain file stands where what `info` describes stands ("sie ist
// keine gewöhnliche Datei, sondern ein Ordner"); the empty text for a
// plain file.
QString artgrund(const struct stat& info);
// Why no file can be read at a link that leads nowhere.
QString leereverknuepfunggrund();

// The name the user knows for the draft `pfad`, or the empty text when it
// is none.
QString entwurfsziel(const QString& pfad);

// Tells the user that `ziel` is in place but its folder's sync failed
// (the reason in errno).
void unbestaetigtmelden(const QString& ziel);

// Finishes an exchange of the folder `ziel` that a killed run of an earlier
// version left, recorded in the marker beside it. False where the marker
// is not to be obeyed; `grund` then says why, and nothing has changed.
bool tauschvollenden(const QString& ziel, QString* grund);
// The marker an earlier version kept beside the folder `ziel` while it
// exchanged it by two renames.
QString tauschmarke(const QString& ziel);
// The name beside the folder `ziel` its old content has while an exchange
// is done by renames.
QString tauschalt(const QString& ziel);
// Renames a folder (a change of the write points at `neu`); `fehler` names
// `neu` and the reason on failure.
bool ordnerumbenennen(const QString& alt, const QString& neu, QString* fehler);

} // namespace Dateiersetzung
