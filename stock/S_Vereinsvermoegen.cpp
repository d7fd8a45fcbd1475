/*
 * Lets the user keep a list of the club's assets, works out what they are still worth and prints
 * them as a report. The rows are read from one file when the window is built, and from then on the
 * list widget `roli` is their only store: calculation, report and saving each fetch them from it
 * through `zeilen`. `restwertberechnen` writes the rest values into the list and the totals into
 * `m_summen`, so it has to run before a report is written. Closing the window writes the rows back
 * to the file.
 */
#include "stock/S_Vereinsvermoegen.h"

#include "core/Berichtsdatei.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/Seitendatei.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The first four columns have an input each; the fifth is calculated and has none. The list counts
// columns from 1, the rows as string lists count cells from 0, so the rest value is column 5 but
// cell 4.
const std::array<Listenspalte, 5> vermoegensspalten{{
    {"Anschaffung", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Artikel / Bezeichnung", 4000, Sortierart::Text, Qt::AlignLeft},
    {"Anschaff.Wert", 1500, Sortierart::Zahl, Qt::AlignRight},
    {"Wertverl/Jahr %", 1400, Sortierart::Zahl, Qt::AlignRight},
    {"Restwert", 1500, Sortierart::Zahl, Qt::AlignRight},
}};

// Put together at each call, so it follows the current value of `datenordner`.
QString vermoegenspfad()
{
    return datenordner + Vereinsvermoegen::dateiname();
}

const QString euroZeichen = QStringLiteral("€");

} // namespace

S_Vereinsvermoegen::S_Vereinsvermoegen(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Vereinsvermoegen"), QStringLiteral("Vereinsvermögen"));
    aufbauen();
    QString schaden;
    const QStringList z = Seitendatei::lesen(vermoegenspfad(), schaden);
    // `schaden` is handed to both the reading and the splitting, so that a single message
    // afterwards covers what either of them found.
    QVector<QStringList> reihen = Seitendatei::zeilenteilen(z, Vereinsvermoegen::zellen - 1, schaden);
    Seitendatei::schadenmelden(vermoegenspfad(), schaden);
    // The list is held still while it is filled and sorted, so it is not redrawn for each row.
    roli->aktualisierungAnhalten();
    roli->setzeZeilen(reihen);
    roli->sortieren();
    roli->aktualisierungFortsetzen();
    // Offers each article name once in the input's drop-down list. The comparison is exact, so
    // names that differ in upper and lower case both appear.
    for (const QStringList& r : reihen) {
        bool da = false;
        for (int i = 0; i < t[1]->eintragsanzahl() && !da; ++i)
            da = t[1]->eintrag(i) == r[1];
        if (!da)
            t[1]->eintragHinzufuegen(r[1]);
    }
    schalterpruefen();
    // Comes last because it works on the rows now in the list and fills the total labels, which
    // show 0,00 until then.
    restwertberechnen();
}

