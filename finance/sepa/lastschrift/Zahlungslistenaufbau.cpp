#include "finance/sepa/lastschrift/Zahlungslistenaufbau.h"

#include "core/Berechnungsdatum.h"
#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/Zeilenzeichen.h"
#include "platform/Datenbank.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/bank/Bankdaten.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

struct Mitglied
{
    int id = 0;
    QString aktiv, nachname, vorname, mitgliedsnr, kontoinhaber, iban, bic;
    QString mandatsdatum; // "dd.mm.yyyy" or "" when the member has none
    QDate mandatstag;
    bool lastschrift = false; // Zahlungsart set and not 1 (cash payer)
    bool zahlungsartgesetzt = false;
    Betrag beitrag, beitragOffen, kostenOffen, ersatzleistung, standgeld, stundenOffen;
};

const QString datumsformat = QStringLiteral("dd.MM.yyyy");

// The member's own mandate date, or none when it has none that is valid. A
// stored date is taken as it is; only a text is parsed (most members have
// none, and the parser is dear).
void mandatsdatumlesen(const QVariant& wert, Mitglied& m)
{
    if (wert.typeId() == QMetaType::QDate || wert.typeId() == QMetaType::QDateTime) {
        m.mandatstag = wert.toDate();
        m.mandatsdatum = datumtextbilden(m.mandatstag);
        return;
    }
    const QString mandat = feldtextlesen(wert).left(10);
    if (mandat.size() != 10)
        return;
    m.mandatstag = QDate::fromString(mandat, datumsformat);
    if (m.mandatstag.isValid())
        m.mandatsdatum = mandat;
}

// What every member's debit is measured by, read once for the whole list:
// the window's mandate date for members without one (none when it is no
// date) and the reference date (none: no mandate is too late).
struct Rahmen
{
    QString ersatzmandat;
    QDate ersatzmandatstag;
    QDate stichtag;
};

Rahmen rahmenlesen(const Sepawahl& wahl)
{
    Rahmen r;
    const QString ersatz = wahl.mandatsdatum.trimmed();
    r.ersatzmandatstag = QDate::fromString(ersatz, datumsformat);
    if (r.ersatzmandatstag.isValid())
        r.ersatzmandat = ersatz;
    r.stichtag = QDate::fromString(berechnungsdatum, datumsformat);
    return r;
}

// The members in the order of their IDs, read once from the first to the
// last, each value as a recordset gives it for its column's kind.
class Mitgliederabfrage
{
public:
    explicit Mitgliederabfrage(Datenbank& db)
        : m_abfrage(db, QStringLiteral("select ") + spalten.join(QStringLiteral(", "))
                            + QStringLiteral(" from Mitglieder order by ID"))
    {
        const QVector<Feldinfo> felder = db.felder(QStringLiteral("Mitglieder"));
        for (const QString& spalte : spalten) {
            const auto feld = std::find_if(felder.cbegin(), felder.cend(), [&](const Feldinfo& f) {
                return f.name.compare(spalte, Qt::CaseInsensitive) == 0;
            });
            m_felder.append(feld != felder.cend() ? *feld : Feldinfo{spalte});
        }
    }

    bool naechste() { return m_abfrage.naechste(); }
    bool ok() const { return m_abfrage.ok(); }
    int id() const { return wert(0).toInt(); }

    // What decides whether the member owes anything: status and amounts.
    Mitglied grunddaten() const
    {
        Mitglied m;
        m.id = id();
        m.aktiv = feldtextlesen(wert(1));
        Betrag* betraege[] = {&m.beitrag, &m.beitragOffen, &m.kostenOffen, &m.ersatzleistung, &m.standgeld,
                              &m.stundenOffen};
        for (int i = 0; i < 6; ++i)
            *betraege[i] = betraglesen(wert(i + 10));
        return m;
    }

    // Names, account and mandate: read only for a member who owes something.
    void restlesen(Mitglied& m) const
    {
        QString* texte[] = {&m.nachname, &m.vorname, &m.mitgliedsnr, &m.kontoinhaber, &m.iban, &m.bic};
        for (int i = 0; i < 6; ++i)
            *texte[i] = feldtextlesen(wert(i + 2));
        const QVariant zahlungsart = wert(8);
        m.zahlungsartgesetzt = !zahlungsart.isNull() && !feldtextlesen(zahlungsart).isEmpty();
        m.lastschrift = m.zahlungsartgesetzt && zahlungsart.toInt() != 1;
        mandatsdatumlesen(wert(9), m);
    }

private:
    QVariant wert(int spalte) const { return m_abfrage.programmwert(spalte, &m_felder.at(spalte)); }

