/*
 * Runs the dialog for ammunition sales. The constructor reads the book file into the list `li`,
 * which from then on is the working copy: adding, changing and deleting touch just its rows.
 * zeilen() turns those rows back into cells for the suggestions, the reports, the year-end closing
 * and saving. done() writes the book when the window is left and keeps the window open if that
 * fails. The menu function first settles a closing that was cut off, because the constructor reads
 * the book at once.
 */
#include "stock/F_Munitionsverkauf.h"

#include "core/Berichtsdatei.h"
#include "core/Fehlersammlung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/Auswahlordnung.h"
#include "stock/Munitionsbuch.h"
#include "stock/Seitendatei.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// This order is the cell order of a row. `li` counts the cells from 1, the split rows of zeilen()
// from 0, so the remark is cell 6 in liKlick() but index 5 in auswahlfuellen().
const std::array<Listenspalte, 6> verkaufsspalten{{
    {"Kaufdatum", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Käufer (Schütze)", 2500, Sortierart::Text, Qt::AlignLeft},
    {"Munitionsart", 2200, Sortierart::Text, Qt::AlignLeft},
    {"Anzahl", 1000, Sortierart::Zahl, Qt::AlignRight},
    {"Kaufpreis", 1300, Sortierart::Zahl, Qt::AlignRight},
    {"Bemerkung", 2500, Sortierart::Text, Qt::AlignLeft},
}};

// The parts are joined without a separator, so `datenordner` must already end in one.
QString buchpfad()
{
    return datenordner + Munitionsbuch::dateiname();
}

sevText* auswahl(int i, const QString& beschriftung, sevText::Art art)
{
    auto* feld = benannt(new sevText(beschriftung, art), feldname("kom", i));
    return feld;
}

} // namespace

F_Munitionsverkauf::F_Munitionsverkauf(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Munitionsverkauf"),
                                       QStringLiteral("Munitions-Verkaufsbuch"));
    aufbauen();
    QStringList namen;
    namen.reserve(mitglieder.zeilenanzahl());
    for (int z = 1; z <= mitglieder.zeilenanzahl(); ++z)
        namen << mitglieder.name(z) + QLatin1Char(' ') + mitglieder.vorname(z);
    kom[0]->eintraegeHinzufuegen(namen);

    // One text collects the damage from reading and from splitting, so it is reported after both
    // steps.
    QString schaden;
    const QStringList zeilen = Seitendatei::lesen(buchpfad(), schaden);
    li->setzeZeilen(Seitendatei::zeilenteilen(zeilen, Munitionsbuch::zellen, schaden));
    Seitendatei::schadenmelden(buchpfad(), schaden);
    // Needs the rows set above, since the suggestions are taken from the list. The numbers count
    // from 0: 2 is the ammunition type, 5 the remark.
    auswahlfuellen(*kom[1], 2);
    auswahlfuellen(*kom[3], 5);
    li->setSortierspalte(1);
    li->sortieren();
    kom2laden();
}

