/*
 * Searches the main list for a text in one column and copies the matching rows into a list of its
 * own. The row numbers of the last search are kept in `m_gefunden`, in the same order as the rows
 * displayed, and this pairing is what the second step builds on: it selects those members in the
 * database and main list, then puts the mark beside them in the found list. Sorting or refilling
 * one without the other would mark the wrong rows.
 */
#include "members/auswahl/M_Suchen.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "members/auswahl/Selektionsregeln.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QGridLayout>
#include <QProgressBar>
#include <QVBoxLayout>

// `li` and `wahl` are initialised before `m_liste` because they are declared earlier, hence `wahl`
// takes the parameter. The columns are copied in the body, once both the found list and the
// reference exist.
M_Suchen::M_Suchen(Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), li(fensterbau::benannt(new roListBox(this), QStringLiteral("li"))), wahl(liste, this),
      m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("M_Suchen"), QStringLiteral("Mitglieder suchen"));
    gefundenselekt = fensterbau::knopf(QStringLiteral("gefundenselekt"),
                                       QStringLiteral("Gefundene Mitglieder selektieren"), this);
    suchen = fensterbau::knopf(QStringLiteral("suchen"), QStringLiteral("&Suchen"), this);
    suchen->setDefault(true); // Return searches
    meter = fensterbau::benannt(new QProgressBar(this), QStringLiteral("meter"));
    meter->setVisible(false);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(suchen, &QPushButton::clicked, this, &M_Suchen::suchenGeklickt);
    connect(gefundenselekt, &QPushButton::clicked, this, &M_Suchen::gefundeneSelektieren);
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("M_Suchen");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(gefundenselekt);
    knoepfe->addWidget(suchen);
    knoepfe->addWidget(meter, 1);
    knoepfe->addWidget(hilfe);
    knoepfe->addWidget(abbv);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(li, 1);
    anordnung->addWidget(wahl.t0);
    anordnung->addWidget(wahl.kombi);
    anordnung->addLayout(knoepfe);
    resize(steuerelemente::twipsInPixel(10230, this), steuerelemente::twipsInPixel(6690, this));

    spaltenUebernehmen();
    auswahlfenster::datenbankoeffnen(m_db);
}

// The found list has the main list's columns; a locked column stays
// hidden there whatever its width.
void M_Suchen::spaltenUebernehmen()
{
    li->aktualisierungAnhalten();
    // Columns count from 1, so the last number is included.
    for (int spalte = 1; spalte <= m_liste.spaltenanzahl(); ++spalte) {
        const Mitgliederlistenspalte s = m_liste.spalte(spalte);
        // A locked column is added with width 0 rather than left out, which keeps the column
        // numbers equal in both lists: if column 3 is locked, column 4 is still number 4 here.
        li->spalteHinzufuegen(s.titel, s.gesperrt ? 0 : s.breiteTwips, Sortierart::Text, s.ausrichtung);
    }
    li->aktualisierungFortsetzen();
}

void M_Suchen::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    wahl.t0->setFocus(); // the search text is typed first
}

// Copies the found rows whole, but never the values of a locked column.
void M_Suchen::suchenGeklickt()
{
    const QString suchtext = Selektionsregeln::suchtextBilden(wahl.t0->text());
    // Leaves before `m_gefunden` is touched, so the earlier result stays both on display and
    // selectable.
    if (suchtext.isEmpty()) {
        meldung(QStringLiteral("Bitte erst einen Suchtext eingeben"));
        return;
    }
    meter->setRange(0, std::max(m_liste.zeilenanzahl(), 1));
    meter->setVisible(true);
    // Replaces the earlier result even when nothing matches; the found list is then emptied too,
    // and the two stay in step.
    m_gefunden = Selektionsregeln::zeilenMitText(m_liste, wahl.spalte(), suchtext);
    li->aktualisierungAnhalten();
    // In the main list's order; the found list has no sort column.
    li->setzeGeordneteZeilen(Selektionsregeln::zeilenKopieren(m_liste, m_gefunden), 0, 0);
    li->aktualisierungFortsetzen();
    meter->setValue(meter->maximum());
    if (m_gefunden.isEmpty())
        meldung(QStringLiteral("Es wurden keine übereinstimmenden Daten gefunden"));
    meter->setValue(0);
    meter->setVisible(false);
}

// Stored first, in one transaction; then the marks show in both lists.
void M_Suchen::gefundeneSelektieren()
{
    // Nothing has been searched or found yet, so the click has no effect.
    if (m_gefunden.isEmpty())
        return;
    // The mode for all members and an empty text are passed because the rows are already known and
    // the search text no longer matters.
    const QString hindernis = Selektionsregeln::hindernis(m_liste, Selektionsregeln::Modus::Alle, QString());
    if (!hindernis.isEmpty()) {
        meldung(hindernis);
        return;
    }
    // Each mark sets a selection and none clears one, so this step adds to what is already
    // selected.
    QVector<Selektionsregeln::Marke> marken;
    for (const int zeile : m_gefunden)
        marken.append({zeile, true});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto speicherung = Selektionsregeln::speichernUndZeigen(m_db, m_liste, marken);
    fensterbau::mauszeigernormal();
    if (!speicherung.fehler.isEmpty()) {
        meldung(speicherung.fehler, Symbol::Warnung);
        // The found list gets no marks when storing reports an error.
        return;
    }
    const int spalte = li->spalteSuchen(QStringLiteral("Selektiert"));
    // Just the rows reported back as shown are marked; the set spares a pass through that list for
    // each found row.
    const QSet<int> gezeigt(speicherung.gezeigt.cbegin(), speicherung.gezeigt.cend());
    // Position i in `m_gefunden` is row i + 1 of the found list. With found rows 4, 9 and 12, of
    // which 4 and 12 were shown, the rows 1 and 3 get the X and row 2 stays as it was.
    for (int i = 0; i < m_gefunden.size(); ++i)
        if (gezeigt.contains(m_gefunden[i]))
            li->setZelltext(i + 1, spalte, QStringLiteral("X"));
}

void mitgliedersuchen(Mitgliederlistenzugriff& liste, QWidget* parent)
{
    auswahlfenster::zeigen<M_Suchen>(liste, parent);
}
