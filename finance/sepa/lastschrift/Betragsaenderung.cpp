/*
 * Turns payment rows whose amount was changed by hand into one question for the user. frage picks
 * those rows and has zeilenhinweis word each one. zeilenhinweis takes what will be booked from
 * Zahlungsliste::einzug, subtracts it from the settlement the row was built with, and lists both
 * results through the same helper. The rows are only read, so the figures hold as long as the
 * booking goes by einzug too.
 */
#include "finance/sepa/lastschrift/Betragsaenderung.h"

#include "core/Fehlersammlung.h"
#include "core/Zeilenzeichen.h"

#include <QStringList>

namespace {

// "Beitrag 40,00", or "Beitrag 30,00 von 40,00" for part of it.
QString geldteil(const char* name, Betrag teil, Betrag ganz)
{
    QString text = QString::fromUtf8(name) + QLatin1Char(' ') + teil.text(2);
    if (teil != ganz)
        text += QStringLiteral(" von ") + ganz.text(2);
    return text;
}

// "3,00 Stunden (30,00)", or "2,746 von 3,00 Stunden (27,46 von 30,00)".
QString stundenteil(const Ausgleich& teil, const Ausgleich& ganz)
{
    // The hours alone decide between the short and the long form; their money is printed in both
    // but not compared.
    if (teil.stunden == ganz.stunden)
        return QStringLiteral("%1 Stunden (%2)").arg(Ausgleich::stundentext(teil.stunden), teil.stundengeld.text(2));
    return QStringLiteral("%1 von %2 Stunden (%3 von %4)")
        .arg(Ausgleich::stundentext(teil.stunden), Ausgleich::stundentext(ganz.stunden), teil.stundengeld.text(2),
             ganz.stundengeld.text(2));
}

// The parts of `teil` that are not nothing, each measured against `ganz`.
QString teileaufzaehlen(const Ausgleich& teil, const Ausgleich& ganz)
{
    // A part of zero or less gets no words. With no part left the text is empty, and zeilenhinweis
    // tests for that to choose its sentences.
    QStringList teile;
    if (teil.beitrag > Betrag())
        teile << geldteil("Beitrag", teil.beitrag, ganz.beitrag);
    if (teil.kosten > Betrag())
        teile << geldteil("Kosten", teil.kosten, ganz.kosten);
    if (teil.stunden > Betrag())
        teile << stundenteil(teil, ganz);
    return teile.join(QStringLiteral(", "));
}

// What stays open of the built settlement once `gebucht` is booked.
Ausgleich verbleibend(const Ausgleich& gebaut, const Ausgleich& gebucht)
{
    // Subtracts part by part. The total in `gebaut` is copied unchanged, so it is not the sum of
    // what is left.
    Ausgleich rest = gebaut;
    rest.beitrag -= gebucht.beitrag;
    rest.kosten -= gebucht.kosten;
    rest.stunden -= gebucht.stunden;
    rest.stundengeld -= gebucht.stundengeld;
    return rest;
}

} // namespace

namespace Betragsaenderung {

QString zeilenhinweis(const Zahlungszeile& zeile)
{
    const Ausgleich& gebaut = zeile.ausgleich;
    const Ausgleich gebucht = Zahlungsliste::einzug(zeile);
    // A cell that holds no readable amount counts as 0,00 collected.
    const Betrag eingezogen = Zahlungsliste::betrag(zeile.zellen[Zahlungszeile::betrag]).value_or(Betrag());
    QString text = zeile.zellen[Zahlungszeile::zahler] + QStringLiteral(": ") + eingezogen.text(2)
                   + QStringLiteral(" statt ") + gebaut.gebaut.text(2) + QStringLiteral(". ");
    const QString buchung = teileaufzaehlen(gebucht, gebaut);
    text += buchung.isEmpty() ? QStringLiteral("Gebucht wird nichts.")
                              : QStringLiteral("Gebucht werden ") + buchung + QLatin1Char('.');
    // An excess ends the line here, without the list of open parts: 90,00 collected for 82,50
    // built names 7,50 as not booked.
    if (eingezogen > gebaut.gebaut)
        return text + QStringLiteral(" Die %1 mehr werden nicht als bezahlt gebucht.")
                          .arg((eingezogen - gebaut.gebaut).text(2));
    const Ausgleich rest = verbleibend(gebaut, gebucht);
    // Measured against itself, the rest never gets the "von" form: 2,54 still open reads "0,254
    // Stunden (2,54)", with no total beside it.
    const QString offen = teileaufzaehlen(rest, rest);
    return text + (offen.isEmpty() ? QString() : QStringLiteral(" Offen bleiben ") + offen + QLatin1Char('.'));
}

QString frage(const QVector<Zahlungszeile>& zeilen)
{
    QStringList hinweise;
    for (const Zahlungszeile& z : zeilen)
        if (Zahlungsliste::betragGeaendert(z))
            hinweise << zeilenhinweis(z);
    if (hinweise.isEmpty())
        return {};
    // Limits the lines listed, not the count: with 25 changed rows the opening sentence still says
    // 25.
    constexpr int hoechstens = 20;
    QString text = hinweise.size() == 1
                       ? QStringLiteral("Bei einer Zahlung der Liste wurde der Betrag von Hand geändert. Als bezahlt "
                                        "gebucht wird nur, was sie einzieht, der Reihe nach Beitrag, Kosten und "
                                        "Stunden; der Rest bleibt offen:")
                       : QStringLiteral("Bei %1 Zahlungen der Liste wurde der Betrag von Hand geändert. Als bezahlt "
                                        "gebucht wird nur, was jede einzieht, der Reihe nach Beitrag, Kosten und "
                                        "Stunden; der Rest bleibt offen:")
                             .arg(hinweise.size());
    text += zeilenumbruch + zeilenumbruch + meldungszeilen(hinweise, hoechstens);
    return text + zeilenumbruch + zeilenumbruch + QStringLiteral("Soll die Datenträgerdatei so erstellt werden?");
}

} // namespace Betragsaenderung
