// Every side file of one value or one row a line, written with a value that
// holds a line separator and read back through the program's own reader:
// the separator becomes a blank (a text of several lines: a line of the
// file), and every row and field after it stays where it was.

#include "biathlon/Biathlondatei.h"
#include "biathlon/Biathlonklassen.h"
#include "competitions/Urkundendatei.h"
#include "competitions/Wettkampfdatei.h"
#include "core/Datenordner.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/einstellungen/Einstellungsdatei.h"
#include "events/Ausscheidung.h"
#include "events/Bogendatei.h"
#include "events/Rundenwettkampf.h"
#include "exchange/Onlineexport.h"
#include "finance/Kontobuch.h"
#include "finance/sepa/kosten/Kostenabrechnung.h"
#include "finance/sepa/lastschrift/Sepawahl.h"
#include "lists/Altersgruppen.h"
#include "office/Bueroseitendatei.h"
#include "office/antrag/Antragsvorlage.h"
#include "office/jahresplan/Jahresplan.h"
#include "office/serienbrief/Etikettenwerte.h"
#include "office/serienbrief/Serienbriefdatei.h"
#include "office/termine/Terminplanerdatei.h"
#include "office/urkunde/Urkundenlayout.h"
#include "output/mail/Mailausgaberegeln.h"
#include "platform/Zeichensatz.h"
#include "shotcapture/geraete/Disagtelegramm.h"
#include "stock/Seitendatei.h"
#include "training/plan/Ballistik.h"
#include "training/plan/Trainingsplan.h"
#include "training/plan/Trainingsprogramm.h"

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// CR LF is an entry of its own because the pair has to become one blank, not two. Each entry ends
// with a null character, which QString::fromUtf16 needs when no length is given.
const char16_t* const trenner[] = {u"\r\n", u"\n", u"\r", u"\v", u"\f", u"\u0085", u"\u2028", u"\u2029"};

// What a file gave back: the value as read and how many rows or records
// the reader found where two were written.
struct Gelesen
{
    // Compared with the value written, after its separator has been turned into a blank.
    QString wert;
    // The test expects 2 in each case. Files without rows to count report 2 when a neighbouring
    // field came back in its place, and 0 or -1 when it did not.
    qsizetype anzahl = 0;
};

struct Zeilenschreibfall
{
    // Printed when a case fails, and also the key by which EigeneDateienBehaltenJedenBuchstaben
    // picks its cases; a label listed there has to be changed in both places.
    const char* datei;
    // Writes two rows or records into `pfad`, the first holding `wert`, and
    // reads them back.
    std::function<Gelesen(const QString& pfad, const QString& wert)> hinUndZurueck;
};

// A failed read is not reported here. It leaves no lines, and the caller's comparison of value and
// count then fails.
QStringList gelesen(const QString& pfad)
{
    QStringList zeilen;
    Textdatei::lesen(pfad, zeilen);
    return zeilen;
}

