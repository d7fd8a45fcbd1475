#include "finance/buchungslisten/Buchungslistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Mitgliederverzeichnis.h"
#include "core/Spaltenwerte.h"
#include "core/Tabellenzeilen.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"


#include <algorithm>
#include <limits>
#include <span>
#include <utility>
#include <vector>

namespace {

using Art = Buchungslistenart;
using Form = Stammdatenspalte::Form;

const QString keineDaten = QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden");

// The members of the main list's rows the list may show (all, or the
// selected ones), numbered in the order they first appear there, with
// their block's title line or, for the master data, their ticked cells
// once read. A list of all bookings then walks its blocks one after the
// other, as they stand in memory.
class Listenmitglieder
{
public:
    Listenmitglieder(const Mitgliederlistenzugriff& liste, bool nurSelektierte)
    {
        // First each shown row's member, then the members numbered in the
        // order of their first row.
        m_zeilennummern.reserve(std::size_t(liste.zeilenanzahl()));
        for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile) {
            const bool gezeigt = !nurSelektierte || liste.selektiert(zeile);
            m_zeilennummern.push_back(gezeigt ? liste.mitgliedsnummer(zeile) : ungezeigt);
            if (gezeigt)
                m_nummern.einfuegen(m_zeilennummern.back(), -1);
        }
        m_nummern.ordnen();
        for (int& eintrag : m_zeilennummern) {
            if (eintrag == ungezeigt) {
                eintrag = -1;
                continue;
            }
            int& nummer = *m_nummern.finden(eintrag);
            if (nummer < 0) {
                nummer = int(m_zeilen.size());
                m_zeilen.emplace_back();
                m_gelesen.push_back(false);
            }
            eintrag = nummer;
        }
    }

    int anzahl() const { return int(m_zeilen.size()); }
    // The member's number, -1 when no row of the list may show it.
    int nummer(int id) const
    {
        const int* nummer = m_nummern.finden(id);
        return nummer ? *nummer : -1;
    }
    // The number of the member in the row (from 1), -1 when the row is not shown.
    int nummerDerZeile(int zeile) const { return m_zeilennummern[std::size_t(zeile - 1)]; }
    int zeilenanzahl() const { return int(m_zeilennummern.size()); }

    // The member as read from the table; a member of another status is
    // not listed.
    void lesen(int nummer, bool statusPasst, QString zeile)
    {
        m_gelesen[std::size_t(nummer)] = statusPasst;
        m_zeilen[std::size_t(nummer)] = std::move(zeile);
    }
    bool gelesen(int nummer) const { return m_gelesen[std::size_t(nummer)]; }
    const QString& zeile(int nummer) const { return m_zeilen[std::size_t(nummer)]; }

private:
    static constexpr int ungezeigt = std::numeric_limits<int>::min();

    Mitgliederverzeichnis<int> m_nummern;
    std::vector<int> m_zeilennummern;
    std::vector<QString> m_zeilen;
    std::vector<bool> m_gelesen;
};

// A booking of a member of the list, by the numbers of its values.
struct Buchung
{
    int mitglied = 0;
    int datum = 0, zugang = 0, abgang = 0, bemerkung = 0;
    qint64 id = 0;
};

// Every booking of the list's members one after the other, each member's
// in the order of date, claim and payment as the engine orders them; the
// row number breaks the remaining ties so that a list reads the same
// every time. Each value is kept once (a club's journal repeats its
// dates, amounts and remarks), so the bookings take little room.
class Buchungen
{
public:
    Spaltenwerte datum{Spaltenwerte::Inhalt::Text};
    Spaltenwerte zugang{Spaltenwerte::Inhalt::Betrag};
    Spaltenwerte abgang{Spaltenwerte::Inhalt::Betrag};
    Spaltenwerte bemerkung{Spaltenwerte::Inhalt::Text};

    void aufnehmen(const Buchung& b) { m_buchungen.push_back(b); }

    // Groups the bookings by member by counting and orders each group on
    // its own: a member has a few bookings, so the work grows with their
    // number, not with its logarithm as one sort of all of them would.
    void ordnen(int mitgliederanzahl)
    {
        // Every two bookings of a member are told apart by their dates, by
        // their amounts only when the dates are equal.
        datum.ordnen();
        m_anfang.assign(std::size_t(mitgliederanzahl) + 1, 0);
        for (const Buchung& b : m_buchungen)
            ++m_anfang[std::size_t(b.mitglied) + 1];
        for (std::size_t m = 1; m < m_anfang.size(); ++m)
            m_anfang[m] += m_anfang[m - 1];
        std::vector<std::size_t> platz(m_anfang.begin(), m_anfang.end() - 1);
        std::vector<Buchung> gruppiert(m_buchungen.size());
        for (const Buchung& b : m_buchungen)
            gruppiert[platz[std::size_t(b.mitglied)]++] = b;
        m_buchungen = std::move(gruppiert);
        const auto frueher = [this](const Buchung& a, const Buchung& b) {
            if (const int r = datum.vergleichen(a.datum, b.datum))
                return r < 0;
            if (const int r = zugang.vergleichen(a.zugang, b.zugang))
                return r < 0;
            if (const int r = abgang.vergleichen(a.abgang, b.abgang))
                return r < 0;
            return a.id < b.id;
        };
        for (std::size_t m = 0; m + 1 < m_anfang.size(); ++m)
            std::sort(m_buchungen.begin() + qsizetype(m_anfang[m]), m_buchungen.begin() + qsizetype(m_anfang[m + 1]),
                      frueher);
    }

