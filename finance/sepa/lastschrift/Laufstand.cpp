/*
 * Finds the rows that went into a run's file, adds them up, names the run in messages, and marks
 * and saves the list. Rows are handed on as indexes into the list, so it must not be reordered
 * between imDatei and the functions that take its result. ausgleichevon has to run before
 * alsgeschriebenmarkieren, which clears the settlements it reads.
 */
#include "finance/sepa/lastschrift/Laufstand.h"

#include "core/Textdatei.h"

namespace Laufstand {

QString zeitpunkttext(const QDateTime& t)
{
    const QDateTime lokal = t.toLocalTime();
    return lokal.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" um ")
           + lokal.toString(QStringLiteral("hh:mm")) + QStringLiteral(" Uhr");
}

QVector<int> imDatei(const QVector<Zahlungszeile>& zeilen)
{
    QVector<int> geschriebene;
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[i].stand.art == Listenstand::inBuchung && zeilen[i].stand.imDatei)
            geschriebene.append(i);
    return geschriebene;
}

QVector<Ausgleich> ausgleichevon(const QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene)
{
    QVector<Ausgleich> ausgleiche;
    // einzug limits a settlement to the amount collected: built as 60 fee and 40 costs but
    // collected as 80, it settles 60 and 20. Empty results are dropped, so positions here need not
    // match those in geschriebene.
    for (const int i : geschriebene)
        if (const Ausgleich a = Zahlungsliste::einzug(zeilen[i]); !a.leer())
            ausgleiche.append(a);
    return ausgleiche;
}

namespace {

// The payments in the run's file and their sum, as its messages name it.
void laufangabenSetzen(Listenstand& stand, const QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene)
{
    // A row with an unreadable amount still counts as a payment but adds nothing to the sum.
    stand.anzahl = int(geschriebene.size());
    stand.summe = Betrag();
    for (const int i : geschriebene)
        stand.summe += Zahlungsliste::betrag(zeilen[i].zellen[Zahlungszeile::betrag]).value_or(Betrag());
}

} // namespace

Listenstand lauf(const QVector<Zahlungszeile>& zeilen)
{
    Listenstand stand = Zahlungsliste::stand(zeilen);
    // Only a list being booked is counted afresh. Once written, its rows no longer have imDatei
    // set and a new count would give 0, so the figures stored in the state stay.
    if (stand.art == Listenstand::inBuchung)
        laufangabenSetzen(stand, zeilen, imDatei(zeilen));
    return stand;
}

QString laufname(const Listenstand& stand)
{
    const QString anzahl =
        stand.anzahl == 1 ? QStringLiteral("1 Zahlung") : QStringLiteral("%1 Zahlungen").arg(stand.anzahl);
    return QStringLiteral("Die Datenträgerdatei vom ") + zeitpunkttext(stand.zeitpunkt)
           + QStringLiteral(" (%1, zusammen %2)").arg(anzahl, stand.summe.anzeige(QStringLiteral("€")));
}

void alsgeschriebenmarkieren(QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene, Listenstand stand)
{
    laufangabenSetzen(stand, zeilen, geschriebene);
    // Only the rows in the file lose their settlement; the others keep theirs, though they too get
    // the new state below.
    for (const int i : geschriebene)
        zeilen[i].ausgleich = Ausgleich();
    stand.art = Listenstand::geschrieben;
    stand.buchungsdatum.clear();
    stand.journalmarke = 0;
    stand.imDatei = false;
    for (Zahlungszeile& z : zeilen)
        z.stand = stand;
}

bool speichern(const QVector<Zahlungszeile>& zeilen, QString* fehler)
{
    return Zahlungsliste::speichern(zeilen, Zahlungsliste::pfad(), fehler);
}

bool speichern(const QVector<Zahlungszeile>& zeilen, const QString& satz, Symbol symbol)
{
    QString fehler;
    if (speichern(zeilen, &fehler))
        return true;
    meldung(Textdatei::schreibfehlermeldung(satz, fehler), symbol);
    return false;
}

} // namespace Laufstand
