#include "members/loeschen/Mitgliederloeschung.h"

#include "platform/Datenbank.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Mitgliederloeschung {

namespace {

QString fehlertext(const Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QStringLiteral("Unbekannter Fehler der Datenbank.");
}

// The deletes of one member, translated and prepared once for a whole run:
// the member's row first, then its rows in each detail table.
class Loeschanweisungen
{
public:
    explicit Loeschanweisungen(Datenbank& db)
    {
        m_anweisungen.push_back(std::make_unique<Serienanweisung>(db, QStringLiteral("delete from Mitglieder where ID = ?")));
        for (const QString& tabelle : detailtabellen())
            m_anweisungen.push_back(
                std::make_unique<Serienanweisung>(db, QStringLiteral("delete from %1 where kennung = ?").arg(tabelle)));
    }

    bool ausfuehren(int id)
    {
        for (const auto& anweisung : m_anweisungen)
            if (!anweisung->ausfuehren({id}))
                return false;
        return true;
    }

    // Table by table, the members in key order: each table and its indexes
    // are changed in one sweep instead of switching among eight tables for
    // every member, so far fewer of their pages are read in again.
    bool tabellenweiseAusfuehren(QVector<int> ids)
    {
        std::sort(ids.begin(), ids.end());
        for (const auto& anweisung : m_anweisungen)
            for (const int id : ids)
                if (!anweisung->ausfuehren({id}))
                    return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<Serienanweisung>> m_anweisungen;
};

// Inside a run's transaction the guard is a savepoint: a fault undoes this
// member's deletes and keeps those of the members before it.
std::optional<QString> ganzLoeschen(Datenbank& db, Loeschanweisungen& anweisungen, int id)
{
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return fehlertext(db);
    if (!anweisungen.ausfuehren(id))
        return fehlertext(db);
    if (!transaktion.bestaetigen())
        return fehlertext(db);
    return std::nullopt;
}

// How a run without a savepoint per member ended.
enum class Durchlauf { Geloescht, MitgliedFehlgeschlagen, AbschlussFehlgeschlagen };

// All members in one transaction without a savepoint each: a savepoint makes
// the engine copy every page the member changes that an earlier member
// changed too (the indexes' upper pages, the pages of common values), which
// costs more than the deletes themselves the bigger the club. A fault undoes
// the whole run; which members then go is left to the careful run.
Durchlauf alleLoeschen(Datenbank& db, const QVector<int>& ids, Ergebnis& ergebnis)
{
    Transaktion lauf(db);
    if (!lauf.istAktiv()) {
        ergebnis.fehler = fehlertext(db);
        return Durchlauf::AbschlussFehlgeschlagen;
    }
    Loeschanweisungen anweisungen(db);
    if (!anweisungen.tabellenweiseAusfuehren(ids))
        return Durchlauf::MitgliedFehlgeschlagen;
    if (!lauf.bestaetigen()) {
        ergebnis.fehler = fehlertext(db);
        return Durchlauf::AbschlussFehlgeschlagen;
    }
    ergebnis.geloescht = int(ids.size());
    return Durchlauf::Geloescht;
}

// Member by member, each in a savepoint of its own, up to the first fault.
Ergebnis einzelnLoeschen(Datenbank& db, const QVector<int>& ids)
{
    Ergebnis ergebnis;
    Transaktion lauf(db);
    if (!lauf.istAktiv()) {
        ergebnis.fehler = fehlertext(db);
        return ergebnis;
    }
    Loeschanweisungen anweisungen(db);
    for (const int id : ids) {
        ergebnis.fehler = ganzLoeschen(db, anweisungen, id);
        if (ergebnis.fehler)
            break;
        ++ergebnis.geloescht;
    }
    if (!lauf.bestaetigen()) {
        if (!ergebnis.fehler)
            ergebnis.fehler = fehlertext(db);
        ergebnis.geloescht = 0;
    }
    return ergebnis;
}

} // namespace

const QStringList& detailtabellen()
{
    static const QStringList tabellen{
        QStringLiteral("Finanzen"),   QStringLiteral("Leistungsnadeln"), QStringLiteral("Mannschaften"),
        QStringLiteral("Ergebnisse"), QStringLiteral("Ehrungen"),        QStringLiteral("Laufbahnen"),
        QStringLiteral("Waffen"),
    };
    return tabellen;
}

std::optional<QVector<int>> selektierteMitglieder(Datenbank& db)
{
    auto gefunden = db.oeffnenRecordset(QStringLiteral("select ID from mitglieder where Selektiert = 'X'"));
    if (!gefunden)
        return std::nullopt;
    QVector<int> ids;
    for (; !gefunden->eof(); gefunden->moveNext())
        ids.append(gefunden->feld(0).toInt());
    return ids;
}

std::optional<QString> mitgliedLoeschen(Datenbank& db, int id)
{
    Loeschanweisungen anweisungen(db);
    return ganzLoeschen(db, anweisungen, id);
}

int seitenspeicherKiB(qint64 dateigroesse)
{
    constexpr qint64 engineKiB = 2 * 1024;
    constexpr qint64 hoechstensKiB = 256 * 1024;
    return int(std::clamp(dateigroesse / 4 / 1024, engineKiB, hoechstensKiB));
}

Ergebnis mitgliederLoeschen(Datenbank& db, const QVector<int>& ids)
{
    // Faults are rare: the run goes at full speed and is repeated member by
    // member only when a member's delete failed, to find which go and which
    // stay. A failed start or end is not repeated: it would fail again.
    Ergebnis ergebnis;
    const qint64 dateigroesse = db.wert(QStringLiteral("PRAGMA page_count")).toLongLong()
                                * db.wert(QStringLiteral("PRAGMA page_size")).toLongLong();
    const Seitenspeichervorgabe seitenspeicher(db, seitenspeicherKiB(dateigroesse));
    if (alleLoeschen(db, ids, ergebnis) != Durchlauf::MitgliedFehlgeschlagen)
        return ergebnis;
    return einzelnLoeschen(db, ids);
}

} // namespace Mitgliederloeschung