    // The member's bookings; none when it has none.
    std::span<const Buchung> von(int mitglied) const
    {
        const std::size_t m = std::size_t(mitglied);
        return {m_buchungen.data() + m_anfang[m], m_anfang[m + 1] - m_anfang[m]};
    }

private:
    std::vector<Buchung> m_buchungen;
    std::vector<std::size_t> m_anfang; // each member's first booking, then the end
};

// The journal's `ART` of a kind; the master data has none.
QString buchungsart(Art art)
{
    switch (art) {
    case Art::Beitraege:
    case Art::BeitraegeZeitraum: return QStringLiteral("B");
    case Art::Stunden:
    case Art::StundenZeitraum: return QStringLiteral("S");
    case Art::Kosten:
    case Art::KostenZeitraum: return QStringLiteral("K");
    case Art::Stammdaten: break;
    }
    return {};
}

QString blockkopf(Art art)
{
    return buchungsart(art) == QLatin1String("S") ? QStringLiteral("<Datum|>Forderung|>Geleistet|>Offen|<Bemerkung|")
                                                  : QStringLiteral("<Datum|>Forderung|>Bezahlt|>Offen|<Bemerkung|");
}

QString titel(const Buchungslistenoptionen& o)
{
    if (o.art == Art::Stammdaten)
        return QStringLiteral("Alle Buchungen lt. der gewünschten Auswahl");
    if (!o.zeitraum())
        return buchungslistenartbeschriftung(o.art);
    static const std::array<const char*, 3> namen{"Beitragsbuchungen", "Stundenbuchungen", "Kostenbuchungen"};
    const auto name = namen[std::size_t(int(o.art) - int(Art::BeitraegeZeitraum))];
    return QStringLiteral("Alle ") + QString::fromLatin1(name) + QStringLiteral(" vom ") + o.von
           + QStringLiteral(" bis ") + o.bis;
}

QString stammdatenkopf(const Buchungslistenoptionen& o)
{
    QString kopf;
    for (int i = 0; i < stammdatenspaltenanzahl; ++i)
        if (o.spalten[std::size_t(i)])
            kopf += QString::fromUtf8(stammdatenspalten()[std::size_t(i)].kopf) + QLatin1Char('|');
    return kopf;
}

// After the last row: whether every row was read, else why not.
bool ganzGelesen(const Tabellenzeilen& z, QString& fehler)
{
    if (!z.ok())
        fehler = QStringLiteral("Die Daten konnten nicht gelesen werden: ") + z.fehler();
    return z.ok();
}

QString stammdatenzelle(const Tabellenzeilen& z, int spalte, Form form, const QStringList& saetze)
{
    switch (form) {
    case Form::Text: return z.text(spalte);
    case Form::Betrag: return dezimaltextbilden(z.wert(spalte), 2, 0);
    case Form::Beitragsatz: return beitragsatztext(z.wert(spalte), saetze);
    }
    return {};
}

// ID and Aktiv, then for a booking list the name and number for the
// block's title, for the master data the ticked columns.
QStringList mitgliederspalten(const Buchungslistenoptionen& o)
{
    QStringList spalten{QStringLiteral("ID"), QStringLiteral("Aktiv")};
    for (int i = 0; i < stammdatenspaltenanzahl; ++i)
        if (o.art == Art::Stammdaten ? o.spalten[std::size_t(i)] : i < namensspaltenanzahl)
            spalten << QString::fromLatin1(stammdatenspalten()[std::size_t(i)].feld);
    return spalten;
}

QString mitgliedzeile(const Tabellenzeilen& z, const Buchungslistenoptionen& o, const QStringList& saetze)
{
    QString zeile;
    int spalte = 2;
    for (int i = 0; i < stammdatenspaltenanzahl; ++i) {
        if (o.art != Art::Stammdaten) {
            if (i < namensspaltenanzahl)
                zeile += (i > 0 ? QStringLiteral(" ") : QString()) + z.text(spalte++);
            continue;
        }
        if (o.spalten[std::size_t(i)])
            zeile += berichtszeile({stammdatenzelle(z, spalte++, stammdatenspalten()[std::size_t(i)].form, saetze)});
    }
    return zeile;
}

// The members of the list's rows; those of another status never show,
// nor do their bookings.
bool mitgliederlesen(Datenbank& db, const Buchungslistenoptionen& o, const QStringList& saetze,
                     Listenmitglieder& mitglieder, QString& fehler)
{
    Tabellenzeilen z(db, QStringLiteral("Mitglieder"), mitgliederspalten(o));
    while (z.naechste()) {
        const int nummer = mitglieder.nummer(z.wert(0).toInt());
        if (nummer < 0)
            continue;
        const bool statusPasst = o.mitglieder.statuspasst(z.wert(1).toString());
        mitglieder.lesen(nummer, statusPasst, statusPasst ? mitgliedzeile(z, o, saetze) : QString());
    }
    return ganzGelesen(z, fehler);
}

