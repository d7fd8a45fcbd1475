#include "finance/sepa/lastschrift/Lastschriftlauf.h"

#include "core/Datumprozeduren.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "finance/sepa/lastschrift/Begleitzettel.h"
#include "finance/sepa/lastschrift/Betragsaenderung.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "platform/Betriebssystem.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/bank/Sepalastschrift.h"
#include "platform/Zeichensatz.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>

namespace {

QDate datum(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QDate stichtag()
{
    return datum(berechnungsdatum);
}

QString text(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

bool mandatsdatumAusserhalb(const QString& mandat)
{
    const QDate d = datum(mandat);
    return !d.isValid() || d.daysTo(stichtag()) < 10 || sortierdatumbilden(text(d)) < QLatin1String("20130101");
}

QString kopffehlertext(int code)
{
    switch (code) {
    case 303: return QStringLiteral("Der Empfänger/Absender - Name fehlt!");
    case 301: return QStringLiteral("Die Empfänger/Absender - IBAN-Kontonummer ist nicht korrekt!");
    case 302: return QStringLiteral("Die Empfänger/Absender - BIC ist ungültig!");
    case 307: return QStringLiteral("Keine oder ungültige Gläubiger-Ident.Nr. !");
    default: return QStringLiteral("Sonstiger Fehler - Rückgabecode: ") + QString::number(code);
    }
}

QString satzfehlername(int code)
{
    switch (code) {
    case 301: return QStringLiteral("IBAN ungültig");
    case 302: return QStringLiteral("BIC ungültig");
    case 304:
    case 305: return QStringLiteral("Kein gültiger Name für Zahlungspflichtiger");
    case 306: return QStringLiteral("Fehlender Betrag");
    case 308: return QStringLiteral("Kein Verwendungszweck");
    case 309: return QStringLiteral("Keine Mandanten-ID");
    case 310: return QStringLiteral("Kein gültiges Mandatsdatum");
    default: return QStringLiteral("Sonstiger Fehler");
    }
}

// A row's own mandate date, or the empty text when its cell holds none.
QString eigenesMandatsdatum(const Zahlungszeile& z)
{
    const QString mandat = z.zellen[Zahlungszeile::mandatsdatum].trimmed();
    return datum(mandat).isValid() ? mandat : QString();
}

// The payers of the rows without a mandate date of their own: they carry
// the window's.
QStringList ohneMandatsdatum(const QVector<Zahlungszeile>& zeilen)
{
    QStringList zahler;
    for (const Zahlungszeile& z : zeilen)
        if (eigenesMandatsdatum(z).isEmpty())
            zahler << z.zellen[Zahlungszeile::zahler];
    return zahler;
}

Sepalastschrift::Satz satzvon(const Zahlungszeile& z, const QString& ersatzmandatsdatum)
{
    QString betrag = z.zellen[Zahlungszeile::betrag];
    betrag.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto epc = [&z](int zelle) { return Lastschriftlauf::epclatein(z.zellen[size_t(zelle)]); };
    return {epc(Zahlungszeile::refid),    betrag,
            epc(Zahlungszeile::zahler),   z.zellen[Zahlungszeile::iban],
            z.zellen[Zahlungszeile::bic], epc(Zahlungszeile::verwendung),
            epc(Zahlungszeile::mandatid),
            eigenesMandatsdatum(z).isEmpty() ? ersatzmandatsdatum : eigenesMandatsdatum(z)};
}

// The payment information id of a file: the collection reference with the
// moment of writing, so no two files share it (the bank takes a second file
// with the same id for a copy of the first). Strictly rising within a run.
QString zahlungsinformationsid(const QString& refid)
{
    static QDateTime letzte;
    QDateTime jetzt = QDateTime::currentDateTimeUtc();
    if (letzte.isValid() && jetzt <= letzte)
        jetzt = letzte.addMSecs(1);
    letzte = jetzt;
    const QString zeit = jetzt.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString referenz = Sepalastschrift::epctext(Lastschriftlauf::epclatein(refid), 35).remove(QLatin1Char(' '));
    return referenz.left(35 - 1 - int(zeit.size())) + QLatin1Char('-') + zeit;
}

// The end-to-end id a row gets in the file; empty for none (the file then
// says NOTPROVIDED, which may repeat).
QString endezuendeid(const Zahlungszeile& z)
{
    return Sepalastschrift::epctext(Lastschriftlauf::epclatein(z.zellen[Zahlungszeile::refid]), 35);
}

// The reason a database refused a step, as its layer gives it (the file
// and the system's or the engine's reason); empty when it gave none.
QString datenbankgrund(const Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QString();
}

// Replaces "SEPA.DAT" with `zeilen`; on failure says `satz` with the reason.
bool listeSpeichern(const QVector<Zahlungszeile>& zeilen, const QString& satz, Symbol symbol)
{
    QString fehler;
    if (Zahlungsliste::speichern(zeilen, Zahlungsliste::pfad(), &fehler))
        return true;
    meldung(Textdatei::schreibfehlermeldung(satz, fehler), symbol);
    return false;
}

QString zeitpunkttext(const QDateTime& t)
{
    return t.toLocalTime().toString(QStringLiteral("dd.MM.yyyy"))
           + QStringLiteral(" um ") + t.toLocalTime().toString(QStringLiteral("hh:mm")) + QStringLiteral(" Uhr");
}

// What the rows in the file book, each by the amount it collects.
QVector<Ausgleich> ausgleichevon(const QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene)
{
    QVector<Ausgleich> ausgleiche;
    for (const int i : geschriebene)
        if (const Ausgleich a = Zahlungsliste::einzug(zeilen[i]); !a.leer())
            ausgleiche.append(a);
    return ausgleiche;
}

// The payments in the run's file and their sum, as its messages name it.
void laufangabenSetzen(Listenstand& stand, const QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene)
{
    stand.anzahl = int(geschriebene.size());
    stand.summe = Betrag();
    for (const int i : geschriebene)
        stand.summe += Zahlungsliste::betrag(zeilen[i].zellen[Zahlungszeile::betrag]).value_or(Betrag());
}

// The list once its file is in place and booked: the written rows settle
// nothing any more, and every row says when the file was written and what
// an opening still has to tell of it (`stand`).
void alsgeschriebenmarkieren(QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene, Listenstand stand)
{
    laufangabenSetzen(stand, zeilen, geschriebene);
    for (const int i : geschriebene)
        zeilen[i].ausgleich = Ausgleich();
    stand.art = Listenstand::geschrieben;
    stand.buchungsdatum.clear();
    stand.journalmarke = 0;
    stand.imDatei = false;
    for (Zahlungszeile& z : zeilen)
        z.stand = stand;
}

// The run of a list being booked or written, with its payments: what
// names it in every message.
Listenstand lauf(const QVector<Zahlungszeile>& zeilen)
{
    Listenstand stand = Zahlungsliste::stand(zeilen);
    if (stand.art != Listenstand::inBuchung)
        return stand;
    QVector<int> geschriebene;
    for (int i = 0; i < int(zeilen.size()); ++i)
        if (zeilen[i].stand.art == Listenstand::inBuchung && zeilen[i].stand.imDatei)
            geschriebene.append(i);
    laufangabenSetzen(stand, zeilen, geschriebene);
    return stand;
}

// "Die Datenträgerdatei vom 20.09.2024 um 14:33 Uhr (2 Zahlungen, zusammen
// 1.234,50 €)": the same words for the same run in every message.
QString laufname(const Listenstand& stand)
{
    const QString anzahl =
        stand.anzahl == 1 ? QStringLiteral("1 Zahlung") : QStringLiteral("%1 Zahlungen").arg(stand.anzahl);
    return QStringLiteral("Die Datenträgerdatei vom ") + zeitpunkttext(stand.zeitpunkt)
           + QStringLiteral(" (%1, zusammen %2)").arg(anzahl, stand.summe.anzeige(QStringLiteral("€")));
}

// Sets on every row of the run what an opening still has to tell of it,
// and saves the list; false (after saying so) when it could not be saved.
bool hinweiseSpeichern(QVector<Zahlungszeile>& zeilen, Listenstand::Hinweis hinweis, bool notizNachholen,
                       bool rueckbuchungVerlangt)
{
    const Listenstand angaben = lauf(zeilen);
    for (Zahlungszeile& z : zeilen)
        if (z.stand.art != Listenstand::offen) {
            z.stand.anzahl = angaben.anzahl;
            z.stand.summe = angaben.summe;
            z.stand.hinweis = hinweis;
            z.stand.notizNachholen = notizNachholen;
            z.stand.rueckbuchungVerlangt = rueckbuchungVerlangt;
        }
    return listeSpeichern(zeilen,
                          QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden. Der letzte Hinweis "
                                         "erscheint beim nächsten Öffnen des Fensters noch einmal."),
                          Symbol::Warnung);
}

// Once the request is shown: the mark goes, the note's stays.
bool hinweisGezeigt(QVector<Zahlungszeile>& zeilen)
{
    const Listenstand stand = Zahlungsliste::stand(zeilen);
    return hinweiseSpeichern(zeilen, Listenstand::Hinweis::keiner, stand.notizNachholen, false);
}

// What a file's request adds when it may have been given before: it is
// the same file, for the bank once.
QString dieselbeDatei()
{
    return QStringLiteral(" Es ist dieselbe Datei, die bereits gemeldet sein kann; sie muss die Bank genau einmal "
                          "erreichen. Bitte geben Sie sie der Bank, falls das noch nicht geschehen ist, und kein "
                          "zweites Mal.");
}

// While it lives, messages name the drafts as the files they become.
struct Entwurfsnamen
{
    Dateiersetzung::Entwurfsname datei{Lastschriftlauf::entwurfpfad(), Lastschriftlauf::dateipfad()};
    Dateiersetzung::Entwurfsname notiz{Lastschriftlauf::notizentwurfpfad(), Lastschriftlauf::notizpfad()};
};

} // namespace

Lastschriftlauf::Lastschriftlauf(Sepawahl& wahl, const QVector<Zahlungszeile>& zeilen)
    : m_wahl(wahl), m_zeilen(zeilen)
{
}

QString Lastschriftlauf::dateipfad()
{
    return datenordner + QStringLiteral("SEPA-LST.XML");
}

QString Lastschriftlauf::entwurfpfad()
{
    return dateipfad() + QStringLiteral(".neu");
}

QString Lastschriftlauf::notizpfad()
{
    return datenordner + QStringLiteral("sepa.htm");
}

QString Lastschriftlauf::notizentwurfpfad()
{
    return notizpfad() + QStringLiteral(".neu");
}

void Lastschriftlauf::korrekturenAnbieten()
{
    if (m_wahl.refid.trimmed().isEmpty()
        && frage(QStringLiteral("Sie haben keine Sammler-Referenz angegeben. Soll hier das aktuelle Datum JJJJMMTT "
                                "eintragen werden?"))
               == Antwort::Ja) {
        m_wahl.refid = sortierdatumbilden(berechnungsdatum);
        korrekturzeigen();
    }
    // The window's mandate date stands in only for rows without their own:
    // it is asked for only when there are such rows, naming them.
    const QStringList ohneMandat = ohneMandatsdatum(m_zeilen);
    if (!ohneMandat.isEmpty() && mandatsdatumAusserhalb(m_wahl.mandatsdatum)
        && frage(ersatzmandatsfrage(ohneMandat)) == Antwort::Ja) {
        m_wahl.mandatsdatum = text(stichtag().addDays(-10));
        korrekturzeigen();
    }
    const QDate ausfuehrung = datum(m_wahl.datum);
    if ((!ausfuehrung.isValid() || stichtag().daysTo(ausfuehrung) < 8)
        && frage(QStringLiteral("Das Ausführungsdatum bei SEPA muss mindestens 6 Arbeitstage nach dem aktuellen "
                                "Datum liegen. Das ist aktuell nicht der Fall. Soll das Ausführungsdatum 8 Tage (aus "
                                "Sicherheitsgründen wegen Wochende) nach dem heutigen Datum eingestellt werden?"))
               == Antwort::Ja) {
        m_wahl.datum = text(stichtag().addDays(8));
        korrekturzeigen();
    }
}

void Lastschriftlauf::korrekturzeigen() const
{
    if (m_korrekturanzeige)
        m_korrekturanzeige(m_wahl);
}

QString Lastschriftlauf::ersatzmandatsfrage(const QStringList& ohneMandat) const
{
    const QString jetzt = datum(m_wahl.mandatsdatum).isValid()
                              ? QStringLiteral("ist der ") + m_wahl.mandatsdatum.trimmed()
                              : QStringLiteral("ist leer");
    constexpr int hoechstens = 20;
    QString namen;
    for (int i = 0; i < ohneMandat.size() && i < hoechstens; ++i)
        namen += ohneMandat[i] + zeilenumbruch;
    if (ohneMandat.size() > hoechstens)
        namen += QStringLiteral("... und %1 weitere").arg(ohneMandat.size() - hoechstens) + zeilenumbruch;
    return (ohneMandat.size() == 1 ? QStringLiteral("Für eine Zahlung der Liste ist kein Mandatsdatum eingetragen:")
                                   : QStringLiteral("Für %1 Zahlungen der Liste ist kein Mandatsdatum eingetragen:")
                                         .arg(ohneMandat.size()))
           + zeilenumbruch + zeilenumbruch + namen + zeilenumbruch
           + QStringLiteral("Für sie gilt das Mandatsdatum auf dem Reiter \"Empfängerdaten (Verein)\". Es ")
           + jetzt
           + QStringLiteral(" und sollte nach 2013 und mindestens 10 Tage vor dem aktuellen Datum liegen. Soll dort "
                            "der %1 (10 Tage vor dem heutigen Datum) eingetragen werden? Die Mandatsdaten der "
                            "Mitglieder bleiben unverändert.")
                 .arg(text(stichtag().addDays(-10)));
}

QStringList Lastschriftlauf::fehlerzeilen() const
{
    QStringList fehler;
    // The club's BIC, like the members', is needed only outside the EEA.
    QString bic = Sepalastschrift::bicerforderlich(m_wahl.iban) ? m_wahl.bic : QStringLiteral("-");
    for (const QString* feld : {&m_wahl.name, &m_wahl.cdtrid, &bic, &m_wahl.ktoinhaber, &m_wahl.refid, &m_wahl.iban})
        if (feld->trimmed().isEmpty()) {
            fehler << QStringLiteral("...Die Empfängerdaten (Verein) sind nicht alle eingetragen.");
            break;
        }
    if (!ohneMandatsdatum(m_zeilen).isEmpty()) {
        const QDate mandat = datum(m_wahl.mandatsdatum);
        if (mandat.isValid() && sortierdatumbilden(text(mandat)) < QLatin1String("20130101"))
            fehler << QStringLiteral("...das Mandatsdatum sollte nach 2013 und einige Arbeitstage vor dem aktuellen "
                                     "Datum sein.");
        if (mandat.isValid() && mandat.daysTo(stichtag()) < 10)
            fehler << QStringLiteral("...bitte stellen Sie das Mandatsdatum mindestens 10 Tage vor dem aktuellen "
                                     "Datum ein.");
        if (!mandat.isValid())
            fehler << QStringLiteral("...das Mandatsdatum fehlt.");
    }
    const QDate ausfuehrung = datum(m_wahl.datum);
    if (!ausfuehrung.isValid())
        fehler << QStringLiteral("...der Ausführungsterin fehlt.");
    else if (ausfuehrung <= stichtag() || ausfuehrung <= QDate::currentDate())
        fehler << QStringLiteral("...der Ausführungstermin nicht in der Zukunft liegt.");
    return fehler;
}

void Lastschriftlauf::ausfuehren(const std::function<Datenbank*()>& verbindung)
{
    korrekturenAnbieten();
    const QStringList fehler = fehlerzeilen();
    if (!fehler.isEmpty()) {
        meldung(QStringLiteral("Die Datenträgerdatei kann nicht erstellt werden, weil...") + zeilenumbruch
                    + zeilenumbruch + fehler.join(zeilenumbruch) + zeilenumbruch,
                Symbol::Information);
        return;
    }
    if (m_zeilen.isEmpty()) {
        meldung(QStringLiteral("Die Zahlungsliste ist leer. Es wurde keine Datenträgerdatei erstellt."));
        return;
    }
    const Listenstand stand = Zahlungsliste::stand(m_zeilen);
    if (stand.art == Listenstand::geschrieben) {
        meldung(QStringLiteral("Diese Zahlungsliste wurde bereits am ") + zeitpunkttext(stand.zeitpunkt)
                    + QStringLiteral(" in eine Datenträgerdatei geschrieben, und ihre Beträge wurden als bezahlt "
                                     "gebucht. Eine zweite Datei würde dieselben Lastschriften noch einmal einziehen. "
                                     "Bitte lesen Sie die Beiträge neu ein, bevor Sie eine neue Datenträgerdatei "
                                     "erstellen."),
                Symbol::Information);
        return;
    }
    if (const QString unfertig = unabgeschlossen(m_zeilen); !unfertig.isEmpty()) {
        meldung(unfertig, Symbol::Warnung);
        return;
    }
    // A row whose amount was changed by hand books only what it collects:
    // the user sees what that is before anything is written.
    if (const QString geaendert = Betragsaenderung::frage(m_zeilen);
        !geaendert.isEmpty() && frage(geaendert) != Antwort::Ja)
        return;
    if (QFile::exists(dateipfad())
        && frage(QStringLiteral("Es existiert bereits eine Datei ") + dateipfad() + QStringLiteral(".")
                     + zeilenumbruch + QStringLiteral("Soll die Datei überschrieben werden?"))
               != Antwort::Ja)
        return;
    m_zeitpunkt = QDateTime::currentDateTimeUtc();
    if (const Entwurfsnamen entwurfsnamen; !schreiben() || !ausgleichen(verbindung)) {
        entwuerfeEntfernen();
        return;
    }
    const Ablage ablage = dateiablegen(m_kennung);
    if (ablage.art != Ablage::abgelegt) {
        nichtAbgelegt(ablage, verbindung);
        return;
    }
    m_geschrieben = true;
    meldung(QStringLiteral("Nun wird noch der Datenträgerbegleitzettel erstellt und unter dem Dateinamen sepa.htm im "
                           "Ordner ")
            + datenordner + QStringLiteral(" abgelegt."));
    const Notizablage notizablage = notizImLaufAblegen(ablage.kopf->nachrichtenid);
    const bool notiz = notizablage.abgelegt;
    const Desktopkopien kopien = kopieren(true, notiz);
    // Marked written only now: a run ended before this point is finished
    // by the next opening, desktop copies included. The mark keeps the
    // request to give the file to the bank until it is shown.
    const bool markiert = abschliessen(!notizablage.erstellfehler.isEmpty());
    // Names only the files that stand, and only the copies that were made.
    QString fertig = (notiz ? QStringLiteral("Die SEPA-Dateien (XML-Datei SEPA-LST und HTML-Datei SEPA) wurden "
                                             "ordnungsgemäss im Ordner ")
                            : QStringLiteral("Die SEPA-Datei (XML-Datei SEPA-LST) wurde ordnungsgemäss im Ordner "))
                     + datenordner + QStringLiteral(" erstellt.");
    if (kopien.notiz)
        fertig += QStringLiteral(" Eine Kopie von beiden Dateien wurde auf dem Desktop abgelegt.");
    else if (kopien.datei)
        fertig += QStringLiteral(" Eine Kopie der Datei SEPA-LST wurde auf dem Desktop abgelegt.");
    fertig += QStringLiteral(" Die Datei SEPA-LST ist für die Bank notwendig.");
    if (notiz)
        fertig += QStringLiteral(" In der Datei SEPA sehen Sie eine Übersicht über die vorgenommenen Buchungen.");
    if (const int ersetzt = ersatzmandate(); ersetzt > 0)
        fertig += QStringLiteral(" Für %1 ohne eigenes Mandatsdatum wurde das Mandatsdatum %2 verwendet.")
                      .arg(ersetzt == 1 ? QStringLiteral("eine Zahlung") : QStringLiteral("%1 Zahlungen").arg(ersetzt),
                           m_wahl.mandatsdatum.trimmed());
    if (m_geschriebeneZeilen.size() < m_zeilen.size())
        fertig += QStringLiteral(" Die Datei enthält %1 von %2 Zahlungen der Liste.")
                      .arg(m_geschriebeneZeilen.size())
                      .arg(m_zeilen.size());
    meldung(fertig);
    if (!kopien.fehler.isEmpty())
        meldung(kopien.fehler, Symbol::Warnung);
    if (markiert)
        hinweisGezeigt(m_zeilen);
}

int Lastschriftlauf::ersatzmandate() const
{
    int anzahl = 0;
    for (const int i : m_geschriebeneZeilen)
        if (eigenesMandatsdatum(m_zeilen[i]).isEmpty())
            ++anzahl;
    return anzahl;
}

bool Lastschriftlauf::satzablehnen(int zeile, const QString& fehler)
{
    const QString frageText =
        QStringLiteral("Beim Schreiben des Zahlungsaustauch-Datensatzes #%1 %2 ist ein Fehler aufgetreten!")
            .arg(zeile + 1)
            .arg(m_zeilen[zeile].zellen[Zahlungszeile::zahler])
        + zeilenumbruch + zeilenumbruch + QStringLiteral("Fehler: ") + fehler + zeilenumbruch + zeilenumbruch
        + QStringLiteral("Der Datensatz wird nicht übernommen. Vorgang jetzt abbrechen?");
    if (frage(frageText) != Antwort::Ja)
        return true;
    meldung(QStringLiteral("Der Vorgang wurde abgebrochen. Es wurde keine Datenträgerdatei erstellt."));
    return false;
}

// Builds the file and its note under their draft names; the final names
// are reached only once what the file collects is booked.
bool Lastschriftlauf::schreiben()
{
    if (m_datei.erstellen(entwurfpfad()) < 1) {
        meldung(QStringLiteral("Fehler beim Versuch die Datei '") + dateipfad()
                    + QStringLiteral("' zu erstellen! Bitte beenden Sie ZEB 7.0 und starten Sie ZEB 7.0 nochmals. "
                                     "Falls der Fehler dann noch immer Auftritt, starten Sie bitten den Rechner neu "
                                     "und führen Sie die Funktion dann nochmals aus."),
                Symbol::Kritisch);
        return false;
    }
    const Sepalastschrift::Kopf kopf{epclatein(m_wahl.name), epclatein(m_wahl.ktoinhaber),
                                     m_wahl.iban,          m_wahl.bic,
                                     zahlungsinformationsid(m_wahl.refid), m_wahl.datum,
                                     m_wahl.lastschriftart, m_wahl.sequenz,
                                     m_wahl.cdtrid};
    if (const int code = m_datei.init(kopf); code != Sepalastschrift::ok) {
        meldung(kopffehlertext(code), Symbol::Kritisch);
        return false;
    }
    // Which row holds each end-to-end id so far: the bank takes a repeated
    // one for the same debit.
    QHash<QString, int> ids;
    for (int i = 0; i < int(m_zeilen.size()); ++i) {
        const Zahlungszeile& z = m_zeilen[i];
        const QDate mandat = datum(z.zellen[Zahlungszeile::mandatsdatum]);
        const QString id = endezuendeid(z);
        QString fehler;
        if (mandat.isValid() && mandat > stichtag()) {
            fehler = QStringLiteral("310 Mandatsdatum ") + text(mandat) + QStringLiteral(" liegt in der Zukunft");
        } else if (!id.isEmpty() && ids.contains(id)) {
            const int erste = ids.value(id);
            fehler = QStringLiteral("Die Ref.Nr. %1 steht schon im Datensatz #%2 %3")
                         .arg(id)
                         .arg(erste + 1)
                         .arg(m_zeilen[erste].zellen[Zahlungszeile::zahler]);
        } else if (const int code = m_datei.hinzufuegen(satzvon(z, m_wahl.mandatsdatum.trimmed()));
                   code != Sepalastschrift::ok) {
            fehler = QStringLiteral("%1 %2").arg(code).arg(satzfehlername(code));
        }
        if (fehler.isEmpty()) {
            m_geschriebeneZeilen.append(i);
            if (!id.isEmpty())
                ids.insert(id, i);
        } else if (!satzablehnen(i, fehler)) {
            return false;
        }
    }
    if (m_datei.anzahl() == 0) {
        meldung(QStringLiteral("Es wurde keine Datenträgerdatei erstellt, weil kein Datensatz der Zahlungsliste "
                               "übernommen werden konnte."));
        return false;
    }
    QString dateifehler;
    if (!m_datei.beenden(&dateifehler)) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei ") + dateipfad()
                                                    + QStringLiteral(" konnte nicht geschrieben werden. Die bisherige "
                                                                     "Datei bleibt erhalten."),
                                                dateifehler),
                Symbol::Kritisch);
        return false;
    }
    // Without a note the run still goes on: its placing says so then, and
    // the next opening makes it from the bank file.
    if (!m_datei.htmlExportieren(notizentwurfpfad(), &m_notizfehler) && m_notizfehler.isEmpty())
        m_notizfehler = Dateiersetzung::schrittfehler(QStringLiteral("Erstellen von"), notizpfad(), EIO);
    return true;
}

