/*
 * Turns participant rows into the lines of the fee statement. abrechnen reads each row into a
 * Posten, then one of three functions walks the list, adds the amounts and writes through
 * Abrechnung, which holds the common line layout. Kinds 0 and 1 cover all shooters, kind 2 a
 * single one, the others teams. auswahlBilden uses the same name key as the work rows, so a picked
 * entry can be matched by plain comparison.
 */
#include "competitions/Startgeldabrechnung.h"

#include "core/Berichtsdatei.h"
#include "core/Textprozeduren.h"
#include "platform/Betrag.h"
#include "platform/Deutschfolge.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace startgeldabrechnung {

namespace {

// A work row: the cells the statement reads.
struct Posten
{
    QString nachname, vorname, startgeld, disziplin, verein, schluessel;
    Betrag betrag;
    QString ordnung{}; // the name key folded once for the German order
};

Posten posten(const QStringList& z)
{
    // value() gives an empty text where a row is too short. ordnung stays empty here, since only
    // alleSchuetzen sorts and fills it.
    Posten p{z.value(0), z.value(1), z.value(7), z.value(6), z.value(5), namensschluessel(z), {}};
    p.betrag = betraglesen(QVariant(p.startgeld));
    return p;
}

class Abrechnung
{
public:
    explicit Abrechnung(const Startgeldoptionen& o) : m_o(o) {}

    QStringList zeilen;

    void kopf()
    {
        // Four columns, or six when single fees are listed. position leaves the total empty,
        // summenzeile the last two.
        zeilen << QStringLiteral("#t#")
               << QStringLiteral("<Verein/Ort|<Nachname|<Vorname|>GesamtKosten|")
                      + (m_o.positionen ? QStringLiteral("<Disziplin|>Einzelkosten|") : QString())
               << QStringLiteral("#s#");
    }
    void position(const Posten& p)
    {
        // A fee of zero gets no line; it wouldn't change the sum either.
        if (m_o.positionen && p.betrag != Betrag())
            zeilen << berichtszeile({p.verein, p.nachname, p.vorname, QString(), p.disziplin, p.startgeld});
    }
    void summenzeile(const QString& verein, const QString& nachname, const QString& vorname, Betrag summe)
    {
        zeilen << berichtszeile({verein, nachname, vorname, betragformatieren(summe)})
                      + (m_o.positionen ? QStringLiteral("||") : QString());
    }
    void schuetzensumme(const Posten& p, Betrag summe)
    {
        summenzeile(p.verein, p.nachname, p.vorname, summe);
        if (m_o.positionen)
            zeilen << QStringLiteral("#s#");
    }

private:
    // Only a reference, so the options must outlive this object.
    const Startgeldoptionen& m_o;
};

// Takes the list by value because it sorts it; the caller's order stays.
void alleSchuetzen(QVector<Posten> liste, const Startgeldoptionen& o, Abrechnung& a)
{
    for (Posten& p : liste)
        p.ordnung = Deutschfolge::schluessel(p.schluessel);
    std::stable_sort(liste.begin(), liste.end(), [](const Posten& x, const Posten& y) {
        const int v = x.ordnung.compare(y.ordnung);
        // Descending, the greater key first. Where the folded keys are equal the raw key decides,
        // which keeps rows of one shooter together, as the group break below requires. The stable
        // sort leaves those rows in list order.
        return v != 0 ? v > 0 : x.schluessel.compare(y.schluessel) > 0;
    });
    a.kopf();
    Betrag summe;
    for (int i = 0; i < liste.size(); ++i) {
        summe += liste[i].betrag;
        a.position(liste[i]);
        // A shooter is closed when the next row has another key. With fees 5 and 3, then 4 for the
        // next shooter, the total 8 is written at the second row; the 4 has no following row and
        // is written after the loop.
        if (i + 1 < liste.size() && liste[i + 1].schluessel != liste[i].schluessel) {
            if (summe != Betrag()) {
                a.schuetzensumme(liste[i], summe);
                // Kind 0 ends the table and opens a new one per shooter, kind 1 keeps a single
                // table.
                if (o.art == 0) {
                    a.zeilen << QStringLiteral("#e#") << QStringLiteral("#") << QString();
                    a.kopf();
                }
            }
            summe = Betrag();
        }
    }
    // A sum other than zero means there was at least one row, so back() has an element.
    if (summe != Betrag())
        a.schuetzensumme(liste.back(), summe);
    a.zeilen << QStringLiteral("#e#");
}

void einSchuetze(const QVector<Posten>& liste, const Startgeldoptionen& o, Abrechnung& a)
{
    a.kopf();
    Betrag summe;
    QString verein;
    // Points into liste, which isn't changed here. It stays null when no row matches; the total
    // line then has empty names and a zero sum.
    const Posten* letzter = nullptr;
    for (const Posten& p : liste) {
        if (p.schluessel != o.schuetze)
            continue;
        summe += p.betrag;
        a.position(p);
        // The last team text that isn't empty wins, so a later row without a team doesn't blank
        // it.
        if (!p.verein.isEmpty())
            verein = p.verein;
        letzter = &p;
    }
    if (o.positionen)
        a.zeilen << QStringLiteral("#s#");
    a.summenzeile(verein, letzter ? letzter->nachname : QString(), letzter ? letzter->vorname : QString(), summe);
    a.zeilen << QStringLiteral("#e#");
}

void mannschaften(const QVector<Posten>& liste, const Startgeldoptionen& o, Abrechnung& a)
{
    // Each team's rows in list order, gathered in one pass.
    QHash<QString, QVector<qsizetype>> jeMannschaft;
    for (qsizetype i = 0; i < liste.size(); ++i)
        jeMannschaft[liste[i].verein] << i;
    for (const QString& mannschaft : o.mannschaften) {
        if (o.art == 4 && mannschaft != o.mannschaft)
            continue;
        a.zeilen << QStringLiteral("Startgeldberechung für die Mannschaft: ") + mannschaft << QString();
        a.kopf();
        Betrag summe;
        // A team without rows yields an empty vector and still gets its head and a zero total.
        for (const qsizetype i : jeMannschaft.value(mannschaft)) {
            summe += liste[i].betrag;
            a.position(liste[i]);
        }
        if (o.positionen)
            a.zeilen << QStringLiteral("#s#");
        // The three bars put the sum in the fourth column, the one for the total.
        a.zeilen << QStringLiteral("Gesamt|||") + betragformatieren(summe) + u'|'
                        + (o.positionen ? QStringLiteral("||") : QString());
        a.zeilen << QStringLiteral("#e#") << QString() << QString();
        if (o.art == 3)
            a.zeilen << QStringLiteral("#");
    }
}

} // namespace

