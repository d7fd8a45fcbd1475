#include "finance/sepa/lastschrift/Lastschriftlauf.h"

#include "core/Datumprozeduren.h"
#include "core/Programmvariablen.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "platform/Betriebssystem.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDate>
#include <QFile>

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

Sepalastschrift::Satz satzvon(const Zahlungszeile& z)
{
    QString betrag = z.zellen[Zahlungszeile::betrag];
    betrag.replace(QLatin1Char(','), QLatin1Char('.'));
    return {z.zellen[Zahlungszeile::refid],      betrag,
            z.zellen[Zahlungszeile::zahler],     z.zellen[Zahlungszeile::iban],
            z.zellen[Zahlungszeile::bic],        z.zellen[Zahlungszeile::verwendung],
            z.zellen[Zahlungszeile::mandatid],   z.zellen[Zahlungszeile::mandatsdatum]};
}

} // namespace

Lastschriftlauf::Lastschriftlauf(Sepawahl& wahl, const QVector<Zahlungszeile>& zeilen)
    : m_wahl(wahl), m_zeilen(zeilen)
{
}

QString Lastschriftlauf::dateipfad()
{
    return datenordner + QStringLiteral("SEPA-LST.XML");
}

QString Lastschriftlauf::notizpfad()
{
    return datenordner + QStringLiteral("sepa.htm");
}

void Lastschriftlauf::korrekturenAnbieten()
{
    if (m_wahl.refid.trimmed().isEmpty()
        && frage(QStringLiteral("Sie haben keine Sammler-Referenz angegeben. Soll hier das aktuelle Datum JJJJMMTT "
                                "eintragen werden?"))
               == Antwort::Ja)
        m_wahl.refid = sortierdatumbilden(berechnungsdatum);
    if (mandatsdatumAusserhalb(m_wahl.mandatsdatum)
        && frage(QStringLiteral("Das Mandatsdatum sollte nach 2013 und 10 Tage vor dem aktuellen Datum sein. Das ist "
                                "aktuell nicht der Fall. Soll das Mandatsdatum 10 Tage vor dem heutigen Datum "
                                "eingestellt werden?"))
               == Antwort::Ja)
        m_wahl.mandatsdatum = text(stichtag().addDays(-10));
    const QDate ausfuehrung = datum(m_wahl.datum);
    if ((!ausfuehrung.isValid() || stichtag().daysTo(ausfuehrung) < 8)
        && frage(QStringLiteral("Das Ausführungsdatum bei SEPA muss mindestens 6 Arbeitstage nach dem aktuellen "
                                "Datum liegen. Das ist aktuell nicht der Fall. Soll das Ausführungsdatum 8 Tage (aus "
                                "Sicherheitsgründen wegen Wochende) nach dem heutigen Datum eingestellt werden?"))
               == Antwort::Ja)
        m_wahl.datum = text(stichtag().addDays(8));
}

QStringList Lastschriftlauf::fehlerzeilen() const
{
    QStringList fehler;
    for (const QString* feld : {&m_wahl.name, &m_wahl.cdtrid, &m_wahl.bic, &m_wahl.ktoinhaber, &m_wahl.refid,
                                &m_wahl.iban})
        if (feld->trimmed().isEmpty()) {
            fehler << QStringLiteral("...Die Empfängerdaten (Verein) sind nicht alle eingetragen.");
            break;
        }
    const QDate mandat = datum(m_wahl.mandatsdatum);
    if (mandat.isValid() && sortierdatumbilden(text(mandat)) < QLatin1String("20130101"))
        fehler << QStringLiteral("...das Mandatsdatum sollte nach 2013 und einige Arbeitstage vor dem aktuellen "
                                 "Datum sein.");
    if (mandat.isValid() && mandat.daysTo(stichtag()) < 10)
        fehler << QStringLiteral("...bitte stellen Sie das Mandatsdatum mindestens 10 Tage vor dem aktuellen Datum "
                                 "ein.");
    if (!mandat.isValid())
        fehler << QStringLiteral("...das Mandatsdatum fehlt.");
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
    if (QFile::exists(dateipfad())
        && frage(QStringLiteral("Es existiert bereits eine Datei ") + dateipfad() + QStringLiteral(".")
                     + zeilenumbruch + QStringLiteral("Soll die Datei überschrieben werden?"))
               != Antwort::Ja)
        return;
    if (!schreiben())
        return;
    ausgleichen(verbindung);
    kopieren();
}