// The lambdas read lists through value(i), which gives an empty default for a missing row, so a
// damaged file ends in a failed comparison instead of an out-of-range access. A new case should
// write something behind the value under test and check it, since a stray line break shows in what
// follows.
const Zeilenschreibfall faelle[] = {
    {"Urkundendaten (Wettschiessen.urk)",
     [](const QString&, const QString& wert) {
         // The path is not used, as these functions take a bare file name.
         urkundendatei::schreiben(QStringLiteral("Wettschiessen.urk"),
                                  {QStringLiteral("1\t") + wert, QStringLiteral("2\tB")});
         const QStringList z = urkundendatei::lesen(QStringLiteral("Wettschiessen.urk"));
         // Cell 0 holds the number written in front of the value; the value is cell 1.
         return Gelesen{z.value(0).section(u'\t', 1, 1), z.size()};
     }},
    {"Wettkampfdatei (*.WE7)",
     [](const QString& pfad, const QString& wert) {
         // The value is written twice, as a group name and as the first cell of a row, because
         // both places have to treat the separator alike.
         wettkampfdatei::schreiben(pfad, {{wert, QStringLiteral("G2")}, {QStringLiteral("D")},
                                          {wert + QStringLiteral("\tx"), QStringLiteral("y")}});
         Wettkampfdokument d;
         QString fehler;
         wettkampfdatei::lesen(pfad, d, fehler);
         // An empty value is reported if the two places disagree, and -1 if the groups or
         // disciplines no longer number 2 and 1. Either one fails the test.
         return Gelesen{d.zeilen.value(0).section(u'\t', 0, 0) == d.gruppen.value(0) ? d.gruppen.value(0) : QString(),
                        d.gruppen.size() == 2 && d.disziplinen.size() == 1 ? d.zeilen.size() : -1};
     }},
    {"Rundenwettkampf (*.RWK)",
     [](const QString& pfad, const QString& wert) {
         Rundenwettkampf::Blatt blatt;
         // Slot 6 is filled as the witness: a line break surviving in slot 5 would push "Gast" out
         // of its place.
         blatt.sevt[5] = wert;
         blatt.sevt[6] = QStringLiteral("Gast");
         zeilendateischreiben(pfad, Rundenwettkampf::zeilen(blatt));
         Rundenwettkampf::Blatt zurueck;
         const bool ok = Rundenwettkampf::lesen(gelesen(pfad), zurueck);
         return Gelesen{zurueck.sevt[5], ok && zurueck.sevt[6] == QStringLiteral("Gast") ? 2 : 0};
     }},
    {"Rundenwettkampf, gemerkte Auswahl",
     [](const QString& pfad, const QString& wert) {
         QStringList eintraege{QStringLiteral("Erster")};
         // The new entry is expected behind the existing one, so it is read back as the second
         // line.
         Rundenwettkampf::eintragmerken(eintraege, wert);
         zeilendateischreiben(pfad, eintraege);
         const QStringList z = gelesen(pfad);
         return Gelesen{z.value(1), z.size()};
     }},
    {"Bogenschießen",
     [](const QString& pfad, const QString& wert) {
         Bogendatei::schreiben(pfad, {wert, QStringLiteral("zweite")});
         Bogendatei::Inhalt inhalt;
         Bogendatei::lesen(pfad, inhalt);
         return Gelesen{inhalt.zeilen.value(0), inhalt.zeilen.size()};
     }},
    {"Ausscheidungsschießen (*.aus)",
     [](const QString& pfad, const QString& wert) {
         Ausscheidung::Bogen bogen;
         bogen.namen[0][0] = wert;
         bogen.namen[0][1] = QStringLiteral("Zweiter");
         zeilendateischreiben(pfad, Ausscheidung::zeilen(bogen));
         Ausscheidung::Bogen zurueck;
         // The line count is compared as well, so an extra line is noticed even where both names
         // happen to be read correctly.
         const bool ok = Ausscheidung::lesen(gelesen(pfad), zurueck) && gelesen(pfad).size() == Ausscheidung::zeilenanzahl;
         return Gelesen{zurueck.namen[0][0], ok && zurueck.namen[0][1] == QStringLiteral("Zweiter") ? 2 : 0};
     }},
    {"Biathlonveranstaltung",
     [](const QString& pfad, const QString& wert) {
         // The two empty lists leave the clubs as the content whose rows are counted.
         biathlondatei::schreiben(pfad, {{wert, QStringLiteral("V2")}, {}, {}}, false);
         Biathlonveranstaltung v;
         biathlondatei::lesen(pfad, v);
         return Gelesen{v.vereine.value(0), v.vereine.size()};
     }},
    {"Biathlonklassen",
     [](const QString&, const QString& wert) {
         // Both rows are built from an empty one by setting cell 1. These functions take no path,
         // so the one handed in is unused.
         biathlonklassen::standardSchreiben(
             {biathlonklassen::zelleSetzen(QString(), 1, wert), biathlonklassen::zelleSetzen(QString(), 1, QStringLiteral("b"))});
         const QStringList z = biathlonklassen::standardLesen();
         return Gelesen{biathlonklassen::zelle(z.value(0), 1), z.size()};
     }},
    {"Serienbrief",
     [](const QString& pfad, const QString& wert) {
         Serienbriefdatei::schreiben(pfad, {wert, QStringLiteral("12"), Etikettenwerte().zeilen(), QStringLiteral("Text")});
         Serienbrief brief;
         QString fehler;
         Serienbriefdatei::lesen(pfad, brief, fehler);
         // Font size and text are the witnesses here, being the fields on either side of the
         // default label values.
         return Gelesen{brief.schriftname, brief.schriftgroesse == QStringLiteral("12") && brief.text == QStringLiteral("Text") ? 2 : 0};
     }},
    {"Etiketten",
     [](const QString& pfad, const QString& wert) {
         Etikettenwerte werte;
         werte.setText(Etikettenwerte::randlinks, wert);
         werte.setText(Etikettenwerte::randoben, QStringLiteral("7"));
         werte.dateiSchreiben(pfad);
         Etikettenwerte zurueck;
         zurueck.dateiLesen(pfad);
         // The value is taken from the raw first line of the file, whereas the neighbouring margin
         // goes through the class's own reader.
         return Gelesen{gelesen(pfad).value(0), zurueck.text(Etikettenwerte::randoben) == QStringLiteral("7") ? 2 : 0};
     }},
    {"Terminplaner",
     [](const QString& pfad, const QString& wert) {
         Terminplanerdatei::schreiben(pfad, {QStringLiteral("3"), QStringLiteral("14"),
                                             {{QStringLiteral("01.02.2027"), wert, QStringLiteral("x")},
                                              {QStringLiteral("02.02.2027"), QStringLiteral("b"), QStringLiteral("c")}}});
         Terminplanerwerte werte;
         Terminplanerdatei::lesen(pfad, werte);
         // The cell behind the value must still be "x"; if it moved, -1 is reported in place of
         // the number of appointments.
         return Gelesen{werte.termine.value(0).value(1),
                        werte.termine.value(0).value(2) == QStringLiteral("x") ? werte.termine.size() : -1};
     }},
    {"Jahresplanung",
     [](const QString& pfad, const QString& wert) {
         // Two steps: Jahresplan turns the rows into file lines, and the general page-file writer
         // stores them.
         bueroseitendateischreiben(pfad, Jahresplan::dateizeilen({{QStringLiteral("01.02.2027"), wert},
                                                                  {QStringLiteral("02.02.2027"), QStringLiteral("b")}}));
         QVector<QStringList> zeilen;
         Jahresplan::lesen(pfad, zeilen);
         return Gelesen{zeilen.value(0).value(1), zeilen.size()};
     }},
    {"Antragsvorlage",
     [](const QString& pfad, const QString& wert) {
         Antragsvorlage vorlage = Antragsvorlage::anfang();
         vorlage.felder[10].text = wert;
         // A number in the next field serves as witness, since a shifted line would put another
         // value where 1234 is expected.
         vorlage.felder[11].top = 1234;
         Antragsdatei::schreiben(pfad, vorlage);
         Antragsvorlage zurueck;
         QString fehler;
         Antragsdatei::lesen(pfad, zurueck, fehler);
         return Gelesen{zurueck.felder[10].text, zurueck.felder[11].top == 1234 ? 2 : 0};
     }},
    {"Urkundenlayout",
     [](const QString& pfad, const QString& wert) {
         Urkundenlayout layout;
         layout.zeilen[0].text = wert;
         // The second line's text is the witness for a shift caused by the first.
         layout.zeilen[1].text = QStringLiteral("Zweite");
         Urkundendruck::layoutschreiben(pfad, layout);
         Urkundenlayout zurueck;
         QString fehler;
         Urkundendruck::layoutlesen(pfad, zurueck, fehler);
         return Gelesen{zurueck.zeilen[0].text, zurueck.zeilen[1].text == QStringLiteral("Zweite") ? 2 : 0};
     }},
    {"Warenbuch, Vereinsvermögen, Munitionsbuch",
     [](const QString& pfad, const QString& wert) {
         Seitendatei::schreiben(pfad, Seitendatei::zeilenverbinden({{wert, QStringLiteral("1")},
                                                                    {QStringLiteral("b"), QStringLiteral("2")}}));
         QString schaden;
         // The reader is told to expect two columns. Any damage it notes in `schaden` makes the
         // count -1, even if the first cell looks right.
         const QVector<QStringList> zeilen = Seitendatei::zeilenteilen(Seitendatei::lesen(pfad, schaden), 2, schaden);
         return Gelesen{zeilen.value(0).value(0), schaden.isEmpty() ? zeilen.size() : -1};
     }},
    {"Ballistik",
     [](const QString& pfad, const QString& wert) {
         // The tab is put in on purpose as the cell boundary and has to survive; it is the line
         // separator inside the first cell that must become a blank.
         Ballistik::geschossschreiben(pfad, {wert + QStringLiteral("\tTMR"), QStringLiteral("b\tTMF")});
         QStringList zeilen;
         Ballistik::geschosslesen(pfad, zeilen);
         return Gelesen{zeilen.value(0).section(u'\t', 0, 0), zeilen.size()};
     }},
    {"Trainingsplan",
     [](const QString& pfad, const QString& wert) {
         Trainingsplan::schreiben(pfad, {QStringLiteral("1\t") + wert + QStringLiteral("\t30"),
                                         QStringLiteral("2\tb\t20")});
         QStringList zeilen;
         Trainingsplan::lesen(pfad, zeilen);
         // The sum over both rows, 30 + 20 = 50, comes out right only if the third cells kept
         // their column.
         return Gelesen{zeilen.value(0).section(u'\t', 1, 1), Trainingsplan::pflichtsumme(zeilen) == 50 ? zeilen.size() : -1};
     }},
    {"Altersgruppen (Mitgliederstatistik)",
     [](const QString& pfad, const QString& wert) {
         altersgruppenschreiben(pfad, {{wert, QStringLiteral("M"), QStringLiteral("1950"), QStringLiteral("1960"),
                                        QStringLiteral("10,00")},
                                       {QStringLiteral("b"), QStringLiteral("W"), QStringLiteral("1961"),
                                        QStringLiteral("1970"), QStringLiteral("5,00")}});
         const QVector<Altersgruppe> gruppen = altersgruppenlesen(pfad);
         // The contribution is the last cell of the row, so it also shows whether the cells
         // between it and the name stayed in place.
         return Gelesen{gruppen.value(0).name, gruppen.value(0).beitrag == QStringLiteral("10,00") ? gruppen.size() : -1};
     }},
    {"Kontobuch, gemerkte Buchungen",
     [](const QString& pfad, const QString& wert) {
         Kontobuch::Gemerktebuchungen gemerkt;
         gemerkt.merken(QStringLiteral("A"), wert, QStringLiteral("1,00"), QString());
         gemerkt.merken(QStringLiteral("B"), QStringLiteral("b"), QString(), QStringLiteral("2,00"));
         gemerkt.speichern(pfad);
         Kontobuch::Gemerktebuchungen zurueck;
         zurueck.lesen(pfad);
         // The reader may return the two bookings in either order, so the row is found by its
         // first cell rather than by position.
         const int i = zurueck.zellen(0).value(0) == QStringLiteral("A") ? 0 : 1;
         return Gelesen{zurueck.zellen(i).value(1),
                        zurueck.zellen(i).value(2) == QStringLiteral("1,00") ? zurueck.zeilen().size() : -1};
     }},
    {"SEPA-Auswahl (frmSEPA.txt)",
     [](const QString& pfad, const QString& wert) {
         Sepawahl wahl;
         // The name is the value under test; purpose and mandate date are set beside it to show a
         // shift.
         wahl.name = wert;
         wahl.verwendung = QStringLiteral("Beitrag");
         wahl.mandatsdatum = QStringLiteral("01.02.2027");
         wahl.schreiben(pfad);
         Sepawahl zurueck;
         zurueck.lesen(pfad);
         return Gelesen{zurueck.name, zurueck.verwendung == QStringLiteral("Beitrag")
                                              && zurueck.mandatsdatum == QStringLiteral("01.02.2027")
                                          ? 2
                                          : 0};
     }},
    {"Online-Export, gemerkte Auswahl",
     [](const QString& pfad, const QString& wert) {
         Onlineexport::Auswahl auswahl;
         auswahl.passwort = wert;
         // A flag set away from its default, so that reading nothing at all cannot pass for
         // success.
         auswahl.kon[0] = true;
         zeilendateischreiben(pfad, Onlineexport::einstellzeilen(auswahl));
         Onlineexport::Auswahl zurueck;
         Onlineexport::einstellungenlesen(gelesen(pfad), zurueck);
         return Gelesen{zurueck.passwort, zurueck.kon[0] ? 2 : 0};
     }},
    {"DISAG-Einstellungen",
     [](const QString& pfad, const QString& wert) {
         Disagtelegramm telegramm;
         telegramm.drucktext = wert;
         zeilendateischreiben(pfad, telegramm.zeilen());
         const QStringList z = gelesen(pfad);
         Disagtelegramm zurueck;
         zurueck.auszeilen(z);
         // The file must have exactly as many lines as the object hands out, which an unreplaced
         // separator would exceed.
         return Gelesen{zurueck.drucktext, z.size() == telegramm.zeilen().size() ? 2 : 0};
     }},
    {"Einstellungen_ZEB7.ZEB",
     [](const QString& pfad, const QString& wert) {
         Einstellungen einstellungen;
         einstellungen.fenster.kopftext = wert;
         einstellungen.fenster.anreden[0] = QStringLiteral("Herrn");
         Einstellungsdatei::schreiben(pfad, einstellungen);
         const Einstellungsdatei::Gelesen zurueck = Einstellungsdatei::lesen(pfad);
         return Gelesen{zurueck.einstellungen.fenster.kopftext,
                        zurueck.ganz && zurueck.einstellungen.fenster.anreden[0] == QStringLiteral("Herrn") ? 2 : 0};
     }},
    {"Maildatei, Betreff",
     [](const QString& pfad, const QString& wert) {
         maildateischreiben(pfad, wert, QStringLiteral("Text"));
         const Maildatei datei = maildateilesen(pfad);
         // The text was written without a line end, and the reader gives it back with one.
         return Gelesen{datei.betreff, datei.text == QStringLiteral("Text\n") ? 2 : 0};
     }},
};

