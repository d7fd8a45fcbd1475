#include "members/finanzen/Standgeldumbuchung.h"

#include "core/Finanzkonto.h"
#include "core/Zeilenzeichen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <QMap>

namespace Standgeldumbuchung {

namespace {

const QString unbezahlt = QStringLiteral("from Ergebnisse where Bezahlt = 'N'");

// Books the cost rows and gives what they add to each member's open costs.
bool kostenzeilenschreiben(Datenbank& db, Recordset& offene, QMap<int, Betrag>& zuwachs)
{
    auto finanzen = db.oeffnenRecordset(QStringLiteral("select * from Finanzen where ID = 0"));
    if (!finanzen)
        return false;
    for (offene.moveFirst(); !offene.eof(); offene.moveNext()) {
        const Betrag gebuehr = betraglesen(offene.feld(1));
        if (!finanzen->addNew())
            return false;
        finanzen->setzeFeld(QStringLiteral("Datum"), offene.feld(0));
        finanzen->setzeFeld(QStringLiteral("Zugang"), QVariant::fromValue(gebuehr));
        finanzen->setzeFeld(QStringLiteral("Abgang"), QVariant::fromValue(Betrag()));
        finanzen->setzeFeld(QStringLiteral("ART"), Finanzkonto::artbuchstabe(Finanzkonto::kosten));
        finanzen->setzeFeld(QStringLiteral("Bemerkung"), QStringLiteral("Standgebühr"));
        finanzen->setzeFeld(QStringLiteral("Kennung"), offene.feld(2));
        if (!finanzen->update())
            return false;
        zuwachs[offene.feld(2).toInt()] += gebuehr;
    }
    return true;
}

// Raises the stored open costs of the booked members by what was booked for
// them. Only they are touched, and from their stored value: open costs
// taken over or typed without journal rows behind them stay owed.
bool offenekostenerhoehen(Datenbank& db, const QMap<int, Betrag>& zuwachs)
{
    Serienanweisung erhoehen(db, QStringLiteral("update Mitglieder set Kosten_offen = ? where ID = ?"));
    for (auto it = zuwachs.cbegin(); it != zuwachs.cend(); ++it) {
        auto alt = db.oeffnenRecordset(QStringLiteral("select Kosten_offen from Mitglieder where ID = ?"), {it.key()});
        if (!alt)
            return false;
        if (alt->eof())
            continue; // a result of a member no longer stored: its row is booked, no member to raise
        if (!erhoehen.ausfuehren({QVariant::fromValue(betraglesen(alt->feld(0)) + it.value()), it.key()}))
            return false;
    }
    return true;
}

} // namespace

std::optional<int> offeneanzahl(Datenbank& db)
{
    const QVariant anzahl = db.wert(QStringLiteral("select count(*) ") + unbezahlt);
    if (!anzahl.isValid())
        return std::nullopt;
    return anzahl.toInt();
}

QString fragetext(int anzahl)
{
    return QStringLiteral("Sollen die ") + QString::number(anzahl)
           + QStringLiteral(" offenen Standbegührendatensätze wirklich bei allen Schützen in die Kostenverwaltung "
                            "umgebucht werden?")
           + zeilenumbruch + zeilenumbruch
           + QStringLiteral("Alle offenen Standgebühren werden im Trainingsmodul auf 'Bezahlt' gesetzt und in der "
                            "Kostenverwaltung als offen gebucht.");
}

std::optional<int> umbuchen(Datenbank& db)
{
    Transaktion transaktion(db);
    auto offene = db.oeffnenRecordset(QStringLiteral("select Datum, Standgebühr, Kennung ") + unbezahlt
                                      + QStringLiteral(" order by ID"));
    QMap<int, Betrag> zuwachs;
    if (!transaktion.istAktiv() || !offene || !kostenzeilenschreiben(db, *offene, zuwachs))
        return std::nullopt;
    if (!db.ausfuehren(QStringLiteral("update Ergebnisse set Bezahlt = 'J' where Bezahlt = 'N'"))
        || !offenekostenerhoehen(db, zuwachs) || !transaktion.bestaetigen())
        return std::nullopt;
    return offene->recordCount();
}

} // namespace Standgeldumbuchung
