/*
 * Lets the user keep a projectile table and compute a trajectory report from one set of values.
 * Rows come from the table file, or from the built-in list when that cannot be read, and live in
 * the list box li; a selected row is copied into the input fields, and the fields feed both new
 * rows and the calculation. Ballistik checks and computes, and this window writes the result to
 * the shared listendatei, which aktivieren must have set first. The table goes back to its file
 * only through schliessenKlick.
 */
#include "training/plan/S_Ballistik.h"

#include "core/Berichtsdatei.h"
#include "core/Textdatei.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "training/plan/Ballistik.h"
#include "training/plan/Trainingsaufrufe.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

using fensterbau::feldname;

QString geschossdatei()
{
    // Joined without a separator, so datenordner has to end with one.
    return datenordner + QStringLiteral("S_Ballistik_ZEB7.ZEB");
}

float wert(const sevText* feld)
{
    return zahllesen(QVariant(feld->text()));
}

// Caption and length that felderBauen passes to textfeld for one input field.
struct Feld
{
    const char* beschriftung;
    int laenge;
};

// In the order of the report: t(0), t(1), tz(0), t(2), t(3), t(4), tz(1) … tz(4).
const Feld tfelder[5] = {{"Kaliber", 10},
                         {"Munitions-Art", 5},
                         {"Geschoß-Anfangsgeschwindigkeit 'V0' in Meter/Sekunde", 4},
                         {"Cw-Wert", 5},
                         {"Geschoßkennwert K (K-Wert)", 10}};
// Seven characters hold the largest replacement text of feldVerlassen, "5000,00".
const Feld tzfelder[5] = {{"Geschoßgewicht in Gramm", 7},
                          {"Zielentfernung in Meter", 7},
                          {"Seitenwindgeschwindigkeit in Meter/Sekunde", 7},
                          {"Berechnung bis Schußweite in Meter", 7},
                          {"Berechnungsabstände in Meter", 7}};

// Kaliber is wider than the others' share so that ".44 RemMag" shows whole;
// every column is at least as wide as its title.
constexpr Sortierart text = Sortierart::Text;
// The column order is that of the cells in zeilentext and in the built-in rows; zeileGeklickt
// reads cells by these positions, counted from 1. A column moved here must be moved in all of
// them.
const std::array<Listenspalte, Ballistik::spaltenanzahl> spalten{{
    {"Kaliber", 1500, text, Qt::AlignLeft},      {"Munitionsart", 1300, text, Qt::AlignLeft},
    {"Gewicht (g)", 1000, text, Qt::AlignRight}, {"V0 m/s", 1000, text, Qt::AlignRight},
    {"Cw-Wert", 1000, text, Qt::AlignRight},     {"K-Wert", 1300, text, Qt::AlignRight},
    {"Zielentf. m", 1200, text, Qt::AlignRight}, {"S-Wind m/s", 1000, text, Qt::AlignRight},
    {"Schußweite m", 1200, text, Qt::AlignRight}, {"Ber.Abst. m", 1000, text, Qt::AlignRight}}};

// The upper limit a field gets when it is left, and its decimals (-1: the
// text is not rewritten).
struct Grenze
{
    // A value equal to the limit is still accepted; only a greater one is replaced.
    float hoechstens;
    // Written into the field as it stands, without further formatting, so it carries its own
    // decimals.
    QString ersatz;
    int stellen;
};

} // namespace