// More files only this program reads, each written and read through its
// window's own functions: they keep every letter typed, and the same file
// as an earlier version left it (8-bit Windows-1252, no mark) still reads.
struct Eigendatei
{
    const char* art;
    // Joined to the data folder to form the path. The entry for the cost texts ignores that path
    // when writing, so its name has to be the very file kostentextspeichern(1, ...) creates, or
    // the check for the mark looks at the wrong file.
    const char* dateiname; // in the data folder
    // Writes a file holding `wert` in a field that takes any text, with
    // the file's other fields beside it.
    std::function<void(const QString& pfad, const QString& wert)> schreiben;
    // That field as read back from the file.
    std::function<QString(const QString& pfad)> lesen;
};

// The first row's cell of a table file as its kind's reader gives it.
QString ersteZeilenzelle(bool (*lesen)(const QString&, QStringList&), const QString& pfad, int spalte)
{
    // The reader's result is ignored, since a file that cannot be read leaves no row and the cell
    // comes back empty.
    QStringList zeilen;
    lesen(pfad, zeilen);
    return zeilen.value(0).section(u'\t', spalte, spalte);
}

// What a reader that names its fault gives of the file.
template <typename Inhalt>
Inhalt dateiinhaltlesen(bool (*lesen)(const QString&, Inhalt&, QString&), const QString& pfad)
{
    // The content type is deduced from the reader's signature. Fault text and result are dropped,
    // so after a failed read the caller compares whatever the reader left in `inhalt`.
    Inhalt inhalt;
    QString fehler;
    lesen(pfad, inhalt, fehler);
    return inhalt;
}

