#include "members/loeschen/Mitgliederloeschung.h"

#include "platform/Datenbank.h"

namespace Mitgliederloeschung {

namespace {

QString fehlertext(const Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QStringLiteral("Unbekannter Fehler der Datenbank.");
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
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return fehlertext(db);
    if (!db.ausfuehren(QStringLiteral("delete from Mitglieder where ID = ?"), {id}))
        return fehlertext(db);
    for (const QString& tabelle : detailtabellen())
        if (!db.ausfuehren(QStringLiteral("delete from %1 where kennung = ?").arg(tabelle), {id}))
            return fehlertext(db);
    if (!transaktion.bestaetigen())
        return fehlertext(db);
    return std::nullopt;
}

Ergebnis mitgliederLoeschen(Datenbank& db, const QVector<int>& ids)
{
    Ergebnis ergebnis;
    for (const int id : ids) {
        ergebnis.fehler = mitgliedLoeschen(db, id);
        if (ergebnis.fehler)
            break;
        ++ergebnis.geloescht;
    }
    return ergebnis;
}

} // namespace Mitgliederloeschung
