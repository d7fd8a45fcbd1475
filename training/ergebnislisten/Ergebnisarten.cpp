/*
 * Reads the distinct result kinds from the database, keeps a choice among them as one text and
 * turns the chosen ones into a bound SQL condition. What lesen() returns is what bedingung() takes
 * back, by stored value; the remembered choice goes by the shown text instead.
 */
#include "training/ergebnislisten/Ergebnisarten.h"

#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <memory>

namespace Ergebnisarten {

QVector<Ergebnisart> lesen(Datenbank& db)
{
    QVector<Ergebnisart> arten;
    bool leereGesehen = false;
    std::unique_ptr<Recordset> rs = db.oeffnenRecordset(QStringLiteral("select distinct Art from Ergebnisse order by Art"));
    if (!rs)
        return arten;
    for (; !rs->eof(); rs->moveNext()) {
        const QVariant wert = rs->feld(0);
        const QString gespeichert = wert.isNull() ? QString() : wert.toString();
        if (gespeichert.isEmpty()) {
            if (leereGesehen)
                continue;
            leereGesehen = true;
        }
        arten.append({feldtextlesen(wert), gespeichert});
    }
    return arten;
}

QString einstelltext(const QStringList& gewaehlteTexte)
{
    QString text = QStringLiteral(";");
    for (const QString& eintrag : gewaehlteTexte)
        text += eintrag + QLatin1Char(';');
    return text;
}

bool gewaehlt(const QString& einstelltext, const QString& eintragstext)
{
    // The separators on both sides keep a name from matching inside a longer one: ";KK;" is not in
    // ";KKS;". The empty entry looks for ";;", which ";" alone lacks.
    return einstelltext.contains(QLatin1Char(';') + eintragstext + QLatin1Char(';'), Qt::CaseSensitive);
}

Bedingung bedingung(const QVector<Ergebnisart>& gewaehlt)
{
    Bedingung b;
    QStringList teile;
    for (const Ergebnisart& art : gewaehlt) {
        if (art.ohneArt()) {
            teile << QStringLiteral("art is null or art = ''");
        } else {
            teile << QStringLiteral("art = ?");
            b.parameter << art.wert;
        }
    }
    // The brackets keep the or-parts together when further conditions follow with "and".
    b.sql = teile.isEmpty() ? QStringLiteral("(1 = 0)") : QLatin1Char('(') + teile.join(QStringLiteral(" or ")) + QLatin1Char(')');
    return b;
}

} // namespace Ergebnisarten
