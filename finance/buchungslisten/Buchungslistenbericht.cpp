#include "finance/buchungslisten/Buchungslistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"

#include <QHash>
#include <QVector>

namespace {

using Art = Buchungslistenart;
using Form = Stammdatenspalte::Form;

const QString keineDaten = QStringLiteral("Keine Daten mit den gewünschten Selektionen gefunden");

struct Mitglied
{
    QString aktiv;
    QString zeile; // kind 0: the ticked cells; the other kinds: the block's title line
};

struct Buchung
{
    QString datum;
    Betrag zugang, abgang;
    QString bemerkung;
};

using Buchungen = QHash<int, QVector<Buchung>>;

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

// The rows of a query over one table, read once from first to last, each
// value as a Recordset over that table would give it.
class Tabellenzeilen
{
public:
    Tabellenzeilen(Datenbank& db, const QString& tabelle, const QStringList& spalten, const QString& rest = {},
                   const QVariantList& parameter = {})
        : m_abfrage(db, QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                            + tabelle + rest,
                    parameter)
    {
        const QVector<Feldinfo> felder = db.felder(tabelle);
        for (const QString& spalte : spalten)
            for (const Feldinfo& f : felder)
                if (f.name.compare(spalte, Qt::CaseInsensitive) == 0)
                    m_felder.append(f);
    }

    // After the last row: whether every row was read, else why not.
    bool ok(QString& fehler) const
    {
        if (!m_abfrage.ok())
            fehler = QStringLiteral("Die Daten konnten nicht gelesen werden: ") + m_abfrage.fehler();
        return m_abfrage.ok();
    }
    bool naechste() { return m_abfrage.naechste(); }
    QVariant wert(int spalte) const { return m_abfrage.programmwert(spalte, &m_felder.at(spalte)); }

private:
    Vorwaertsabfrage m_abfrage;
    QVector<Feldinfo> m_felder;
};

QString stammdatenzelle(const QVariant& wert, Form form, const QStringList& saetze)
{
    switch (form) {
    case Form::Text: return feldtextlesen(wert);
    case Form::Betrag: return dezimaltextbilden(wert, 2, 0);
    case Form::Beitragsatz: return beitragsatztext(wert, saetze);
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

Mitglied mitgliedlesen(const Tabellenzeilen& z, const Buchungslistenoptionen& o, const QStringList& saetze)
{
    Mitglied m;
    m.aktiv = z.wert(1).toString();
    int spalte = 2;
    for (int i = 0; i < stammdatenspaltenanzahl; ++i) {
        if (o.art != Art::Stammdaten) {
            if (i < namensspaltenanzahl)
                m.zeile += (i > 0 ? QStringLiteral(" ") : QString()) + feldtextlesen(z.wert(spalte++));
            continue;
        }
        if (o.spalten[std::size_t(i)])
            m.zeile += berichtszeile({stammdatenzelle(z.wert(spalte++), stammdatenspalten()[std::size_t(i)].form, saetze)});
    }
    return m;
}

bool mitgliederlesen(Datenbank& db, const Buchungslistenoptionen& o, const QStringList& saetze,
                     QHash<int, Mitglied>& mitglieder, QString& fehler)
{
    Tabellenzeilen z(db, QStringLiteral("Mitglieder"), mitgliederspalten(o));
    while (z.naechste())
        mitglieder.insert(z.wert(0).toInt(), mitgliedlesen(z, o, saetze));
    return z.ok(fehler);
}

// Every booking of the kind (and period) at once, by member, each
// member's in the order of date, claim and payment; the row number breaks
// the remaining ties so that a list reads the same every time.
bool buchungenlesen(Datenbank& db, const Buchungslistenoptionen& o, Buchungen& buchungen, QString& fehler)
{
    QString bedingung = QStringLiteral(" where Art = ?");
    QVariantList parameter{buchungsart(o.art)};
    if (o.zeitraum()) {
        // Both ends belong to the period.
        bedingung += QStringLiteral(" and Datum >= ? and Datum <= ?");
        parameter << regionaldatumlesen(o.von) << regionaldatumlesen(o.bis);
    }
    bedingung += QStringLiteral(" order by Datum, Zugang, Abgang, ID");
    Tabellenzeilen z(db, QStringLiteral("Finanzen"),
                     {QStringLiteral("Kennung"), QStringLiteral("Datum"), QStringLiteral("Zugang"),
                      QStringLiteral("Abgang"), QStringLiteral("Bemerkung")},
                     bedingung, parameter);
    while (z.naechste())
        buchungen[z.wert(0).toInt()].push_back(
            {feldtextlesen(z.wert(1)), betraglesen(z.wert(2)), betraglesen(z.wert(3)), feldtextlesen(z.wert(4))});
    return z.ok(fehler);
}

void blockschreiben(Berichtsdatei& datei, const QString& titelzeile, const QString& kopf,
                    const QVector<Buchung>& buchungen)
{
    datei.zeile(titelzeile);
    datei.zeile(QStringLiteral("#t#"));
    datei.zeile(kopf);
    datei.zeile(QStringLiteral("#s#"));
    Betrag offen;
    for (const Buchung& b : buchungen) {
        offen += b.zugang;
        offen -= b.abgang;
        datei.zeile(berichtszeile({b.datum, b.zugang.text(2), b.abgang.text(2), offen.text(2), b.bemerkung}));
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
    QHash<int, Mitglied> mitglieder;
    Buchungen buchungen;
    if (!mitgliederlesen(db, o, beitragsatzzeilen, mitglieder, fehler)
        || (o.art != Art::Stammdaten && !buchungenlesen(db, o, buchungen, fehler)))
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
    for (int zeile = 1; zeile <= liste.zeilenanzahl(); ++zeile) {
        if (fortschritt)
            fortschritt(zeile);
        if (o.mitglieder.selektierte && !liste.selektiert(zeile))
            continue;
        const int id = liste.mitgliedsnummer(zeile);
        const auto m = mitglieder.constFind(id);
        if (m == mitglieder.constEnd() || !o.mitglieder.statuspasst(m->aktiv))
            continue;
        if (o.art == Art::Stammdaten) {
            datei.zeile(m->zeile);
            gelistet = true;
            continue;
        }
        const auto b = buchungen.constFind(id);
        if (b == buchungen.constEnd())
            continue;
        blockschreiben(datei, m->zeile, kopf, *b);
        gelistet = true;
    }
    if (o.art == Art::Stammdaten)
        datei.zeile(QStringLiteral("#e#"));
    if (!gelistet)
        datei.zeile(keineDaten);
    return true;
}