void F_Munitionsverkauf::aufbauen()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, verkaufsspalten);
    li->setSortiert(true);
    tdat = benannt(new sevText, QStringLiteral("tdat"));
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    tdat->setText(berechnungsdatum);
    kom[0] = auswahl(0, QString(), sevText::Art::Kombifeld);
    kom[1] = auswahl(1, QString(), sevText::Art::Kombifeld);
    kom[3] = auswahl(3, QString(), sevText::Art::Kombifeld);
    kom[2] = auswahl(2, QStringLiteral("aus--->"), sevText::Art::Auswahlliste);
    tz[0] = benannt(new sevText, feldname("tz", 0));
    tz[0]->setMaxLaenge(6);
    tz[0]->setRechtsbuendig(true);
    tz[0]->setTastenfilter([](int taste) { return zifferntastefiltern(taste); });
    tz[0]->setText(QStringLiteral("0"));
    tz[1] = benannt(new sevText, feldname("tz", 1));
    tz[1]->setMaxLaenge(9);
    tz[1]->setRechtsbuendig(true);
    tz[1]->setFormat(sevText::Format::Dezimal);
    tz[1]->setText(QStringLiteral("0,00 €"));
    lineu[0] = knopf(QStringLiteral("lineu_0"), QStringLiteral("&Einfügen"));
    lineu[1] = knopf(QStringLiteral("lineu_1"), QStringLiteral("&Ändern"));
    lilsch = knopf(QStringLiteral("lilsch"), QStringLiteral("&Löschen"));
    jahrab = knopf(QStringLiteral("jahrab"), QStringLiteral("Jahresabschluß"));
    ok[0] = knopf(QStringLiteral("ok_0"), QStringLiteral("Buchungsliste"));
    ok[1] = knopf(QStringLiteral("ok_1"), QStringLiteral("Verkaufsstatistik"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    meter->setVisible(false);

    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(li, 1);
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*li, {tdat, kom[0], kom[1], tz[0], tz[1], kom[3]}));
    anordnung->addLayout(fensterbau::knopfreihe({lineu[0], lineu[1], lilsch}));
    auto* unten = new QHBoxLayout;
    unten->addWidget(jahrab);
    unten->addStretch();
    unten->addWidget(kom[2]);
    unten->addWidget(ok[0], 0, Qt::AlignBottom);
    unten->addWidget(ok[1], 0, Qt::AlignBottom);
    anordnung->addLayout(unten);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({hilfe, abbv}));
    // The size is given in 1/1440 inch and scaled to the screen: at 96 dpi it becomes 766 by 466
    // pixels.
    resize(11500 * logicalDpiX() / 1440, 7000 * logicalDpiY() / 1440);

    // Connected after all controls exist, because liKlick() also reaches for buttons and entry
    // fields.
    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { liKlick(); });
    connect(li, &roListBox::mausGeklickt, this, [this] { tdat->setFocus(); });
    for (int i = 0; i < 2; ++i) {
        connect(lineu[std::size_t(i)], &QPushButton::clicked, this, [this, i] { lineuKlick(i); });
        connect(ok[std::size_t(i)], &QPushButton::clicked, this, [this, i] { okKlick(i); });
    }
    connect(lilsch, &QPushButton::clicked, this, &F_Munitionsverkauf::lilschKlick);
    connect(jahrab, &QPushButton::clicked, this, &F_Munitionsverkauf::jahrabKlick);
    connect(hilfe, &QPushButton::clicked, this, &F_Munitionsverkauf::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &F_Munitionsverkauf::abbvKlick);
}

// Every distinct value of the column once, in the column's order.
void F_Munitionsverkauf::auswahlfuellen(sevText& feld, int spalte)
{
    QStringList werte;
    for (const QStringList& z : zeilen())
        werte << z[spalte];
    feld.eintraegeHinzufuegen(Auswahlordnung::einmalGeordnet(werte), feld.eintragsanzahl() == 0);
}

// Splits the rows at their tabs, in the order the list has now. Empty cells survive the split, so
// a sale without a remark keeps its last cell and the positions stay valid. A tab inside a value
// would shift the cells behind it.
QVector<QStringList> F_Munitionsverkauf::zeilen() const
{
    QVector<QStringList> z;
    z.reserve(li->zeilenanzahl());
    for (int i = 1; i <= li->zeilenanzahl(); ++i)
        z.append(li->zeilentext(i).split(QLatin1Char('\t')));
    return z;
}

// The open list must stay the first entry, as okKlick() takes index 0 for it and any higher index
// for a file name in the data folder.
void F_Munitionsverkauf::kom2laden()
{
    kom[2]->eintraegeLeeren();
    kom[2]->eintragHinzufuegen(QStringLiteral("Aktuelle Datei"));
    for (const QString& name : passendedateien(datenordner, QStringLiteral("*.mun")))
        kom[2]->eintragHinzufuegen(name);
}

