/*
 * Builds and runs the dialog in which appointments are kept, and turns its controls into the
 * values that the computation and the planner file need. The constructor creates the controls,
 * connects them, then loads rows, day counts and boxes. While the window is open the list li
 * itself holds the appointments; the button handlers change it directly and raise
 * terminlistegeaendert. werte gathers the controls into one value, used alike for computing and
 * storing. Closing runs through done, which writes according to that flag and can refuse to close.
 */
#include "office/termine/S_Terminplaner.h"

#include "core/Datumprozeduren.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "office/Bueroseitendatei.h"
#include "office/Kalenderdatum.h"
#include "office/termine/Terminliste.h"
#include "office/termine/Terminplanerdatei.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// The column order is also the cell order: zeileKlick, werte and the tab-separated row built in
// termineinfuegenKlick count description 1, date 2, repetition 3. A column moved here has to move
// there too.
const std::array<Listenspalte, 3> terminspalten{{
    {"Terminbeschreibung", 5000, Sortierart::Text, Qt::AlignLeft},
    {"Datum", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Wiederholung", 2000, Sortierart::Text, Qt::AlignLeft},
}};

const std::array<Listenspalte, 2> fundspalten{{
    {"Datum", 1300, Sortierart::Datum, Qt::AlignLeft},
    {"Termin", 5000, Sortierart::Text, Qt::AlignLeft},
}};

// The position is the index in Terminkaesten: 0 to 3 choose member dates, 4 to 7 are the
// anniversary filters. Reordering the texts would put a caption on a box that jubilaeumzulassen
// reads with another meaning.
const std::array<const char*, 8> kastentexte{"Geburtstage",       "Eintrittsdatum",     "Hochzeitsdatum",
                                             "Verstorbendatum",   "Alle Jubiläen",      "Alle 5er-Jubiäen",
                                             "Alle 10er-Jubiläen", "Alle 25er und 75er Jubiläen"};

sevText* tagesfeld(int index, const QString& einheit)
{
    sevText* feld = benannt(new sevText, feldname("t", index));
    // Three characters with a leading minus allow typed values from -99 to 999. A negative count
    // has a meaning: -3 days before puts the window's start 3 days after the reference date.
    feld->setMaxLaenge(3);
    feld->setFormat(sevText::Format::Ganzzahl);
    feld->setErlaubteZeichen(QStringLiteral("0123456789-"));
    feld->setRechtsbuendig(true);
    feld->setEinheit(einheit);
    return feld;
}

} // namespace

S_Terminplaner::S_Terminplaner(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Terminplaner"), QStringLiteral("Termin-Verwaltung"));
    // The order matters: verbinden and zeilenlesen use the pointers that aufbauen fills, which are
    // still null before it.
    aufbauen();
    verbinden();
    zeilenlesen();
    const Terminkaesten kaesten = Terminplanerdatei::kaestenlesen();
    for (std::size_t i = 0; i < kontermin.size(); ++i)
        kontermin[i]->setChecked(kaesten[i]);
}