bool Lastschriftlauf::schreiben()
{
    Sepalastschrift datei;
    if (datei.erstellen(dateipfad()) < 1) {
        meldung(QStringLiteral("Fehler beim Versuch die Datei '") + dateipfad()
                    + QStringLiteral("' zu erstellen! Bitte beenden Sie ZEB 7.0 und starten Sie ZEB 7.0 nochmals. "
                                     "Falls der Fehler dann noch immer Auftritt, starten Sie bitten den Rechner neu "
                                     "und führen Sie die Funktion dann nochmals aus."),
                Symbol::Kritisch);
        return false;
    }
    const Sepalastschrift::Kopf kopf{m_wahl.name,  m_wahl.ktoinhaber,     m_wahl.iban,
                                     m_wahl.bic,   m_wahl.refid,          m_wahl.datum,
                                     m_wahl.lastschriftart, m_wahl.sequenz, m_wahl.cdtrid};
    if (const int code = datei.init(kopf); code != Sepalastschrift::ok) {
        meldung(kopffehlertext(code), Symbol::Kritisch);
        return false;
    }
    const int anzahl = int(m_zeilen.size());
    for (int i = 0; i < anzahl; ++i) {
        const int code = datei.hinzufuegen(satzvon(m_zeilen[i]));
        if (code == Sepalastschrift::ok) {
            m_geschriebeneZeilen.append(i);
            continue;
        }
        const QString frageText =
            QStringLiteral("Beim Schreiben des Zahlungsaustauch-Datensatzes #%1 %2 ist ein Fehler aufgetreten!")
                .arg(i + 1)
                .arg(m_zeilen[i].zellen[Zahlungszeile::zahler])
            + zeilenumbruch + zeilenumbruch + QStringLiteral("Fehler: %1 %2").arg(code).arg(satzfehlername(code))
            + zeilenumbruch + zeilenumbruch + QStringLiteral("Der Datensatz wird nicht übernommen. Vorgang jetzt abbrechen?");
        if (frage(frageText) == Antwort::Ja) {
            meldung(QStringLiteral("Der Vorgang wurde abgebrochen. Es wurde keine Datenträgerdatei erstellt."));
            return false;
        }
    }
    if (datei.anzahl() == 0) {
        meldung(QStringLiteral("Es wurde keine Datenträgerdatei erstellt, weil kein Datensatz der Zahlungsliste "
                               "übernommen werden konnte."));
        return false;
    }
    if (!datei.beenden()) {
        meldung(QStringLiteral("Die Datei ") + dateipfad()
                    + QStringLiteral(" konnte nicht geschrieben werden. Die bisherige Datei bleibt erhalten."),
                Symbol::Kritisch);
        return false;
    }
    m_geschrieben = true;
    meldung(QStringLiteral("Nun wird noch der Datenträgerbegleitzettel erstellt und unter dem Dateinamen sepa.htm auf "
                           "dem Desktop  und im Ordner ")
            + datenordner + QStringLiteral(" abgelegt."));
    if (!datei.htmlExportieren(notizpfad()))
        meldung(QStringLiteral("Der Datenträger-Begleitzettel konnte nicht ordnungsgemäß erstellt werden!"),
                Symbol::Warnung);
    QString fertig = QStringLiteral("Die SEPA-Dateien (XML-Datei SEPA-LST und HTML-Datei SEPA) wurden ordnungsgemäss "
                                    "im Ordner ")
                     + datenordner
                     + QStringLiteral(" erstellt. Eine Kopie von beiden Dateien wurde auf dem Desktop abgelegt. Die "
                                      "Datei SEPA-LST ist für die Bank notwendig. In der Datei SEPA sehen Sie eine "
                                      "Übersicht über die vorgenommenen Buchungen.");
    if (datei.anzahl() < anzahl)
        fertig += QStringLiteral(" Die Datei enthält %1 von %2 Zahlungen der Liste.").arg(datei.anzahl()).arg(anzahl);
    meldung(fertig);
    return true;
}

void Lastschriftlauf::ausgleichen(const std::function<Datenbank*()>& verbindung)
{
    QVector<Ausgleich> ausgleiche;
    for (const int i : m_geschriebeneZeilen)
        if (!m_zeilen[i].ausgleich.leer())
            ausgleiche.append(m_zeilen[i].ausgleich);
    if (ausgleiche.isEmpty())
        return;
    Datenbank* db = verbindung();
    if (!db || !Lastschriftausgleich::buchen(*db, ausgleiche, berechnungsdatum)) {
        meldung(QStringLiteral("Die eingezogenen Beträge konnten nicht als bezahlt gebucht werden, weil die Datenbank "
                               "nicht zugänglich ist. Bitte buchen Sie die Zahlungen in den Finanzdaten der "
                               "Mitglieder."),
                Symbol::Kritisch);
        return;
    }
    for (const int i : m_geschriebeneZeilen)
        m_zeilen[i].ausgleich = Ausgleich();
    m_listeGeaendert = true;
    if (!Zahlungsliste::speichern(m_zeilen))
        meldung(QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden. Bitte lesen Sie die Beiträge "
                               "vor dem nächsten Einzug neu ein, damit nichts doppelt gebucht wird."),
                Symbol::Warnung);
}

void Lastschriftlauf::kopieren()
{
    const QString desktop = betriebssystem().desktopordner();
    if (desktop.isEmpty())
        return;
    Dateiersetzung::kopieren(dateipfad(), desktop + QStringLiteral("/SEPA-LST.XML"));
    if (QFile::exists(notizpfad()))
        Dateiersetzung::kopieren(notizpfad(), desktop + QStringLiteral("/sepa.htm"));
}