void S_Vereinsvermoegen::aufbauen()
{
    roli = benannt(new roListBox, QStringLiteral("roli"));
    fensterbau::spaltenAnlegen(*roli, vermoegensspalten);
    roli->setShowGrid(true);
    roli->setSortierspalte(1);
    roli->setSortiert(true);
    t[0] = benannt(new sevText, feldname("t", 0));
    t[0]->setMaske(QStringLiteral("dd.mm.yyyy"));
    t[1] = benannt(new sevText(QString(), sevText::Art::Kombifeld), feldname("t", 1));
    t[1]->setMaxLaenge(50);
    t[2] = benannt(new sevText, feldname("t", 2));
    t[2]->setText(QStringLiteral("0,00 €"));
    t[3] = benannt(new sevText, feldname("t", 3));
    t[3]->setText(QStringLiteral("0,00"));
    // Both number fields get the same limits, and the ten characters include the comma.
    for (sevText* f : {t[2], t[3]}) {
        f->setMaxLaenge(10);
        f->setRechtsbuendig(true);
        f->setFormat(sevText::Format::Dezimal);
    }
    eingeben[0] = knopf(QStringLiteral("eingeben_0"), QStringLiteral("&Einfügen"));
    eingeben[1] = knopf(QStringLiteral("eingeben_1"), QStringLiteral("&Ändern"));
    loeschen = knopf(QStringLiteral("löschen"), QStringLiteral("&Löschen"));
    restwert = knopf(QStringLiteral("restwert"), QStringLiteral("Restwert berechnen"));
    berechnen = knopf(QStringLiteral("berechnen"), QStringLiteral("Vereinsvermögen  listen"));
    letzteliste = knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte Liste"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));

    static const std::array<const char*, 3> titel{"Summe Anschaffungswert", "Summe Restwert        ",
                                                  "Wertverlust in %      "};
    auto* summen = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        summen->addWidget(new QLabel(QString::fromUtf8(titel[std::size_t(i)])), i, 0);
        summe[std::size_t(i)] = benannt(new QLabel(QStringLiteral("0,00")), feldname("summe", i));
        summe[std::size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        summen->addWidget(summe[std::size_t(i)], i, 1);
    }
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(roli, 1);
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*roli, {t[0], t[1], t[2], t[3]}));
    fensterbau::alleSpaltenZeigen(*roli); // the inputs may have widened a column
    anordnung->addLayout(fensterbau::knopfreihe({eingeben[0], eingeben[1], loeschen}));
    auto* unten = new QHBoxLayout;
    unten->addLayout(summen);
    unten->addStretch();
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(restwert);
    knoepfe->addWidget(berechnen);
    knoepfe->addWidget(letzteliste);
    unten->addLayout(knoepfe);
    anordnung->addLayout(unten);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, beenden}));
    // In 1/1440 inch: at 96 dpi this is 700 by 433 pixels.
    resize(10500 * logicalDpiX() / 1440, 6500 * logicalDpiY() / 1440);

    // The connections are made after all fields exist, since `roliKlick` writes into the inputs
    // and switches the buttons.
    connect(roli, &roListBox::aktuelleZeileGeaendert, this, [this] { roliKlick(); });
    connect(roli, &roListBox::mausGeklickt, this, [this] { t[0]->setFocus(); });
    for (int i = 0; i < 2; ++i)
        connect(eingeben[std::size_t(i)], &QPushButton::clicked, this, [this, i] { eingebenKlick(i); });
    connect(loeschen, &QPushButton::clicked, this, &S_Vereinsvermoegen::loeschenKlick);
    connect(restwert, &QPushButton::clicked, this, &S_Vereinsvermoegen::restwertberechnen);
    connect(berechnen, &QPushButton::clicked, this, &S_Vereinsvermoegen::berechnenKlick);
    connect(letzteliste, &QPushButton::clicked, this, &S_Vereinsvermoegen::letztelisteKlick);
    connect(hilfe, &QPushButton::clicked, this, &S_Vereinsvermoegen::hilfeKlick);
    connect(beenden, &QPushButton::clicked, this, &S_Vereinsvermoegen::beendenKlick);
}

// Has to run before a report is written or shown, as both take the file name from `listendatei`.
// The report and help handlers call it again when they are done, which restores the name, the
// buttons and the mouse pointer.
void S_Vereinsvermoegen::aktivieren()
{
    fensterbau::mauszeigernormal();
    schalterpruefen();
    listendatei = QStringLiteral("VERMOEGEN.TXT");
}

void S_Vereinsvermoegen::schalterpruefen()
{
    // Rows count from 1 and 0 means that none is current. Changing and deleting need a current
    // row, the report at least one row, so this is called again after each change to the list.
    const bool aktuell = roli->aktuelleZeile() > 0;
    loeschen->setEnabled(aktuell);
    eingeben[1]->setEnabled(aktuell);
    berechnen->setEnabled(roli->zeilenanzahl() > 0);
}

void S_Vereinsvermoegen::roliKlick()
{
    schalterpruefen();
    const int z = roli->aktuelleZeile();
    // Without a current row the inputs keep what they hold, so a half-typed entry is not wiped.
    if (z == 0)
        return;
    t[0]->setText(roli->zelltext(z, 1));
    t[1]->setText(roli->zelltext(z, 2));
    t[2]->setText(zahlformatieren(roli->zelltext(z, 3), 2));
    t[3]->setText(zahlformatieren(roli->zelltext(z, 4), 2));
}

// Cells are parted by tabs, the same form in which `eingebenKlick` hands a changed row to the
// list. `split` keeps empty parts, so an empty cell does not shift the ones after it.
QVector<QStringList> S_Vereinsvermoegen::zeilen() const
{
    QVector<QStringList> z;
    z.reserve(roli->zeilenanzahl());
    for (int i = 1; i <= roli->zeilenanzahl(); ++i)
        z.append(roli->zeilentext(i).split(QLatin1Char('\t')));
    return z;
}

// Works on a copy from `zeilen` and then carries the results back into the list. Inserting,
// changing and deleting do not call it, so the totals on screen stand as last calculated until the
// button or the report runs it again.
void S_Vereinsvermoegen::restwertberechnen()
{
    QVector<QStringList> z = zeilen();
    m_summen = Vereinsvermoegen::berechnen(z, berechnungsdatum);
    // Entry `i` came from list row `i + 1`, which holds as long as no row moves in between. The
    // loop writes column 5, while the list is sorted by column 1.
    for (int i = 0; i < z.size(); ++i)
        roli->setZelltext(i + 1, 5, z[i][4]);
    summe[0]->setText(m_summen.anschaffung.anzeige(euroZeichen));
    summe[1]->setText(m_summen.rest.anzeige(euroZeichen));
    summe[2]->setText(m_summen.verlustProzent.text(2));
}

