#include "core/Selektionsmarken.h"

#include "platform/Datenbank.h"

#include <QStringList>

#include <algorithm>

namespace {

// Few marks ask for their members one by one; many read the keys once.
constexpr int einzelnGefragt = 32;
// Members written by one statement (far below SQLite's limit of bound values).
constexpr int jeAnweisung = 500;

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

// One value for many members, a few hundred per statement.
bool wertSchreiben(Datenbank& db, const QString& wert, const QVector<int>& mitglieder)
{
    for (int anfang = 0; anfang < mitglieder.size(); anfang += jeAnweisung) {
        const int anzahl = qMin(jeAnweisung, int(mitglieder.size()) - anfang);
        QVariantList parameter{wert};
        for (int i = 0; i < anzahl; ++i)
            parameter.append(mitglieder[anfang + i]);
        const QString platzhalter = QStringList(anzahl, QStringLiteral("?")).join(QLatin1Char(','));
        if (!db.ausfuehren(QStringLiteral("update Mitglieder set Selektiert = ? where ID in (%1)").arg(platzhalter),
                           parameter))
            return false;
    }
    return true;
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
    QVector<int> selektiert;
    QVector<int> nicht;
    QSet<int> geschrieben;
    for (const Selektionsmarke& marke : marken) {
        if (!vorhanden->contains(marke.mitglied))
            continue;
        (marke.selektiert ? selektiert : nicht).append(marke.mitglied);
        geschrieben.insert(marke.mitglied);
    }
    // Each statement's members in the order of their keys, and the
    // statements in that order too: the table is then walked front to back
    // once, not visited page by page in the order of the list.
    std::sort(selektiert.begin(), selektiert.end());
    std::sort(nicht.begin(), nicht.end());
    // Clearing writes the empty text, not Null: the mark is a text field.
    if (!wertSchreiben(db, QStringLiteral("X"), selektiert) || !wertSchreiben(db, QString(QLatin1String("")), nicht)
        || !transaktion.bestaetigen())
        return std::nullopt;
    return geschrieben;
}
