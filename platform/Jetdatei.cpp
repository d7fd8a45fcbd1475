/*
 * Reads a whole Jet database in a child process and keeps its tables in memory. oeffnen checks the
 * file header and forks; the child sends messages with their length in front through a pipe, and
 * the parent gathers them all, reaps the child and only then decodes them. A crash or standstill
 * while reading therefore ends the child alone and reaches the caller as false with a text in
 * grund. Column and row queries afterwards are answered from memory without touching the file
 * again.
 */
#include "platform/Jetdatei.h"

#include "platform/Dateiersetzung.h"
#include "platform/JetLesung.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <cstdio>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In milliseconds, and shared by all Jetdatei objects in the process.
int jetwartezeit = 60000;

struct Tabelleninhalt
{
    QString name;
    QVector<Jetspalte> spalten;
    QVector<QVariantList> zeilen;
    // Empty for a table that arrived whole; otherwise tabelle() refuses the table with this text.
    QString fehler;
};

bool allesschreiben(int fd, const char* daten, qsizetype laenge)
{
    // write may take fewer bytes than offered, so the loop carries on with the rest; an
    // interrupted call is repeated, not counted as a failure.
    while (laenge > 0) {
        const ssize_t n = ::write(fd, daten, size_t(laenge));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        daten += n;
        laenge -= n;
    }
    return true;
}

// What libmdb says on the way. It reads past the end of a cut copy with
// no more than a line here, so that line refuses the file. A damaged file
// can make it write the same complaint without end; the size limit then
// ends the child at once instead of after the waiting time.
int protokollanlegen()
{
    const int protokoll = ::memfd_create("jetlesung", MFD_CLOEXEC);
    if (protokoll < 0)
        return -1;
    // The limit of 1,048,576 bytes holds for the whole process from here on, so this belongs in
    // the child, after the fork. It applies to files such as this log, not to the pipe, so the
    // table data may be larger.
    const rlimit grenze{1 << 20, 1 << 20};
    ::setrlimit(RLIMIT_FSIZE, &grenze);
    ::dup2(protokoll, STDOUT_FILENO);
    ::dup2(protokoll, STDERR_FILENO);
    return protokoll;
}

bool protokollnenntdateiende(int protokoll)
{
    // The duplicated descriptors share one file position, which stands at the end after writing;
    // without the rewind nothing would be read.
    if (protokoll < 0 || ::lseek(protokoll, 0, SEEK_SET) != 0)
        return false;
    QByteArray text;
    char puffer[4096];
    ssize_t n;
    while ((n = ::read(protokoll, puffer, sizeof puffer)) > 0)
        text.append(puffer, n);
    return text.contains("beyond EOF");
}

// The child: reads the file and writes each message, with its length in
// front, into the pipe.
[[noreturn]] void kindlesen(const QString& pfad, int fd)
{
    const int protokoll = protokollanlegen();
    const auto senden = [fd](const QByteArray& nachricht) {
        // The length goes out in the machine's own byte order, which auswerten can copy straight
        // back because both ends run on the same machine.
        const quint32 laenge = quint32(nachricht.size());
        return allesschreiben(fd, reinterpret_cast<const char*>(&laenge), sizeof laenge)
               && allesschreiben(fd, nachricht.constData(), nachricht.size());
    };
    JetLesung::lesen(pfad, senden);
    std::fflush(stderr);
    // This message comes after all the tables, yet auswerten fails on it, so a cut file is refused
    // as a whole. The child then leaves by _exit, which skips the exit handlers and buffered
    // output inherited from the parent.
    if (protokollnenntdateiende(protokoll))
        senden(JetLesung::fehlernachricht(
            QStringLiteral("sie ist unvollständig (es fehlen Seiten an ihrem Ende).")));
    ::_exit(0);
}

// Everything the child writes until it closes the pipe; false when it
// stays silent for longer than the waiting time (it is then ended).
bool kindabholen(pid_t kind, int fd, QByteArray* daten)
{
    char puffer[65536];
    for (;;) {
        pollfd warten{fd, POLLIN, 0};
        // The time starts anew with each call, so it limits the silence between two pieces of
        // data, not the whole reading.
        const int bereit = ::poll(&warten, 1, jetwartezeit);
        if (bereit < 0 && errno == EINTR)
            continue;
        // 0 means the time ran out. The child is only killed here; oeffnen still has to reap it.
        if (bereit <= 0) {
            ::kill(kind, SIGKILL);
            return false;
        }
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A read error counts as the end too; the exit status and the messages then decide whether
        // the reading succeeded.
        if (n <= 0)
            return true;
        daten->append(puffer, n);
    }
}

} // namespace