S_Ballistik::S_Ballistik(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Ballistik"), QStringLiteral("Ballistik-Berechnungen"));
    berechnen = fensterbau::knopf(QStringLiteral("berechnen"), QStringLiteral("Berechnen"), this);
    geschossladen = fensterbau::knopf(QStringLiteral("geschossladen"),
                                      QStringLiteral("Original-Geschoßdatentabelle laden"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(berechnen, &QPushButton::clicked, this, &S_Ballistik::berechnenKlick);
    connect(geschossladen, &QPushButton::clicked, this, [this] { geschosstabellevorbelegen(1); });
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("S_Ballistik");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &S_Ballistik::schliessenKlick);

    auto* anordnung = new QVBoxLayout(this);
    // The fields and buttons have to exist before the list is filled, because zeileGeklickt writes
    // to them.
    anordnung->addWidget(felderBauen());
    anordnung->addWidget(listeBauen(), 1);
    anordnung->addLayout(fensterbau::knopfreihe({berechnen, geschossladen, hilfe, abbv}));
    resize(QSize(12500, 9000) / 15);

    QStringList zeilen;
    // An unreadable file leads to the built-in table without a question, since the list is still
    // empty and nothing can be lost.
    if (Ballistik::geschosslesen(geschossdatei(), zeilen)) {
        li->aktualisierungAnhalten();
        for (const QString& zeile : zeilen)
            li->zeileHinzufuegen(zeile);
        li->aktualisierungFortsetzen();
    } else {
        geschosstabellevorbelegen(0);
    }
    // Rows count from 1 and 0 means none: the window opens without a selection, and the call below
    // switches "Ändern" and "Löschen" off accordingly.
    li->setAktuelleZeile(0);
    zeileGeklickt();
}

QWidget* S_Ballistik::felderBauen()
{
    auto* gitter = new QGridLayout;
    for (int i = 0; i < 5; ++i) {
        t[i] = fensterbau::textfeld(feldname("t", i), QString::fromUtf8(tfelder[i].beschriftung), tfelder[i].laenge);
        tz[i] = fensterbau::textfeld(feldname("tz", i), QString::fromUtf8(tzfelder[i].beschriftung),
                                     tzfelder[i].laenge);
        tz[i]->setText(QStringLiteral("0,00"));
        tz[i]->setRechtsbuendig(true);
        if (i >= 2)
            t[i]->setRechtsbuendig(true);
        // Each connection carries its own field, so that one handler can tell which limit applies.
        for (sevText* feld : {t[i], tz[i]})
            connect(feld, &sevText::fokusVerloren, this, [this, feld] { feldVerlassen(feld); });
    }
    t[3]->setText(QStringLiteral("0,000"));
    // Comma and point are both accepted as decimal sign.
    t[4]->setErlaubteZeichen(QStringLiteral("0123456789,."));
    // The weight, tz[0], stands third, between the munition type and V0, as in the table and the
    // report. Ten fields fill two grid rows of five: index 5, the K value, starts the second row.
    const std::array<sevText*, 10> reihenfolge{t[0], t[1], tz[0], t[2], t[3], t[4], tz[1], tz[2], tz[3], tz[4]};
    for (int i = 0; i < 10; ++i)
        gitter->addWidget(reihenfolge[i], i / 5, i % 5);
    const std::array<QString, 3> titel{QStringLiteral("&Einfügen"), QStringLiteral("&Ändern"),
                                       QStringLiteral("&Löschen")};
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    // The index is the action that einfuegenKlick carries out: 0 inserts, 1 changes, 2 deletes.
    for (int i = 0; i < 3; ++i) {
        einfuegen[i] = fensterbau::knopf(feldname("einfügen", i), titel[i]);
        connect(einfuegen[i], &QPushButton::clicked, this, [this, i] { einfuegenKlick(i); });
        knoepfe->addWidget(einfuegen[i]);
    }
    gitter->addLayout(knoepfe, 2, 0, 1, 5);
    return fensterbau::rahmen(QStringLiteral("Berechnungs-Werte"), gitter);
}

QWidget* S_Ballistik::listeBauen()
{
    li = fensterbau::benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, spalten);
    li->setShowGrid(true);
    // Sorted by Kaliber, so a new row may land anywhere in the list; einfuegenKlick therefore uses
    // the row number that adding returns.
    li->setSortierspalte(1);
    li->setSortiert(true);
    // Both signals are needed: the click fills the fields again when the row is already current,
    // and the change of row covers moves by keyboard. A second call only copies the same cells
    // once more.
    connect(li, &roListBox::zeileGeklickt, this, [this] { zeileGeklickt(); });
    connect(li, &roListBox::aktuelleZeileGeaendert, this, [this] { zeileGeklickt(); });
    auto* inhalt = new QVBoxLayout;
    inhalt->addWidget(li);
    return fensterbau::rahmen(QStringLiteral("Geschoß-Datentabelle"), inhalt);
}

void S_Ballistik::aktivieren()
{
    fensterbau::mauszeigernormal();
    // berichtAusgeben opens its report under this shared name. It is set when the window opens and
    // again after a report has been shown.
    listendatei = QStringLiteral("BALLIST.TXT");
}