    inline static const QStringList spalten{
        QStringLiteral("ID"),          QStringLiteral("Aktiv"),          QStringLiteral("Nachname"),
        QStringLiteral("Vorname"),     QStringLiteral("Mitgliedsnr"),    QStringLiteral("Kontoinhaber"),
        QStringLiteral("IBAN"),        QStringLiteral("BIC"),            QStringLiteral("Zahlungsart"),
        QStringLiteral("Mandatsdatum"), QStringLiteral("Beitrag"),       QStringLiteral("Beitrag_offen"),
        QStringLiteral("Kosten_offen"), QStringLiteral("Ersatzleistung"), QStringLiteral("Standgeld"),
        QStringLiteral("Stunden_offen")};
    Vorwaertsabfrage m_abfrage;
    QVector<Feldinfo> m_felder;
};

bool zahlend(const Mitglied& m)
{
    return m.aktiv == QLatin1String("A") || m.aktiv == QLatin1String("P");
}

// The mandate date a member's debit carries: his own, else the window's
// for members without one; empty when neither is a date.
const QString& mandatsdatumvon(const Mitglied& m, const Rahmen& r)
{
    return m.mandatstag.isValid() ? m.mandatsdatum : r.ersatzmandat;
}

QDate mandatstagvon(const Mitglied& m, const Rahmen& r)
{
    return m.mandatstag.isValid() ? m.mandatstag : r.ersatzmandatstag;
}

// Why a member who owes something cannot be debited, or the empty text.
// The IBAN alone names the debtor's bank within the EEA: a BIC is needed
// only where one is stored (it must then be right) or outside it.
QString auslassungsgrund(const Mitglied& m, const Rahmen& r)
{
    if (!m.lastschrift)
        return m.zahlungsartgesetzt ? QStringLiteral("Barzahler") : QStringLiteral("keine Zahlungsart (Barzahler)");
    if (m.iban.trimmed().isEmpty())
        return QStringLiteral("keine IBAN");
    const int pruefung = Bankdaten::ibanpruefen(m.iban, m.bic);
    if (pruefung == Bankdaten::ibanFalsch)
        return QStringLiteral("IBAN %1 ungültig").arg(m.iban.trimmed());
    if (pruefung == Bankdaten::bicFalsch)
        return QStringLiteral("BIC %1 ungültig").arg(m.bic.trimmed());
    if (m.bic.trimmed().isEmpty() && Sepalastschrift::bicerforderlich(m.iban))
        return QStringLiteral("keine BIC (für ein Konto außerhalb des EWR nötig)");
    const QDate mandat = mandatstagvon(m, r);
    if (!mandat.isValid())
        return QStringLiteral("kein Mandatsdatum");
    if (r.stichtag.isValid() && mandat > r.stichtag)
        return QStringLiteral("Mandat erst ab %1").arg(mandatsdatumvon(m, r));
    return {};
}

// The fee share the option collects: the open fees with kon(1), replaced
// by the annual fee, half, a quarter or a twelfth with options 0 to 3.
Betrag beitragsanteil(const Mitglied& m, const Sepawahl& wahl)
{
    static const int teiler[] = {1, 2, 4, 12};
    Betrag anteil;
    if (wahl.kon[1] && m.beitragOffen > Betrag())
        anteil = m.beitragOffen;
    if (m.beitrag > Betrag() && wahl.option < 4)
        anteil = Betrag::ausEinheiten(m.beitrag.einheiten() / teiler[wahl.option]);
    return anteil;
}

bool stundenkassiert(const Mitglied& m, const Sepawahl& wahl)
{
    return wahl.kon[3] && m.stundenOffen > Betrag() && m.ersatzleistung > Betrag();
}

Betrag stundenbetrag(const Mitglied& m)
{
    return Betrag::ausEinheiten(m.stundenOffen.einheiten() * m.ersatzleistung.einheiten()
                                / Betrag::einheitenJeWaehrung);
}

Betrag betragvon(const Mitglied& m, const Sepawahl& wahl)
{
    Betrag summe = beitragsanteil(m, wahl);
    if (wahl.kon[2] && m.kostenOffen > Betrag())
        summe += m.kostenOffen;
    if (stundenkassiert(m, wahl))
        summe += stundenbetrag(m);
    if (wahl.kon[0] && m.standgeld > Betrag())
        summe += m.standgeld;
    return summe.gerundet(2);
}

