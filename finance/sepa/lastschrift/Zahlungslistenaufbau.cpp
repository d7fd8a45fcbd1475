#include "finance/sepa/lastschrift/Zahlungslistenaufbau.h"

#include "core/Berechnungsdatum.h"
#include "core/Datumprozeduren.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Textprozeduren.h"
#include "core/Zeilenzeichen.h"
#include "platform/Datenbank.h"
#include "platform/bank/Bankdaten.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>
#include <QHash>

namespace {

struct Mitglied
{
    int id = 0;
    QString aktiv, nachname, vorname, mitgliedsnr, kontoinhaber, iban, bic, mandatsdatum;
    bool lastschrift = false; // Zahlungsart set and not 1 (cash payer)
    bool zahlungsartgesetzt = false;
    Betrag beitrag, beitragOffen, kostenOffen, ersatzleistung, standgeld, stundenOffen;
};

const QString mitgliederabfrage = QStringLiteral(
    "select ID, Aktiv, Nachname, Vorname, Mitgliedsnr, Kontoinhaber, IBAN, BIC, Zahlungsart, Mandatsdatum, "
    "Beitrag, Beitrag_offen, Kosten_offen, Ersatzleistung, Standgeld, Stunden_offen from Mitglieder");

// The member's own mandate date as "dd.mm.yyyy", or the empty text when
// it has none that is valid. A stored date is taken as it is; only a text
// is parsed (most members have none, and the parser is dear).
QString mandatsdatumlesen(const QVariant& wert)
{
    if (wert.typeId() == QMetaType::QDate || wert.typeId() == QMetaType::QDateTime)
        return wert.toDate().isValid() ? datumtextbilden(wert.toDate()) : QString();
    const QString mandat = feldtextlesen(wert).left(10);
    if (mandat.size() == 10 && QDate::fromString(mandat, QStringLiteral("dd.MM.yyyy")).isValid())
        return mandat;
    return {};
}

Mitglied mitgliedlesen(const Recordset& rs)
{
    Mitglied m;
    m.id = rs.feld(0).toInt();
    QString* texte[] = {&m.aktiv, &m.nachname, &m.vorname, &m.mitgliedsnr, &m.kontoinhaber, &m.iban, &m.bic};
    for (int i = 0; i < 7; ++i)
        *texte[i] = feldtextlesen(rs.feld(i + 1));
    const QVariant zahlungsart = rs.feld(8);
    m.zahlungsartgesetzt = !zahlungsart.isNull() && !feldtextlesen(zahlungsart).isEmpty();
    m.lastschrift = m.zahlungsartgesetzt && zahlungsart.toInt() != 1;
    m.mandatsdatum = mandatsdatumlesen(rs.feld(9));
    Betrag* betraege[] = {&m.beitrag, &m.beitragOffen, &m.kostenOffen, &m.ersatzleistung, &m.standgeld,
                          &m.stundenOffen};
    for (int i = 0; i < 6; ++i)
        *betraege[i] = betraglesen(rs.feld(i + 10));
    return m;
}

bool zahlend(const Mitglied& m)
{
    return m.aktiv == QLatin1String("A") || m.aktiv == QLatin1String("P");
}

// The mandate date a member's debit carries: his own, else the window's
// for members without one; empty when neither is a date.
QString mandatsdatumvon(const Mitglied& m, const Sepawahl& wahl)
{
    if (!m.mandatsdatum.isEmpty())
        return m.mandatsdatum;
    const QString ersatz = wahl.mandatsdatum.trimmed();
    return QDate::fromString(ersatz, QStringLiteral("dd.MM.yyyy")).isValid() ? ersatz : QString();
}

// Why a member who owes something cannot be debited, or the empty text.
// The IBAN alone names the debtor's bank within the EEA: a BIC is needed
// only where one is stored (it must then be right) or outside it.
QString auslassungsgrund(const Mitglied& m, const Sepawahl& wahl)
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
    const QString mandat = mandatsdatumvon(m, wahl);
    if (mandat.isEmpty())
        return QStringLiteral("kein Mandatsdatum");
    const QDate stichtag = QDate::fromString(berechnungsdatum, QStringLiteral("dd.MM.yyyy"));
    if (stichtag.isValid() && QDate::fromString(mandat, QStringLiteral("dd.MM.yyyy")) > stichtag)
        return QStringLiteral("Mandat erst ab %1").arg(mandat);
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
// hours only where money was collected for them, Standgeld never.
Ausgleich ausgleichvon(const Mitglied& m, const Sepawahl& wahl)
{
    Ausgleich a;
    if (!wahl.kon[4])
        return a;
    a.mitglied = m.id;
    a.beitrag = beitragsanteil(m, wahl).gerundet(2);
    if (wahl.kon[2] && m.kostenOffen > Betrag())
        a.kosten = m.kostenOffen;
    if (stundenkassiert(m, wahl))
        a.stunden = m.stundenOffen;
    return a;
}

Zahlungszeile zeilevon(const Mitglied& m, const Sepawahl& wahl, Betrag betrag)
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
                m.iban, verwendung.left(100), betragformatieren(betrag), id, id, mandatsdatumvon(m, wahl)};
    for (QString& zelle : z.zellen)
        zelle = Zahlungsliste::zellbereinigen(zelle);
    z.ausgleich = ausgleichvon(m, wahl);
    z.gebaut = true;
    return z;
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
    auto rs = db.oeffnenRecordset(mitgliederabfrage);
    if (!rs)
        return std::nullopt;
    QHash<int, Mitglied> mitglieder;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        Mitglied m = mitgliedlesen(*rs);
        mitglieder.insert(m.id, std::move(m));
    }
    // Without a column "Selektiert" no member counts as selected.
    const bool auswahl = liste.selektionsspalteVorhanden();
    Aufbau aufbau;
    for (int r = 1; r <= liste.zeilenanzahl(); ++r) {
        if (wahl.konselekt && (!auswahl || !liste.selektiert(r)))
            continue;
        const auto m = mitglieder.constFind(liste.mitgliedsnummer(r));
        if (m == mitglieder.cend() || !zahlend(*m))
            continue;
        const Betrag betrag = betragvon(*m, wahl);
        if (betrag <= Betrag())
            continue;
        if (const QString grund = auslassungsgrund(*m, wahl); !grund.isEmpty())
            aufbau.ausgelassen.append({m->nachname + QStringLiteral(", ") + m->vorname, grund});
        else
            aufbau.zeilen.append(zeilevon(*m, wahl, betrag));
    }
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
    text += zeilenumbruch;
    for (int i = 0; i < ausgelassen.size() && i < hoechstens; ++i)
        text += zeilenumbruch + ausgelassen[i].name + QStringLiteral(": ") + ausgelassen[i].grund;
    if (ausgelassen.size() > hoechstens)
        text += zeilenumbruch + QStringLiteral("... und %1 weitere").arg(ausgelassen.size() - hoechstens);
    return text + zeilenumbruch + zeilenumbruch
           + QStringLiteral("Bitte ergänzen Sie die Daten in der Mitglieder-Eingabemaske und lesen Sie die Beiträge "
                            "dann erneut ein.");
}

} // namespace Zahlungslistenaufbau