// Books what the written rows collect, after marking "SEPA.DAT" as being
// booked and removing what an earlier run left on the desktop; false
// (after saying so) when nothing was booked, and the list is then as it
// was.
bool Lastschriftlauf::ausgleichen(const std::function<Datenbank*()>& verbindung)
{
    const QString nichtsgebucht = QStringLiteral(" Es wurde nichts gebucht und keine Datenträgerdatei erstellt.");
    const auto vorigeWeg = [&nichtsgebucht] {
        const QString fehler = vorigeEntfernen();
        if (!fehler.isEmpty())
            meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die SEPA-Dateien des vorigen Laufs auf dem "
                                                                   "Desktop konnten nicht entfernt werden.")
                                                        + nichtsgebucht,
                                                    fehler),
                    Symbol::Kritisch);
        return fehler.isEmpty();
    };
    // The draft's own head: what this run's file is known by, also to the
    // next opening when the run is ended midway. A file that cannot be
    // read back is not one to hand to the bank.
    const std::optional<Bankdateikennung> entwurf = Bankdateikennung::lesen(entwurfpfad());
    if (!entwurf) {
        meldung(QStringLiteral("Die Datei ") + dateipfad()
                    + QStringLiteral(" konnte nach dem Schreiben nicht wieder gelesen werden.") + nichtsgebucht,
                Symbol::Kritisch);
        return false;
    }
    m_kennung = *entwurf;
    const QVector<Ausgleich> ausgleiche = ausgleichevon(m_zeilen, m_geschriebeneZeilen);
    if (ausgleiche.isEmpty())
        return vorigeWeg();
    Datenbank* db = verbindung();
    const std::optional<qint64> marke = db ? Lastschriftausgleich::journalmarke(*db) : std::nullopt;
    if (!marke) {
        meldung(QStringLiteral("Die eingezogenen Beträge können nicht als bezahlt gebucht werden, weil die Datenbank "
                               "nicht zugänglich ist.")
                    + nichtsgebucht,
                Symbol::Kritisch);
        return false;
    }
    QVector<Zahlungszeile> inBuchung = m_zeilen;
    Listenstand stand;
    stand.art = Listenstand::inBuchung;
    stand.zeitpunkt = m_zeitpunkt;
    stand.buchungsdatum = berechnungsdatum;
    stand.journalmarke = *marke;
    stand.nachrichtenid = m_kennung.nachrichtenid;
    stand.kontrollsumme = m_kennung.kontrollsumme;
    for (int i = 0; i < int(inBuchung.size()); ++i) {
        stand.imDatei = m_geschriebeneZeilen.contains(i);
        inBuchung[i].stand = stand;
    }
    m_kennung = Bankdateikennung::erwartet(inBuchung);
    if (!listeSpeichern(inBuchung, QStringLiteral("Die Datei SEPA.DAT kann nicht geschrieben werden.") + nichtsgebucht,
                        Symbol::Kritisch))
        return false;
    const auto zuruecksetzen = [this] {
        listeSpeichern(m_zeilen,
                       QStringLiteral("Die Datei SEPA.DAT konnte nicht zurückgesetzt werden. Beim nächsten Öffnen des "
                                      "Fensters wird sie mit der Datenbank abgeglichen."),
                       Symbol::Warnung);
        return false;
    };
    if (!vorigeWeg())
        return zuruecksetzen();
    if (!Lastschriftausgleich::buchen(*db, ausgleiche, berechnungsdatum)) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die eingezogenen Beträge konnten nicht als bezahlt "
                                                               "gebucht werden, weil die Datenbank sie nicht "
                                                               "angenommen hat.")
                                                    + nichtsgebucht,
                                                datenbankgrund(*db)),
                Symbol::Kritisch);
        return zuruecksetzen();
    }
    m_gebucht = true;
    return true;
}

