/*
 * Carries out the actions on the member list: changing and showing the selection, jumping by
 * letter, deleting members. Every writing action first passes `schreibenErlaubt`, which also makes
 * sure of the connection that is dereferenced afterwards. Selection changes go through one shared
 * step for database and cells, while an attempted deletion ends with `m_neuLesen`, since the rows
 * themselves change. Rows count from 1, and a current row below 1 means there is none.
 */
#include "mainwindow/Listenaktionen.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Zeilenzeichen.h"
#include "core/Zugriffsrechte.h"
#include "members/auswahl/Selektionsregeln.h"
#include "members/loeschen/Mitgliederloeschung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/roListBox.h"

#include <QSet>

namespace {

QString datenbankfehler(Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    // Empty text when the connection has recorded no fault.
    return fehler ? fehler->meldung : QString();
}

void fehlerZeigen(const QString& was, const QString& fehler)
{
    meldung(was + zeilenumbruch + zeilenumbruch + fehler, Symbol::Warnung);
}

// The upper case of a character as the list compares it.
QString grossbuchstabe(const QString& text)
{
    return text.left(1).toUpper();
}

} // namespace

Listenaktionen::Listenaktionen(roListBox& roli, Mitgliederlistenzugriff& liste, std::function<Datenbank*()> db,
                               std::function<void()> neuLesen)
    : m_roli(roli), m_liste(liste), m_db(std::move(db)), m_neuLesen(std::move(neuLesen))
{
}

// A read-only login writes nothing, whichever way the action was reached.
bool Listenaktionen::schreibenErlaubt() const
{
    return !Zugriffsrechte::aktuell().nurLesen() && m_db() != nullptr;
}

// Stores the new marks of the rows in one go and shows them only for the
// members stored; a row whose member is gone keeps its cell.
void Listenaktionen::selektionSpeichernUndZeigen(const QVector<int>& zeilen,
                                                 const std::function<bool(int)>& neuerWert)
{
    // `neuerWert` is asked with the row number, not the member number.
    QVector<Selektionsregeln::Marke> marken;
    marken.reserve(zeilen.size());
    for (const int zeile : zeilen)
        marken.append({zeile, neuerWert(zeile)});
    const auto speicherung = Selektionsregeln::speichernUndZeigen(*m_db(), m_liste, marken);
    if (!speicherung.fehler.isEmpty())
        meldung(speicherung.fehler, Symbol::Warnung);
}

void Listenaktionen::selektionUmschalten()
{
    const int zeile = m_liste.aktuelleZeile();
    if (!schreibenErlaubt() || !m_liste.selektionsspalteVorhanden() || zeile < 1)
        return;
    const bool neu = !m_liste.selektiert(zeile);
    selektionSpeichernUndZeigen({zeile}, [neu](int) { return neu; });
}

void Listenaktionen::markierteSelektieren()
{
    if (!schreibenErlaubt() || !m_liste.selektionsspalteVorhanden())
        return;
    const QVector<int> markiert = m_liste.markierteZeilen();
    const QSet<int> markiertMenge(markiert.cbegin(), markiert.cend());
    // Every row of the view is stored, not just the highlighted ones, because the others must lose
    // their mark: with five rows and 2 and 4 highlighted, the new values are no, yes, no, yes, no.
    // The set keeps the lookup per row cheap in a long list.
    QVector<int> zeilen;
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile)
        zeilen.append(zeile);
    selektionSpeichernUndZeigen(zeilen, [&markiertMenge](int zeile) { return markiertMenge.contains(zeile); });
}

void Listenaktionen::selektierteMarkieren()
{
    // No write permission is asked for, because only the highlight and the current row change
    // here.
    if (!m_liste.selektionsspalteVorhanden())
        return;
    int letzte = 0;
    for (int zeile = 1; zeile <= m_liste.zeilenanzahl(); ++zeile) {
        const bool selektiert = m_liste.selektiert(zeile);
        // Set for each row in both directions, so an earlier highlight on an unselected row goes
        // away.
        m_roli.setMarkiert(zeile, selektiert);
        if (selektiert)
            letzte = zeile;
    }
    // Rows start at 1, so 0 means that none was selected.
    if (letzte > 0) {
        m_liste.aktuelleZeileSetzen(letzte);
        return;
    }
    meldung(QStringLiteral("Es sind keine Mitglieder selektiert!"));
    if (m_liste.zeilenanzahl() > 0)
        m_liste.aktuelleZeileSetzen(1);
}