// Writing and reading are separate functions here, unlike in `faelle`, so that the test can
// convert the file to the old encoding in between.
const Eigendatei eigeneDateien[] = {
    {"Altersgruppen der Vereins-Statistik", "Mitgliederstatistik_ZEB7.ZEB",
     [](const QString& pfad, const QString& wert) {
         altersgruppenschreiben(pfad, {{wert, QStringLiteral("M"), QStringLiteral("1950"), QStringLiteral("1960"),
                                        QStringLiteral("10,00")}});
     },
     [](const QString& pfad) { return altersgruppenlesen(pfad).value(0).name; }},
    {"Trainingsplan", "Plan.TPL",
     [](const QString& pfad, const QString& wert) {
         // The value is the middle one of three cells, hence column 1 when reading back.
         Trainingsplan::schreiben(pfad, {Trainingsplan::zeile(QStringLiteral("01.02.2027"), wert, QStringLiteral("3"))});
     },
     [](const QString& pfad) { return ersteZeilenzelle(Trainingsplan::lesen, pfad, 1); }},
    {"Trainingsprogramm", "Programm.TPG",
     [](const QString& pfad, const QString& wert) {
         Trainingsprogramm::Teile teile;
         // The reader closes each line of a part with a line feed, which is why the value is
         // trimmed when it is read back.
         teile[1] = wert;
         Trainingsprogramm::schreiben(pfad, teile);
     },
     [](const QString& pfad) { return Trainingsprogramm::teilelesen(gelesen(pfad))[1].trimmed(); }},
    {"Geschoß-Datentabelle", "S_Ballistik_ZEB7.ZEB",
     [](const QString& pfad, const QString& wert) {
         Ballistik::geschossschreiben(pfad, {Ballistik::zelle(wert) + QStringLiteral("\tTMR\t8,10")});
     },
     [](const QString& pfad) { return ersteZeilenzelle(Ballistik::geschosslesen, pfad, 0); }},
    {"Online-Export, Einstellungen", "OnlineZEB7.std",
     [](const QString& pfad, const QString& wert) {
         Onlineexport::Auswahl auswahl;
         // Any free text field would do to show the encoding; the remaining settings keep their
         // defaults.
         auswahl.passwort = wert;
         Onlineexport::einstellungenschreiben(pfad, auswahl);
     },
     [](const QString& pfad) {
         Onlineexport::Auswahl auswahl;
         Onlineexport::einstellungenlesen(gelesen(pfad), auswahl);
         return auswahl.passwort;
     }},
    {"Kassenbuch, gemerkte Buchungen", "Konto_gemerktebuchungen_ZEB7.ZEB",
     [](const QString& pfad, const QString& wert) {
         Kontobuch::Gemerktebuchungen gemerkt;
         // With a single booking in the file, row 0 is certain to be the one written, and no
         // search by name is needed.
         gemerkt.merken(QStringLiteral("Spenden"), wert, QStringLiteral("1,00"), QString());
         gemerkt.speichern(pfad);
     },
     [](const QString& pfad) {
         Kontobuch::Gemerktebuchungen gemerkt;
         gemerkt.lesen(pfad);
         return gemerkt.zellen(0).value(1);
     }},
    {"Kostenabrechnung, Text", "F_Kostenrechnungt1.txt",
     [](const QString&, const QString& wert) { kostentextspeichern(1, wert); },
     [](const QString&) { return kostentextladen(1); }},
    {"SEPA-Fenster (frmSEPA.txt)", "frmSEPA.txt",
     [](const QString& pfad, const QString& wert) {
         Sepawahl wahl;
         wahl.name = wert;
         wahl.schreiben(pfad);
     },
     [](const QString& pfad) {
         Sepawahl wahl;
         wahl.lesen(pfad);
         return wahl.name;
     }},
    {"Serienbrief (*.SBR)", "Brief.SBR",
     [](const QString& pfad, const QString& wert) {
         // The value goes into the letter's text; the empty braces leave the label values out.
         Serienbriefdatei::schreiben(pfad, {QStringLiteral("Arial"), QStringLiteral("12"), {}, wert});
     },
     [](const QString& pfad) { return dateiinhaltlesen(Serienbriefdatei::lesen, pfad).text; }},
    {"Antragsvorlage (*.TAN)", "Antrag.TAN",
     [](const QString& pfad, const QString& wert) {
         Antragsvorlage vorlage = Antragsvorlage::anfang();
         // A field in the middle of the template, so the lines before it have to be counted
         // correctly by writer and reader alike.
         vorlage.felder[12].text = wert;
         Antragsdatei::schreiben(pfad, vorlage);
     },
     [](const QString& pfad) { return dateiinhaltlesen(Antragsdatei::lesen, pfad).felder[12].text; }},
    {"Urkundenlayout", "Urkundendruck2.std",
     [](const QString& pfad, const QString& wert) {
         Urkundenlayout layout;
         layout.zeilen[3].text = wert;
         Urkundendruck::layoutschreiben(pfad, layout);
     },
     [](const QString& pfad) { return dateiinhaltlesen(Urkundendruck::layoutlesen, pfad).zeilen[3].text; }},
};

