/*
 * Turns database rows and memo text into string cells and works out counts, sums and positions
 * from them. `ergebnisse` delivers a member's rows with the memo already made readable;
 * `schusszeilen` cuts such a memo into shots, and `zehntelsumme`, `treffer` and `lagen` work on
 * those shots by cell position. The cell order is therefore a contract: 1 is the ring text, 2 and
 * 3 are the two coordinates. The functions keep no state between calls.
 */
#include "shotcapture/scheibe/Grafikauswertung.h"

#include "core/KlassenDisziplinen.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "shotcapture/scheibe/Scheibengeometrie.h"
#include "shotcapture/scheibe/Schussdatensatz.h"
#include "shotcapture/scheibe/Schussmemo.h"

#include <cmath>

namespace Grafikauswertung {

namespace {

QString disziplinname(const QVariant& slot)
{
    const int s = slot.toInt();
    if (s < 0 || s >= int(disziplinnamen.size()))
        return QString();
    QString name = disziplinnamen[std::size_t(s)];
    // `scheibenart` compares whole strings, so a name with a blank left at its end would match no
    // target type.
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name;
}

QStringList ergebniszeile(const Recordset& rs)
{
    const QString memo = Schussmemo::lesbar(feldtextlesen(rs.feld(QStringLiteral("Auswertemaschine"))));
    return {disziplinname(rs.feld(QStringLiteral("Disziplin"))), feldtextlesen(rs.feld(QStringLiteral("Ergebnis"))),
            feldtextlesen(rs.feld(QStringLiteral("Datum"))), memo,
            memo.size() > Schussmemo::ringblock ? QStringLiteral("Ja") : QStringLiteral("Nein")};
}

int ganzerring(const QStringList& schuss)
{
    // The tenth is cut off before the number is read: "09.9" becomes "09" and counts as 9, where
    // rounding the full value would give 10.
    return int(std::nearbyint(zahllesen(QVariant(schuss.value(1).left(2)))));
}

} // namespace

QStringList mitgliedseintraege(const Mitgliederlistenzugriff& liste)
{
    QStringList eintraege;
    // Rows count from 1. The ID from column 1 goes last, because `mitgliedvoneintrag` looks for it
    // after the last blank and names may contain blanks themselves.
    for (int z = 1; z <= liste.zeilenanzahl(); ++z)
        eintraege << liste.zelltext(z, 2) + QLatin1Char(' ') + liste.zelltext(z, 3) + QLatin1Char(' ')
                         + liste.zelltext(z, 1);
    return eintraege;
}

int mitgliedvoneintrag(const QString& eintrag)
{
    // Without a blank `lastIndexOf` gives -1, so the text from position 0 on, the whole entry, is
    // read as the number.
    return eintrag.mid(eintrag.lastIndexOf(QLatin1Char(' ')) + 1).toInt();
}

std::optional<QVector<QStringList>> ergebnisse(Datenbank& db, int mitglied)
{
    const QVariant gefunden = db.wert(QStringLiteral("select count(*) from Mitglieder where ID = ?"), {mitglied});
    // An invalid count means the query failed; a count of 0 means an unknown member and gives an
    // empty list instead.
    if (!gefunden.isValid())
        return std::nullopt;
    QVector<QStringList> zeilen;
    if (gefunden.toInt() == 0)
        return zeilen;
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from Ergebnisse where Kennung = ? "
                                                 "order by Disziplin, [Datum] desc, [Ergebnis] desc"),
                                  {mitglied});
    if (!rs)
        return std::nullopt;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (!rs->feld(QStringLiteral("Ergebnis")).isNull() && !rs->feld(QStringLiteral("Disziplin")).isNull())
            zeilen.append(ergebniszeile(*rs));
    return zeilen;
}

QVector<QStringList> schusszeilen(const QString& memo)
{
    QVector<QStringList> zeilen;
    int nummer = 0;
    for (const QString& satz : Schussmemo::schussdaten(memo))
        zeilen.append({QString::number(++nummer), Schussdatensatz::ringtext(satz), Schussdatensatz::xtext(satz),
                       Schussdatensatz::ytext(satz)});
    return zeilen;
}

QString zehntelsumme(const QVector<QStringList>& schuesse)
{
    float summe = 0;
    for (const QStringList& schuss : schuesse)
        summe += zahllesen(QVariant(schuss.value(1)));
    return zahlformatieren(QVariant(summe), 1) + QStringLiteral(" 10tel");
}

std::array<int, 11> treffer(const QVector<QStringList>& schuesse, int von, int bis)
{
    std::array<int, 11> anzahl{};
    // Shot numbers start at 1, list indices at 0. The range is cut to the shots present: 31 to 60
    // with 40 shots runs from 31 to 40, with 20 shots not at all.
    for (int r = std::max(von, 1); r <= std::min(bis, int(schuesse.size())); ++r) {
        const int ring = ganzerring(schuesse[r - 1]);
        if (ring >= 0 && ring <= 10)
            ++anzahl[std::size_t(ring)];
    }
    return anzahl;
}

QString trefferzeile(int ring, int anzahl)
{
    return zahlausrichten(ring, 2) + QStringLiteral("er = ") + zahlausrichten(anzahl, 2);
}

QVector<Schussbild::Schuss> lagen(const QVector<QStringList>& schuesse)
{
    QVector<Schussbild::Schuss> lagen;
    for (const QStringList& schuss : schuesse)
        lagen.append({int(zahllesen(QVariant(schuss.value(2)))), int(zahllesen(QVariant(schuss.value(3)))), true});
    return lagen;
}

int scheibenart(const QString& disziplin)
{
    // Compares the first four types; the fifth entry of `scheibenarten` is left out and yields -1.
    for (int art = 0; art < 4; ++art)
        if (Scheibengeometrie::name(art) == disziplin)
            return art;
    return -1;
}

} // namespace Grafikauswertung
