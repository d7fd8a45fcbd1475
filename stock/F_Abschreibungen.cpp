/*
 * Edits a list of depreciation objects kept in one data file and prints two reports from it. The
 * constructor builds the widgets and fills the list from the file; after that the list holds the
 * data, and the fields below it are a working copy of one row. Leaving a field lets Abschreibung
 * derive the other values, lineuKlick checks the fields and puts them back as a row, and both
 * reports take the rows through zeilen(). The data file is written in done(), which also keeps the
 * two report years in einstelltexte for the next opening.
 */
#include "stock/F_Abschreibungen.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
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
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The order is the row format: liKlick reads column 1 into t, column 2 into tdat and columns 3 to
// 7 into tz[0] to tz[4], and aufbauen lines the fields up in the same order. Moving a column here
// means changing those places and the cells that Abschreibung builds.
const std::array<Listenspalte, 7> spalten{{
    {"Abschreibungsobjekt", 2600, Sortierart::Text, Qt::AlignLeft},
    {"Kaufdatum", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Kaufpreis", 1400, Sortierart::Zahl, Qt::AlignRight},
    {"Abschreibung%", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Absch.Jahre", 1100, Sortierart::Zahl, Qt::AlignRight},
    {"Abschr.je.Jahr", 1400, Sortierart::Zahl, Qt::AlignRight},
    {"Abschr.Ende", 1100, Sortierart::Zahl, Qt::AlignRight},
}};

QString objektpfad()
{
    return datenordner + Abschreibung::dateiname();
}

// The index serves twice: it goes into the object name and it picks the number format.
sevText* zahlfeld(int i, const QString& beschriftung, int laenge, const QString& start)
{
    auto* feld = benannt(new sevText(beschriftung), feldname("tz", i));
    feld->setMaxLaenge(laenge);
    feld->setRechtsbuendig(true);
    // Price (0), percent (1) and yearly amount (3) take decimals; the others hold years and are
    // whole numbers.
    feld->setFormat(i == 1 || i == 0 || i == 3 ? sevText::Format::Dezimal : sevText::Format::Ganzzahl);
    feld->setText(start);
    return feld;
}

} // namespace

F_Abschreibungen::F_Abschreibungen(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Abschreibungen"),
                                       QStringLiteral("Abschreibungs-Objekte"));
    // Has to come before the loading below, because li and tz are null until aufbauen has run.
    aufbauen();
    QString schaden;
    const QStringList z = Seitendatei::lesen(objektpfad(), schaden);
    // schaden is passed through both reading and splitting, so damage found in either step is
    // reported once, after the list is filled.
    li->setzeZeilen(Seitendatei::zeilenteilen(z, Abschreibung::zellen, schaden));
    Seitendatei::schadenmelden(objektpfad(), schaden);
    tz[5]->setText(einstelltexte[Einstelltextslot::abschreibungsjahrvon]);
    tz[6]->setText(einstelltexte[Einstelltextslot::abschreibungsjahrbis]);
}

