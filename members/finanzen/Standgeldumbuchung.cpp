#include "members/finanzen/Standgeldumbuchung.h"

#include "core/Finanzkonto.h"
#include "core/Programmvariablen.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

namespace Standgeldumbuchung {

namespace {

const QString unbezahlt = QStringLiteral("from Ergebnisse where Bezahlt = 'N'");

bool kostenzeilenschreiben(Datenbank& db, Recordset& offene)
{
    auto finanzen = db.oeffnenRecordset(QStringLiteral("select * from Finanzen where ID = 0"));
    if (!finanzen)
        return false;
    for (offene.moveFirst(); !offene.eof(); offene.moveNext()) {
        if (!finanzen->addNew())
            return false;
        finanzen->setzeFeld(QStringLiteral("Datum"), offene.feld(0));
        finanzen->setzeFeld(QStringLiteral("Zugang"), QVariant::fromValue(betraglesen(offene.feld(1))));
        finanzen->setzeFeld(QStringLiteral("Abgang"), QVariant::fromValue(Betrag()));
        finanzen->setzeFeld(QStringLiteral("ART"), Finanzkonto::artbuchstabe(Finanzkonto::kosten));
        finanzen->setzeFeld(QStringLiteral("Bemerkung"), QStringLiteral("Standgebühr"));
        finanzen->setzeFeld(QStringLiteral("Kennung"), offene.feld(2));
        if (!finanzen->update())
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
    if (!transaktion.istAktiv() || !offene || !kostenzeilenschreiben(db, *offene))
        return std::nullopt;
    if (!db.ausfuehren(QStringLiteral("update Ergebnisse set Bezahlt = 'J' where Bezahlt = 'N'"))
        || !Finanzkonto::offenneuberechnen(db, Finanzkonto::kosten) || !transaktion.bestaetigen())
        return std::nullopt;
    return offene->recordCount();
}

} // namespace Standgeldumbuchung