// The file could not be put in place. Booked, the run stays marked as
// being booked and keeps its draft, which the next opening puts in place
// as after a kill; a run left without a draft of its own is finished at
// once, as the next opening would finish it. The window shows the list as
// "SEPA.DAT" holds it.
void Lastschriftlauf::nichtAbgelegt(const Ablage& ablage, const std::function<Datenbank*()>& verbindung)
{
    const QString nicht = QStringLiteral("Die Datei ") + dateipfad() + QStringLiteral(" konnte nicht abgelegt werden.");
    if (!m_gebucht) {
        entwuerfeEntfernen();
        meldung(Textdatei::schreibfehlermeldung(nicht + QStringLiteral(" Es wurde keine Datenträgerdatei erstellt."),
                                                ablage.fehler),
                Symbol::Kritisch);
        return;
    }
    if (ablage.art == Ablage::spaeter)
        meldung(Textdatei::schreibfehlermeldung(
                    nicht
                        + QStringLiteral(" Die eingezogenen Beträge sind bereits als bezahlt gebucht. Die fertige Datei "
                                         "bleibt erhalten und wird beim nächsten Öffnen des Fensters abgelegt; bitte "
                                         "beheben Sie vorher den Grund. Erstellen Sie keine neue Datei für diese "
                                         "Liste."),
                    ablage.fehler),
                Symbol::Kritisch);
    else
        nachholen(verbindung);
    m_zeilen = Zahlungsliste::laden().value_or(m_zeilen);
    m_listeGeaendert = true;
}