void S_Terminplaner::aufbauen()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, terminspalten);
    li1 = benannt(new roListBox, QStringLiteral("li1"));
    fensterbau::spaltenAnlegen(*li1, fundspalten);
    li1->hide();
    abgelaufterminloesch = knopf(QStringLiteral("abgelaufterminlösch"), QStringLiteral("Abgelaufene Termine (einmalig) löschen"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    // Widgets made without a parent come under the dialog through this layout, so Qt deletes them
    // with it. li1 is hidden and takes no room in it.
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(li, 1);
    anordnung->addWidget(eingaberahmen());
    anordnung->addWidget(berechnungsrahmen());
    anordnung->addWidget(mitgliederrahmen());
    anordnung->addWidget(li1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(abgelaufterminloesch);
    unten->addStretch();
    unten->addWidget(hilfe);
    unten->addWidget(abbv);
    anordnung->addLayout(unten);
    // Sizes are in twips, 1440 to the inch: at 96 dpi 10500 becomes 700 pixels and 7800 becomes
    // 520. The width gives way to the layout's minimum when that is larger.
    resize(std::max(minimumSizeHint().width(), 10500 * logicalDpiX() / 1440), 7800 * logicalDpiY() / 1440);
}

QWidget* S_Terminplaner::eingaberahmen()
{
    t[0] = benannt(new sevText(QStringLiteral("Termin")), feldname("t", 0));
    tdat = benannt(new sevText(QStringLiteral("Date")), QStringLiteral("tdat"));
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    kombi1 = benannt(new sevText(QStringLiteral("Wiederholung"), sevText::Art::Auswahlliste), QStringLiteral("kombi1"));
    // The entries come from the same list that wiederholunglesen searches, so the computation
    // understands whatever is picked here.
    for (const QString& name : wiederholungsnamen())
        kombi1->eintragHinzufuegen(name);
    kombi1->setIndex(0);
    kombi1->setBreiteNachEintraegen();
    termineinfuegen[0] = knopf(QStringLiteral("termineinfügen_0"), QStringLiteral("&Einfügen"));
    termineinfuegen[1] = knopf(QStringLiteral("termineinfügen_1"), QStringLiteral("&Ändern"));
    terminloeschen = knopf(QStringLiteral("terminlöschen"), QStringLiteral("&Löschen"));
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(fensterbau::eingabenUnterSpalten(*li, {t[0], tdat, kombi1}));
    inhalt->addLayout(fensterbau::knopfreihe({termineinfuegen[0], termineinfuegen[1], terminloeschen}));
    return fensterbau::rahmen(QStringLiteral("Termine einfügen/ändern"), inhalt);
}

QWidget* S_Terminplaner::berechnungsrahmen()
{
    // The indexes run against the reading order: t[2] holds the days before, t[1] the days after.
    // zeilenlesen and werte depend on the same assignment.
    t[2] = tagesfeld(2, QStringLiteral("Tage vor und"));
    t[1] = tagesfeld(1, QStringLiteral("Tage nach"));
    termineberechnen = knopf(QStringLiteral("termineberechnen"), QStringLiteral("Termine berechnen"));
    for (sevText* feld : {t[1], t[2]})
        feld->setStartbreiteTwips(600);
    auto* inhalt = new QHBoxLayout;
    inhalt->addWidget(benannt(new QLabel(QStringLiteral("Berechnungsdauer")), QStringLiteral("Label2_0")));
    inhalt->addWidget(t[2]);
    inhalt->addWidget(t[1]);
    inhalt->addWidget(benannt(new QLabel(QStringLiteral("dem heutigen Datum")), QStringLiteral("Label2_3")));
    inhalt->addStretch(1);
    inhalt->addWidget(termineberechnen);
    return fensterbau::rahmen(QStringLiteral("Termine berechnen"), inhalt);
}

QWidget* S_Terminplaner::mitgliederrahmen()
{
    auto* inhalt = new QGridLayout;
    for (int i = 0; i < 8; ++i) {
        kontermin[std::size_t(i)] =
            fensterbau::kontrollkaestchen(feldname("kontermin", i), QString::fromUtf8(kastentexte[std::size_t(i)]));
        inhalt->addWidget(kontermin[std::size_t(i)], i / 4, i % 4);
    }
    return fensterbau::rahmen(
        QStringLiteral("Folgende Termine aus der Mitgliederverwaltung mit berechnen (optional nur Jubiläen)"), inhalt);
}

void S_Terminplaner::verbinden()
{
    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { zeileKlick(); });
    connect(tdat, &sevText::geaendertVerlassen, this, [this] { tdat->setText(datumergaenzen(tdat->text())); });
    for (int i = 0; i < 2; ++i)
        connect(termineinfuegen[std::size_t(i)], &QPushButton::clicked, this, [this, i] { termineinfuegenKlick(i); });
    connect(terminloeschen, &QPushButton::clicked, this, &S_Terminplaner::terminloeschenKlick);
    connect(abgelaufterminloesch, &QPushButton::clicked, this, &S_Terminplaner::abgelaufeneKlick);
    connect(termineberechnen, &QPushButton::clicked, this, &S_Terminplaner::termineberechnenKlick);
    connect(hilfe, &QPushButton::clicked, this, &S_Terminplaner::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, &S_Terminplaner::abbvKlick);
}

void S_Terminplaner::zeilenlesen()
{
    Terminplanerwerte gelesen;
    const QString pfad = Terminplanerdatei::pfad();
    QString lesefehler;
    Terminplanerdatei::lesen(pfad, gelesen, &lesefehler);
    bueroseitendateigelesen(pfad, lesefehler);
    li->aktualisierungAnhalten();
    li->setzeZeilen(gelesen.termine);
    li->aktualisierungFortsetzen();
    t[2]->setText(gelesen.tageVor);
    t[1]->setText(gelesen.tageNach);
    // Loaded rows are no change. The flag rises only in the handlers that alter the list, and done
    // leaves the file alone while it is 0.
    terminlistegeaendert = 0;
}

void S_Terminplaner::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = QStringLiteral("TERMINE.TXT");
    // Also refills the inputs from the highlighted row, so text typed there but not yet taken over
    // is replaced after a computation or after the help.
    zeileKlick();
}

void S_Terminplaner::zeileKlick()
{
    // Rows count from 1; 0 means that none is highlighted. Then changing and deleting are disabled
    // and the inputs keep their text.
    const int zeile = li->aktuelleZeile();
    termineinfuegen[1]->setEnabled(zeile > 0);
    terminloeschen->setEnabled(zeile > 0);
    if (zeile > 0) {
        t[0]->setText(li->zelltext(zeile, 1));
        tdat->setText(li->zelltext(zeile, 2));
        const qsizetype wahl = wiederholungsnamen().indexOf(li->zelltext(zeile, 3));
        if (wahl >= 0)
            kombi1->setIndex(int(wahl));
    }
    abgelaufterminloesch->setEnabled(li->zeilenanzahl() > 0);
    t[0]->setFocus();
}