// Every booking of the kind (and period) of the list's members at once.
// The engine reads them in the table's order: sorting all of them there
// would cost more than ordering each member's few here.
bool buchungenlesen(Datenbank& db, const Buchungslistenoptionen& o, const Listenmitglieder& mitglieder,
                    Buchungen& buchungen, QString& fehler)
{
    QString bedingung = QStringLiteral(" where Art = ?");
    QVariantList parameter{buchungsart(o.art)};
    if (o.zeitraum()) {
        // Both ends belong to the period.
        bedingung += QStringLiteral(" and Datum >= ? and Datum <= ?");
        parameter << regionaldatumlesen(o.von) << regionaldatumlesen(o.bis);
    }
    Tabellenzeilen z(db, QStringLiteral("Finanzen"),
                     {QStringLiteral("Kennung"), QStringLiteral("Datum"), QStringLiteral("Zugang"),
                      QStringLiteral("Abgang"), QStringLiteral("Bemerkung"), QStringLiteral("ID")},
                     bedingung, parameter);
    while (z.naechste()) {
        const int mitglied = mitglieder.nummer(z.wert(0).toInt());
        if (mitglied >= 0 && mitglieder.gelesen(mitglied))
            buchungen.aufnehmen({mitglied, buchungen.datum.aufnehmen(z, 1), buchungen.zugang.aufnehmen(z, 2),
                                 buchungen.abgang.aufnehmen(z, 3), buchungen.bemerkung.aufnehmen(z, 4), z.ganz(5)});
    }
    if (!ganzGelesen(z, fehler))
        return false;
    buchungen.ordnen(mitglieder.anzahl());
    return true;
}

void blockschreiben(Berichtsdatei& datei, const QString& titelzeile, const QString& kopf,
                    const Buchungen& buchungen, int mitglied)
{
    datei.zeile(titelzeile);
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(kopf);
    datei.zeile(QStringLiteral("#s#"));
    Betrag offen;
    for (const Buchung& b : buchungen.von(mitglied)) {
        const Betrag zugang = buchungen.zugang.betrag(b.zugang);
        const Betrag abgang = buchungen.abgang.betrag(b.abgang);
        offen += zugang;
        offen -= abgang;
        datei.zelle(buchungen.datum.text(b.datum));
        datei.zelle(zugang.textpuffer(2).ansicht());
        datei.zelle(abgang.textpuffer(2).ansicht());
        datei.zelle(offen.textpuffer(2).ansicht());
        datei.zelle(buchungen.bemerkung.text(b.bemerkung));
        datei.zeile();
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
}

} // namespace

QString beitragsatztext(const QVariant& beitragsatz, const QStringList& beitragsatzzeilen)
{
    if (beitragsatz.isNull() || !beitragsatz.isValid())
        return {};
    const int satz = beitragsatz.toInt();
    if (satz == 1)
        return QStringLiteral("Klassenabhängig");
    if (satz < 2 || satz - 2 >= beitragsatzzeilen.size())
        return {};
    return beitragsatzname(beitragsatzzeilen.at(satz - 2));
}

bool buchungslisteschreiben(Berichtsdatei& datei, Datenbank& db, const Mitgliederlistenzugriff& liste,
                            const Buchungslistenoptionen& o, const QStringList& beitragsatzzeilen, QString& fehler,
                            const std::function<void(int)>& fortschritt)
{
    Listenmitglieder mitglieder(liste, o.mitglieder.selektierte);
    Buchungen buchungen;
    if (!mitgliederlesen(db, o, beitragsatzzeilen, mitglieder, fehler)
        || (o.art != Art::Stammdaten && !buchungenlesen(db, o, mitglieder, buchungen, fehler)))
        return false;
    listenkopfschreiben(datei);
    datei.zeile(titel(o));
    datei.zeile();
    if (o.art == Art::Stammdaten) {
        datei.zeile(QStringLiteral("#t#"));
        datei.zeile(stammdatenkopf(o));
        datei.zeile(QStringLiteral("#s#"));
    }
    const QString kopf = blockkopf(o.art);
    bool gelistet = false;
    for (int zeile = 1; zeile <= mitglieder.zeilenanzahl(); ++zeile) {
        if (fortschritt)
            fortschritt(zeile);
        const int m = mitglieder.nummerDerZeile(zeile);
        if (m < 0 || !mitglieder.gelesen(m))
            continue;
        if (o.art == Art::Stammdaten) {
            datei.zeile(mitglieder.zeile(m));
            gelistet = true;
            continue;
        }
        if (buchungen.von(m).empty())
            continue;
        blockschreiben(datei, mitglieder.zeile(m), kopf, buchungen, m);
        gelistet = true;
    }
    if (o.art == Art::Stammdaten)
        datei.zeile(QStringLiteral("#e#"));
    if (!gelistet)
        datei.zeile(keineDaten);
    return true;
}