// The raw bytes, with no decoding. A file that cannot be opened gives an empty array, which then
// fails the check for the mark.
QByteArray eigenerInhalt(const QString& pfad)
{
    QFile datei(pfad);
    return datei.open(QIODevice::ReadOnly) ? datei.readAll() : QByteArray();
}

// The file as an earlier version wrote it: the same lines in Windows-1252,
// without the mark.
bool alsAlteDateiUmschreiben(const QString& pfad)
{
    // Has to be read before the file is opened for writing below, because Truncate empties it.
    const QByteArray bytes = eigenerInhalt(pfad);
    // Without the mark there is nothing to convert; the file is left alone and the caller reports
    // the failure.
    if (!utf8::markiert(bytes))
        return false;
    // Closed by its destructor on return, so the converted bytes are on file before the caller
    // reads them. The mark is cut off before decoding, as it must not turn up as a character in
    // the 8-bit text.
    QFile datei(pfad);
    return datei.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && datei.write(windows1252::kodieren(QString::fromUtf8(bytes.sliced(utf8::marke.size())))) >= 0;
}

// Points the program's global data folder at a temporary one during each test, so that functions
// which build their own path from it do not touch real files.
class Zeilenwerte : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    // Taken while the fixture is constructed, that is before SetUp replaces the global value.
    QString alterDatenordner = datenordner;

    // The slash belongs to the value, because file names are appended to it directly.
    void SetUp() override { datenordner = ordner.path() + QLatin1Char('/'); }
    // Put back even after a failed assertion, so later tests in the same process do not inherit a
    // folder that is deleted with the fixture.
    void TearDown() override { datenordner = alterDatenordner; }
};

} // namespace