QString namensschluessel(const QStringList& zeile)
{
    // Shooters with the same surname and first name share a key and are therefore billed as one.
    return zeile.value(0) + u' ' + zeile.value(1);
}

void auswahlBilden(const QVector<QStringList>& zeilen, QStringList& schuetzen, QStringList& mannschaftsliste)
{
    schuetzen.clear();
    mannschaftsliste.clear();
    // The sets answer whether a text was seen, the lists keep the order of first appearance. An
    // empty team becomes an entry as well.
    QSet<QString> schuetzenGesehen, mannschaftenGesehen;
    for (const QStringList& z : zeilen) {
        const QString schuetze = namensschluessel(z);
        if (!schuetzenGesehen.contains(schuetze)) {
            schuetzenGesehen.insert(schuetze);
            schuetzen << schuetze;
        }
        if (!mannschaftenGesehen.contains(z.value(5))) {
            mannschaftenGesehen.insert(z.value(5));
            mannschaftsliste << z.value(5);
        }
    }
}

QString auswahlfehler(const Startgeldoptionen& o)
{
    if (o.art == 2 && !o.schuetzeGewaehlt)
        return QStringLiteral("Bitte wählen Sie den Schützen aus, von dem die Startgelder berechnet werden sollen!");
    if (o.art == 4 && !o.mannschaftGewaehlt)
        return QStringLiteral("Bitte wählen Sie die Mannschaft aus, von der die Startgelder berechnet werden sollen!");
    return QString();
}

QStringList abrechnen(const QVector<QStringList>& zeilen, const Startgeldoptionen& o)
{
    QVector<Posten> liste;
    for (const QStringList& z : zeilen)
        liste << posten(z);
    Abrechnung a(o);
    // Without rows there is no output at all, not even a table head.
    if (liste.isEmpty())
        return a.zeilen;
    if (o.art <= 1)
        alleSchuetzen(liste, o, a);
    else if (o.art == 2)
        einSchuetze(liste, o, a);
    else
        mannschaften(liste, o, a);
    return a.zeilen;
}

} // namespace startgeldabrechnung