// What the row books once its file is written: only what it collected;
// hours only where money was collected for them, Standgeld never. The
// hours' money and the row's amount stay with it, so that an amount
// changed by hand settles what it pays.
Ausgleich ausgleichvon(const Mitglied& m, const Sepawahl& wahl, Betrag betrag)
{
    Ausgleich a;
    if (!wahl.kon[4])
        return a;
    a.mitglied = m.id;
    a.beitrag = beitragsanteil(m, wahl).gerundet(2);
    if (wahl.kon[2] && m.kostenOffen > Betrag())
        a.kosten = m.kostenOffen;
    if (stundenkassiert(m, wahl)) {
        a.stunden = m.stundenOffen;
        a.stundengeld = stundenbetrag(m).gerundet(2);
    }
    a.gebaut = betrag;
    return a;
}

Zahlungszeile zeilevon(const Mitglied& m, const Sepawahl& wahl, const Rahmen& r, Betrag betrag)
{
    const QString zahler = m.kontoinhaber.isEmpty() ? m.nachname + QLatin1Char(' ') + m.vorname : m.kontoinhaber;
    const bool nummerAlsId = wahl.konidart && !m.mitgliedsnr.isEmpty();
    const QString id = nummerAlsId ? m.mitgliedsnr : QString::number(m.id);
    QString verwendung = wahl.verwendung;
    if (wahl.konverwendung)
        verwendung += QLatin1Char(' ') + m.mitgliedsnr + QStringLiteral(" Mandat ")
                      + (wahl.konidart ? m.mitgliedsnr : QString::number(m.id)) + QLatin1Char(' ') + m.nachname
                      + QLatin1Char(' ') + m.vorname;
    Zahlungszeile z;
    z.zellen = {textgrossumschreiben(zahler).left(Zahlungsliste::namenslaenge), Bankdaten::bicnormalisieren(m.bic),
                m.iban, verwendung.left(100), betragformatieren(betrag), id, id, mandatsdatumvon(m, r)};
    for (QString& zelle : z.zellen)
        zelle = Zahlungsliste::zellbereinigen(zelle);
    z.ausgleich = ausgleichvon(m, wahl, betrag);
    z.gebaut = true;
    return z;
}

// The rows of the list that take part (with `konselekt` the selected ones
// alone) as (member ID, row), ordered by ID: the members, read in that
// order, meet their rows in one pass.
std::vector<std::pair<int, int>> teilnehmerplaetze(const Mitgliederlistenzugriff& liste, const Sepawahl& wahl)
{
    // Without a column "Selektiert" no member counts as selected.
    const bool auswahl = liste.selektionsspalteVorhanden();
    const int zeilen = liste.zeilenanzahl();
    std::vector<std::pair<int, int>> plaetze;
    plaetze.reserve(size_t(zeilen));
    for (int r = 1; r <= zeilen; ++r)
        if (!wahl.konselekt || (auswahl && liste.selektiert(r)))
            plaetze.emplace_back(liste.mitgliedsnummer(r), r);
    std::sort(plaetze.begin(), plaetze.end());
    return plaetze;
}

// Puts what was gathered in the members' order back into the order of the
// list's rows, each value as `uebertragen` makes it of the gathered one.
template <typename T, typename Uebertragung>
void nachPlatzOrdnen(QVector<T>& werte, const std::vector<int>& plaetze, Uebertragung uebertragen)
{
    std::vector<size_t> folge(plaetze.size());
    std::iota(folge.begin(), folge.end(), size_t(0));
    std::sort(folge.begin(), folge.end(), [&](size_t a, size_t b) { return plaetze[a] < plaetze[b]; });
    QVector<T> geordnet;
    geordnet.reserve(werte.size());
    for (const size_t i : folge)
        geordnet.append(uebertragen(werte[qsizetype(i)]));
    werte = std::move(geordnet);
}

// A row whose cell texts are copied into memory taken now. The rows were
// built in the members' key order, each cell where that member's row left
// it; copied in the list's order (while the built ones still hold their
// memory), the cells lie in the order in which "SEPA.DAT" is written and
// the list is shown, and a list of a large club is read front to back
// rather than from all over its memory.
Zahlungszeile inListenfolge(const Zahlungszeile& gebaut)
{
    Zahlungszeile zeile = gebaut;
    for (QString& zelle : zeile.zellen)
        if (!zelle.isEmpty())
            zelle = QString(zelle.constData(), zelle.size());
    return zeile;
}

} // namespace