TEST_F(Zeilenwerte, EinZeilentrennerImWertWirdZumLeerzeichenUndLaesstDieZeilenAnIhremPlatz)
{
    // Runs every case with every separator. The checks are EXPECTs, so one failing pair does not
    // hide the others.
    for (const Zeilenschreibfall& fall : faelle)
        for (const char16_t* t : trenner) {
            const QString wert = QStringLiteral("Vor") + QString::fromUtf16(t) + QStringLiteral("nach");
            const QString pfad = ordner.filePath(QStringLiteral("datei.txt"));
            // All cases share this path. If a write failed, the file of the previous round would
            // otherwise be read and could pass.
            QFile::remove(pfad);
            const Gelesen zurueck = fall.hinUndZurueck(pfad, wert);
            // Built from the first character alone, so CR LF and a lone CR are both labelled
            // U+000d.
            const QString wo = QString::fromUtf8(fall.datei) + QStringLiteral(", Trenner U+")
                               + QString::number(t[0], 16).rightJustified(4, u'0');
            // One blank whatever the separator; for CR LF this means the two characters were
            // treated as a unit.
            EXPECT_EQ(zurueck.wert, QStringLiteral("Vor nach")) << wo.toStdString();
            EXPECT_EQ(zurueck.anzahl, 2) << wo.toStdString();
        }
}