// The list after a booked file: written rows settle nothing any more, and
// the list is marked written, so the same debits do not go out twice; the
// mark asks the next opening to name the file for the bank until the run
// has, and to make the note when it could not be made. Whether it was
// marked so.
bool Lastschriftlauf::abschliessen(bool notizNachholen)
{
    if (!m_gebucht)
        return false;
    Listenstand stand;
    stand.zeitpunkt = m_zeitpunkt;
    stand.nachrichtenid = m_kennung.nachrichtenid;
    stand.hinweis = Listenstand::Hinweis::abgabe;
    stand.notizNachholen = notizNachholen;
    alsgeschriebenmarkieren(m_zeilen, m_geschriebeneZeilen, stand);
    m_listeGeaendert = true;
    return listeSpeichern(m_zeilen,
                          QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden. Beim nächsten Öffnen "
                                         "des Fensters wird sie mit der Datenbank abgeglichen, damit nichts doppelt "
                                         "gebucht wird, und die Datei ")
                              + dateipfad()
                              + QStringLiteral(" wird dabei noch einmal genannt: Es ist dieselbe Datei, bitte geben "
                                               "Sie sie der Bank nur einmal."),
                          Symbol::Warnung);
}

namespace {

// Removes each of `pfade`; the empty text when none is left, else the
// first that stays and why.
QString alleEntfernen(const QStringList& pfade)
{
    for (const QString& pfad : pfade)
        if (!Dateiersetzung::entfernen(pfad))
            return Dateiersetzung::schrittfehler(QStringLiteral("Entfernen von"), pfad, errno);
    return {};
}

} // namespace