// Also runs after a report or the help. With a row selected, liKlick() then overwrites whatever
// was typed but not yet booked.
void F_Munitionsverkauf::aktivieren()
{
    fensterbau::mauszeigernormal();
    liKlick();
}

void F_Munitionsverkauf::liKlick()
{
    // Rows count from 1, and 0 means none is selected. In that case the entry fields keep their
    // contents and just the two buttons are switched off.
    const int z = li->aktuelleZeile();
    lineu[1]->setEnabled(z > 0);
    lilsch->setEnabled(z > 0);
    if (z > 0) {
        tdat->setText(li->zelltext(z, 1));
        kom[0]->setText(li->zelltext(z, 2));
        kom[1]->setText(li->zelltext(z, 3));
        tz[0]->setText(li->zelltext(z, 4));
        tz[1]->setText(zahlformatieren(li->zelltext(z, 5), 2));
        kom[3]->setText(li->zelltext(z, 6));
    }
    kom[0]->setFocus();
}

// The date is not cleared, so several sales of one day can be entered in a row.
void F_Munitionsverkauf::eingabeleeren()
{
    for (sevText* f : {kom[0], kom[1], tz[0], tz[1], kom[3]})
        f->setText(QString());
}

void F_Munitionsverkauf::lineuKlick(int index)
{
    // Taken as a copy before anything changes: the check, the new row and the suggestions below
    // all work from the same values.
    const Munitionsbuch::Eingabe e{tdat->text(), kom[0]->text(), kom[1]->text(),
                                   tz[0]->text(), tz[1]->text(), kom[3]->text()};
    if (!eingabefehlerzeigen(QStringLiteral("Die Eingabe kann nicht gebucht werden, weil..."),
                             Munitionsbuch::fehler(e)))
        return;
    const QStringList zeile = Munitionsbuch::zeile(e);
    const int z = li->aktuelleZeile();
    // Index 1 replaces the selected row. Without a selection it falls through to adding, just like
    // index 0.
    if (index == 1 && z > 0)
        li->setZeilentext(z, zeile.join(QLatin1Char('\t')));
    else
        li->zeileHinzufuegen(zeile);
    // Adds the type and the remark to their suggestions unless the same text is there already. The
    // comparison is exact, so a different letter case makes a second entry.
    for (auto [feld, text] : {std::pair{kom[1], e.art}, std::pair{kom[3], e.bemerkung}}) {
        bool da = false;
        for (int i = 0; i < feld->eintragsanzahl() && !da; ++i)
            da = feld->eintrag(i) == text;
        if (!da)
            feld->eintragHinzufuegen(text);
    }
    eingabeleeren();
    tdat->setFocus();
}

void F_Munitionsverkauf::lilschKlick()
{
    const int z = li->aktuelleZeile();
    if (z > 0 && frage(QStringLiteral("Soll die markierte Buchung wirklich gelöscht werden?"), Antwort::Nein)
                     == Antwort::Ja)
        li->zeileEntfernen(z);
    // Runs after a refusal too. After a deletion it brings the fields and buttons in line with the
    // row that is current now.
    liKlick();
}