// A text of several lines keeps its lines in the file, whatever separator
// ended them; a lone CR no longer splits a line where the reader would.
TEST_F(Zeilenwerte, MehrzeiligeTexteBehaltenIhreZeilen)
{
    const QString pfad = ordner.filePath(QStringLiteral("brief.txt"));
    for (const char16_t* t : trenner) {
        const QString text = QStringLiteral("eins") + QString::fromUtf16(t) + QStringLiteral("zwei");
        const QString wo = QStringLiteral("Trenner U+") + QString::number(t[0], 16);

        // Here the value is the letter's body, which may span lines, so the separator becomes a
        // line feed instead of the blank a one-line field gets.
        Serienbriefdatei::schreiben(pfad, {QStringLiteral("Arial"), QStringLiteral("12"), {}, text});
        Serienbrief brief;
        QString fehler;
        ASSERT_TRUE(Serienbriefdatei::lesen(pfad, brief, fehler)) << fehler.toStdString();
        EXPECT_EQ(brief.text, QStringLiteral("eins\nzwei")) << wo.toStdString();

        Trainingsprogramm::Teile teile;
        // The part of two lines comes first and is followed by another part, which shows whether
        // the reader still finds where the next one starts.
        teile[0] = text;
        teile[1] = QStringLiteral("Haupt");
        zeilendateischreiben(pfad, Trainingsprogramm::dateizeilen(teile));
        const Trainingsprogramm::Teile zurueck = Trainingsprogramm::teilelesen(gelesen(pfad));
        // Each line of a part comes back with a line feed behind it, the last one too, unlike the
        // letter's text above.
        EXPECT_EQ(zurueck[0], QStringLiteral("eins\nzwei\n")) << wo.toStdString();
        EXPECT_EQ(zurueck[1], QStringLiteral("Haupt\n")) << wo.toStdString();

        // Stored under the number 1 without a path; the write must succeed, or the next line would
        // compare the text of an earlier round.
        ASSERT_TRUE(kostentextspeichern(1, text));
        EXPECT_EQ(kostentextladen(1), QStringLiteral("eins\nzwei")) << wo.toStdString();
    }
}

// In a table file a TAB inside a cell would shift the cells after it.
TEST_F(Zeilenwerte, EinTrennzeichenInDerZelleVerschiebtKeineSpalte)
{
    // A tab in a cell becomes a blank and so does CR LF as a whole. The empty last cell still gets
    // its tab in front, so the row keeps three columns.
    EXPECT_EQ(zellenzeile({QStringLiteral("a\tb"), QStringLiteral("c\r\nd"), QString()}), QStringLiteral("a b\tc d\t"));
    // With another cell separator it is that character which is replaced inside a cell.
    EXPECT_EQ(zellenzeile({QStringLiteral("a|b"), QStringLiteral("c")}, u'|'), QStringLiteral("a b|c"));
    const QString einzeln = QStringLiteral("schon eine Zeile");
    EXPECT_EQ(einzeilig(einzeln), einzeln);
    // An empty text counts as one empty line, and a line end at the very end starts another.
    // Textdatei::zeilenteilen differs here: for file contents, neither yields a line.
    EXPECT_EQ(textzeilen(QString()), QStringList{QString()});
    EXPECT_EQ(textzeilen(QStringLiteral("a\r\n")), (QStringList{QStringLiteral("a"), QString()}));
}

