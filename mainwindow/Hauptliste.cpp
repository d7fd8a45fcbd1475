#include "mainwindow/Hauptliste.h"

#include "core/Zugriffsrechte.h"
#include "mainwindow/Mitgliederliste.h"
#include "platform/controls/roListBox.h"

using Mitgliederliste::nachnamenspalte;
using Mitgliederliste::vornamenspalte;

Hauptliste::Hauptliste(roListBox& roli) : m_roli(roli)
{
    m_roli.setSortierspalten(nachnamenspalte, vornamenspalte);
    // Namesakes stand by member number, in a full read as after a save.
    m_roli.setSchlussspalte(Mitgliederliste::idspalte);
    m_roli.setSortiert(true);
}

void Hauptliste::quelleSetzen(Datenbank* db, int ansicht, int nurMitglied)
{
    m_db = db;
    m_ansicht = ansicht;
    m_nurMitglied = nurMitglied;
}

// The rows come in the list's order, so they are taken as they come.
std::optional<QString> Hauptliste::fuellen()
{
    QString fehler = QStringLiteral("Keine Verbindung zur Datenbank.");
    auto zeilen = m_db ? Mitgliederliste::ansichtLesen(*m_db, m_ansicht, m_nurMitglied, &fehler) : std::nullopt;
    m_roli.setzeGeordneteZeilen(zeilen ? std::move(*zeilen) : QVector<Listenzeile>(), nachnamenspalte,
                                vornamenspalte);
    if (zeilen)
        return std::nullopt;
    return fehler;
}

int Hauptliste::zeilenanzahl() const
{
    return m_roli.zeilenanzahl();
}

int Hauptliste::aktuelleZeile() const
{
    return m_roli.aktuelleZeile();
}

void Hauptliste::aktuelleZeileSetzen(int zeile)
{
    m_roli.setAktuelleZeile(zeile);
}

int Hauptliste::mitgliedsnummer(int zeile) const
{
    return m_roli.zellenzahl(zeile, Mitgliederliste::idspalte);
}

QString Hauptliste::name(int zeile) const
{
    return m_roli.zelltext(zeile, nachnamenspalte);
}

QString Hauptliste::vorname(int zeile) const
{
    return m_roli.zelltext(zeile, vornamenspalte);
}

// The list writes the key as plain digits, so the text finds it.
int Hauptliste::zeileVon(int mitglied) const
{
    if (mitglied <= 0)
        return 0;
    // Nearly always the member asked for (the one just stored) is the one
    // the user stands on: no search through a list of thousands.
    if (const int aktuell = m_roli.aktuelleZeile(); aktuell > 0 && mitgliedsnummer(aktuell) == mitglied)
        return aktuell;
    return m_roli.zeileSuchen(Mitgliederliste::idspalte, QString::number(mitglied));
}

QVector<int> Hauptliste::markierteZeilen() const
{
    return m_roli.markierteZeilen();
}

// Found by its caption, as every window finds it: the last column of that
// name counts.
int Hauptliste::selektionsspalte() const
{
    return m_roli.spalteSuchen(QStringLiteral("Selektiert"));
}

bool Hauptliste::selektiert(int zeile) const
{
    return m_roli.zelltext(zeile, selektionsspalte()) == QLatin1String("X");
}

bool Hauptliste::selektionsspalteVorhanden() const
{
    return selektionsspalte() > 0;
}

void Hauptliste::selektionZeigen(int zeile, bool an)
{
    const int spalte = selektionsspalte();
    if (spalte > 0 && zeile >= 1 && zeile <= m_roli.zeilenanzahl())
        m_roli.setZelltext(zeile, spalte, an ? QStringLiteral("X") : QString());
}

int Hauptliste::spaltenanzahl() const
{
    return m_roli.spaltenanzahl();
}

// The rights of the login in force decide, as they decide the widths.
Mitgliederlistenspalte Hauptliste::spalte(int spalte) const
{
    if (spalte < 1 || spalte > m_roli.spaltenanzahl())
        return {};
    const bool finanzspalte =
        spalte >= Mitgliederliste::ersteFinanzspalte && spalte <= Mitgliederliste::letzteFinanzspalte;
    return {m_roli.spaltentitel(spalte), m_roli.spaltenbreite(spalte), m_roli.spaltenausrichtung(spalte),
            finanzspalte && !Zugriffsrechte::aktuell().finanzdatenSehen()};
}

QString Hauptliste::zelltext(int zeile, int spalte) const
{
    return m_roli.zelltext(zeile, spalte);
}

// The row takes the read cells and, when its names changed, moves to its
// place in the list's order with its highlight; it becomes current. A
// member the view no longer shows leaves the list, and the row that now
// stands at the current row's number is current.
void Hauptliste::mitgliedNeuLesen(int mitglied)
{
    if (!m_db || mitglied <= 0 || (m_nurMitglied > 0 && mitglied != m_nurMitglied))
        return;
    const auto gelesen = Mitgliederliste::zeilenLesen(*m_db, Mitgliederliste::abfrage(m_ansicht, mitglied));
    if (!gelesen)
        return;
    // The read row finds its old place by the order unless the names changed.
    const int alt = gelesen->isEmpty() ? zeileVon(mitglied) : m_roli.zeileMitSchluessel(gelesen->first());
    Mitgliederliste::Zeilenwechsel wechsel;
    if (alt > 0)
        wechsel.vorher = Mitgliederliste::zeilenstatistik(m_roli, alt);
    if (!gelesen->isEmpty()) {
        const int neu = alt > 0 ? m_roli.zeileErsetzen(alt, gelesen->first()) : m_roli.zeileHinzufuegen(gelesen->first());
        m_roli.setAktuelleZeile(neu);
        wechsel.nachher = Mitgliederliste::zeilenstatistik(m_roli, neu);
    } else if (alt > 0) {
        const bool warAktuell = alt == m_roli.aktuelleZeile();
        m_roli.zeileEntfernen(alt);
        if (warAktuell)
            m_roli.setAktuelleZeile(qMin(alt, m_roli.zeilenanzahl()));
    }
    if (zeileGeaendert)
        zeileGeaendert(wechsel);
}

void Hauptliste::alleNeuLesen()
{
    if (allesLesen)
        allesLesen();
}