struct Jetdatei::Impl
{
    QString pfad;
    QString grund;
    // Still 0 after all messages means that no Geoeffnet message came, which auswerten treats as a
    // broken reading.
    int version = 0;
    bool offen = false;
    QVector<Tabelleninhalt> tabellen;

    // Returns false so that callers can fail in one statement. pfad must be set before, as the
    // text names it.
    bool scheitern(const QString& text)
    {
        grund = QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2")
                    .arg(QDir::toNativeSeparators(pfad), text);
        return false;
    }

    // The pointer leads into tabellen and is valid only until the next oeffnen. On nullptr, grund
    // has been set.
    const Tabelleninhalt* tabelle(const QString& name)
    {
        for (const Tabelleninhalt& t : tabellen)
            if (t.name.compare(name, Qt::CaseInsensitive) == 0) {
                if (!t.fehler.isEmpty()) {
                    scheitern(t.fehler);
                    return nullptr;
                }
                return &t;
            }
        scheitern(offen ? QStringLiteral("die Tabelle \"%1\" fehlt.").arg(name) : QStringLiteral("sie ist nicht geöffnet."));
        return nullptr;
    }

    // The messages of the child, in order; false (grund set) on a fault.
    bool auswerten(const QByteArray& daten)
    {
        qsizetype stelle = 0;
        while (stelle + qsizetype(sizeof(quint32)) <= daten.size()) {
            quint32 laenge = 0;
            std::memcpy(&laenge, daten.constData() + stelle, sizeof laenge);
            stelle += sizeof laenge;
            // A message cut off at the end is dropped without a fault of its own; its table keeps
            // the error set at its start, because no Tabellenende replaced it.
            if (stelle + qsizetype(laenge) > daten.size())
                break;
            QDataStream strom(daten.mid(stelle, laenge));
            stelle += laenge;
            if (!nachrichtlesen(strom))
                return false;
        }
        if (version == 0)
            return scheitern(QStringLiteral("das Lesen brach ab; sie ist beschädigt."));
        return true;
    }

    bool nachrichtlesen(QDataStream& strom)
    {
        quint8 art = 0;
        strom >> art;
        switch (JetLesung::Nachricht(art)) {
        case JetLesung::Nachricht::Geoeffnet: strom >> version; return true;
        case JetLesung::Nachricht::Tabelle: {
            Tabelleninhalt t;
            int anzahl = 0;
            strom >> t.name >> anzahl;
            for (int i = 0; i < anzahl; ++i) {
                Jetspalte spalte;
                int typ = 0;
                strom >> spalte.name >> typ >> spalte.laenge;
                spalte.typ = Jettyp(typ);
                t.spalten.append(spalte);
            }
            // Until its end arrives the table counts as broken off.
            t.fehler = QStringLiteral("das Lesen der Tabelle \"%1\" brach ab; sie ist beschädigt.").arg(t.name);
            tabellen.append(t);
            return true;
        }
        case JetLesung::Nachricht::Zeile: {
            int anzahl = 0;
            strom >> anzahl;
            QVariantList werte;
            for (int i = 0; i < anzahl; ++i)
                werte << JetLesung::wertlesen(strom);
            // A row carries no table name and belongs to the table begun last, so the order of the
            // messages matters. A row before any table is dropped.
            if (!tabellen.isEmpty())
                tabellen.last().zeilen.append(werte);
            return true;
        }
        case JetLesung::Nachricht::Tabellenende:
            // Replaces the "broken off" text set at the table's start; an empty text releases the
            // table for reading.
            if (!tabellen.isEmpty())
                strom >> tabellen.last().fehler;
            return true;
        case JetLesung::Nachricht::Fehler: {
            QString text;
            strom >> text;
            return scheitern(text);
        }
        }
        // Reached when the number matches none of the cases above.
        return scheitern(QStringLiteral("das Lesen lieferte Unverständliches."));
    }
};

Jetdatei::Jetdatei() : d(std::make_unique<Impl>()) {}

Jetdatei::~Jetdatei() = default;

void Jetdatei::setzeWartezeit(int millisekunden)
{
    jetwartezeit = millisekunden;
}

