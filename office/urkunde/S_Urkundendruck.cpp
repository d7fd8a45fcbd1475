/*
 * Runs the certificate window from the choice of a source to the printed page. Choosing a source
 * fills the list through the reader passed in, a click on a row composes the line texts, and the
 * print step places and prints the lines that are ticked and not blank. The input fields
 * themselves are the state: the layout is collected from them for saving and written back into
 * them after reading. The chosen source also decides which layout file is used. The rules for
 * texts, sizes and positions come from the `Urkundendruck` functions.
 */
#include "office/urkunde/S_Urkundendruck.h"

#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "core/Zugriffsrechte.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "office/Druckerschriften.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// The order is that of the layout lines: `zusammensetzen` fills indexes 0 to 5 in this order, and
// index 6 is left to the user.
const std::array<const char*, Urkundenlayout::zeilenanzahl> zeilentitel{
    "Platz", "Name", "Ergebnis", "Klasse", "Disziplin", "Verein", "(Freitext)"};

} // namespace

// Builds the controls first and fills them afterwards. The list and the buttons must exist before
// the layout code places them, and the source buttons and line fields before a layout can be
// shown.
S_Urkundendruck::S_Urkundendruck(Urkundenleser leser, QWidget* parent) : QDialog(parent), m_leser(std::move(leser))
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Urkundendruck"), QStringLiteral("Urkunden-Druck"));
    listeBauen();
    drucken = fensterbau::knopf(QStringLiteral("drucken"), QStringLiteral("&Drucken"), this);
    standardeinstellung[0] = fensterbau::knopf(feldname("standardeinstellung", 0),
                                               QStringLiteral("Als Standard sichern"), this);
    standardeinstellung[1] = fensterbau::knopf(feldname("standardeinstellung", 1),
                                               QStringLiteral("Standardeinstellung einlesen"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(drucken, &QPushButton::clicked, this, [this] { druckenKlick(); });
    connect(standardeinstellung[0], &QPushButton::clicked, this, [this] { standardSichern(); });
    connect(standardeinstellung[1], &QPushButton::clicked, this, [this] { standardEinlesen(); });
    connect(hilfe, &QPushButton::clicked, this, [] {
        // `hilfezeigen` takes no argument, so the topic has to stand in `hilfetext` before the
        // call.
        hilfetext = QStringLiteral("S_Urkundendruck");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    auto* oben = new QHBoxLayout;
    oben->addWidget(quelleBauen());
    auto* listenteil = new QVBoxLayout;
    listenteil->addWidget(new QLabel(QStringLiteral("Namens-Liste (letzes Wettschießen / Vereinsmeisterschaft)")));
    listenteil->addWidget(roli, 1);
    oben->addLayout(listenteil, 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben, 1);
    // The lines show their texts at the size they print, up to 99 points:
    // they scroll within the window, which keeps its size and its buttons
    // on the screen.
    auto* zeilenrolle = benannt(new QScrollArea, QStringLiteral("zeilenrolle"));
    zeilenrolle->setFrameShape(QFrame::NoFrame);
    zeilenrolle->setWidgetResizable(true);
    zeilenrolle->setWidget(zeilenBauen());
    anordnung->addWidget(zeilenrolle);
    anordnung->addLayout(fensterbau::knopfreihe({drucken, standardeinstellung[0], standardeinstellung[1], hilfe, abbv}));
    resize(1100, 640);

    const QStringList schriften = druckerschriften();
    for (sevText* liste : kom) {
        liste->eintraegeLeeren();
        for (const QString& schrift : schriften)
            liste->eintragHinzufuegen(schrift);
        liste->setIndex(0);
    }
    // This has to follow the filling of the font lists: `layoutZeigen` checks a font's index
    // against the number of entries, and with empty lists every index would fall back to 0.
    layoutZeigen(Urkundenlayout{});
    // `quelleBauen` has ticked free text, so the layout read at the start is that of source 2,
    // "Urkundendruck2.std". Without that file the built-in layout shown just before stays.
    standardEinlesen();
}

// The columns follow the cell order of the data rows. `zeileGeklickt` reads the cells back by
// column and `zusammensetzen` picks them by position, so moving a column here would put the wrong
// cell into a certificate line.
void S_Urkundendruck::listeBauen()
{
    roli = benannt(new roListBox(this), QStringLiteral("roli"));
    const std::array<const char*, 8> titel{"Platz", "Nachname", "Vorname", "Ergebnis",
                                           "Aussch.", "Klasse", "Disziplin", "Verein"};
    for (const char* spalte : titel)
        roli->spalteHinzufuegen(QString::fromUtf8(spalte), 1200);
    connect(roli, &roListBox::zeileGeklickt, this, [this] { zeileGeklickt(); });
    connect(roli, &roListBox::doppelklick, this, [this] { doppelklick(); });
}

// The position of a button is its source number: button k stands for `Urkundenquelle(k)`. The
// titles must therefore keep the order of that enum.
QWidget* S_Urkundendruck::quelleBauen()
{
    const std::array<const char*, 3> titel{"Letzter Wettschieß-Liste", "Letzter Vereinsmeisterschaft",
                                           "Freie Texteingabe"};
    auto* spalte = new QVBoxLayout;
    for (int k = 0; k < 3; ++k) {
        opti[k] = benannt(new QRadioButton(QString::fromUtf8(titel[k])), feldname("opti", k));
        // `clicked` comes from the user's click and not from `setChecked`, so `quelleWaehlen` can
        // tick the button itself without being called again.
        connect(opti[k], &QRadioButton::clicked, this, [this, k] { quelleWaehlen(k); });
        spalte->addWidget(opti[k]);
    }
    opti[2]->setChecked(true);
    kondruck[0] = fensterbau::kontrollkaestchen(feldname("kondruck", 0), QStringLiteral("Ohne Ausschußergebnis"));
    kondruck[1] = fensterbau::kontrollkaestchen(feldname("kondruck", 1), QStringLiteral("Nachname vor Vorname"));
    kondruck[0]->setChecked(true);
    for (QCheckBox* box : kondruck) {
        // Either box changes how a row is put together, so a click composes the selected row anew.
        // Ticks set by `layoutZeigen` do not emit `clicked` and leave the texts alone.
        connect(box, &QCheckBox::clicked, this, [this] { zeileGeklickt(); });
        spalte->addWidget(box);
    }
    spalte->addStretch();
    return fensterbau::rahmen(QStringLiteral("Urkunde drucken von"), spalte);
}

// Builds one grid row per certificate line. Row 0 holds the headings and column 0 the tick boxes,
// which is why line i sits in row i + 1 and the headings start at column 1. The text field in
// column 6 takes the spare width.
QWidget* S_Urkundendruck::zeilenBauen()
{
    auto* gitter = new QGridLayout;
    const std::array<const char*, 5> koepfe{"Höhe", "Breite", "Schriftgröße", "Schriftart", "F   K"};
    for (int s = 0; s < 5; ++s)
        gitter->addWidget(new QLabel(QString::fromUtf8(koepfe[s])), 0, s + 1);
    for (int i = 0; i < n; ++i) {
        schreibenja[i] = fensterbau::kontrollkaestchen(feldname("schreibenja", i), QString::fromUtf8(zeilentitel[i]));
        th[i] = fensterbau::textfeld(feldname("th", i), QString(), 4);
        tb[i] = fensterbau::textfeld(feldname("tb", i), QString(), 4);
        tg[i] = fensterbau::textfeld(feldname("tg", i), QString(), 3);
        kom[i] = fensterbau::textfeld(feldname("kom", i), QString());
        kom[i]->setArt(sevText::Art::Auswahlliste);
        kom[i]->setBreiteNachEintraegen();
        konf[i] = fensterbau::kontrollkaestchen(feldname("konf", i), QStringLiteral("F"));
        konk[i] = fensterbau::kontrollkaestchen(feldname("konk", i), QStringLiteral("K"));
        t[i] = benannt(new QLineEdit, feldname("t", i));
        connect(kom[i], &sevText::gewaehlt, this, [this] { schriftgroessepruefen(); });
        // The size is checked when the field loses the focus, not while typing: the "1" of a "12"
        // would at once be raised to "6".
        connect(tg[i], &sevText::fokusVerloren, this, [this] { schriftgroessepruefen(); });
        connect(konf[i], &QCheckBox::clicked, this, [this] { schriftgroessepruefen(); });
        connect(konk[i], &QCheckBox::clicked, this, [this] { schriftgroessepruefen(); });
        auto* stil = new QHBoxLayout;
        stil->addWidget(konf[i]);
        stil->addWidget(konk[i]);
        gitter->addWidget(schreibenja[i], i + 1, 0);
        gitter->addWidget(th[i], i + 1, 1);
        gitter->addWidget(tb[i], i + 1, 2);
        gitter->addWidget(tg[i], i + 1, 3);
        gitter->addWidget(kom[i], i + 1, 4);
        gitter->addLayout(stil, i + 1, 5);
        gitter->addWidget(t[i], i + 1, 6);
    }
    gitter->setColumnStretch(6, 1);
    gitter->addWidget(new QLabel(QStringLiteral("Eingabe 0 bei Breite = Text auf Urkunde zentrieren")), n + 1, 0, 1, 7);
    return fensterbau::rahmen(QStringLiteral("Urkundentext mit Schriftstil und Platzierung"), gitter);
}

// Ends the hourglass that `urkundendruckzeigen` sets before it builds the window.
void S_Urkundendruck::aktivieren()
{
    fensterbau::mauszeigernormal();
}

// Relies on the button order matching the enum values. With no button ticked the answer is free
// text, the source without a data file.
Urkundenquelle S_Urkundendruck::quelle() const
{
    for (int k = 0; k < 3; ++k)
        if (opti[k]->isChecked())
            return Urkundenquelle(k);
    return Urkundenquelle::Freitext;
}

// Ticks the button and refills the list. The layout on the screen stays: the set of the new source
// comes in only through `standardEinlesen`.
void S_Urkundendruck::quelleWaehlen(int k)
{
    opti[k]->setChecked(true);
    roli->aktualisierungAnhalten();
    // Emptied before the file is looked for, so free text or a missing data file leaves an empty
    // list and not the rows of the previous source.
    roli->leeren();
    const QString datei = Urkundendruck::datendatei(Urkundenquelle(k));
    if (!datei.isEmpty() && QFile::exists(datenordner + datei) && m_leser)
        for (const QString& zeile : m_leser(datei))
            roli->zeileHinzufuegen(zeile.split(QLatin1Char('\t')));
    roli->aktualisierungFortsetzen();
}

// Composes the line texts from the selected row. It also serves the two option boxes, so it may
// run with no row selected and then changes nothing. Texts typed into the lines that the row fills
// are replaced.
void S_Urkundendruck::zeileGeklickt()
{
    const int zeile = roli->aktuelleZeile();
    // Rows and columns of the list count from 1 here, so 0 or less means that no row is selected.
    if (zeile <= 0)
        return;
    QStringList zellen;
    for (int s = 1; s <= roli->spaltenanzahl(); ++s)
        zellen << roli->zelltext(zeile, s);
    std::array<QString, n> texte;
    // The present texts go in first because `zusammensetzen` does not set every line: the last one
    // is never touched, and the result line stays as typed when the source is free text.
    for (int i = 0; i < n; ++i)
        texte[i] = t[i]->text();
    Urkundendruck::zusammensetzen(zellen, quelle(), kondruck[0]->isChecked(), kondruck[1]->isChecked(), texte);
    for (int i = 0; i < n; ++i)
        t[i]->setText(texte[i]);
}

void S_Urkundendruck::doppelklick()
{
    // Composes again before printing, so the certificate carries the row's data even if its lines
    // were edited after the first click.
    zeileGeklickt();
    druckenKlick();
}

// Corrects the sizes and shows each text in the font it will print in. It goes over all seven
// lines whichever field changed, so one handler serves every control. A size of "120" becomes "99"
// in the field and the text is then shown at 99 points.
void S_Urkundendruck::schriftgroessepruefen()
{
    for (int i = 0; i < n; ++i) {
        tg[i]->setText(Urkundendruck::schriftgroessepruefen(tg[i]->text()));
        QFont schrift = t[i]->font();
        schrift.setPointSize(qRound(zahllesen(tg[i]->text())));
        // With no font name chosen the field keeps the family it has.
        if (!kom[i]->text().isEmpty())
            schrift.setFamily(kom[i]->text());
        schrift.setBold(konf[i]->isChecked());
        schrift.setItalic(konk[i]->isChecked());
        t[i]->setFont(schrift);
    }
}

// Collects the layout from the controls as typed, without checking it. The font is kept as its
// position in the printer's font list, not as its name, so a saved layout depends on the order of
// that list.
Urkundenlayout S_Urkundendruck::layout() const
{
    Urkundenlayout l;
    for (int i = 0; i < n; ++i) {
        Urkundenzeile& z = l.zeilen[std::size_t(i)];
        z.hoehe = th[i]->text();
        z.breite = tb[i]->text();
        z.groesse = tg[i]->text();
        z.text = t[i]->text();
        z.fett = konf[i]->isChecked();
        z.kursiv = konk[i]->isChecked();
        z.schrift = kom[i]->index();
        z.drucken = schreibenja[i]->isChecked();
    }
    l.ohneAusschuss = kondruck[0]->isChecked();
    l.nachnameVorVorname = kondruck[1]->isChecked();
    return l;
}

void S_Urkundendruck::layoutZeigen(const Urkundenlayout& l)
{
    for (int i = 0; i < n; ++i) {
        const Urkundenzeile& z = l.zeilen[std::size_t(i)];
        th[i]->setText(z.hoehe);
        tb[i]->setText(z.breite);
        tg[i]->setText(z.groesse);
        t[i]->setText(z.text);
        konf[i]->setChecked(z.fett);
        konk[i]->setChecked(z.kursiv);
        // A saved position may lie outside the present font list: position 12 with ten fonts
        // selects the first one.
        kom[i]->setIndex(z.schrift >= 0 && z.schrift < kom[i]->eintragsanzahl() ? z.schrift : 0);
        schreibenja[i]->setChecked(z.drucken);
    }
    kondruck[0]->setChecked(l.ohneAusschuss);
    kondruck[1]->setChecked(l.nachnameVorVorname);
}

// Saves under the source chosen at this moment, so the sets of the other two sources stay as they
// are.
void S_Urkundendruck::standardSichern()
{
    const QString pfad = Urkundendruck::layoutpfad(quelle());
    QString fehler;
    if (!Urkundendruck::layoutschreiben(pfad, layout(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Standardeinstellung konnte nicht gespeichert werden: ") + pfad, fehler),
                Symbol::Warnung);
}

// Replaces the whole layout, texts included, by the saved set of the chosen source. A set that was
// never saved is no error and leaves the window unchanged, while a file that cannot be used is
// reported and changes nothing either.
void S_Urkundendruck::standardEinlesen()
{
    const QString pfad = Urkundendruck::layoutpfad(quelle());
    if (Dateiersetzung::nichtvorhanden(pfad))
        return;
    Urkundenlayout l = layout();
    QString fehler;
    if (!Urkundendruck::layoutlesen(pfad, l, fehler)) {
        meldung(fehler, Symbol::Warnung);
        return;
    }
    layoutZeigen(l);
    // `layoutZeigen` only fills the fields; the size limits and the fonts of the text fields are
    // applied here.
    schriftgroessepruefen();
}

bool S_Urkundendruck::zeileWirdGedruckt(int i) const
{
    return schreibenja[i]->isChecked() && !t[i]->text().trimmed().isEmpty();
}

// Prints in three stages: checks that end without a printer, the choice of the printer, then the
// output line by line. Each early return lies before the hourglass is set, so none of them has to
// take it back.
void S_Urkundendruck::druckenKlick()
{
    bool leer = true;
    // Ticks do not count here: the message appears only when all seven texts are blank. Texts that
    // stand on unticked lines alone end at the later check without a message.
    for (QLineEdit* feld : t)
        leer = leer && feld->text().trimmed().isEmpty();
    if (leer) {
        meldung(QStringLiteral("Bitte erst einen Ehrungstext eingeben oder aus der Liste auswählen!"));
        return;
    }
    // Empty positions become a visible "0", also on lines that are not printed. For the width this
    // means that the line is centred.
    for (int i = 0; i < n; ++i) {
        if (th[i]->text().isEmpty())
            th[i]->setText(QStringLiteral("0"));
        if (tb[i]->text().isEmpty())
            tb[i]->setText(QStringLiteral("0"));
    }
    // Texts on unticked lines only: nothing is printed, and no printer or
    // PDF file is asked for.
    bool gedruckt = false;
    for (int i = 0; i < n; ++i)
        gedruckt = gedruckt || zeileWirdGedruckt(i);
    if (!gedruckt)
        return;
    // The printer or the PDF file is chosen before the hourglass shows; a
    // cancelled choice of the file prints nothing and says nothing.
    Drucker drucker;
    if (drucker.abgebrochen())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    drucker.setSeitenvorschub(false);
    for (int i = 0; i < n; ++i) {
        if (!zeileWirdGedruckt(i))
            continue;
        const QString text = t[i]->text().trimmed();
        // Font, size and style must be set before `textbreite` is asked, since the width of the
        // text depends on them and a centred line is placed by that width.
        drucker.setSchriftname(kom[i]->text());
        drucker.setSchriftgroesse(qRound(zahllesen(tg[i]->text())));
        drucker.setFett(konf[i]->isChecked());
        drucker.setKursiv(konk[i]->isChecked());
        // `druckstelle` reads only height and width, so the other members may keep their defaults.
        Urkundenzeile zeile;
        zeile.hoehe = th[i]->text();
        zeile.breite = tb[i]->text();
        const Urkundendruck::Druckstelle stelle =
            Urkundendruck::druckstelle(zeile, drucker.seitenbreite(), drucker.textbreite(text));
        drucker.setX(stelle.x);
        drucker.setY(stelle.y);
        drucker.textdrucken(text);
    }
    // The error text is fetched first and the pointer reset before the message, so the user does
    // not answer it under an hourglass.
    const QString fehler = drucker.dokumentende();
    fensterbau::mauszeigernormal();
    if (!fehler.isEmpty())
        meldung(fehler, Symbol::Warnung);
}

// Asks for the right to write club files before anything is built; a refused user gets no window.
// The window is modal and lives on the stack, so it is gone when this returns.
void urkundendruckzeigen(const S_Urkundendruck::Urkundenleser& leser, QWidget* parent)
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Urkunden bearbeitet werden.")))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    S_Urkundendruck fenster(leser, parent);
    // Has to come before the modal display, or the hourglass would stay while the user works in
    // the window.
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
