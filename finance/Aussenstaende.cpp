/*
 * Builds the report of what members owe and shows it on request. aussenstaendeschreiben first runs
 * through the member table, turns each record into a Schuld and keeps those with an amount that is
 * not zero, keyed by member id. It then walks the rows of the main list and looks each id up, so
 * the list decides order and selection while the database supplies the figures. Totals are summed
 * from the rows written, not from all debts found. aussenstaendelisten wraps this with the
 * hourglass, the error message and the viewer.
 */
#include "finance/Aussenstaende.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Mitgliederverzeichnis.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "finance/Jahresabschluss.h"
#include "output/Berichtsausgabe.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/Sanduhr.h"

#include <array>

namespace {

// One member's open amounts with the name cells already joined for output. The same type also
// collects the totals, where namen stays unused.
struct Schuld
{
    Betrag beitraege;
    Betrag kosten;
    Betrag stundenersatz;
    QString namen; // "Nachname|Vorname|Mitgliedsnr|"

    // Tests each amount by itself, not the sum: fees of 10 and costs of -10 add up to zero, yet
    // the member still gets a row.
    bool istNull() const { return beitraege.istNull() && kosten.istNull() && stundenersatz.istNull(); }
};

bool istLeer(const QVariant& wert)
{
    return !wert.isValid() || wert.isNull();
}

// The members' columns as the report reads them, each with its kind in
// the club database, so values come as a recordset gives them.
class Mitgliederabfrage
{
public:
    // wert() takes its column numbers from the order of this select list. The SQL comparison is
    // not true for a null Aktiv, so such members are left out together with those marked 'V'.
    explicit Mitgliederabfrage(Datenbank& db)
        : m_abfrage(db, QStringLiteral("select ID, Nachname, Vorname, Mitgliedsnr, Beitrag_offen, Kosten_offen, "
                                       "Stunden_offen, Ersatzleistung from Mitglieder where Aktiv <> 'V'"))
    {
    }

    bool naechste() { return m_abfrage.naechste(); }
    bool ok() const { return m_abfrage.ok(); }
    int id() const { return int(m_abfrage.ganz(0)); }
    QVariant wert(int spalte) const { return m_abfrage.programmwert(spalte, &m_felder[std::size_t(spalte)]); }

    Schuld schuld() const
    {
        Schuld s;
        s.beitraege = betraglesen(wert(4));
        s.kosten = betraglesen(wert(5));
        // The hour substitute needs both the hours and the rate. If either is null, the product is
        // skipped and stundenersatz keeps its initial value.
        const QVariant stunden = wert(6);
        const QVariant satz = wert(7);
        if (!istLeer(stunden) && !istLeer(satz))
            s.stundenersatz = Jahresabschluss::stundenkosten(Betrag::ausDouble(stunden.toFloat()), betraglesen(satz));
        return s;
    }
    QString namen() const
    {
        // Each cell ends with a bar, the last one too, so betraegeanhaengen can append the first
        // amount directly.
        QString text;
        for (int spalte = 1; spalte <= 3; ++spalte)
            text += feldtextlesen(wert(spalte)) + QLatin1Char('|');
        return text;
    }

private:
    Vorwaertsabfrage m_abfrage;
    // Must stay in the order of the select list: wert() uses one index for both the value and its
    // Feldinfo.
    const std::array<Feldinfo, 8> m_felder{{
        {QStringLiteral("ID"), Feldtyp::Counter},
        {QStringLiteral("Nachname"), Feldtyp::Text},
        {QStringLiteral("Vorname"), Feldtyp::Text},
        {QStringLiteral("Mitgliedsnr"), Feldtyp::Text},
        {QStringLiteral("Beitrag_offen"), Feldtyp::Currency},
        {QStringLiteral("Kosten_offen"), Feldtyp::Currency},
        {QStringLiteral("Stunden_offen"), Feldtyp::Single},
        {QStringLiteral("Ersatzleistung"), Feldtyp::Currency},
    }};
};

// The four amount cells of a row: fees, costs, hour substitute, total.
void betraegeanhaengen(QString& zeile, const Schuld& s)
{
    // The fourth cell is computed here and stored nowhere: fees 10, costs 5 and hours 20 give a
    // total cell of 35. The totals row takes the same path.
    for (const Betrag b : {s.beitraege, s.kosten, s.stundenersatz, s.beitraege + s.kosten + s.stundenersatz}) {
        zeile += b.text(2);
        zeile += QLatin1Char('|');
    }
}

} // namespace

bool aussenstaendeschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste)
{
    // One pass over the members, keeping those who owe or are owed
    // something, then a look-up per row of the list.
    Mitgliederabfrage abfrage(db);
    Mitgliederverzeichnis<Schuld> schulden;
    while (abfrage.naechste()) {
        Schuld s = abfrage.schuld();
        if (s.istNull())
            continue;
        // Names are read only for members who are kept, and while their record is still the
        // current one.
        s.namen = abfrage.namen();
        schulden.einfuegen(abfrage.id(), std::move(s));
    }
    // The loop also ends when reading fails. Checking here, before the first line is written,
    // keeps a partial result out of the report.
    if (!abfrage.ok())
        return false;
    schulden.ordnen();
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Gesamte Außenstände der Mitglieder"));
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|>Beiträge|>Kosten|>Stundenersatz|>Gesamt|"));
    datei.zeile(QStringLiteral("#s#"));
    Schuld summe;
    bool zeilen = false;
    QString zeile;
    for (int r = 1; r <= liste.zeilenanzahl(); ++r) {
        // List rows count from 1. A row without an entry belongs to a member who owes nothing or
        // was not selected by the query, and is skipped.
        const Schuld* treffer = schulden.finden(liste.mitgliedsnummer(r));
        if (!treffer)
            continue;
        const Schuld& s = *treffer;
        zeile = s.namen;
        betraegeanhaengen(zeile, s);
        datei.zeile(zeile);
        summe.beitraege += s.beitraege;
        summe.kosten += s.kosten;
        summe.stundenersatz += s.stundenersatz;
        zeilen = true;
    }
    // Written whenever a member row was: credits and debts may cancel out.
    if (zeilen) {
        datei.zeile(QStringLiteral("#s#"));
        // The three bars fill the three name columns, so the amounts fall under their headings.
        zeile = QStringLiteral("GESAMT|||");
        betraegeanhaengen(zeile, summe);
        datei.zeile(zeile);
    }
    datei.zeile(QStringLiteral("#e#"));
    return true;
}

void aussenstaendelisten(Datenbank* db, const Mitgliederlistenzugriff& liste)
{
    listendatei = QStringLiteral("UEBERSI.TXT");
    Berichtsdatei datei(listendatei);
    bool gut = false;
    {
        Sanduhr sanduhr;
        // A null db skips the writing and leads to the same message as a failed read.
        gut = db && aussenstaendeschreiben(datei, *db, liste);
    }
    if (!gut) {
        meldung(QStringLiteral("Die Mitglieder können nicht gelesen werden."), Symbol::Kritisch);
        return;
    }
    berichtzeigen(datei);
}