bool Jetdatei::istJetdatei(const QString& pfad)
{
    // A pipe opened here would wait for ever for a writer.
    const int datei = Dateiersetzung::einfachedateioeffnen(pfad, Dateiersetzung::Verknuepfung::folgen);
    if (datei < 0)
        return false;
    // Four leading bytes plus the 15 characters of either name make 19.
    QByteArray kopf(19, '\0');
    const ssize_t gelesen = ::pread(datei, kopf.data(), size_t(kopf.size()), 0);
    ::close(datei);
    // A failed read returns -1 and is treated as 0 bytes; like a file that is too short, it then
    // fails the size test. The length 4 below is needed because the byte string starts with a
    // zero, which would otherwise end it.
    kopf.truncate(std::max<qsizetype>(gelesen, 0));
    return kopf.size() == 19 && kopf.startsWith(QByteArray("\x00\x01\x00\x00", 4))
           && (kopf.mid(4) == "Standard Jet DB" || kopf.mid(4) == "Standard ACE DB");
}

bool Jetdatei::oeffnen(const QString& pfad)
{
    *d = Impl();
    // Set right after the reset, because each failure below names the path. The previous content
    // is gone even if opening fails.
    d->pfad = pfad;
    // The child reads the very file found plain here, through its open
    // descriptor: whatever is put at the name meanwhile (a pipe would keep
    // libmdb waiting) is never opened.
    const int datei = Dateiersetzung::einfachedateioeffnen(pfad, Dateiersetzung::Verknuepfung::folgen);
    if (datei < 0)
        return d->scheitern(Dateiersetzung::oeffnungsgrund(pfad, errno) + QLatin1Char('.'));
    const auto schliessen = qScopeGuard([datei] { ::close(datei); });
    // In the child, "self" means the child, which inherited the descriptor under the same number,
    // so the path works on both sides of the fork. The descriptor must therefore stay open until
    // the child is done.
    const QString gelesen = QStringLiteral("/proc/self/fd/%1").arg(datei);
    if (!istJetdatei(gelesen))
        return d->scheitern(QStringLiteral("sie ist keine Jet-Datenbank (Access)."));
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return d->scheitern(Dateiersetzung::systemgrund(errno) + QLatin1Char('.'));
    const pid_t kind = ::fork();
    if (kind < 0) {
        // Saved first, since the close calls may change errno.
        const int fehler = errno;
        ::close(rohr[0]);
        ::close(rohr[1]);
        return d->scheitern(Dateiersetzung::systemgrund(fehler) + QLatin1Char('.'));
    }
    if (kind == 0) {
        ::close(rohr[0]);
        // Does not return, so the child never runs the parent's code below.
        kindlesen(gelesen, rohr[1]);
    }
    ::close(rohr[1]);
    // With the parent's own write end closed, the pipe ends when the child does; left open,
    // kindabholen would never see the end and would run into the waiting time.
    QByteArray daten;
    const bool beendet = kindabholen(kind, rohr[0], &daten);
    ::close(rohr[0]);
    int status = 0;
    // Waiting comes after the pipe has been emptied: the other way round, a child blocked on a
    // full pipe and the parent would wait for each other. A killed child is reaped here as well.
    while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    if (!beendet)
        return d->scheitern(QStringLiteral("das Lesen kam nicht voran; sie ist beschädigt."));
    // Covers a child ended by a signal, such as a crash or the log's size limit; what it had sent
    // by then is not decoded.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return d->scheitern(QStringLiteral("das Lesen brach ab; sie ist beschädigt."));
    if (!d->auswerten(daten))
        return false;
    d->offen = true;
    return true;
}

bool Jetdatei::istOffen() const
{
    return d->offen;
}

QString Jetdatei::pfad() const
{
    return d->pfad;
}

int Jetdatei::version() const
{
    return d->offen ? d->version : 0;
}

QStringList Jetdatei::tabellen() const
{
    QStringList namen;
    // Tables with a fault are listed too; the fault shows when their columns or rows are asked
    // for.
    for (const Tabelleninhalt& t : d->tabellen)
        namen << t.name;
    return namen;
}

bool Jetdatei::spaltenlesen(const QString& tabelle, QVector<Jetspalte>* spalten)
{
    const Tabelleninhalt* t = d->tabelle(tabelle);
    if (!t)
        return false;
    *spalten = t->spalten;
    return true;
}

bool Jetdatei::zeilenlesen(const QString& tabelle, const std::function<bool(const QVariantList&)>& zeile)
{
    const Tabelleninhalt* t = d->tabelle(tabelle);
    if (!t)
        return false;
    // A callback returning false ends the loop early, which still counts as success. It must not
    // call oeffnen on this object, as that would discard the rows being walked through.
    for (const QVariantList& werte : t->zeilen)
        if (!zeile(werte))
            break;
    return true;
}

QString Jetdatei::grund() const
{
    // Keeps the last fault until the next oeffnen; a later successful query does not clear it.
    return d->grund;
}
