#include "core/Selektionsmarken.h"

#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Few marks ask for their members one by one; many read the keys once.
constexpr int einzelnGefragt = 32;
// Members written by one statement (far below SQLite's limit of bound values).
constexpr int jeAnweisung = 500;

// The members of the marks that have a row, ascending.
std::optional<std::vector<int>> vorhandeneMitglieder(Datenbank& db, const QVector<Selektionsmarke>& marken)
{
    std::vector<int> vorhanden;
    if (marken.size() <= einzelnGefragt) {
        for (const Selektionsmarke& marke : marken) {
            const QVariant anzahl =
                db.wert(QStringLiteral("select count(ID) from Mitglieder where ID = ?"), {marke.mitglied});
            if (!anzahl.isValid())
                return std::nullopt;
            if (anzahl.toInt() > 0)
                vorhanden.push_back(marke.mitglied);
        }
    } else {
        Vorwaertsabfrage schluessel(db, QStringLiteral("select ID from Mitglieder order by ID"));
        while (schluessel.naechste())
            vorhanden.push_back(int(schluessel.ganz(0)));
        if (!schluessel.ok())
            return std::nullopt;
    }
    std::sort(vorhanden.begin(), vorhanden.end());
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

std::optional<QVector<bool>> selektionSpeichern(Datenbank& db, const QVector<Selektionsmarke>& marken)
{
    Transaktion transaktion(db);
    if (!transaktion.istAktiv())
        return std::nullopt;
    const auto vorhanden = vorhandeneMitglieder(db, marken);
    if (!vorhanden)
        return std::nullopt;
    // The marks walked in the order of their members beside the sorted
    // keys: each is found without a lookup table, and each statement's
    // members come in key order, so the table is walked front to back
    // once, not visited page by page in the order of the list.
    std::vector<int> folge(size_t(marken.size()));
    std::iota(folge.begin(), folge.end(), 0);
    std::stable_sort(folge.begin(), folge.end(),
                     [&marken](int a, int b) { return marken[a].mitglied < marken[b].mitglied; });
    QVector<int> selektiert;
    QVector<int> nicht;
    QVector<bool> geschrieben(marken.size(), false);
    auto schluessel = vorhanden->cbegin();
    for (const int i : folge) {
        const Selektionsmarke& marke = marken[i];
        while (schluessel != vorhanden->cend() && *schluessel < marke.mitglied)
            ++schluessel;
        if (schluessel == vorhanden->cend() || *schluessel != marke.mitglied)
            continue;
        (marke.selektiert ? selektiert : nicht).append(marke.mitglied);
        geschrieben[i] = true;
    }
    // Clearing writes the empty text, not Null: the mark is a text field.
    if (!wertSchreiben(db, QStringLiteral("X"), selektiert) || !wertSchreiben(db, QString(QLatin1String("")), nicht)
        || !transaktion.bestaetigen())
        return std::nullopt;
    return geschrieben;
}
