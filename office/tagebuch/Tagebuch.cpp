/*
 * Reads and changes the diary table through one recordset opened over the whole table, and decides
 * which entries a report lists and how they are printed. oeffnen() must come first; until it
 * succeeds, reads give nothing and changes fail. All row methods move the same cursor, so each
 * positions it anew and none relies on where another left it.
 */
#include "office/tagebuch/Tagebuch.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "office/Kalenderdatum.h"
#include "platform/Datenbank.h"

namespace {

// A stored value as the user typed it: the entry fields and the report
// show apostrophes as apostrophes, so that a change stores them unchanged.
QString feldtext(const QVariant& wert)
{
    return regionaltextbilden(wert);
}

QString datumtext(const QVariant& wert)
{
    return jahrergaenzen(feldtext(wert));
}

} // namespace

Tagebuch::Tagebuch(Datenbank& db)
    : m_db(db)
{
}

Tagebuch::~Tagebuch() = default;

bool Tagebuch::oeffnen()
{
    m_rs = m_db.oeffnenRecordset(QStringLiteral("select * from tagebuch"));
    return m_rs != nullptr;
}

QVector<QStringList> Tagebuch::listenzeilen()
{
    QVector<QStringList> zeilen;
    if (!m_rs)
        return zeilen;
    for (m_rs->moveFirst(); !m_rs->eof(); m_rs->moveNext())
        zeilen.append({datumtext(m_rs->feld(QStringLiteral("Datum"))), feldtext(m_rs->feld(QStringLiteral("Ueberschrift"))),
                       feldtext(m_rs->feld(QStringLiteral("ID")))});
    return zeilen;
}

// On success the cursor stands on the row, which eintrag(), aendern() and loeschen() rely on.
bool Tagebuch::finden(int id)
{
    return m_rs && m_rs->findFirst(QStringLiteral("id = ") + QString::number(id)) && !m_rs->noMatch();
}

std::optional<Tagebucheintrag> Tagebuch::eintrag(int id)
{
    if (!finden(id))
        return std::nullopt;
    return Tagebucheintrag{id, datumtext(m_rs->feld(QStringLiteral("Datum"))),
                           feldtext(m_rs->feld(QStringLiteral("Ueberschrift"))),
                           feldtext(m_rs->feld(QStringLiteral("Inhalt")))};
}

// Needs a row already opened by addNew() or edit(). When the update fails, the pending row is
// dropped so that the recordset can be used for the next step.
bool Tagebuch::schreiben(const QString& datum, const QString& ueberschrift, const QString& inhalt)
{
    m_rs->setzeFeld(QStringLiteral("Datum"), datum.trimmed());
    m_rs->setzeFeld(QStringLiteral("Ueberschrift"), ueberschrift.trimmed());
    m_rs->setzeFeld(QStringLiteral("Inhalt"), inhalt);
    if (m_rs->update())
        return true;
    m_rs->cancelUpdate();
    return false;
}

std::optional<int> Tagebuch::einfuegen(const QString& datum, const QString& ueberschrift, const QString& inhalt)
{
    if (!m_rs || !m_rs->addNew() || !schreiben(datum, ueberschrift, inhalt))
        return std::nullopt;
    // The ID is not among the fields written here, so the cursor is moved to the row just stored
    // to read it.
    m_rs->setBookmark(m_rs->lastModified());
    return m_rs->feld(QStringLiteral("ID")).toInt();
}

bool Tagebuch::aendern(int id, const QString& datum, const QString& ueberschrift, const QString& inhalt)
{
    return finden(id) && m_rs->edit() && schreiben(datum, ueberschrift, inhalt);
}

bool Tagebuch::loeschen(int id)
{
    return finden(id) && m_rs->delete_();
}

// Only the range and the single entry have preconditions; an empty result means the report may
// run.
QStringList protokollauswahlfehler(const Protokollauswahl& auswahl, bool gewaehlt)
{
    QStringList fehler;
    if (auswahl.option == 1 && (!kalendertaggueltig(auswahl.von) || !kalendertaggueltig(auswahl.bis)))
        fehler << QStringLiteral("...der Zeitbereich (Datum von...bis korrekt eingegeben werden muß.");
    if (auswahl.option == 3 && !gewaehlt)
        fehler << QStringLiteral("...in der Protokoll-Liste kein Eintrag ausgewählt wurde.");
    return fehler;
}

bool protokollgelistet(const Protokollauswahl& auswahl, const QString& datum, bool aktuell)
{
    const QString schluessel = sortierdatumbilden(datum);
    switch (auswahl.option) {
    case 0:
        return true;
    case 1:
        // Both ends belong to the range, compared as sort keys. If the first date is later than
        // the second, no entry matches.
        return sortierdatumbilden(auswahl.von.trimmed()) <= schluessel
               && schluessel <= sortierdatumbilden(auswahl.bis.trimmed());
    case 2:
        return schluessel.left(4) == auswahl.jahr;
    case 3:
        return aktuell;
    default:
        return false;
    }
}

void tagebucheintragschreiben(Berichtsdatei& datei, const Tagebucheintrag& eintrag, bool seitenumbruch)
{
    QString inhalt = eintrag.inhalt;
    // The pair must be replaced before the lone "\r"; the other way round, "a\r\nb" would become
    // "a\n\nb" and gain an empty line.
    inhalt.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    datei.zeile(QStringLiteral("Tagebucheintrag/Protokoll vom ") + eintrag.datum);
    datei.zeile();
    datei.zeile(eintrag.ueberschrift);
    datei.zeile(QString(eintrag.ueberschrift.size(), QLatin1Char('-')));
    // split() keeps empty parts, so blank lines survive and empty content still gives one line.
    for (const QString& zeile : inhalt.split(QLatin1Char('\n')))
        datei.zeile(zeile);
    datei.zeile();
    // Without a page break an empty line takes the place of the "#", so the line count stays the
    // same.
    datei.zeile(seitenumbruch ? QStringLiteral("#") : QString());
    datei.zeile();
}