void S_Terminplaner::termineinfuegenKlick(int index)
{
    if (kombi1->text().trimmed().isEmpty() || t[0]->text().trimmed().isEmpty() || !kalendertaggueltig(tdat->text())) {
        meldung(QStringLiteral("Die Aktion ist nicht ausführbar, weil der Termin, ein korrektes Datum und die "
                               "Wiederholung angegeben werden müssen."),
                Symbol::Information);
        return;
    }
    // 0 stands for a plain insertion and matches no row number, so the loop below then compares
    // with every row. With a change, the row being replaced is left out; otherwise pressing
    // "Ändern" with unaltered inputs would be refused as a duplicate.
    const int ersetzt = index == 1 ? li->aktuelleZeile() : 0;
    if (index == 1 && ersetzt == 0)
        return;
    // Cells joined by tabs, the form in which zeilentext is compared. Only rows equal in all three
    // cells are duplicates; the same text and date with another repetition is a separate
    // appointment.
    const QString zeile = t[0]->text() + QLatin1Char('\t') + tdat->text() + QLatin1Char('\t') + kombi1->text();
    // The highlighted row stays until the new one is known to be no
    // duplicate: a refused change must not drop a row the file still holds.
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        if (z != ersetzt && li->zeilentext(z) == zeile) {
            meldung(QStringLiteral("Dieser Termin existiert bereits!"), Symbol::Information);
            return;
        }
    if (ersetzt > 0)
        li->zeileEntfernen(ersetzt);
    li->zeileHinzufuegen(zeile);
    terminlistegeaendert = 1;
    t[0]->setText(QString());
    tdat->setText(QString());
    zeileKlick();
}

void S_Terminplaner::terminloeschenKlick()
{
    const int zeile = li->aktuelleZeile();
    if (zeile > 0) {
        li->zeileEntfernen(zeile);
        terminlistegeaendert = 1;
    }
    zeileKlick();
}

void S_Terminplaner::abgelaufeneKlick()
{
    if (frage(QStringLiteral("Sollen wirklich alle Termine ohne Wiederholung (Einmalig) vor dem ") + berechnungsdatum
                  + QStringLiteral(" gelöscht werden?"),
              Antwort::Ja)
        == Antwort::Ja) {
        // Both dates go through sortierdatumbilden, since "dd.mm.yyyy" text compares by day first:
        // "02.01.2025" would count as earlier than "15.03.2024". The comparison is strict, so an
        // appointment on the reference date itself stays.
        const QString bezug = sortierdatumbilden(berechnungsdatum);
        // Counted downwards because a removal renumbers the rows after it: going up, removing row
        // 2 would turn row 3 into row 2 and the loop would pass over it.
        for (int z = li->zeilenanzahl(); z >= 1; --z)
            if (li->zelltext(z, 3) == QLatin1String("Einmalig") && sortierdatumbilden(li->zelltext(z, 2)) < bezug) {
                li->zeileEntfernen(z);
                terminlistegeaendert = 1;
            }
    }
    zeileKlick();
}

Terminplanerwerte S_Terminplaner::werte() const
{
    Terminplanerwerte w;
    w.tageVor = t[2]->text();
    w.tageNach = t[1]->text();
    w.termine.reserve(li->zeilenanzahl());
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        w.termine.append({li->zelltext(z, 1), li->zelltext(z, 2), li->zelltext(z, 3)});
    for (std::size_t i = 0; i < kontermin.size(); ++i)
        w.kontermin[i] = kontermin[i]->isChecked();
    return w;
}

void S_Terminplaner::termineberechnenKlick()
{
    Terminplanerwerte w = werte();
    const QVector<Fundzeile> gefunden = terminlisteerstellen(w);
    // termineberechnen ticks filter 4 in w when none of the four filters is ticked, and the box on
    // screen has to follow. Otherwise this sets the value it already has.
    kontermin[4]->setChecked(w.kontermin[4]);
    li1->leeren();
    for (const Fundzeile& z : gefunden)
        li1->zeileHinzufuegen(QStringList{z.datum, z.text});
    aktivieren();
}

void S_Terminplaner::hilfeKlick()
{
    hilfetext = QStringLiteral("S_Terminplaner");
    hilfezeigen();
    aktivieren();
}

void S_Terminplaner::abbvKlick()
{
    done(QDialog::Accepted);
}

// Every way of closing stores as "&Schließen" does: the file only when the
// list changed (with the day counts as they stand), the boxes always.
void S_Terminplaner::done(int ergebnis)
{
    // Storing happens once; a further call after a successful one only passes the result on to
    // QDialog.
    if (!m_geschlossen) {
        if (terminlistegeaendert == 1) {
            Sanduhr sanduhr;
            // A failed write keeps the window open with the list intact and the flag still 1, so
            // closing again repeats the attempt. The boxes are not stored either until the file is
            // written.
            if (!bueroseitendateischreiben(Terminplanerdatei::pfad(), Terminplanerdatei::zeilen(werte())))
                return;
            terminlistegeaendert = 0;
        }
        Terminplanerdatei::kaestenspeichern(werte().kontermin);
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void terminplanerzeigen(QWidget* parent)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Termine bearbeitet werden.")))
        return;
    fensteroeffnen<S_Terminplaner>(parent);
}
