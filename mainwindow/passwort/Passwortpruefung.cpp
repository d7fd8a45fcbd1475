/*
 * Compares typed passwords with the ten coded global entries or with a member's row, and writes a
 * new personal password back to that row. The global login needs only its arguments; the personal
 * functions share one recordset, opened at construction. finden() moves that recordset's current
 * row, so reading and writing call it first and touch the fields only when it succeeds. A
 * recordset that did not open makes a lookup fail just like an unknown ID.
 */
#include "mainwindow/passwort/Passwortpruefung.h"

#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"

#include <QRegularExpression>

Anmeldeergebnis globalanmelden(const std::array<QString, 10>& stufenpasswoerter, const QString& eingabe)
{
    Anmeldeergebnis ergebnis;
    // Counts down without stopping at a match, so a lower index overwrites a higher one: with the
    // same text in entries 7 and 0 the result is level 0 with the rights of entry 0.
    for (int k = 9; k >= 0; --k) {
        const Passworteintrag eintrag = passworteintraglesen(stufenpasswoerter[k]);
        if (!eintrag.passwort.isEmpty() && eintrag.passwort == eingabe)
            ergebnis = {Anmeldeergebnis::Art::Angemeldet, k, eintrag.rechte};
    }
    return ergebnis;
}

QStringList neuespasswortpruefen(const QString& neu)
{
    QStringList fehler;
    if (neu != neu.trimmed())
        fehler << QStringLiteral("...das neue Passwort beginnt oder endet mit einem Leerzeichen");
    fehler << zeichenfehler(QStringLiteral("das neue Passwort"), neu);
    fehler.removeAll(QString());
    return fehler;
}

Personenpasswoerter::Personenpasswoerter(Datenbank& db)
    : m_mitglieder(db.oeffnenRecordset(QStringLiteral("select * from mitglieder")))
{
}

Personenpasswoerter::~Personenpasswoerter() = default;

bool Personenpasswoerter::finden(const QString& id)
{
    // The ID is appended to the search condition as text, so only digits may get that far; an
    // empty ID ends here as well.
    static const QRegularExpression nurZiffern(QStringLiteral("^\\d+$"));
    const QString schluessel = id.trimmed();
    if (!m_mitglieder || !nurZiffern.match(schluessel).hasMatch())
        return false;
    m_mitglieder->findFirst(QStringLiteral("ID = ") + schluessel);
    return !m_mitglieder->noMatch();
}

Passworteintrag Personenpasswoerter::lesen(const QString& id)
{
    if (!finden(id))
        return {};
    return passworteintraglesen(feldtextlesen(m_mitglieder->feld(QStringLiteral("Passwort"))));
}

Anmeldeergebnis Personenpasswoerter::anmelden(const QString& id, const QString& eingabe)
{
    const Passworteintrag eintrag = lesen(id);
    // Has to come before the comparison, or empty input would match an empty password. An unknown
    // ID also ends here, because lesen() then returns an empty entry.
    if (eintrag.passwort.isEmpty())
        return {Anmeldeergebnis::Art::OhnePersonenpasswort, 0, QString()};
    if (eintrag.passwort != eingabe.trimmed())
        return {};
    return {Anmeldeergebnis::Art::Angemeldet, personenstufe, eintrag.rechte};
}

bool Personenpasswoerter::setzen(const QString& id, const QString& passwort, const QString& rechte)
{
    if (!finden(id) || !m_mitglieder->edit())
        return false;
    m_mitglieder->setzeFeld(QStringLiteral("Passwort"), passworteintragbilden(passwort, rechte));
    return m_mitglieder->update();
}