// Removes what an earlier run left for the user beside this one's files:
// the desktop's copies and, when this run has no note of its own, the note
// in the data folder. The empty text when done, else which and why.
QString Lastschriftlauf::vorigeEntfernen()
{
    QStringList pfade;
    if (!betriebssystem().desktopordner().isEmpty())
        pfade << desktopdatei(QStringLiteral("SEPA-LST.XML")) << desktopdatei(QStringLiteral("sepa.htm"));
    if (!QFile::exists(notizentwurfpfad()))
        pfade << notizpfad();
    return alleEntfernen(pfade);
}

// Removes the bank file and the note standing in the data folder once the
// run being finished has none of its own there: they are an earlier run's,
// and must not be taken for this run's files, nor is the note's draft. The
// run's own bank draft is not tried again: dateiablegen() tried it. The
// empty text when done, else which and why.
QString Lastschriftlauf::fremdeEntfernen()
{
    Dateiersetzung::entfernen(notizentwurfpfad());
    return alleEntfernen({dateipfad(), notizpfad()});
}

void Lastschriftlauf::entwuerfeEntfernen()
{
    Dateiersetzung::entfernen(entwurfpfad());
    Dateiersetzung::entfernen(notizentwurfpfad());
}

namespace {

// Why the draft standing in the data folder is not the run's file, for a
// message that names the file: what stands there when it is no plain file,
// else another run's whole file or one cut off or damaged.
QString fremdentwurfgrund()
{
    const QString pfad = Lastschriftlauf::entwurfpfad();
    if (const QString keine = Dateiersetzung::keinedateigrund(pfad); !keine.isEmpty())
        return keine;
    return Bankdateikennung::lesen(pfad) ? QStringLiteral("die fertige Datei gehört nicht zu diesem Lauf")
                                         : QStringLiteral("die fertige Datei ist unvollständig oder beschädigt");
}

// The note whose draft stays after its placing failed (`fehler`, naming it
// and the reason): the next opening puts it in place.
QString notizspaeter(const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Der Datenträger-Begleitzettel ") + Lastschriftlauf::notizpfad()
                                               + QStringLiteral(" konnte noch nicht abgelegt werden; er bleibt "
                                                                "erhalten und wird beim nächsten Öffnen des Fensters "
                                                                "abgelegt."),
                                           fehler);
}

// The note that could not be made (`fehler`, naming it and the reason):
// the next opening makes it from the bank file.
QString notiznichterstellt(const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Der Datenträger-Begleitzettel konnte nicht ordnungsgemäß "
                                                          "erstellt werden: ")
                                               + Lastschriftlauf::notizpfad()
                                               + QStringLiteral(" fehlt. Er wird beim nächsten Öffnen des Fensters "
                                                                "aus der Datei ")
                                               + Lastschriftlauf::dateipfad() + QStringLiteral(" erstellt."),
                                           fehler);
}

} // namespace

// Puts the booked file's draft in place, keeping it when that fails. The
// run's own file (`eigene`) is found under its name, put there now or
// before: a file an earlier run left there is not this run's, nor is a
// draft that is not (another run's, cut off or damaged, no file at all),
// which goes, tried once: a removal that fails names the draft.
Lastschriftlauf::Ablage Lastschriftlauf::dateiablegen(const Bankdateikennung& eigene)
{
    Ablage ablage;
    const bool entwurf = !Dateiersetzung::nichtvorhanden(entwurfpfad());
    QString grund = Dateiersetzung::systemgrund(ENOENT);
    if (entwurf) {
        if (std::optional<Bankdateikennung> kopf = eigene.gefunden(entwurfpfad())) {
            const Dateiersetzung::Entwurfsname name(entwurfpfad(), dateipfad());
            const bool abgelegt = Dateiersetzung::entwurfablegen(entwurfpfad(), dateipfad(), &ablage.fehler);
            ablage.art = abgelegt ? Ablage::abgelegt : Ablage::spaeter;
            ablage.kopf = abgelegt ? kopf : std::nullopt;
            return ablage;
        }
        grund = fremdentwurfgrund();
        if (!Dateiersetzung::entfernen(entwurfpfad())) {
            ablage.art = Ablage::unentfernbar;
            ablage.entfernfehler = Dateiersetzung::schrittfehler(QStringLiteral("Entfernen von"), entwurfpfad(), errno);
        }
    }
    if ((ablage.kopf = eigene.gefunden(dateipfad()))) {
        ablage.art = Ablage::abgelegt;
        ablage.vorher = true;
        return ablage;
    }
    ablage.fehler = Dateiersetzung::schrittfehler(QStringLiteral("Ablegen von"), dateipfad(), grund);
    return ablage;
}

