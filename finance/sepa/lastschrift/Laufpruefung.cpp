/*
 * Checks a direct-debit run before its file is written and builds the texts and ids for that file.
 * korrekturenAnbieten changes m_wahl wherever the user accepts an offer; fehlerzeilen changes
 * nothing and lists what still stands in the way, so it sees the corrections only when it runs
 * after them. Both measure dates against stichtag and look at the window's mandate date only while
 * ohneMandatsdatum finds rows that need it. Free text for the bank passes through epclatein first.
 */
#include "finance/sepa/lastschrift/Laufpruefung.h"

#include "core/Berechnungsdatum.h"
#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/Zeilenzeichen.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "platform/Dialoge.h"
#include "platform/Zeichensatz.h"

#include <QDateTime>

namespace Laufpruefung {

QDate datum(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

QString datumtext(const QDate& d)
{
    return d.toString(QStringLiteral("dd.MM.yyyy"));
}

QDate stichtag()
{
    return datum(berechnungsdatum);
}

QString eigenesMandatsdatum(const Zahlungszeile& z)
{
    const QString mandat = z.zellen[Zahlungszeile::mandatsdatum].trimmed();
    // Unreadable text counts as no date, so satzvon gives such a row the window's date instead of
    // passing the text on. A readable date comes back trimmed but not reformatted.
    return datum(mandat).isValid() ? mandat : QString();
}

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
    // The values fill the record by position, so their order has to follow the fields of Satz.
    // IBAN and BIC go in as the cells hold them; the other texts are transliterated.
    return {epc(Zahlungszeile::refid),    betrag,
            epc(Zahlungszeile::zahler),   z.zellen[Zahlungszeile::iban],
            z.zellen[Zahlungszeile::bic], epc(Zahlungszeile::verwendung),
            epc(Zahlungszeile::mandatid),
            eigenesMandatsdatum(z).isEmpty() ? ersatzmandatsdatum : eigenesMandatsdatum(z)};
}

QString zahlungsinformationsid(const QString& refid)
{
    // Kept between calls: if the clock stands still or was set back, the id takes the last time
    // plus one millisecond, so two calls at ...123 give ...123 and ...124. UTC avoids the hour
    // that local time repeats when summer time ends.
    static QDateTime letzte;
    QDateTime jetzt = QDateTime::currentDateTimeUtc();
    if (letzte.isValid() && jetzt <= letzte)
        jetzt = letzte.addMSecs(1);
    letzte = jetzt;
    const QString zeit = jetzt.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
    const QString referenz = Sepalastschrift::epctext(Lastschriftlauf::epclatein(refid), 35).remove(QLatin1Char(' '));
    // The time takes 17 digits and the hyphen one, which leaves 35 - 1 - 17 = 17 characters for
    // the reference. Only the reference is cut, because the time is what keeps ids apart.
    return referenz.left(35 - 1 - int(zeit.size())) + QLatin1Char('-') + zeit;
}

QString endezuendeid(const Zahlungszeile& z)
{
    // Starts from the same transliterated cell as the first field of satzvon, cut to the 35
    // characters an end-to-end id may have.
    return Sepalastschrift::epctext(Lastschriftlauf::epclatein(z.zellen[Zahlungszeile::refid]), 35);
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
    // 301 and 302 also occur in kopffehlertext, where they concern the club's own account; here
    // they concern the payer's. The caller has to know which step returned the code.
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

} // namespace Laufpruefung

namespace {

bool mandatsdatumAusserhalb(const QString& mandat)
{
    using namespace Laufpruefung;
    const QDate d = datum(mandat);
    // daysTo is positive for a mandate date before the reference date and negative for a later
    // one, so future dates fail the same test. Counted from 20.09.2024, the 10.09.2024 gives 10
    // and passes, the 11.09.2024 gives 9 and does not. The last test compares year-first texts,
    // whose alphabetical order is that of the dates.
    return !d.isValid() || d.daysTo(stichtag()) < 10 || sortierdatumbilden(datumtext(d)) < QLatin1String("20130101");
}

} // namespace

// Makes up to three independent offers. A refused one leaves its value as it was, and the next is
// still made.
void Lastschriftlauf::korrekturenAnbieten()
{
    using namespace Laufpruefung;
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
        // Exactly 10 days back is the latest date mandatsdatumAusserhalb accepts, so the same
        // question does not come up again on the same reference date.
        m_wahl.mandatsdatum = datumtext(stichtag().addDays(-10));
        korrekturzeigen();
    }
    const QDate ausfuehrung = datum(m_wahl.datum);
    // Calendar days are counted: from 20.09.2024, the 28.09.2024 gives 8 and asks nothing, the
    // 27.09.2024 gives 7 and asks.
    if ((!ausfuehrung.isValid() || stichtag().daysTo(ausfuehrung) < 8)
        && frage(QStringLiteral("Das Ausführungsdatum bei SEPA muss mindestens 6 Arbeitstage nach dem aktuellen "
                                "Datum liegen. Das ist aktuell nicht der Fall. Soll das Ausführungsdatum 8 Tage (aus "
                                "Sicherheitsgründen wegen Wochende) nach dem heutigen Datum eingestellt werden?"))
               == Antwort::Ja) {
        m_wahl.datum = datumtext(stichtag().addDays(8));
        korrekturzeigen();
    }
}