// Widgets come first, then the layout, then the connections, so the start texts set here cannot
// reach a handler.
void F_Abschreibungen::aufbauen()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, spalten);
    li->setSortiert(false);
    li->setShowGrid(true);
    t = fensterbau::textfeld(QStringLiteral("t"), QString(), 30);
    tdat = benannt(new sevText, QStringLiteral("tdat"));
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    tz[0] = zahlfeld(0, QString(), 11, QStringLiteral("0,00 €"));
    tz[1] = zahlfeld(1, QString(), 6, QStringLiteral("0,00"));
    tz[2] = zahlfeld(2, QString(), 3, QStringLiteral("0"));
    tz[3] = zahlfeld(3, QString(), 11, QStringLiteral("0,00 €"));
    tz[4] = zahlfeld(4, QString(), 4, QStringLiteral("0"));
    tz[5] = zahlfeld(5, QStringLiteral("---> Vom Jahr"), 4, QStringLiteral("0"));
    tz[6] = zahlfeld(6, QStringLiteral("bis einschließlich Jahr"), 4, QStringLiteral("0"));
    lineu[0] = knopf(QStringLiteral("lineu_0"), QStringLiteral("&Einfügen"));
    lineu[1] = knopf(QStringLiteral("lineu_1"), QStringLiteral("&Ändern"));
    lilsch = knopf(QStringLiteral("lilsch"), QStringLiteral("&Löschen"));
    abschreibunglisten = knopf(QStringLiteral("abschreibunglisten"), QStringLiteral("Abschreibungen listen"));
    abschreibungberechnen = knopf(QStringLiteral("abschreibungberechnen"), QStringLiteral("Abschreibungen berechnen"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    // The widgets are created without a parent; adding them to the dialog's layout makes the
    // dialog their owner, which deletes them.
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(li, 1);
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*li, {t, tdat, tz[0], tz[1], tz[2], tz[3], tz[4]}));
    anordnung->addLayout(fensterbau::knopfreihe({lineu[0], lineu[1], lilsch}));
    auto* berichte = new QHBoxLayout;
    berichte->addWidget(abschreibunglisten, 0, Qt::AlignBottom);
    berichte->addStretch();
    berichte->addWidget(abschreibungberechnen, 0, Qt::AlignBottom);
    berichte->addWidget(tz[5]);
    berichte->addWidget(tz[6]);
    anordnung->addLayout(berichte);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    // Sizes are given in 1/1440 inch and turned into pixels: at 96 dpi the width is 11000 * 96 /
    // 1440 = 733 and the height 433.
    resize(11000 * logicalDpiX() / 1440, 6500 * logicalDpiY() / 1440);

    // A change of row refills the fields, while a click also moves the focus to the name, even on
    // the row that was already current.
    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { liKlick(); });
    connect(li, &roListBox::mausGeklickt, this, [this] { t->setFocus(); });
    for (int i = 0; i < 2; ++i)
        connect(lineu[std::size_t(i)], &QPushButton::clicked, this, [this, i] { lineuKlick(i); });
    connect(lilsch, &QPushButton::clicked, this, &F_Abschreibungen::lilschKlick);
    connect(tdat, &sevText::fokusVerloren, this, &F_Abschreibungen::tdatVerlassen);
    for (int i = 0; i < 7; ++i) {
        // The five object values need a purchase date before they are entered; the report years 5
        // and 6 do not, so they get no check on entry.
        if (i < 5)
            connect(tz[std::size_t(i)], &sevText::fokusErhalten, this, [this, i] { tzBetreten(i); });
        connect(tz[std::size_t(i)], &sevText::fokusVerloren, this, [this, i] { tzVerlassen(i); });
    }
    connect(abschreibunglisten, &QPushButton::clicked, this, &F_Abschreibungen::abschreibunglistenKlick);
    connect(abschreibungberechnen, &QPushButton::clicked, this, &F_Abschreibungen::abschreibungberechnenKlick);
    connect(hilfe, &QPushButton::clicked, this, &F_Abschreibungen::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Abschreibungen::abbvKlick);
}

// Reloads the fields from the current row, so text typed but not yet taken over into the list is
// replaced when a row is current.
void F_Abschreibungen::aktivieren()
{
    fensterbau::mauszeigernormal();
    liKlick();
}

void F_Abschreibungen::schalterpruefen()
{
    const bool zeilen = li->zeilenanzahl() > 0;
    abschreibungberechnen->setEnabled(zeilen);
    abschreibunglisten->setEnabled(zeilen);
}

// Rows count from 1, and 0 means that none is current. In that case changing and deleting are
// switched off and the fields keep their text, which lineuKlick relies on while it replaces a row.
void F_Abschreibungen::liKlick()
{
    const int z = li->aktuelleZeile();
    lineu[1]->setEnabled(z > 0);
    lilsch->setEnabled(z > 0);
    if (z > 0) {
        t->setText(li->zelltext(z, 1));
        tdat->setText(li->zelltext(z, 2));
        // Column i + 3 belongs to tz[i]: the years in column 5 go to tz[2].
        for (int i = 0; i < 5; ++i)
            tz[std::size_t(i)]->setText(li->zelltext(z, i + 3));
    }
    schalterpruefen();
}

Abschreibung::Werte F_Abschreibungen::werte() const
{
    // The order must match the members of Werte as werteZeigen uses them: price, percent, years,
    // yearly amount, end year. The texts are passed on unparsed.
    return {tz[0]->text(), tz[1]->text(), tz[2]->text(), tz[3]->text(), tz[4]->text()};
}

void F_Abschreibungen::werteZeigen(const Abschreibung::Werte& w)
{
    tz[0]->setText(w.preis);
    tz[1]->setText(w.prozent);
    tz[2]->setText(w.jahre);
    tz[3]->setText(w.jahresbetrag);
    tz[4]->setText(w.ende);
}

// The derivation works from the purchase date, so entering a value field without a valid one sends
// the user back to tdat.
void F_Abschreibungen::tzBetreten(int feld)
{
    (void)feld;
    if (!Seitendatei::datumgueltig(tdat->text())) {
        meldung(QStringLiteral("Bitte geben Sie vor den Abschreibungswerten das Kaufdatum ein!"));
        tdat->setFocus();
    }
}

void F_Abschreibungen::tzVerlassen(int feld)
{
    if (feld == 5) {
        // The end of the range is pulled up, never down: from 2030 with to 2025 gives to 2030,
        // while from 2020 leaves 2025 alone. Text that is no number counts as 0 here. The object
        // values do not depend on this year, hence the return.
        if (tz[5]->text().toInt() > tz[6]->text().toInt())
            tz[6]->setText(tz[5]->text());
        return;
    }
    Abschreibung::Werte w = werte();
    QString hinweis;
    Abschreibung::ableiten(feld, tdat->text(), w, hinweis);
    werteZeigen(w);
    // Shown after the fields are updated, so the user sees the derived values while reading the
    // message.
    if (!hinweis.isEmpty())
        meldung(hinweis);
}