// Puts the note's draft in place beside the file in place, whose message
// is `nachrichtenid`, keeping it when that fails, so the next opening puts
// it there. A note of an earlier run never stays beside the new file, nor
// a draft that names another.
Lastschriftlauf::Notizablage Lastschriftlauf::notizablegen(const QString& nachrichtenid)
{
    Notizablage notiz;
    if (QFile::exists(notizentwurfpfad())) {
        const Dateiersetzung::Entwurfsname name(notizentwurfpfad(), notizpfad());
        if (!Bankdateikennung::notizvon(notizentwurfpfad(), nachrichtenid))
            Dateiersetzung::entfernen(notizentwurfpfad());
        else if (Dateiersetzung::entwurfablegen(notizentwurfpfad(), notizpfad(), &notiz.fehler))
            notiz.abgelegt = true;
    }
    if (!notiz.abgelegt && Bankdateikennung::notizvon(notizpfad(), nachrichtenid))
        return {true, QString(), QString()};
    if (!notiz.abgelegt)
        Dateiersetzung::entfernen(notizpfad());
    return notiz;
}

// The note of the file in place: its kept draft put in place, or, with
// none and no note of that file standing, made from the file first.
Lastschriftlauf::Notizablage Lastschriftlauf::notizBereitstellen(const QString& nachrichtenid)
{
    if (!QFile::exists(notizentwurfpfad()) && !Bankdateikennung::notizvon(notizpfad(), nachrichtenid)) {
        QString fehler;
        const Dateiersetzung::Entwurfsname name(notizentwurfpfad(), notizpfad());
        if (!Begleitzettel::ausDatei(dateipfad(), notizentwurfpfad(), &fehler)) {
            Notizablage notiz = notizablegen(nachrichtenid);
            notiz.erstellfehler = fehler;
            return notiz;
        }
    }
    return notizablegen(nachrichtenid);
}

// The run's own note, said when it is not in place; what became of it.
Lastschriftlauf::Notizablage Lastschriftlauf::notizImLaufAblegen(const QString& nachrichtenid) const
{
    Notizablage notiz = notizablegen(nachrichtenid);
    if (!notiz.abgelegt && notiz.fehler.isEmpty())
        notiz.erstellfehler = m_notizfehler.isEmpty() ? Dateiersetzung::schrittfehler(QStringLiteral("Erstellen von"),
                                                                                       notizpfad(), ENOENT)
                                                      : m_notizfehler;
    if (!notiz.abgelegt)
        meldung(notiztext(notiz), Symbol::Warnung);
    return notiz;
}

QString Lastschriftlauf::notiztext(const Notizablage& notiz)
{
    if (notiz.abgelegt)
        return {};
    return notiz.erstellfehler.isEmpty() ? notizspaeter(notiz.fehler) : notiznichterstellt(notiz.erstellfehler);
}

// What a run left in the data folder while no run is being booked: the
// draft of a bank file never becomes the file (its run ended before
// booking anything); the draft of a note is put beside the file it names
// when that stands whole under its name (its placing failed after the
// file's), and copied beside the file's copy on the desktop; else it goes
// too. A note the run `lauf` could not make is made from its file so.
// Whether a note is still to be made.
bool Lastschriftlauf::entwuerfeNachholen(const Listenstand& lauf)
{
    Dateiersetzung::entfernen(entwurfpfad());
    const bool entwurf = QFile::exists(notizentwurfpfad());
    const std::optional<Bankdateikennung> datei =
        entwurf || lauf.notizNachholen ? Bankdateikennung::lesen(dateipfad()) : std::nullopt;
    const bool machen = lauf.notizNachholen && datei && datei->nachrichtenid == lauf.nachrichtenid;
    if (!datei || (!machen && !Bankdateikennung::notizvon(notizentwurfpfad(), datei->nachrichtenid))) {
        Dateiersetzung::entfernen(notizentwurfpfad());
        return false;
    }
    if (machen && !entwurf && Bankdateikennung::notizvon(notizpfad(), datei->nachrichtenid))
        return false;
    const Notizablage notiz = machen ? notizBereitstellen(datei->nachrichtenid) : notizablegen(datei->nachrichtenid);
    if (!notiz.abgelegt) {
        meldung(notiztext(notiz), Symbol::Warnung);
        return !notiz.erstellfehler.isEmpty();
    }
    const bool dateikopie =
        !betriebssystem().desktopordner().isEmpty() && datei->traegt(desktopdatei(QStringLiteral("SEPA-LST.XML")));
    const Desktopkopien kopien = dateikopie ? kopieren(false, true) : Desktopkopien();
    QString text = QStringLiteral("Der Datenträger-Begleitzettel der Datei ") + dateipfad()
                   + QStringLiteral(" liegt jetzt als ") + notizpfad() + QStringLiteral(" bereit.");
    if (kopien.notiz)
        text += QStringLiteral(" Eine Kopie liegt auf dem Desktop als ") + desktopdatei(QStringLiteral("sepa.htm"))
                + QStringLiteral(".");
    if (!kopien.fehler.isEmpty())
        text += zeilenumbruch + zeilenumbruch + kopien.fehler;
    meldung(text, kopien.fehler.isEmpty() ? Symbol::Information : Symbol::Warnung);
    return false;
}

QString Lastschriftlauf::desktopdatei(const QString& datei)
{
    return betriebssystem().desktopordner() + QLatin1Char('/') + datei;
}

// What a copy to the desktop killed midway left there: the temporary
// copies of the two files, of processes that no longer run.
void Lastschriftlauf::desktopresteEntfernen()
{
    const QString desktop = betriebssystem().desktopordner();
    if (desktop.isEmpty())
        return;
    const QStringList muster{QStringLiteral("SEPA-LST.XML.*"), QStringLiteral("sepa.htm.*")};
    const QFileInfoList reste = QDir(desktop).entryInfoList(muster, QDir::Files | QDir::Hidden | QDir::System
                                                                        | QDir::CaseSensitive);
    for (const QFileInfo& rest : reste)
        if (Dateiersetzung::istVerwaisterZwischenstand(rest.filePath()))
            Dateiersetzung::entfernen(rest.filePath());
}

