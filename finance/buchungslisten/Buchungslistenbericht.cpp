#include "finance/buchungslisten/Buchungslistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Tabellenzeilen.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QHash>
#include <QVector>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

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

// A booking as it is read, with what orders it in its member's block:
// date, claim and payment as the engine orders them, then the row number.
struct GeleseneBuchung
{
    int kennung = 0;
    std::array<Sortierwert, 3> folge;
    qint64 id = 0;
    Buchung buchung;
};

bool frueherGebucht(const GeleseneBuchung& a, const GeleseneBuchung& b)
{
    for (std::size_t i = 0; i < a.folge.size(); ++i)
        if (const int r = vergleichen(a.folge[i], b.folge[i]); r != 0)
            return r < 0;
    return a.id < b.id;
}

// Every member's bookings one after the other, each member's in its order.
class Buchungen
{
public:
    // Groups the bookings by member by counting and orders each group on
    // its own: a member has a few bookings, so the work grows with their
    // number, not with its logarithm as one sort of all of them would.
    void ordnen(std::vector<GeleseneBuchung> gelesen)
    {
        // Each member's group numbered as it first appears, then the
        // groups' starts from their sizes.
        QHash<int, int> gruppeVon;
        std::vector<int> kennungen;
        std::vector<int> gruppe(gelesen.size());
        std::vector<qsizetype> anfang{0};
        for (std::size_t i = 0; i < gelesen.size(); ++i) {
            auto g = gruppeVon.constFind(gelesen[i].kennung);
            if (g == gruppeVon.cend()) {
                g = gruppeVon.insert(gelesen[i].kennung, int(kennungen.size()));
                kennungen.push_back(gelesen[i].kennung);
                anfang.push_back(0);
            }
            gruppe[i] = *g;
            ++anfang[std::size_t(*g) + 1];
        }
        for (std::size_t g = 1; g < anfang.size(); ++g)
            anfang[g] += anfang[g - 1];
        std::vector<qsizetype> platz(anfang.begin(), anfang.end() - 1);
        std::vector<std::size_t> folge(gelesen.size());
        for (std::size_t i = 0; i < gelesen.size(); ++i)
            folge[std::size_t(platz[std::size_t(gruppe[i])]++)] = i;
        const auto frueher = [&gelesen](std::size_t a, std::size_t b) {
            return frueherGebucht(gelesen[a], gelesen[b]);
        };
        for (std::size_t g = 0; g < kennungen.size(); ++g) {
            std::sort(folge.begin() + anfang[g], folge.begin() + anfang[g + 1], frueher);
            m_bereiche.insert(kennungen[g], {anfang[g], anfang[g + 1]});
        }
        m_buchungen.reserve(qsizetype(gelesen.size()));
        for (const std::size_t i : folge)
            m_buchungen.append(std::move(gelesen[i].buchung));
    }

    // The member's bookings; none when it has none.
    std::span<const Buchung> von(int kennung) const
    {
        const auto b = m_bereiche.constFind(kennung);
        if (b == m_bereiche.cend())
            return {};
        return {m_buchungen.constData() + b->first, std::size_t(b->second - b->first)};
    }

private:
    QVector<Buchung> m_buchungen;
    QHash<int, std::pair<qsizetype, qsizetype>> m_bereiche;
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
    return ganzGelesen(z, fehler);
}

// Every booking of the kind (and period) at once, by member, each
// member's in the order of date, claim and payment; the row number breaks
// the remaining ties so that a list reads the same every time. The engine
// reads them in the table's order: sorting all of them there would cost
// more than ordering each member's few here.
bool buchungenlesen(Datenbank& db, const Buchungslistenoptionen& o, Buchungen& buchungen, QString& fehler)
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
    std::vector<GeleseneBuchung> gelesen;
    while (z.naechste())
        gelesen.push_back({z.wert(0).toInt(),
                           {z.sortierwert(1), z.sortierwert(2), z.sortierwert(3)},
                           z.ganz(5),
                           {feldtextlesen(z.wert(1)), betraglesen(z.wert(2)), betraglesen(z.wert(3)),
                            feldtextlesen(z.wert(4))}});
    if (!ganzGelesen(z, fehler))
        return false;
    buchungen.ordnen(std::move(gelesen));
    return true;
}

void blockschreiben(Berichtsdatei& datei, const QString& titelzeile, const QString& kopf,
                    std::span<const Buchung> buchungen)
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
        const std::span<const Buchung> b = buchungen.von(id);
        if (b.empty())
            continue;
        blockschreiben(datei, m->zeile, kopf, b);
        gelistet = true;
    }
    if (o.art == Art::Stammdaten)
        datei.zeile(QStringLiteral("#e#"));
    if (!gelistet)
        datei.zeile(keineDaten);
    return true;
}