void Listenaktionen::zeichenGetippt(int zeichencode)
{
    const char32_t zeichen = char32_t(zeichencode);
    // Both sides go through the same upper-casing, so a typed "m" finds "Müller". An empty cell
    // gives an empty text and matches no typed character.
    const QString gesucht = grossbuchstabe(QString::fromUcs4(&zeichen, 1));
    // Read at each keystroke, so the jump follows the list's current sort column.
    const int spalte = m_roli.sortierspalte();
    for (int zeile = 1; zeile <= m_roli.zeilenanzahl(); ++zeile)
        if (grossbuchstabe(m_roli.zelltext(zeile, spalte)) == gesucht) {
            m_roli.setAktuelleZeile(zeile);
            return;
        }
    m_roli.setAktuelleZeile(1);
}

// Asks with "Nein" preselected: a slip of the Return key must not delete a
// member for good.
void Listenaktionen::aktuellesLoeschen()
{
    if (!schreibenErlaubt() || m_roli.aktuelleZeile() < 1)
        return;
    if (frage(QStringLiteral("Soll das aktuell ausgewählte Mitglied wirklich unwiederbringlich gelöscht werden?"),
              Antwort::Nein)
        != Antwort::Ja)
        return;
    // The result 0 stands for a missing column; without the member number nothing can be deleted.
    const int idspalte = m_roli.spalteSuchen(QStringLiteral("ID"));
    if (idspalte == 0)
        return;
    const int id = m_roli.zelltext(m_roli.aktuelleZeile(), idspalte).trimmed().toInt();
    const auto fehler = Mitgliederloeschung::mitgliedLoeschen(*m_db(), id);
    if (fehler)
        fehlerZeigen(QStringLiteral("Das Mitglied konnte nicht gelöscht werden; es ist mit allen seinen Daten "
                                    "erhalten."),
                     *fehler);
    // Runs after a failure too, so the list shows what the database holds.
    m_neuLesen();
}

void Listenaktionen::selektierteLoeschen()
{
    if (!schreibenErlaubt())
        return;
    Datenbank& db = *m_db();
    // Asks the database, not the list's cells. A missing result means the read failed, an empty
    // one that nobody is selected; the two get different messages.
    const auto ids = Mitgliederloeschung::selektierteMitglieder(db);
    if (!ids) {
        fehlerZeigen(QStringLiteral("Die selektierten Mitglieder konnten nicht gelesen werden."),
                     datenbankfehler(db));
        return;
    }
    if (ids->isEmpty()) {
        meldung(QStringLiteral("Es wurden keine selektierten Mitglieder gefunden"));
        return;
    }
    const QString n = QString::number(ids->size());
    if (frage(QStringLiteral("Es wurden ") + n
                  + QStringLiteral(" selektierte Mitglieder gefunden. Sollen diese wirklich gelöscht werden?"),
              Antwort::Nein)
        != Antwort::Ja)
        return;
    // The empty case has already returned, so this means two or more members.
    if (ids->size() != 1) {
        const QString antwort = eingabe(
            QStringLiteral("Nochmalige Sicherheitsabfrage!!!") + zeilenumbruch + zeilenumbruch
            + QStringLiteral("Sie haben mehr als ein Mitglied (insgesamt ") + n
            + QStringLiteral(" Mitglieder) selektiert. Wenn Sie diese wirklich löchen möchten, dann geben Sie "
                             "jetzt das Wort  JA  ein und bestätigen Sie Ihre Eingabe. Dann werden die "
                             "Mitglieder mit allen dazugehörenden Daten unwiederbringlich gelöscht!"));
        // Compared exactly: "ja" in small letters also cancels the deletion.
        if (antwort != QLatin1String("JA")) {
            meldung(QStringLiteral("Es wurden keine Daten gelöscht."));
            return;
        }
    }
    const auto ergebnis = Mitgliederloeschung::mitgliederLoeschen(db, *ids);
    if (ergebnis.fehler)
        fehlerZeigen(QStringLiteral("Beim Löschen ist ein Fehler aufgetreten. Gelöscht wurden ")
                         + QString::number(ergebnis.geloescht) + QStringLiteral(" von ") + n
                         + QStringLiteral(" Mitgliedern, jedes mit allen seinen Daten; die übrigen sind "
                                          "unverändert."),
                     *ergebnis.fehler);
    // Needed even after a fault, since some members may already be gone: with 3 of 5 deleted, the
    // rows of those 3 must leave the list.
    m_neuLesen();
}
