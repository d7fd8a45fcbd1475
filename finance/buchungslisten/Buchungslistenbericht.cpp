#include "finance/buchungslisten/Buchungslistenbericht.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/einstellungen/Beitragsaetze.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"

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

QString stammdatenzelle(const Recordset& rs, const Stammdatenspalte& spalte, const QStringList& saetze)
{
    const QVariant wert = rs.feld(QString::fromLatin1(spalte.feld));
    switch (spalte.form) {
    case Form::Text: return feldtextlesen(wert);
    case Form::Betrag: return dezimaltextbilden(wert, 2, 0);
    case Form::Beitragsatz: return beitragsatztext(wert, saetze);
    }
    return {};
}

Mitglied mitgliedlesen(const Recordset& rs, const Buchungslistenoptionen& o, const QStringList& saetze)
{
    Mitglied m;
    m.aktiv = rs.feld(QStringLiteral("Aktiv")).toString();
    if (o.art != Art::Stammdaten) {
        m.zeile = feldtextlesen(rs.feld(QStringLiteral("Nachname"))) + QLatin1Char(' ')
                  + feldtextlesen(rs.feld(QStringLiteral("Vorname"))) + QLatin1Char(' ')
                  + feldtextlesen(rs.feld(QStringLiteral("Mitgliedsnr")));
        return m;
    }
    for (int i = 0; i < stammdatenspaltenanzahl; ++i)
        if (o.spalten[std::size_t(i)])
            m.zeile += stammdatenzelle(rs, stammdatenspalten()[std::size_t(i)], saetze) + QLatin1Char('|');
    return m;
}

QString datenbankfehler(Datenbank& db)
{
    const auto f = db.letzterFehler();
    return QStringLiteral("Die Daten konnten nicht gelesen werden: ") + (f ? f->meldung : QString());
}

bool mitgliederlesen(Datenbank& db, const Buchungslistenoptionen& o, const QStringList& saetze,
                     QHash<int, Mitglied>& mitglieder)
{
    auto rs = db.oeffnenRecordset(QStringLiteral(
        "select ID, Aktiv, Nachname, Vorname, Mitgliedsnr, Bank, BLZ, Kontonr, Beitragsatz, Kontoinhaber, Beitrag, "
        "Beitrag_offen, Pflichtstunden, Ersatzleistung, Stunden_offen, Kosten_offen from Mitglieder"));
    if (!rs)
        return false;
    mitglieder.reserve(rs->recordCount());
    for (; !rs->eof(); rs->moveNext())
        mitglieder.insert(rs->feld(0).toInt(), mitgliedlesen(*rs, o, saetze));
    return true;
}

// Every booking of the kind (and period) at once, by member, each
// member's in the order of date, claim and payment; the row number breaks
// the remaining ties so that a list reads the same every time.
bool buchungenlesen(Datenbank& db, const Buchungslistenoptionen& o, Buchungen& buchungen)
{
    QString sql = QStringLiteral("select Kennung, Datum, Zugang, Abgang, Bemerkung from Finanzen where Art = ?");
    QVariantList parameter{buchungsart(o.art)};
    if (o.zeitraum()) {
        // Both ends belong to the period.
        sql += QStringLiteral(" and Datum >= ? and Datum <= ?");
        parameter << regionaldatumlesen(o.von) << regionaldatumlesen(o.bis);
    }
    sql += QStringLiteral(" order by Datum, Zugang, Abgang, ID");
    auto rs = db.oeffnenRecordset(sql, parameter);
    if (!rs)
        return false;
    for (; !rs->eof(); rs->moveNext())
        buchungen[rs->feld(0).toInt()].push_back({feldtextlesen(rs->feld(1)), betraglesen(rs->feld(2)),
                                                  betraglesen(rs->feld(3)), feldtextlesen(rs->feld(4))});
    return true;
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
        datei.zeile(b.datum + QLatin1Char('|') + b.zugang.text(2) + QLatin1Char('|') + b.abgang.text(2)
                    + QLatin1Char('|') + offen.text(2) + QLatin1Char('|') + b.bemerkung + QLatin1Char('|'));
    }
    datei.zeile(QStringLiteral("#e#"));
    datei.zeile();
}

bool statuspasst(const Buchungslistenoptionen& o, const QString& aktiv)
{
    static const std::array<QString, 4> kennungen{QStringLiteral("A"), QStringLiteral("P"), QStringLiteral("V"),
                                                  QStringLiteral("Z")};
    for (std::size_t i = 0; i < kennungen.size(); ++i)
        if (o.status[i] && aktiv == kennungen[i])
            return true;
    return false;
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
    if (!mitgliederlesen(db, o, beitragsatzzeilen, mitglieder)
        || (o.art != Art::Stammdaten && !buchungenlesen(db, o, buchungen))) {
        fehler = datenbankfehler(db);
        return false;
    }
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
        if (o.selektierte && !liste.selektiert(zeile))
            continue;
        const int id = liste.mitgliedsnummer(zeile);
        const auto m = mitglieder.constFind(id);
        if (m == mitglieder.constEnd() || !statuspasst(o, m->aktiv))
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
