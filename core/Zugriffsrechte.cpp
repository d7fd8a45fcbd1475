/*
 * Answers what a login may do from a level, a string of rights digits and a member ID that are
 * fixed at construction, and remembers the reports written in this run. The set of report paths
 * belongs to the program, not to a login: berichtvermerken() fills it, and berichtZeigen() asks it
 * for everyone but the MASTER.
 */
#include "core/Zugriffsrechte.h"

#include "core/Passwortkodierung.h"
#include "core/Anmeldung.h"
#include "platform/Dialoge.h"

#include <QFileInfo>
#include <QSet>

#include <utility>

namespace {

QSet<QString>& berichte()
{
    static QSet<QString> geschrieben;
    return geschrieben;
}

// A bare name stands in the working folder, which stays the data folder
// for the whole run.
QString berichtsschluessel(const QString& pfad)
{
    // Makes a bare name and the full path of the same file one key.
    return QFileInfo(pfad).absoluteFilePath();
}

} // namespace

Zugriffsrechte::Zugriffsrechte(int stufe, QString rechte, int mitglied)
    : m_stufe(stufe), m_rechte(std::move(rechte)), m_mitglied(mitglied)
{
}

Zugriffsrechte Zugriffsrechte::aktuell()
{
    // A snapshot: later changes to the globals don't reach an object already built. An ID text
    // that is empty or no number becomes 0, which mitgliedSichtbar() treats as unknown.
    return Zugriffsrechte(passwortstufe, benutzerrechte, anmeldestand.mitgliedid.trimmed().toInt());
}

bool Zugriffsrechte::mitgliedSichtbar(int id) const
{
    // A personal login whose member is unknown sees no one.
    return !persoenlich() || (m_mitglied > 0 && id == m_mitglied);
}

bool Zugriffsrechte::personendatenAendern() const
{
    return !nurLesen() && m_rechte.mid(0, 1) != QLatin1String("1");
}

bool Zugriffsrechte::finanzdatenSehen() const
{
    return m_rechte.mid(1, 1) != QLatin1String("1");
}

bool Zugriffsrechte::buchen() const
{
    return m_stufe >= 0 && m_stufe <= 4 && finanzdatenSehen();
}

bool Zugriffsrechte::mailen() const
{
    return m_stufe >= 0 && m_stufe <= 4;
}

bool Zugriffsrechte::einstellungenAendern() const
{
    return m_stufe >= 0 && m_stufe <= 4;
}

bool Zugriffsrechte::vereinsdateienSchreiben() const
{
    return m_stufe >= 0 && m_stufe <= 4;
}

bool Zugriffsrechte::datenbestandErsetzen() const
{
    // The level is tested here as well because personendatenAendern() by itself excludes only
    // levels 5 to 9, not level 10.
    return m_stufe >= 0 && m_stufe <= 4 && personendatenAendern() && finanzdatenSehen();
}

bool Zugriffsrechte::berichtZeigen(const QString& pfad) const
{
    return master() || berichtDiesesLaufs(pfad);
}

bool anmeldungErlaubt(bool erlaubt, const QString& verbot)
{
    // The answer is passed through unchanged, so a caller can use the call directly as its guard.
    if (!erlaubt)
        meldung(QStringLiteral("Mit Ihrer Anmeldung ") + verbot, Symbol::Information);
    return erlaubt;
}

void berichtvermerken(const QString& pfad)
{
    berichte().insert(berichtsschluessel(pfad));
}

bool berichtDiesesLaufs(const QString& pfad)
{
    return !pfad.isEmpty() && berichte().contains(berichtsschluessel(pfad));
}

void berichtsvermerkezuruecksetzen()
{
    berichte().clear();
}