void S_Ballistik::geschosstabellevorbelegen(int modus)
{
    // Only mode 1, the button, asks first, and anything but a clear yes keeps the list. The
    // constructor passes 0.
    if (modus == 1
        && frage(QStringLiteral("Das einlesen der Original-Geschoß-Datentabelle löscht alle von Ihnen erstellten "
                                "Datensätze aus der Geschoß-Datentabelle.\r\n\r\nSoll die Original-Geschoß-Datentabelle "
                                "trotzdem eingelesen werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    li->aktualisierungAnhalten();
    // Replaces the rows in the window only; the file keeps its old content until "Schließen"
    // writes the list.
    li->leeren();
    for (const QString& zeile : Ballistik::eingebauteGeschosse())
        li->zeileHinzufuegen(zeile);
    li->aktualisierungFortsetzen();
    zeileGeklickt();
}

void S_Ballistik::zeileGeklickt()
{
    const int zeile = li->aktuelleZeile();
    // Without a current row the fields keep what was typed; only the buttons and the focus are
    // updated.
    if (zeile > 0) {
        const auto zelle = [&](int spalte) { return li->zelltext(zeile, spalte); };
        const auto zahl = [&](int spalte, int stellen) { return zahlformatieren(QVariant(zelle(spalte)), stellen); };
        t[0]->setText(zelle(1));
        t[1]->setText(zelle(2));
        tz[0]->setText(zahl(3, 2));
        t[2]->setText(zelle(4));
        t[3]->setText(zahl(5, 3));
        // Eight decimals fill the field's ten characters exactly: 0 before the separator, the
        // separator itself and eight digits.
        t[4]->setText(zahl(6, 8));
        // Columns 7 to 10 go to tz[1] to tz[4]: i = 1 reads column 7, i = 4 column 10.
        for (int i = 1; i < 5; ++i)
            tz[i]->setText(zahl(6 + i, 2));
    }
    einfuegen[1]->setEnabled(zeile > 0);
    einfuegen[2]->setEnabled(zeile > 0);
    t[0]->setFocus();
}

// Caps a field at its upper limit when the focus leaves it. Zero or missing values are not
// corrected here; the checks before inserting and calculating deal with them.
void S_Ballistik::feldVerlassen(sevText* feld)
{
    Grenze g{0, QString(), -1};
    if (feld == t[2])
        g = {3000, QStringLiteral("3000"), -1};
    else if (feld == t[3])
        g = {1, QStringLiteral("1"), -1};
    else if (feld == t[4])
        g = {0.01f, QStringLiteral("0,01"), -1};
    else if (feld == tz[0] || feld == tz[2])
        g = {50, QStringLiteral("50,00"), 2};
    else if (feld == tz[1] || feld == tz[3])
        g = {5000, QStringLiteral("5000,00"), 2};
    else if (feld == tz[4])
        g = {1000, QStringLiteral("1000,00"), 2};
    else
        return;
    // Formatting comes before the comparison, so the limit is tested on the number shown: a weight
    // of 60 becomes 60,00 and then 50,00, while 50,004 is rounded to 50,00 and stays.
    if (g.stellen >= 0)
        feld->setText(zahlformatieren(QVariant(feld->text()), g.stellen));
    if (wert(feld) > g.hoechstens)
        feld->setText(g.ersatz);
}

QString S_Ballistik::zeilentext() const
{
    // Ballistik::zelle takes TABs out of the typed text; otherwise a pasted one would add a cell
    // and shift the columns behind it.
    QStringList zellen;
    for (const sevText* feld : {t[0], t[1], tz[0], t[2], t[3], t[4], tz[1], tz[2], tz[3], tz[4]})
        zellen << Ballistik::zelle(feld->text());
    return zellen.join(QLatin1Char('\t'));
}

void S_Ballistik::einfuegenKlick(int i)
{
    const int aktuell = li->aktuelleZeile();
    // Changing and deleting need a current row, inserting does not.
    if (i > 0 && aktuell == 0)
        return;
    if (i == 2) {
        if (frage(QStringLiteral("Soll der markierte Datensatz wirklich aus der Geschoß-Datentabelle gelöscht werden?"),
                  Antwort::Nein)
            == Antwort::Ja)
            li->zeileEntfernen(aktuell);
        zeileGeklickt();
        return;
    }
    if (!eingabefehlerzeigen(QStringLiteral("Der Datensatz kann nicht übernomen werden, weil..."),
                             Ballistik::geschossfehler(wert(tz[0]), wert(tz[1]), wert(tz[2]), wert(tz[3]),
                                                       wert(tz[4]))))
        return;
    const QString zeile = zeilentext();
    // Compares whole rows, so the same Kaliber with one differing value counts as new. The search
    // includes the current row, which means that "Ändern" without a change ends here too. It has
    // to run before the removal below, or a refused change would lose the old row.
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        if (li->zeilentext(z) == zeile) {
            meldung(QStringLiteral("Dieser Datensatz existiert bereits!"));
            return;
        }
    // A change is a removal followed by an insertion, which also moves the row to its sorted place
    // if Kaliber was altered.
    if (i == 1)
        li->zeileEntfernen(aktuell);
    li->setAktuelleZeile(li->zeileHinzufuegen(zeile));
    zeileGeklickt();
}

void S_Ballistik::berechnenKlick()
{
    // The order is that of the members of Werte: V0, weight, K, zero distance, wind, range, step.
    // The Cw value, t[3], takes no part in the calculation and appears only in the table and the
    // report.
    const Ballistik::Werte w{wert(t[2]), wert(tz[0]), wert(t[4]), wert(tz[1]), wert(tz[2]), wert(tz[3]), wert(tz[4])};
    if (!eingabefehlerzeigen(QStringLiteral("Die Berechnung kann nicht ausgeführt werden, weil..."),
                             Ballistik::berechnungsfehler(w)))
        return;
    berichtAusgeben();
}

// Computes first and writes only a complete table: an overflow leaves the
// last report as it was.
void S_Ballistik::berichtAusgeben()
{
    const Ballistik::Werte w{wert(t[2]), wert(tz[0]), wert(t[4]), wert(tz[1]), wert(tz[2]), wert(tz[3]), wert(tz[4])};
    const auto zeilen = Ballistik::berechnen(w);
    if (!zeilen) {
        meldung(QStringLiteral("In der Berechnung ist ein Fehler aufgetreten. Bitte überprüfen Sie Ihre "
                               "Eingabewerte!"));
        return;
    }
    Berichtsdatei datei(listendatei);
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Die Ballistik wurde mit folgenden Werten berechnet:"));
    datei.zeile();
    for (const sevText* feld : {t[0], t[1], tz[0], t[2], t[3], t[4], tz[1], tz[2], tz[3], tz[4]}) {
        const QString beschriftung = feld->beschriftung();
        // Pads the captions on the left to 54 characters so that the values stand below each
        // other: "Kaliber" gets 47 blanks, a caption longer than 54 gets none.
        datei.zeile(QString(std::max<qsizetype>(0, 54 - beschriftung.size()), QLatin1Char(' ')) + beschriftung
                    + QStringLiteral("  ") + feld->text());
    }
    datei.zeile();
    datei.zeile(QStringLiteral("#t#"));
    // Titles and units must keep the cell order of Ballistik::tabellenzeile, seven cells each
    // ended by a bar.
    datei.zeile(QStringLiteral(">Entfern.|>Fallhöhe|>Flughöhe|>Geschw.|>Energie|>Windabw.|>Flugzeit|"));
    datei.zeile(QStringLiteral("(m)|(cm)|(cm)|(m/sek)|(Joule)|(cm)|sek|"));
    datei.zeile(QStringLiteral("#s#"));
    for (const Ballistik::Zeile& z : *zeilen)
        datei.zeile(Ballistik::tabellenzeile(z));
    datei.zeile(QStringLiteral("#e#"));
    // A file that cannot be written is said as such, not as a faulty calculation.
    if (berichtzeigen(datei))
        aktivieren();
}

// Only "&Schließen" keeps the table: Escape and the close box leave the
// file as it was, so a table loaded or changed by mistake can be dropped.
void S_Ballistik::schliessenKlick()
{
    QStringList zeilen;
    for (int z = 1; z <= li->zeilenanzahl(); ++z)
        zeilen << li->zeilentext(z);
    QString fehler;
    // A failed write is reported, and the window closes all the same.
    if (!Ballistik::geschossschreiben(geschossdatei(), zeilen, &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Geschoß-Datentabelle ") + geschossdatei()
                                                    + QStringLiteral(" konnte nicht geschrieben werden."),
                                                fehler),
                Symbol::Warnung);
    reject();
}

void ballistikzeigen(QWidget* parent)
{
    // The right is checked before the window is built, so without it the table file is not even
    // read.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Ballistikdaten bearbeitet werden.")))
        return;
    fensteroeffnen<S_Ballistik>(parent);
}