void S_Vereinsvermoegen::eingebenKlick(int index)
{
    if (!eingabefehlerzeigen(QStringLiteral("Die Eingabe kann nicht übernommen werden, weil..."),
                             Vereinsvermoegen::fehler(t[0]->text(), t[1]->text(), t[2]->text())))
        return;
    // 0 stands for a new entry and matches no row, so the search below looks at the whole list.
    // For a change it is the row itself, which is skipped; otherwise an entry with an unchanged
    // date and article would be reported as its own duplicate.
    const int aktuell = index == 1 ? roli->aktuelleZeile() : 0;
    const QString schluessel = t[0]->text().trimmed() + t[1]->text().trimmed();
    for (int z = 1; z <= roli->zeilenanzahl(); ++z)
        if (z != aktuell && roli->zelltext(z, 1) + roli->zelltext(z, 2) == schluessel) {
            if (frage(QStringLiteral("Dieser Eintrag (Anschaffungsdatum und Artikel) existiert bereits. Soll der "
                                     "Eintrag trotzdem übernommen werden?"),
                      Antwort::Ja)
                != Antwort::Ja)
                return;
            // One match is enough: the user is asked once, however many rows share the date and
            // article.
            break;
        }
    const QStringList zeile = Vereinsvermoegen::zeile(t[0]->text(), t[1]->text(), t[2]->text(), t[3]->text());
    if (aktuell > 0)
        roli->setZeilentext(aktuell, zeile.join(QLatin1Char('\t')));
    else
        roli->zeileHinzufuegen(zeile);
    // Has to come before the input is cleared below, because the new article name is taken from
    // it. A name already offered is not added twice.
    bool da = false;
    for (int i = 0; i < t[1]->eintragsanzahl() && !da; ++i)
        da = t[1]->eintrag(i) == t[1]->text();
    if (!da)
        t[1]->eintragHinzufuegen(t[1]->text());
    // The date is left standing, so several articles bought on one day can be entered in a row.
    t[1]->setText(QString());
    t[2]->setText(QStringLiteral("0,00"));
    t[3]->setText(QStringLiteral("0,00"));
    t[0]->setFocus();
    schalterpruefen();
}

void S_Vereinsvermoegen::loeschenKlick()
{
    const int z = roli->aktuelleZeile();
    if (z == 0)
        return;
    if (frage(QStringLiteral("Soll der markierte Datensatz wirklich gelöscht werden?"), Antwort::Ja) == Antwort::Ja) {
        roli->zeileEntfernen(z);
        // Cleared after the removal on purpose: should the removal make another row current,
        // `roliKlick` fills the inputs, and this empties them again.
        t[1]->setText(QString());
        t[2]->setText(QStringLiteral("0,00"));
        t[3]->setText(QStringLiteral("0,00"));
        t[0]->setFocus();
    }
    schalterpruefen();
}

void S_Vereinsvermoegen::berechnenKlick()
{
    // The report takes the rest values from the list and the totals from `m_summen`; calculating
    // first brings both up to date with the rows as they are now.
    restwertberechnen();
    Berichtsdatei datei(listendatei);
    listenkopfschreiben(datei);
    Vereinsvermoegen::berichtschreiben(datei, zeilen(), m_summen);
    berichtzeigen(datei);
    aktivieren();
}

void S_Vereinsvermoegen::letztelisteKlick()
{
    // Shows the report file under its name without calculating or writing anything, so changes
    // made since that report are not in it.
    berichtzeigen(listendatei, true);
    aktivieren();
}

void S_Vereinsvermoegen::hilfeKlick()
{
    hilfetext = QStringLiteral("S_Vereinsvermoegen");
    hilfezeigen();
    aktivieren();
}

void S_Vereinsvermoegen::beendenKlick()
{
    done(QDialog::Accepted);
}

// The button, the Escape key and the window's close box all end here, so each of them saves. When
// writing fails, the window stays open and the rows remain in the list for another try.
// `m_geschlossen` keeps a repeated call from writing the file a second time.
void S_Vereinsvermoegen::done(int ergebnis)
{
    if (!m_geschlossen) {
        if (!Seitendatei::schreiben(vermoegenspfad(), Seitendatei::zeilenverbinden(zeilen())))
            return;
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void vereinsvermoegenzeigen(QWidget* parent)
{
    fensteroeffnen<S_Vereinsvermoegen>(parent);
}
