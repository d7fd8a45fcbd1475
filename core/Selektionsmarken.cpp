#include "core/Selektionsmarken.h"

#include "platform/Datenbank.h"

namespace {

// Few marks ask for their members one by one; many read the keys once.
constexpr int einzelnGefragt = 32;

std::optional<QSet<int>> vorhandeneMitglieder(Datenbank& db, const QVector<Selektionsmarke>& marken)
{
    QSet<int> vorhanden;
    if (marken.size() <= einzelnGefragt) {
        for (const Selektionsmarke& marke : marken) {
            const QVariant anzahl =
                db.wert(QStringLiteral("select count(ID) from Mitglieder where ID = ?"), {marke.mitglied});
            if (!anzahl.isValid())
                return std::nullopt;
            if (anzahl.toInt() > 0)
                vorhanden.insert(marke.mitglied);
        }
        return vorhanden;
    }
    auto schluessel = db.oeffnenRecordset(QStringLiteral("select ID from Mitglieder"));
    if (!schluessel)
        return std::nullopt;
    for (; !schluessel->eof(); schluessel->moveNext())
        vorhanden.insert(schluessel->feld(0).toInt());
    return vorhanden;
}

} // namespace

std::optional<QSet<int>> selektionSpeichern(Datenbank& db, const QVector<Selektionsmarke>& marken)
{
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return std::nullopt;
    auto vorhanden = vorhandeneMitglieder(db, marken);
    if (!vorhanden)
        return std::nullopt;
    QSet<int> geschrieben;
    for (const Selektionsmarke& marke : marken) {
        if (!vorhanden->contains(marke.mitglied))
            continue;
        const QString wert = marke.selektiert ? QStringLiteral("X") : QString(QLatin1String(""));
        if (!db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = ? where ID = ?"),
                           {wert, marke.mitglied}))
            return std::nullopt;
        geschrieben.insert(marke.mitglied);
    }
    if (!transaktion.bestaetigen())
        return std::nullopt;
    return geschrieben;
}
