/*
 * Runs the computation on the member database and shows its result as a report.
 * terminlisteerstellen serves both the dialog's button and terminebeimstartberechnen; it passes
 * terminmitgliederlesen to termineberechnen as the member source, answers failures with a message
 * and leaves the decision about the report to berichtgewuenscht. That decision depends on
 * terminplanergeladen, which lasts for the program run and is shared by both ways in.
 */
#include "office/termine/Terminliste.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "office/Kalenderdatum.h"
#include "office/termine/Terminplanerdatei.h"
#include "output/Berichtsausgabe.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/Sanduhr.h"

#include <QFileInfo>

#include <optional>

int terminplanergeladen = 0;

namespace {

const QString rechenfehlertext = QStringLiteral("Bei der Datumberechnung ist ein Fehler aufgetreten.");

// A date column as the file keeps it: ISO text, a time of day after it
// ignored. Anything else counts as not set.
QDate isodatum(std::string_view text)
{
    // Length and hyphens are tested first, so the digit reading below never leaves the text.
    // "2024-03-05 00:00:00" passes, and only its first ten characters count.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
    // Digits where digits belong, nearly every date: read at once.
    const auto ziffern = [&text](std::size_t von, std::size_t bis) {
        int wert = 0;
        for (std::size_t i = von; i < bis; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return -1;
            wert = wert * 10 + (text[i] - '0');
        }
        return wert;
    };
    const int jahr = ziffern(0, 4);
    const int monat = ziffern(5, 7);
    const int tag = ziffern(8, 10);
    // -1 marks a part that is not all digits; then Qt's own parser gets the ten characters. An
    // impossible day such as 2023-02-30 gives an invalid QDate and so counts as not set.
    if (jahr < 0 || monat < 0 || tag < 0)
        return QDate::fromString(QString::fromLatin1(text.data(), 10), Qt::ISODate);
    return QDate(jahr, monat, tag);
}

QString utf8text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The first computation of the program run asks before it shows anything
// and says nothing when nothing is due; every later one shows the report.
bool berichtgewuenscht(const QVector<Fundzeile>& zeilen)
{
    if (terminplanergeladen != 0)
        return true;
    // Set before the result is looked at, so a first computation that finds nothing or is declined
    // counts as the first as well.
    terminplanergeladen = 1;
    if (zeilen.isEmpty())
        return false;
    return frage(QStringLiteral("Im ausgewählten Termin-Zeitraum wurden in der Terminverwaltung anstehende Termine "
                                "gefunden.")
                     + zeilenumbruch + zeilenumbruch
                     + QStringLiteral("Sollen die anstehenden Termine angezeigt werden?"),
                 Antwort::Ja)
           == Antwort::Ja;
}

} // namespace

bool terminmitgliederlesen(const QString& datenbank, const std::function<void(const Terminmitglied&)>& besucher)
{
    Datenbank db;
    if (!db.oeffnen(datenbank))
        return false;
    Vorwaertsabfrage abfrage(db, QStringLiteral("select Nachname, Vorname, Geburtsdatum, Eintrittsdatum, "
                                                "Hochzeitsdatum, Verstorben_am from mitglieder"));
    // One object serves all rows and is overwritten for each, so a visitor has to copy what it
    // wants to keep.
    Terminmitglied m;
    while (abfrage.naechste()) {
        m.nachname = utf8text(abfrage.text(0));
        m.vorname = utf8text(abfrage.text(1));
        m.geburtsdatum = isodatum(abfrage.text(2));
        m.eintrittsdatum = isodatum(abfrage.text(3));
        m.hochzeitsdatum = isodatum(abfrage.text(4));
        m.verstorbenAm = isodatum(abfrage.text(5));
        besucher(m);
    }
    return abfrage.ok();
}

QVector<Fundzeile> terminlisteerstellen(Terminplanerwerte& werte)
{
    std::optional<Sanduhr> sanduhr;
    sanduhr.emplace();
    const QString pfad = datenbankpfad;
    const Terminergebnis ergebnis = termineberechnen(
        werte, kalendertag(berechnungsdatum),
        [&pfad](const std::function<void(const Terminmitglied&)>& besucher) {
            return terminmitgliederlesen(pfad, besucher);
        });
    // The hourglass ends before a message or question opens; the optional is there so that it can
    // end before the function does.
    sanduhr.reset();
    switch (ergebnis.art) {
    case Terminergebnis::Art::ZeitraumUngueltig:
        meldung(QStringLiteral("Berechnungszeitraum (Tage) muß größer 0 sein!"), Symbol::Information);
        return {};
    case Terminergebnis::Art::Rechenfehler:
        meldung(rechenfehlertext, Symbol::Information);
        return {};
    case Terminergebnis::Art::Gefunden:
        break;
    }
    uebergabetext = datumtextbilden(ergebnis.beginn);
    // The rows go back even when no report is wanted, so the dialog can still fill li1.
    if (!berichtgewuenscht(ergebnis.zeilen))
        return ergebnis.zeilen;
    Berichtsdatei datei(QStringLiteral("TERMINE.TXT"));
    listenkopfschreiben(datei);
    terminberichtschreiben(datei, ergebnis, berechnungsdatum);
    berichtzeigen(datei);
    return ergebnis.zeilen;
}

void terminebeimstartberechnen()
{
    // A member's own login sees no other member's dates (the planner's
    // menu is closed to it as well).
    if (!QFileInfo(Terminplanerdatei::pfad()).isFile() || !terminelisten() || Zugriffsrechte::aktuell().persoenlich())
        return;
    Terminplanerwerte werte;
    if (Terminplanerdatei::lesen(Terminplanerdatei::pfad(), werte) != Terminplanerdatei::Lesestand::Gelesen)
        return;
    // Taken separately because the boxes are not kept in the planner file; without them no member
    // box would be ticked and the members would be left out.
    werte.kontermin = Terminplanerdatei::kaestenlesen();
    terminlisteerstellen(werte);
}