// Copies the file and the note standing beside it to the user's desktop
// folder, made when missing.
Lastschriftlauf::Desktopkopien Lastschriftlauf::kopieren(bool mitDatei, bool mitNotiz)
{
    Desktopkopien kopien;
    const QString desktop = betriebssystem().desktopordner();
    const QString nicht = QStringLiteral("Die Kopie der SEPA-Dateien auf dem Desktop konnte nicht abgelegt werden");
    if (desktop.isEmpty()) {
        kopien.fehler = nicht + QStringLiteral(", weil kein Desktop-Ordner bekannt ist.");
        return kopien;
    }
    QString fehler;
    if (!Dateiersetzung::ordnerpfadanlegen(desktop, &fehler)) {
        kopien.fehler = Textdatei::schreibfehlermeldung(
            nicht + QStringLiteral(", weil der Ordner ") + desktop + QStringLiteral(" nicht angelegt werden kann."),
            fehler);
        return kopien;
    }
    kopien.datei = mitDatei && Dateiersetzung::kopieren(dateipfad(), desktopdatei(QStringLiteral("SEPA-LST.XML")), &fehler);
    // The note goes only beside its file's copy.
    const bool dateiFehlt = mitDatei && !kopien.datei;
    kopien.notiz = mitNotiz && !dateiFehlt
                   && Dateiersetzung::kopieren(notizpfad(), desktopdatei(QStringLiteral("sepa.htm")), &fehler);
    // With the bank file's copy made, only the note's is missing.
    const QString was = dateiFehlt ? nicht
                                   : QStringLiteral("Die Kopie des Begleitzettels sepa.htm auf dem Desktop konnte "
                                                    "nicht abgelegt werden");
    if (dateiFehlt || kopien.notiz != mitNotiz)
        kopien.fehler = was + QStringLiteral(" (") + desktop + QStringLiteral("): ") + fehler;
    return kopien;
}

QString Lastschriftlauf::unabgeschlossen(const QVector<Zahlungszeile>& zeilen)
{
    const Listenstand stand = Zahlungsliste::stand(zeilen);
    if (stand.art != Listenstand::inBuchung)
        return {};
    return QStringLiteral("Die Datenträgerdatei vom ") + zeitpunkttext(stand.zeitpunkt)
           + QStringLiteral(" ist noch nicht abgeschlossen. Bitte schließen Sie das Fenster und öffnen Sie es erneut.");
}

QString Lastschriftlauf::unlesbar(const QString& lesefehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei SEPA.DAT kann nicht gelesen werden. Die "
                                                          "Zahlungsliste bleibt gesperrt, bis sie gelesen werden kann."),
                                           lesefehler);
}

Lastschriftlauf::Nachholung Lastschriftlauf::nachholen(const std::function<Datenbank*()>& verbindung)
{
    desktopresteEntfernen();
    // A list that stands but cannot be read may hold a run being booked:
    // its draft stays, and the list is not built anew over it.
    QString lesefehler;
    auto zeilen = Zahlungsliste::laden(Zahlungsliste::pfad(), &lesefehler);
    if (!lesefehler.isEmpty()) {
        meldung(unlesbar(lesefehler), Symbol::Kritisch);
        return Nachholung::offen;
    }
    const Listenstand stand = zeilen ? Zahlungsliste::stand(*zeilen) : Listenstand();
    if (stand.art == Listenstand::geschrieben && stand.mitHinweis())
        return geschriebenenLaufNachholen(*zeilen);
    if (stand.art != Listenstand::inBuchung) {
        entwuerfeNachholen(Listenstand());
        return Nachholung::keine;
    }
    QVector<int> geschriebene;
    for (int i = 0; i < int(zeilen->size()); ++i)
        if ((*zeilen)[i].stand.art == Listenstand::inBuchung && (*zeilen)[i].stand.imDatei)
            geschriebene.append(i);
    Datenbank* db = verbindung();
    const std::optional<bool> gebucht =
        db ? Lastschriftausgleich::gebucht(*db, ausgleichevon(*zeilen, geschriebene), stand.buchungsdatum,
                                           stand.journalmarke)
           : std::nullopt;
    const QString name = laufname(lauf(*zeilen));
    if (!gebucht) {
        meldung(name + QStringLiteral(" wurde unterbrochen, und die Datenbank ist nicht zugänglich, um zu prüfen, ob "
                                      "ihre Beträge gebucht sind. Die Zahlungsliste bleibt gesperrt, bis das geprüft "
                                      "werden kann."),
                Symbol::Kritisch);
        return Nachholung::offen;
    }
    if (!*gebucht) {
        entwuerfeEntfernen();
        for (Zahlungszeile& z : *zeilen)
            z.stand = Listenstand();
        if (!listeSpeichern(*zeilen, QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden."),
                            Symbol::Kritisch))
            return Nachholung::offen;
        meldung(name + QStringLiteral(" wurde unterbrochen, bevor ihre Beträge gebucht waren. Es wurde nichts gebucht "
                                      "und keine Datei abgelegt; bitte erstellen Sie die Datenträgerdatei erneut."),
                Symbol::Warnung);
        return Nachholung::erledigt;
    }
    return gebuchtenLaufAbschliessen(*zeilen, geschriebene);
}

namespace {

QString gebuchttext(const QVector<Zahlungszeile>& zeilen)
{
    return laufname(lauf(zeilen)) + QStringLiteral(" wurde unterbrochen, nachdem ihre Beträge als bezahlt gebucht waren.");
}

// Marks the run written, keeping what the opening has still to tell of it
// until it has: `hinweis`, and the note to be made when `notizNachholen`.
bool alsgeschriebenSpeichern(QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene,
                             Listenstand::Hinweis hinweis, bool notizNachholen)
{
    Listenstand stand = lauf(zeilen);
    stand.hinweis = hinweis;
    stand.notizNachholen = notizNachholen;
    alsgeschriebenmarkieren(zeilen, geschriebene, stand);
    return listeSpeichern(zeilen, QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden."),
                          Symbol::Kritisch);
}

// The request to book back the payments of `stand`'s run, whose file is
// not given out: once the run's book-back was asked, that it was, and
// nothing new; shown again after a kill, that it may have been done.
QString rueckbuchungstext(const Listenstand& stand, bool wiederholt)
{
    const QString gebucht = laufname(stand)
                            + QStringLiteral(" wurde unterbrochen, nachdem ihre Beträge als bezahlt gebucht waren. Ihre "
                                             "Datei wird nicht ausgegeben.");
    if (stand.rueckbuchungVerlangt)
        return gebucht
               + QStringLiteral(" Die Rückbuchung ihrer Zahlungen wurde bereits verlangt; es ist nichts Neues "
                                "zurückzubuchen.");
    return gebucht + QStringLiteral(" Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück.")
           + (wiederholt ? QStringLiteral(" Haben Sie diese Zahlungen bereits zurückgebucht, buchen Sie sie nicht "
                                          "noch einmal zurück.")
                         : QString());
}

} // namespace

