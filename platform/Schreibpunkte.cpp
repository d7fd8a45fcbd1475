/*
 * Numbers announced file changes and can log them, pass them to a watcher or kill the process at a
 * chosen number. Separately it holds pretended error numbers by kind of change and path, which
 * callers look up themselves. All functions share one process-wide state, so settings stay in
 * force until they are changed or everything is reset.
 */
#include "platform/Schreibpunkte.h"

#include <QFileInfo>
#include <QHash>
#include <QPair>

#include <atomic>
#include <csignal>
#include <unistd.h>

namespace Schreibpunkte {

namespace {

struct Zustand
{
    QString ordner;
    std::atomic<qint64> anzahl{0};
    // The number of the change at which the process ends; 0 or less switches this off.
    qint64 abbruch = 0;
    bool protokoll = false;
    QStringList zeilen;
    Zuschauer zuschauer;
    QHash<QPair<int, QString>, int> fehler;
};

Zustand& zustand()
{
    // Created on first use, so it is ready even when called during the initialisation of other
    // static objects.
    static Zustand z;
    return z;
}

bool beobachtet(const QString& pfad)
{
    // With no folder set every path counts; otherwise the path must begin with the folder's text
    // exactly as given.
    const QString& ordner = zustand().ordner;
    return ordner.isEmpty() || pfad.startsWith(ordner);
}

} // namespace

QString artname(Art art)
{
    switch (art) {
    case Art::Anlegen: return QStringLiteral("anlegen");
    case Art::Schreiben: return QStringLiteral("schreiben");
    case Art::Kuerzen: return QStringLiteral("kuerzen");
    case Art::Synchronisieren: return QStringLiteral("synchronisieren");
    case Art::Umbenennen: return QStringLiteral("umbenennen");
    case Art::Verknuepfen: return QStringLiteral("verknuepfen");
    case Art::Loeschen: return QStringLiteral("loeschen");
    case Art::Gruppe: return QStringLiteral("gruppe");
    }
    return QString();
}

void vorAenderung(Art art, const QString& pfad)
{
    Zustand& z = zustand();
    if (!beobachtet(pfad))
        return;
    // Unobserved paths have already left, so they use up no number. The atomic increment gives
    // simultaneous callers different numbers.
    const qint64 nummer = ++z.anzahl;
    if (z.protokoll)
        z.zeilen << QStringLiteral("%1 %2 %3").arg(nummer).arg(artname(art), pfad);
    if (z.zuschauer)
        z.zuschauer(art, pfad);
    // Comes last, so the watcher still sees the fatal change. With 3 set, the third observed
    // change ends the process; SIGKILL cannot be caught, so no destructors run and no buffers are
    // flushed.
    if (z.abbruch > 0 && nummer == z.abbruch)
        ::kill(::getpid(), SIGKILL);
}

void ordnerBeobachten(const QString& ordner)
{
    zustand().ordner = ordner;
}

void abbruchSetzen(qint64 nummer)
{
    zustand().abbruch = nummer;
}

void protokollieren(bool ein)
{
    zustand().protokoll = ein;
}

void zuschauen(Zuschauer zuschauer)
{
    zustand().zuschauer = std::move(zuschauer);
}

void fehlervortaeuschen(Art art, const QString& pfad, int fehlernummer)
{
    const QPair<int, QString> schluessel(int(art), pfad);
    // Error number 0 withdraws the entry; any other value replaces an earlier one for the same
    // kind and path.
    if (fehlernummer == 0)
        zustand().fehler.remove(schluessel);
    else
        zustand().fehler.insert(schluessel, fehlernummer);
}

int vorgetaeuschterfehler(Art art, const QString& pfad)
{
    // Looking an error up does not use it up, and the observed folder plays no part. The empty
    // check spares building a key in the usual case.
    const Zustand& z = zustand();
    return z.fehler.isEmpty() ? 0 : z.fehler.value(QPair<int, QString>(int(art), pfad), 0);
}

bool fehlervorgetaeuscht()
{
    return !zustand().fehler.isEmpty();
}

qint64 anzahl()
{
    return zustand().anzahl;
}

QStringList protokoll()
{
    return zustand().zeilen;
}

void zuruecksetzen()
{
    // Also clears the folder, after which every path is observed again, and numbering restarts at
    // 1.
    Zustand& z = zustand();
    z.ordner.clear();
    z.anzahl = 0;
    z.abbruch = 0;
    z.protokoll = false;
    z.zeilen.clear();
    z.zuschauer = nullptr;
    z.fehler.clear();
}

} // namespace Schreibpunkte
