#include "finance/sepa/lastschrift/Lastschriftlauf.h"

#include "core/Berechnungsdatum.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "finance/sepa/lastschrift/Betragsaenderung.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "finance/sepa/lastschrift/Laufhinweis.h"
#include "finance/sepa/lastschrift/Laufpruefung.h"
#include "finance/sepa/lastschrift/Laufstand.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>
#include <QFile>
#include <QHash>

#include <cerrno>

namespace {

// The reason a database refused a step, as its layer gives it (the file
// and the system's or the engine's reason); empty when it gave none.
QString datenbankgrund(const Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QString();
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
        meldung(QStringLiteral("Diese Zahlungsliste wurde bereits am ") + Laufstand::zeitpunkttext(stand.zeitpunkt)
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
        Lastschriftablage::entwuerfeEntfernen();
        return;
    }
    const Ablage ablage = Lastschriftablage::dateiablegen(m_kennung);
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
    const Lastschriftablage::Desktopkopien kopien = Lastschriftablage::kopieren(true, notiz);
    // Marked written only now: a run ended before this point is finished
    // by the next opening, desktop copies included. The mark keeps the
    // request to give the file to the bank until it is shown.
    Laufhinweis hinweis(m_zeilen);
    const bool markiert = abschliessen(hinweis, !notizablage.erstellfehler.isEmpty());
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
    hinweis.zeigen(fertig, Symbol::Information);
    if (!kopien.fehler.isEmpty())
        meldung(kopien.fehler, Symbol::Warnung);
    if (markiert)
        hinweis.aufheben();
}

int Lastschriftlauf::ersatzmandate() const
{
    int anzahl = 0;
    for (const int i : m_geschriebeneZeilen)
        if (Laufpruefung::eigenesMandatsdatum(m_zeilen[i]).isEmpty())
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
    using namespace Laufpruefung;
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
            fehler = QStringLiteral("310 Mandatsdatum ") + datumtext(mandat) + QStringLiteral(" liegt in der Zukunft");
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
        const QString fehler = Lastschriftablage::vorigeEntfernen();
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
    const QVector<Ausgleich> ausgleiche = Laufstand::ausgleichevon(m_zeilen, m_geschriebeneZeilen);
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
    if (!Laufstand::speichern(inBuchung, QStringLiteral("Die Datei SEPA.DAT kann nicht geschrieben werden.") + nichtsgebucht,
                        Symbol::Kritisch))
        return false;
    const auto zuruecksetzen = [this] {
        Laufstand::speichern(m_zeilen,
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
        Lastschriftablage::entwuerfeEntfernen();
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
// has, and to make the note when it could not be made: the request's
// mark, which `hinweis` shows and clears. Whether it was marked so.
bool Lastschriftlauf::abschliessen(Laufhinweis& hinweis, bool notizNachholen)
{
    if (!m_gebucht)
        return false;
    Listenstand stand;
    stand.zeitpunkt = m_zeitpunkt;
    stand.nachrichtenid = m_kennung.nachrichtenid;
    stand.notizNachholen = notizNachholen;
    m_listeGeaendert = true;
    return hinweis.alsgeschriebenMarkieren(m_geschriebeneZeilen, stand, Listenstand::Hinweis::abgabe);
}

// The run's own note, said when it is not in place; what became of it.
Lastschriftablage::Notizablage Lastschriftlauf::notizImLaufAblegen(const QString& nachrichtenid) const
{
    Lastschriftablage::Notizablage notiz = Lastschriftablage::notizablegen(nachrichtenid);
    if (!notiz.abgelegt && notiz.fehler.isEmpty())
        notiz.erstellfehler = m_notizfehler.isEmpty() ? Dateiersetzung::schrittfehler(QStringLiteral("Erstellen von"),
                                                                                       notizpfad(), ENOENT)
                                                      : m_notizfehler;
    if (!notiz.abgelegt)
        meldung(Lastschriftablage::notiztext(notiz), Symbol::Warnung);
    return notiz;
}

