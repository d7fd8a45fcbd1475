#include "exchange/Offenebetraege.h"

#include "platform/Datenbank.h"

bool offenenbetragbewegen(Datenbank& db, int mitglied, const QString& art, Betrag aenderung)
{
    QVariant neu;
    QString spalte;
    if (art == QLatin1String("B") || art == QLatin1String("K")) {
        spalte = art == QLatin1String("B") ? QStringLiteral("Beitrag_offen") : QStringLiteral("Kosten_offen");
        const QVariant alt = db.wert(QStringLiteral("select ") + spalte + QStringLiteral(" from Mitglieder where ID = ?"),
                                     {mitglied});
        neu = QVariant::fromValue((alt.isNull() ? Betrag() : alt.value<Betrag>()) + aenderung);
    } else if (art == QLatin1String("S")) {
        spalte = QStringLiteral("Stunden_offen");
        const QVariant alt = db.wert(QStringLiteral("select Stunden_offen from Mitglieder where ID = ?"), {mitglied});
        neu = alt.toFloat() + float(aenderung.alsDouble());
    } else {
        return true;
    }
    if (aenderung.istNull())
        return true;
    return db.ausfuehren(QStringLiteral("update Mitglieder set ") + spalte + QStringLiteral(" = ? where ID = ?"),
                         {neu, mitglied});
}