namespace Zahlungslistenaufbau {

QString vorpruefung(Sepawahl& wahl)
{
    wahl.verwendung = wahl.verwendung.trimmed();
    if (wahl.verwendung.isEmpty())
        return QStringLiteral("Sie haben noch keinen Verwendungszweck angegeben.");
    if (wahl.option == 4 && !wahl.kon[1] && !wahl.kon[2] && !wahl.kon[3])
        return QStringLiteral(
            "Sie haben die 'Offenen Mitgliedsbeiträge, Kosten und Ersatzleistungen' ausgewählt. Bitte vermerken "
            "Sie dann im Bereich 'Sonderfunktionen', welche Kostenpunkte genau berücksichtigt werden sollen.");
    return {};
}

std::optional<QString> mitgliedsnummernpruefung(Datenbank& db, const Sepawahl& wahl)
{
    if (!wahl.konidart)
        return QString();
    // Only the two counts are needed: the database counts them (the
    // distinct numbers by the column's own comparison) instead of handing
    // every number over twice.
    QString abfrage = QStringLiteral("select count(Mitgliedsnr), count(distinct Mitgliedsnr) from Mitglieder where "
                                     "Mitgliedsnr <> '' and (Aktiv = 'A' or Aktiv = 'P')");
    if (wahl.konselekt)
        abfrage += QStringLiteral(" and Selektiert = 'X'");
    auto anzahlen = db.oeffnenRecordset(abfrage);
    if (!anzahlen || anzahlen->eof())
        return std::nullopt;
    const int n = anzahlen->feld(0).toInt();
    const int d = anzahlen->feld(1).toInt();
    if (n == d)
        return QString();
    return QStringLiteral("Sie haben angegeben, dass die Mitgliedsnummer, sofern vorhanden, als Mandanten-ID "
                          "hergenommen werden soll. Es wurden insgesamt %1 Mitglieder mit Mitgliedsnummer gefunden, "
                          "aber nur %2 Mitglieder haben eine unterschiedliche Mitgliedsnummer. Bitte ändern Sie "
                          "zuerst die Mitgliedsnummer oder erstellen Sie die Datensätze mit der Datensatz-ID als "
                          "Mandats-ID.")
        .arg(n)
        .arg(d);
}

std::optional<Aufbau> aufbauen(Datenbank& db, const Mitgliederlistenzugriff& liste, const Sepawahl& wahl)
{
    Mitgliederabfrage abfrage(db);
    const std::vector<std::pair<int, int>> plaetze = teilnehmerplaetze(liste, wahl);
    const Rahmen rahmen = rahmenlesen(wahl);
    Aufbau aufbau;
    std::vector<int> zeilenplaetze, auslassungsplaetze;
    auto platz = plaetze.cbegin();
    while (abfrage.naechste()) {
        const int id = abfrage.id();
        platz = std::lower_bound(platz, plaetze.cend(), std::pair(id, 0));
        if (platz == plaetze.cend() || platz->first != id)
            continue;
        Mitglied m = abfrage.grunddaten();
        if (!zahlend(m))
            continue;
        const Betrag betrag = betragvon(m, wahl);
        if (betrag <= Betrag())
            continue;
        abfrage.restlesen(m);
        const QString grund = auslassungsgrund(m, rahmen);
        for (; platz != plaetze.cend() && platz->first == id; ++platz) {
            if (!grund.isEmpty()) {
                aufbau.ausgelassen.append({m.nachname + QStringLiteral(", ") + m.vorname, grund});
                auslassungsplaetze.push_back(platz->second);
            } else {
                aufbau.zeilen.append(zeilevon(m, wahl, rahmen, betrag));
                zeilenplaetze.push_back(platz->second);
            }
        }
    }
    if (!abfrage.ok())
        return std::nullopt;
    nachPlatzOrdnen(aufbau.zeilen, zeilenplaetze, inListenfolge);
    nachPlatzOrdnen(aufbau.ausgelassen, auslassungsplaetze, [](Auslassung& a) { return std::move(a); });
    return aufbau;
}

QString auslassungstext(const QVector<Auslassung>& ausgelassen)
{
    if (ausgelassen.isEmpty())
        return {};
    constexpr int hoechstens = 30;
    QString text = ausgelassen.size() == 1
                       ? QStringLiteral("Ein Mitglied wurde nicht in die Zahlungsliste übernommen:")
                       : QStringLiteral("%1 Mitglieder wurden nicht in die Zahlungsliste übernommen:")
                             .arg(ausgelassen.size());
    QStringList zeilen;
    for (const Auslassung& a : ausgelassen)
        zeilen << a.name + QStringLiteral(": ") + a.grund;
    text += zeilenumbruch + zeilenumbruch + meldungszeilen(zeilen, hoechstens);
    return text + zeilenumbruch + zeilenumbruch
           + QStringLiteral("Bitte ergänzen Sie die Daten in der Mitglieder-Eingabemaske und lesen Sie die Beiträge "
                            "dann erneut ein.");
}

} // namespace Zahlungslistenaufbau