// A run marked written with a request not yet shown, or a note not yet
// made: the note is made, the request shown, and only then is the mark
// cleared (a note still not made keeps its mark).
Lastschriftlauf::Nachholung Lastschriftlauf::geschriebenenLaufNachholen(QVector<Zahlungszeile>& zeilen)
{
    const Listenstand stand = Zahlungsliste::stand(zeilen);
    const bool notizFehlt = entwuerfeNachholen(stand);
    if (stand.hinweis == Listenstand::Hinweis::rueckbuchung)
        meldung(rueckbuchungstext(stand, true), Symbol::Warnung);
    if (stand.hinweis == Listenstand::Hinweis::abgabe) {
        // The desktop's copy is named when it is this run's file.
        const bool desktop = !betriebssystem().desktopordner().isEmpty()
                             && Bankdateikennung::lesen(desktopdatei(QStringLiteral("SEPA-LST.XML")))
                                        .value_or(Bankdateikennung())
                                        .nachrichtenid
                                    == stand.nachrichtenid;
        meldung(laufname(stand) + QStringLiteral(" wurde als ") + dateipfad() + QStringLiteral(" abgelegt")
                    + (desktop ? QStringLiteral(", eine Kopie auf dem Desktop als ")
                                     + desktopdatei(QStringLiteral("SEPA-LST.XML"))
                               : QString())
                    + QStringLiteral(".") + dieselbeDatei(),
                Symbol::Warnung);
    }
    if (stand.hinweis == Listenstand::Hinweis::keiner && notizFehlt == stand.notizNachholen)
        return Nachholung::keine;
    hinweiseSpeichern(zeilen, Listenstand::Hinweis::keiner, notizFehlt, false);
    return Nachholung::erledigt;
}

// A run whose booking took place: its file and note go in place and to the
// desktop, and the list is marked written; a file that still cannot be put
// in place keeps the run as it is. The request to give the file to the
// bank is marked before it is shown, so a run ended in between leaves it
// for the next opening; a file that stood in place before this opening
// may have been named already, and is named as the same file.
Lastschriftlauf::Nachholung Lastschriftlauf::gebuchtenLaufAbschliessen(QVector<Zahlungszeile>& zeilen,
                                                                         const QVector<int>& geschriebene)
{
    const Ablage ablage = dateiablegen(Bankdateikennung::erwartet(zeilen));
    if (ablage.art == Ablage::spaeter) {
        meldung(Textdatei::schreibfehlermeldung(gebuchttext(zeilen) + QStringLiteral(" Die Datei ") + dateipfad()
                                                    + QStringLiteral(" konnte noch nicht abgelegt werden; die fertige "
                                                                     "Datei bleibt erhalten und wird beim nächsten "
                                                                     "Öffnen des Fensters abgelegt."),
                                                ablage.fehler),
                Symbol::Kritisch);
        return Nachholung::offen;
    }
    if (ablage.art != Ablage::abgelegt)
        return zurueckbuchenLassen(zeilen, geschriebene, ablage);
    const Notizablage notiz = notizBereitstellen(ablage.kopf->nachrichtenid);
    const Desktopkopien kopien = kopieren(true, notiz.abgelegt);
    QString text = gebuchttext(zeilen) + QStringLiteral(" Die Datei liegt jetzt als ") + dateipfad()
                   + (notiz.abgelegt ? QStringLiteral(", ihr Begleitzettel als ") + notizpfad() : QString())
                   + QStringLiteral(" bereit.");
    if (!alsgeschriebenSpeichern(zeilen, geschriebene, Listenstand::Hinweis::abgabe, !notiz.erstellfehler.isEmpty()))
        return Nachholung::offen;
    if (kopien.datei)
        text += QStringLiteral(" Eine Kopie liegt auf dem Desktop als ") + desktopdatei(QStringLiteral("SEPA-LST.XML"))
                + (kopien.notiz ? QStringLiteral(" und ") + desktopdatei(QStringLiteral("sepa.htm")) : QString())
                + QStringLiteral(".");
    text += ablage.vorher ? dieselbeDatei() : QStringLiteral(" Bitte geben Sie die Datei der Bank.");
    if (!notiz.abgelegt)
        text += zeilenumbruch + zeilenumbruch + notiztext(notiz);
    if (!kopien.fehler.isEmpty())
        text += zeilenumbruch + zeilenumbruch + kopien.fehler;
    meldung(text, Symbol::Warnung);
    hinweisGezeigt(zeilen);
    return Nachholung::erledigt;
}

// A booked run without a file of its own: what stands in the data folder
// is an earlier run's and goes rather than be handed out for this one, and
// the payments are to be booked back. The request is marked before it is
// shown and cleared after, so a run ended in between leaves it for the
// next opening. A draft that is not the run's and cannot be removed keeps
// the run marked, so each opening says so again until it is gone, and
// the mark remembers that the book-back was asked: the opening that
// finally removes the draft says so and asks nothing new.
Lastschriftlauf::Nachholung Lastschriftlauf::zurueckbuchenLassen(QVector<Zahlungszeile>& zeilen,
                                                                  const QVector<int>& geschriebene, const Ablage& ablage)
{
    const QString fremdfehler = fremdeEntfernen();
    const Listenstand stand = lauf(zeilen);
    // What stands decides, not what a removal answered.
    const bool bleibt = !Dateiersetzung::nichtvorhanden(entwurfpfad());
    if (!bleibt && !alsgeschriebenSpeichern(zeilen, geschriebene, Listenstand::Hinweis::rueckbuchung, false))
        return Nachholung::offen;
    const QString bitte = QStringLiteral(" Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück.");
    const QString nichtAbgelegt = gebuchttext(zeilen) + QStringLiteral(" Die Datei konnte nicht abgelegt werden: ")
                                  + ablage.fehler + QStringLiteral(".");
    QString text;
    if (bleibt)
        text = nichtAbgelegt
               + QStringLiteral(" Die fertige Datei wird nicht ausgegeben, kann aber nicht entfernt werden; bis das "
                                "gelingt, bleibt die Zahlungsliste gesperrt, und dieser Hinweis erscheint bei jedem "
                                "Öffnen des Fensters.")
               + bitte + zeilenumbruch + zeilenumbruch + ablage.entfernfehler;
    else if (stand.rueckbuchungVerlangt)
        text = rueckbuchungstext(stand, false)
               + QStringLiteral(" Die fertige Datei ist jetzt entfernt, und die Zahlungsliste ist wieder frei.");
    else
        text = nichtAbgelegt + bitte;
    if (!fremdfehler.isEmpty())
        text += zeilenumbruch + zeilenumbruch
                + Textdatei::schreibfehlermeldung(QStringLiteral("Die SEPA-Dateien eines früheren Laufs konnten "
                                                                 "nicht entfernt werden. Bitte geben Sie sie nicht "
                                                                 "der Bank."),
                                                  fremdfehler);
    meldung(text, Symbol::Warnung);
    if (!bleibt) {
        hinweisGezeigt(zeilen);
        return Nachholung::erledigt;
    }
    if (!stand.rueckbuchungVerlangt)
        hinweiseSpeichern(zeilen, Listenstand::Hinweis::keiner, false, true);
    return Nachholung::offen;
}

QString Lastschriftlauf::epclatein(const QString& text)
{
    static const QString erlaubt = QStringLiteral("/-?:().,'+ ");
    const auto epc = [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || erlaubt.contains(c));
    };
    QString aus;
    aus.reserve(text.size());
    for (const char32_t zeichen : text.toUcs4()) {
        if (zeichen == U'&') {
            aus += QLatin1Char('+');
        } else if (zeichen == U'`') {
            // A list of an older run showed a stored apostrophe as a grave
            // accent; the file takes the apostrophe it stands for.
            aus += QLatin1Char('\'');
        } else if (zeichen < 128) {
            const QChar c{char16_t(zeichen)};
            aus += epc(c) ? c : QLatin1Char(' ');
        } else {
            const QString latein = lateinform(zeichen);
            aus += latein.isEmpty() ? QStringLiteral(" ") : latein;
        }
    }
    return aus;
}