void Lastschriftlauf::korrekturzeigen() const
{
    // The callback is optional; m_wahl is already changed when it is called. It gets the new
    // values before the next question appears.
    if (m_korrekturanzeige)
        m_korrekturanzeige(m_wahl);
}

QString Lastschriftlauf::ersatzmandatsfrage(const QStringList& ohneMandat) const
{
    using namespace Laufpruefung;
    const QString jetzt = datum(m_wahl.mandatsdatum).isValid()
                              ? QStringLiteral("ist der ") + m_wahl.mandatsdatum.trimmed()
                              : QStringLiteral("ist leer");
    constexpr int hoechstens = 20;
    const QString namen = meldungszeilen(ohneMandat, hoechstens) + zeilenumbruch;
    // Each arg() belongs to the literal directly before it and runs before the parts are joined,
    // so a "%1" in a payer's name is not taken for a placeholder.
    return (ohneMandat.size() == 1 ? QStringLiteral("Für eine Zahlung der Liste ist kein Mandatsdatum eingetragen:")
                                   : QStringLiteral("Für %1 Zahlungen der Liste ist kein Mandatsdatum eingetragen:")
                                         .arg(ohneMandat.size()))
           + zeilenumbruch + zeilenumbruch + namen + zeilenumbruch
           + QStringLiteral("Für sie gilt das Mandatsdatum auf dem Reiter \"Empfängerdaten (Verein)\". Es ")
           + jetzt
           + QStringLiteral(" und sollte nach 2013 und mindestens 10 Tage vor dem aktuellen Datum liegen. Soll dort "
                            "der %1 (10 Tage vor dem heutigen Datum) eingetragen werden? Die Mandatsdaten der "
                            "Mitglieder bleiben unverändert.")
                 .arg(datumtext(stichtag().addDays(-10)));
}

QStringList Lastschriftlauf::fehlerzeilen() const
{
    using namespace Laufpruefung;
    QStringList fehler;
    // The club's BIC, like the members', is needed only outside the EEA.
    QString bic = Sepalastschrift::bicerforderlich(m_wahl.iban) ? m_wahl.bic : QStringLiteral("-");
    // The hyphen put into bic counts as filled, so a missing BIC is reported only where
    // bicerforderlich asks for one. One message covers all six fields, hence the break at the
    // first empty one.
    for (const QString* feld : {&m_wahl.name, &m_wahl.cdtrid, &bic, &m_wahl.ktoinhaber, &m_wahl.refid, &m_wahl.iban})
        if (feld->trimmed().isEmpty()) {
            fehler << QStringLiteral("...Die Empfängerdaten (Verein) sind nicht alle eingetragen.");
            break;
        }
    // With a date of its own in every row the window's mandate date is never used, so even an
    // empty one is no error then.
    if (!ohneMandatsdatum(m_zeilen).isEmpty()) {
        const QDate mandat = datum(m_wahl.mandatsdatum);
        if (mandat.isValid() && sortierdatumbilden(datumtext(mandat)) < QLatin1String("20130101"))
            fehler << QStringLiteral("...das Mandatsdatum sollte nach 2013 und einige Arbeitstage vor dem aktuellen "
                                     "Datum sein.");
        if (mandat.isValid() && mandat.daysTo(stichtag()) < 10)
            fehler << QStringLiteral("...bitte stellen Sie das Mandatsdatum mindestens 10 Tage vor dem aktuellen "
                                     "Datum ein.");
        if (!mandat.isValid())
            fehler << QStringLiteral("...das Mandatsdatum fehlt.");
    }
    // Less strict than the offer in korrekturenAnbieten: a date three days ahead is asked about
    // there but gives no error here. It must lie after both the reference date and the computer's
    // date, as the two can differ.
    const QDate ausfuehrung = datum(m_wahl.datum);
    if (!ausfuehrung.isValid())
        fehler << QStringLiteral("...der Ausführungsterin fehlt.");
    else if (ausfuehrung <= stichtag() || ausfuehrung <= QDate::currentDate())
        fehler << QStringLiteral("...der Ausführungstermin nicht in der Zukunft liegt.");
    return fehler;
}

QString Lastschriftlauf::epclatein(const QString& text)
{
    static const QString erlaubt = QStringLiteral("/-?:().,'+ ");
    // The limit of 128 is needed because isLetterOrNumber also accepts letters such as "ä" or
    // Greek ones.
    const auto epc = [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || erlaubt.contains(c));
    };
    QString aus;
    aus.reserve(text.size());
    // Whole code points are read, so a character stored as a surrogate pair is looked up once and
    // not as two halves.
    for (const char32_t zeichen : text.toUcs4()) {
        if (zeichen == U'&') {
            aus += QLatin1Char('+');
        } else if (zeichen == U'`') {
            // A list of an older run showed a stored apostrophe as a grave
            // accent; the file takes the apostrophe it stands for.
            aus += QLatin1Char('\'');
        } else if (zeichen < 128) {
            const QChar c{char16_t(zeichen)};
            // Other ASCII characters become blanks, not nothing, so words stay apart: "A&B_1"
            // gives "A+B 1".
            aus += epc(c) ? c : QLatin1Char(' ');
        } else {
            const QString latein = lateinform(zeichen);
            aus += latein.isEmpty() ? QStringLiteral(" ") : latein;
        }
    }
    return aus;
}