// A new purchase date shifts the end year alone, so the other four fields are not rewritten.
void F_Abschreibungen::tdatVerlassen()
{
    Abschreibung::Werte w = werte();
    Abschreibung::endjahrsetzen(tdat->text(), w);
    tz[4]->setText(w.ende);
}

void F_Abschreibungen::lineuKlick(int index)
{
    if (!eingabefehlerzeigen(Seitendatei::datenUeberschrift,
                             Abschreibung::fehler(t->text(), tdat->text(), werte())))
        return;
    // For an insert this is 0, which matches no row, so the search below covers the whole list.
    // For a change it is the row being replaced, which must not count as a duplicate of itself.
    const int aktuell = index == 1 ? li->aktuelleZeile() : 0;
    const QString name = t->text().trimmed();
    // Names are compared without outer blanks but with case: "Auto " equals "Auto", "auto" does
    // not. One question is enough however many rows match, hence the break.
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        if (z != aktuell && li->zelltext(z, 1).trimmed() == name) {
            if (frage(QStringLiteral("Dieses Abschreibungsobjekt existiert bereits. Soll es trotzdem eingefügt werden?"),
                      Antwort::Ja)
                != Antwort::Ja)
                return;
            break;
        }
    // The old row may go only after the checks and the question, or a refusal would lose it. The
    // new row is then read from the fields, which still hold the input because no row is current
    // after the removal.
    if (aktuell > 0)
        li->zeileEntfernen(aktuell);
    li->zeileHinzufuegen(Abschreibung::zeile(t->text(), tdat->text(), werte()));
    // The date is left standing for the next object, and the years restart at 1 while the other
    // values restart at 0.
    t->setText(QString());
    for (int i : {0, 1, 3, 4})
        tz[std::size_t(i)]->setText(QStringLiteral("0"));
    tz[2]->setText(QStringLiteral("1"));
    liKlick();
    t->setFocus();
}

void F_Abschreibungen::lilschKlick()
{
    const int z = li->aktuelleZeile();
    if (z == 0)
        return;
    if (frage(QStringLiteral("Soll das markierte Abschreibungs-Objekt wirklich gelöscht werden?"), Antwort::Nein)
        == Antwort::Ja) {
        // Removing the current row leaves none current: the row choice
        // then switches "&Ändern" and "&Löschen" off, the fields stay.
        li->zeileEntfernen(z);
        liKlick();
    }
    schalterpruefen();
}

// Row text is tab-separated, and split keeps empty cells, so column positions hold: "Auto", an
// empty cell and "5" give three entries.
QVector<QStringList> F_Abschreibungen::zeilen() const
{
    QVector<QStringList> z;
    for (int i = 1; i <= li->zeilenanzahl(); ++i)
        z.append(li->zeilentext(i).split(QLatin1Char('\t')));
    return z;
}

void F_Abschreibungen::abschreibunglistenKlick()
{
    Berichtsdatei datei(QStringLiteral("FABSCHL.TXT"));
    listenkopfschreiben(datei);
    Abschreibung::objektlisteschreiben(datei, zeilen());
    berichtzeigen(datei);
    aktivieren();
}

void F_Abschreibungen::abschreibungberechnenKlick()
{
    // The year range is checked before the report is begun, so a refused range leaves without
    // output.
    if (!eingabefehlerzeigen(QStringLiteral("Die Berechnung kann nicht ausgeführt werden, weil..."),
                             Abschreibung::tabellenfehler(tz[5]->text(), tz[6]->text())))
        return;
    Berichtsdatei datei(QStringLiteral("FABSCHL.TXT"));
    listenkopfschreiben(datei);
    Abschreibung::tabelleschreiben(datei, zeilen(), tz[5]->text(), tz[6]->text());
    berichtzeigen(datei);
    aktivieren();
}

void F_Abschreibungen::hilfeKlick()
{
    // hilfezeigen takes no argument; the topic is handed over in hilfetext and must be set first.
    hilfetext = QStringLiteral("F_Abschreibungen");
    hilfezeigen();
    aktivieren();
}

void F_Abschreibungen::abbvKlick()
{
    done(QDialog::Accepted);
}

// The button, Escape and the window's close box all end here, since QDialog::reject calls done.
// The rows are therefore saved whatever the result code is.
void F_Abschreibungen::done(int ergebnis)
{
    // Saves once, even if done runs again. When writing fails, the return skips QDialog::done: the
    // window stays open with its rows, and as the flag is still false the next attempt saves
    // again.
    if (!m_geschlossen) {
        if (!Seitendatei::schreiben(objektpfad(), Seitendatei::zeilenverbinden(zeilen())))
            return;
        einstelltexte[Einstelltextslot::abschreibungsjahrvon] = tz[5]->text();
        einstelltexte[Einstelltextslot::abschreibungsjahrbis] = tz[6]->text();
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void abschreibungenzeigen(QWidget* parent)
{
    fensteroeffnen<F_Abschreibungen>(parent);
}