// Nothing is changed until jahresabschluss() is called; each check before it simply leaves the
// method.
void F_Munitionsverkauf::jahrabKlick()
{
    if (li->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Der Jahresabschluß kann nur ausgeführt werden, wenn Munition verkauft wurde."));
        return;
    }
    if (frage(QStringLiteral("Der Jahresabschluß löscht alle Buchungen aus der Datei und schreibt diese in eine extra "
                             "Liste. Soll der Jahresabschluß wirklich ausgeführt werden?"),
              Antwort::Nein)
        != Antwort::Ja)
        return;
    const QString name = eingabe(QStringLiteral("Unter welchem Dateinamen (ohne Endung) sollen die Daten gesichert "
                                                "werden?"));
    // The name check can stop the closing in two ways: with a text that is shown, or through
    // `leer`, which ends it without a message.
    bool leer = false;
    const QString fehler = Munitionsbuch::archivnamefehler(name, leer);
    if (!fehler.isEmpty()) {
        meldung(fehler);
        return;
    }
    if (leer)
        return;
    const QString archiv = datenordner + name + QStringLiteral(".MUN");
    // Any letter case: on a share that ignores case the name is taken.
    bool vorhanden = QFileInfo::exists(archiv);
    // For the name Alt, an existing alt.mun counts as taken here even where the exact check above
    // finds nothing.
    for (const QString& datei : passendedateien(datenordner, QStringLiteral("*.mun")))
        vorhanden = vorhanden || datei.compare(name + QStringLiteral(".MUN"), Qt::CaseInsensitive) == 0;
    if (vorhanden) {
        meldung(QStringLiteral("Die Datei existiert bereits. Der Jahresabschluß wird nicht ausgeführt!"));
        return;
    }
    // Passes the rows of the window, not those of the file, so sales entered since opening are
    // archived as well. On failure the list stays as it is.
    if (!Munitionsbuch::jahresabschluss(archiv, buchpfad(), zeilen()))
        return;
    // May happen only after the closing succeeded. It is also required then: done() writes this
    // list to the book, and rows left in it would bring the archived sales back.
    li->leeren();
    kom2laden();
    liKlick();
}

void F_Munitionsverkauf::okKlick(int index)
{
    if (kom[2]->index() == 0 && li->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Die aktuelle Liste ist leer."));
        return;
    }
    if (kom[2]->index() < 0) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst die Datei aus, die gelistet/berechnet werden soll!"));
        return;
    }
    QVector<QStringList> quelle;
    // The current list is taken from the window with its unsaved changes. An archive is read from
    // its file each time and never enters `li`, so it cannot end up in the book.
    if (kom[2]->index() == 0) {
        quelle = zeilen();
    } else {
        QString schaden;
        const QString pfad = datenordner + kom[2]->text();
        quelle = Seitendatei::zeilenteilen(Seitendatei::lesen(pfad, schaden), Munitionsbuch::zellen, schaden);
        Seitendatei::schadenmelden(pfad, schaden);
    }
    Berichtsdatei datei(QStringLiteral("S_MUNIL.TXT"));
    listenkopfschreiben(datei);
    if (index == 0)
        Munitionsbuch::buchungslisteschreiben(datei, quelle, kom[2]->text());
    else
        Munitionsbuch::statistikschreiben(datei, quelle, kom[2]->text());
    berichtzeigen(datei);
    aktivieren();
}

void F_Munitionsverkauf::hilfeKlick()
{
    // hilfezeigen() takes no argument, so the topic has to be set before the call.
    hilfetext = QStringLiteral("F_Munitionsverkauf");
    hilfezeigen();
    aktivieren();
}

void F_Munitionsverkauf::abbvKlick()
{
    done(QDialog::Accepted);
}

// Saves whatever the result code is, so cancelling does not discard changes. If writing fails, the
// method returns before QDialog::done(): the window stays open, the flag stays false and the next
// attempt writes again. Once the flag is set, a further call skips the writing.
void F_Munitionsverkauf::done(int ergebnis)
{
    if (!m_geschlossen) {
        if (!Seitendatei::schreiben(buchpfad(), Seitendatei::zeilenverbinden(zeilen())))
            return;
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void munitionsverkaufzeigen(const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
{
    // A closing cut off at its middle is settled before the book is read.
    if (!abschlussnachlaufzeigen())
        return;
    fensteroeffnen<F_Munitionsverkauf>(mitglieder, parent);
}

bool abschlussnachlaufzeigen()
{
    const Munitionsbuch::Abschlussnachlauf nachlauf = Munitionsbuch::abschlussvollenden(datenordner);
    // An empty message means there is nothing to tell. The return value depends on `ok` alone, so
    // a failure without a text still keeps the book from opening.
    if (!nachlauf.meldung.isEmpty())
        meldung(nachlauf.meldung, nachlauf.ok ? Symbol::Information : Symbol::Kritisch);
    return nachlauf.ok;
}