// The files only this program reads keep every letter typed: a club or a
// shooter named with a Polish letter reads back as written, not as its
// Latin letters (an older file without the byte-order mark still reads as
// Windows-1252, see test_Textdatei).
TEST_F(Zeilenwerte, EigeneDateienBehaltenJedenBuchstaben)
{
    // These must match the labels in `faelle` letter for letter, as cases are selected by
    // comparing names.
    const QSet<QString> eigene{
        QStringLiteral("Urkundendaten (Wettschiessen.urk)"),
        QStringLiteral("Wettkampfdatei (*.WE7)"),
        QStringLiteral("Bogenschießen"),
        QStringLiteral("Biathlonveranstaltung"),
        QStringLiteral("Biathlonklassen"),
        QStringLiteral("Terminplaner"),
        QStringLiteral("Jahresplanung"),
        QStringLiteral("Warenbuch, Vereinsvermögen, Munitionsbuch"),
    };
    int gefunden = 0;
    for (const Zeilenschreibfall& fall : faelle) {
        const QString name = QString::fromUtf8(fall.datei);
        if (!eigene.contains(name))
            continue;
        // Counted so that a label renamed in the table cannot silently drop its case from this
        // test.
        ++gefunden;
        const QString pfad = ordner.filePath(QStringLiteral("datei.txt"));
        QFile::remove(pfad);
        // Ł and ź do not exist in Windows-1252, while ó and ü do, so an 8-bit file would give back
        // a changed name.
        const Gelesen zurueck = fall.hinUndZurueck(pfad, QStringLiteral("Łódź-Süd"));
        EXPECT_EQ(zurueck.wert, QStringLiteral("Łódź-Süd")) << name.toStdString();
        EXPECT_EQ(zurueck.anzahl, 2) << name.toStdString();
    }
    EXPECT_EQ(gefunden, eigene.size()) << "every name stands in the table";
}

TEST_F(Zeilenwerte, WeitereEigeneDateienBehaltenJedenBuchstabenUndLesenAlteDateien)
{
    // One Polish letter behind plain ones, a name with several, and one with no Latin letter at
    // all.
    const QString werte[] = {QStringLiteral("Gruppe Ż"), QStringLiteral("Łódź"), QStringLiteral("张伟")};
    for (const Eigendatei& datei : eigeneDateien) {
        const QString pfad = datenordner + QString::fromUtf8(datei.dateiname);
        const std::string art = datei.art;
        for (const QString& wert : werte) {
            // Clears the file of the previous round, so that a write that fails cannot be covered
            // by older content.
            QFile::remove(pfad);
            datei.schreiben(pfad, wert);
            // The mark is checked in the bytes themselves, as it is what tells the reader to take
            // the rest for UTF-8.
            EXPECT_TRUE(utf8::markiert(eigenerInhalt(pfad))) << art;
            EXPECT_EQ(datei.lesen(pfad), wert) << art;
        }

        // Each character here exists in Windows-1252, quotation marks and euro sign included, so
        // the conversion loses nothing and the text must come back unchanged.
        const QString alt = QStringLiteral("Müller-Süß „Sieger“ 5 €");
        datei.schreiben(pfad, alt);
        // Reported and skipped without ending the test, so the remaining kinds of file are still
        // checked.
        if (!alsAlteDateiUmschreiben(pfad)) {
            ADD_FAILURE() << art << ": written without the byte-order mark";
            continue;
        }
        // Makes sure the conversion really took place: ü is the single byte FC, ß is DF, the
        // quotation marks are 84 and 93 and the euro sign is 80. Otherwise the next line might
        // just be reading UTF-8 again.
        EXPECT_TRUE(eigenerInhalt(pfad).contains("M\xFCller-S\xFC\xDF \x84Sieger\x93 5 \x80")) << art;
        EXPECT_EQ(datei.lesen(pfad), alt) << art;
    }
}
