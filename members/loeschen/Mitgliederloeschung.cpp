#include "members/loeschen/Mitgliederloeschung.h"

#include "platform/Datenbank.h"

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

Ergebnis mitgliederLoeschen(Datenbank& db, const QVector<int>& ids)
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

} // namespace Mitgliederloeschung
