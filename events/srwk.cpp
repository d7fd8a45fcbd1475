/*
 * Carries the result sheet of a league match from entry to file, print, ranking and mail. The
 * input fields hold the sheet itself: blatt() reads them into a Blatt, Rundenwettkampf works out
 * sums, lines and texts from that, and anzeigen() writes one back. m_geaendert decides whether
 * loading, clearing and closing ask first; m_programmsetzt keeps the window's own writing from
 * setting it. The file in use stands in the shared dateipfad, and an empty one makes the next save
 * ask for a name. The sums are plain labels, so rwksummenbilden() has to follow each anzeigen().
 */
#include "events/srwk.h"

#include "core/Zugriffsrechte.h"
#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Schussuebergabe.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Betriebssystem.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "events/Fensterdruck.h"
#include "shotcapture/geraete/Maschinenimport.h"

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Heights on screen and while printing, in twips (1440 to the inch): at 96 dots per inch 471 and
// 610 pixels, which leaves 139 for the confirmation block.
constexpr int hoeheTwips = 7065;
constexpr int druckhoeheTwips = 9150;

// The position is the field number in sevt, so the order is fixed: 0 to 4 head, 5 and 6 teams, 7
// to 14 shooters, 15 to 17 foot, 18 to 21 substitutes. Shooters and substitutes have no caption of
// their own, but their empty entries must stay, as aufbauen() reads one for every field.
const char* const beschriftungen[] = {
    "Datum:", "Klasse / Gruppe", "Durchgang", "Schießdisziplin", "Klassendaten", "Heimmannschaft", "Gastmannschaft",
    "", "", "", "", "", "", "", "", "Ansprechpartner für Rückfragen", "Ergebnis senden per Mail an...",
    "Zuständiger Gausportleiter (FAX)", "", "", "", ""};

} // namespace

srwk::srwk(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("srwk"), QStringLiteral("Rundenwettkampf"));
    aufbauen();
    // Filling the fields below fires textGeaendert; without the flag a freshly opened sheet would
    // already count as changed.
    m_programmsetzt = true;
    for (int f = 1; f <= 4; ++f)
        for (const QString& e : Rundenwettkampf::auswahl(f))
            sevt[std::size_t(f)]->eintragHinzufuegen(e);
    sevt[0]->setText(berechnungsdatum);
    // The proposals for the foot fields come from files in the data folder, which sendenKlick()
    // writes. A missing or unreadable file just leaves the list empty, and the field itself starts
    // blank either way.
    for (int f = 15; f <= 17; ++f) {
        QStringList eintraege;
        const QString pfad = datenordner + Rundenwettkampf::auswahldatei(f);
        if (QFileInfo::exists(pfad) && Textdatei::lesen(pfad, eintraege))
            for (const QString& e : eintraege)
                sevt[std::size_t(f)]->eintragHinzufuegen(e);
        sevt[std::size_t(f)]->setText(QString());
    }
    m_programmsetzt = false;
    // The path is shared beyond this window: emptied here, the first save asks for a name instead
    // of writing to a path left over from elsewhere.
    dateipfad.clear();
    rwksummenbilden();
    adjustSize();
    // Measured while the confirmation labels are hidden, so this is the height without them.
    // druckenKlick() adds to it and returns to it.
    m_normalhoehe = qMax(height(), steuerelemente::twipsInPixel(hoeheTwips, this));
    resize(width(), m_normalhoehe);
}

void srwk::aufbauen()
{
    for (int i = 0; i < Rundenwettkampf::feldanzahl; ++i) {
        const bool auswahl = (i >= 1 && i <= 4) || (i >= 15 && i <= 17);
        auto* feld = benannt(new sevText(QString::fromUtf8(beschriftungen[i]),
                                         auswahl ? sevText::Art::Kombifeld : sevText::Art::Textfeld),
                             feldname("sevt", i));
        if (auswahl)
            feld->setBreiteNachEintraegen(); // the proposals come with the league's files
        sevt[std::size_t(i)] = feld;
        // The field number is captured by value, as `i` is gone when the signal arrives. Entering
        // a field that holds no result clears the choice made for rikaKlick().
        connect(feld, &sevText::fokusErhalten, this, [this, i] { feldBetreten(false, i); });
        connect(feld, &sevText::textGeaendert, this, &srwk::geaendertMarkieren);
    }
    sevt[0]->setMaske(QStringLiteral("dd.mm.yyyy"));
    for (int i = 0; i < Rundenwettkampf::ergebnisanzahl; ++i) {
        auto* feld = benannt(new sevText, feldname("tz", i));
        feld->setMaxLaenge(3);
        feld->setTastenfilter(zifferntastefiltern);
        feld->setStartbreiteTwips(700);
        tz[std::size_t(i)] = feld;
        connect(feld, &sevText::fokusErhalten, this, [this, i] { feldBetreten(true, i); });
        // Sums follow when the focus leaves a result, not at each key. Text set by the program
        // moves no focus, so such code calls rwksummenbilden() itself.
        connect(feld, &sevText::fokusVerloren, this, &srwk::rwksummenbilden);
        connect(feld, &sevText::textGeaendert, this, &srwk::geaendertMarkieren);
    }
    for (int i = 0; i < 2; ++i)
        tzgesamt[std::size_t(i)] = benannt(new QLabel, feldname("tzgesamt", i));
    const char* const bestaetigung[] = {
        "Die ordnungsgemäße Durchführung des Wettkampfes nach der Sportordnung des DSB/BSSB und der "
        "Rundenwettkampfordnung wird hiermit bestätigt.",
        "______________________________          ______________________________",
        "Unterschrift Heimmannschaft                     Unterschrift Gastmannschaft"};
    // Only druckenKlick() shows these labels. The sentence may wrap; the two signature lines may
    // not, since their runs of blanks place the left and right half.
    for (int i = 0; i < 3; ++i) {
        Label2[std::size_t(i)] = benannt(new QLabel(QString::fromUtf8(bestaetigung[i])), feldname("Label2", i));
        Label2[std::size_t(i)]->setWordWrap(i == 0);
        Label2[std::size_t(i)]->hide();
    }
    laden = knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern = knopf(QStringLiteral("sichern"), QStringLiteral("Sichern"));
    roneu = knopf(QStringLiteral("roneu"), QStringLiteral("Neu"));
    drucken = knopf(QStringLiteral("drucken"), QStringLiteral("&Drucken"));
    einzelwertung = knopf(QStringLiteral("einzelwertung"), QStringLiteral("Einzelwertung"));
    senden = knopf(QStringLiteral("senden"), QStringLiteral("Senden"));
    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    rika = benannt(new roCommand(QApplication::style()->standardIcon(QStyle::SP_ComputerIcon),
                                 QStringLiteral("Ergebnis von der Auswertmaschine übernehmen")),
                   QStringLiteral("rika"));

    auto* kopf = new QGridLayout;
    for (int i = 0; i <= 4; ++i)
        kopf->addWidget(sevt[std::size_t(i)], 0, i);
    auto* mannschaften = new QGridLayout;
    for (int m = 0; m < 2; ++m) {
        // Each team takes two columns, 0 and 1 or 3 and 4, with column 2 left free between them.
        const int spalte = 3 * m;
        mannschaften->addWidget(sevt[std::size_t(5 + m)], 1, spalte, 1, 2);
        mannschaften->addWidget(new QLabel(QStringLiteral("Schützen")), 2, spalte);
        mannschaften->addWidget(new QLabel(QStringLiteral("Ringe")), 2, spalte + 1);
        for (int n = 0; n < 4; ++n) {
            // Name and result of a shooter share a row. The third guest (m = 1, n = 2) is sevt[13]
            // with tz[6] in row 5; the second guest substitute further down is sevt[21] with
            // tz[11] in row 10. Whoever changes this numbering must keep it in step with
            // Rundenwettkampf::namensfeld() and the start indexes in rwksummenbilden().
            mannschaften->addWidget(sevt[std::size_t(7 + 4 * m + n)], 3 + n, spalte);
            mannschaften->addWidget(tz[std::size_t(4 * m + n)], 3 + n, spalte + 1);
        }
        mannschaften->addWidget(new QLabel(QStringLiteral("Gesamtringzahl:")), 7, spalte);
        mannschaften->addWidget(tzgesamt[std::size_t(m)], 7, spalte + 1);
        mannschaften->addWidget(new QLabel(QStringLiteral("Ersatzschützen (ohne Wertung)")), 8, spalte);
        for (int n = 0; n < 2; ++n) {
            mannschaften->addWidget(sevt[std::size_t(18 + 2 * m + n)], 9 + n, spalte);
            mannschaften->addWidget(tz[std::size_t(8 + 2 * m + n)], 9 + n, spalte + 1);
        }
    }
    auto* fuss = new QHBoxLayout;
    for (int i = 15; i <= 17; ++i)
        fuss->addWidget(sevt[std::size_t(i)]);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(kopf);
    anordnung->addLayout(mannschaften);
    anordnung->addLayout(fuss);
    anordnung->addLayout(fensterbau::knopfreihe({rika, laden, sichern, roneu, drucken, einzelwertung, senden, beenden}));
    for (auto* l : Label2)
        anordnung->addWidget(l);

    connect(laden, &QPushButton::clicked, this, &srwk::ladenKlick);
    connect(sichern, &QPushButton::clicked, this, [this] { rwksichern(); });
    connect(roneu, &QPushButton::clicked, this, &srwk::roneuKlick);
    connect(drucken, &QPushButton::clicked, this, &srwk::druckenKlick);
    connect(einzelwertung, &QPushButton::clicked, this, &srwk::einzelwertungKlick);
    connect(senden, &QPushButton::clicked, this, &srwk::sendenKlick);
    connect(beenden, &QPushButton::clicked, this, &srwk::beendenKlick);
    connect(rika, &QPushButton::clicked, this, &srwk::rikaKlick);
}

void srwk::aktivieren()
{
    fensterbau::mauszeigernormal();
}

// Every text change of every field ends up here; only those made outside the window's own filling
// count as changes by the user.
void srwk::geaendertMarkieren()
{
    if (!m_programmsetzt)
        m_geaendert = true;
}

// Only the sheet's fields report here, not the buttons. A click on rika therefore leaves the
// result field entered last as the chosen one.
void srwk::feldBetreten(bool ergebnisfeld, int index)
{
    m_ergebnisfeld = ergebnisfeld ? index : -1;
}

Rundenwettkampf::Blatt srwk::blatt() const
{
    Rundenwettkampf::Blatt b;
    for (std::size_t i = 0; i < sevt.size(); ++i)
        b.sevt[i] = sevt[i]->text();
    for (std::size_t i = 0; i < tz.size(); ++i)
        b.tz[i] = tz[i]->text();
    return b;
}

// The flag is simply dropped at the end, not put back to its former value, so a caller that needs
// it for longer must set it again.
void srwk::anzeigen(const Rundenwettkampf::Blatt& b)
{
    m_programmsetzt = true;
    for (std::size_t i = 0; i < sevt.size(); ++i)
        sevt[i]->setText(b.sevt[i]);
    for (std::size_t i = 0; i < tz.size(); ++i)
        tz[i]->setText(b.tz[i]);
    m_programmsetzt = false;
}

void srwk::rwksummenbilden()
{
    const Rundenwettkampf::Blatt b = blatt();
    // 0 and 4 are the places in tz where the results of the home and the guest team begin.
    tzgesamt[0]->setText(QString::number(Rundenwettkampf::summe(b, 0)));
    tzgesamt[1]->setText(QString::number(Rundenwettkampf::summe(b, 4)));
}

// Saves under dateipfad, asking for a name first when there is none. `nichts` means the user
// called it off at one of the questions, `fehlgeschlagen` that the write itself failed; in both
// cases m_geaendert stays as it was.
srwk::Sicherung srwk::rwksichern()
{
    if (dateipfad.isEmpty()) {
        const QString pfad = dateinamenabfragen();
        if (pfad.isEmpty()) {
            dateipfad.clear();
            return Sicherung::nichts;
        }
        // The ending is added to whatever name comes back: "Runde1" becomes "Runde1.RWK".
        dateipfad = pfad + QStringLiteral(".RWK");
        m_neuerName = true;
    }
    // Only a name just given is checked against existing files; a sheet loaded or saved before
    // goes back to its own file without a question. After a refusal m_neuerName stays set, so the
    // next try asks again.
    if (m_neuerName && QFileInfo::exists(dateipfad)
        && frage(QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return Sicherung::nichts;
    QString fehler;
    if (!zeilendateischreiben(dateipfad, Rundenwettkampf::zeilen(blatt()), &fehler, Textdatei::Kodierung::utf8)) {
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Datei ") + dateipfad
                        + QStringLiteral(" konnte nicht geschrieben werden. Die Daten sind nicht gesichert."),
                    fehler),
                Symbol::Kritisch);
        return Sicherung::fehlgeschlagen;
    }
    m_geaendert = false;
    m_neuerName = false;
    meldung(QStringLiteral("Die Daten wurden in der Datei ") + dateipfad + QStringLiteral(" gesichert!"),
            Symbol::Warnung);
    return Sicherung::gesichert;
}

void srwk::ladenKlick()
{
    if (m_geaendert) {
        const Antwort a = frage(QStringLiteral("Das laden einer neuen Datei löscht die geänderten aktuellen Daten. "
                                               "Sollen die Änderungen vorher gesichert werden?"),
                                Antwort::Ja, true);
        if (a == Antwort::Abbrechen)
            return;
        if (a == Antwort::Ja && rwksichern() == Sicherung::fehlgeschlagen)
            return; // loading now would lose the sheet
    }
    // The file dialog works with the same shared path. Putting the old one back keeps the sheet
    // tied to its own file when the user cancels, no file is found or the chosen one can't be
    // read.
    const QString alt = dateipfad;
    const QString gewaehlt = dateiauswaehlen(QStringLiteral("*.RWK"));
    dateipfad = alt;
    if (gewaehlt.isEmpty())
        return;
    if (gewaehlt == QLatin1String("-")) {
        meldung(QStringLiteral("Es befinden sich keine Dateien mit den Endung *.RWK auf dem Datenträger"),
                Symbol::Warnung);
        return;
    }
    QStringList zeilen;
    // Reading goes into a copy, so a broken or incomplete file leaves the fields on screen
    // untouched.
    Rundenwettkampf::Blatt b = blatt();
    if (!QFileInfo(gewaehlt).isFile() || !Textdatei::lesen(gewaehlt, zeilen) || !Rundenwettkampf::lesen(zeilen, b)) {
        meldung(QStringLiteral("Die Datei ") + gewaehlt
                    + QStringLiteral(" konnte nicht gelesen werden oder ist keine vollständige Rundenwettkampfdatei."),
                Symbol::Warnung);
        return;
    }
    dateipfad = gewaehlt;
    m_neuerName = false;
    anzeigen(b);
    m_geaendert = false;
    rwksummenbilden();
}

void srwk::roneuKlick()
{
    if (m_geaendert
        && frage(QStringLiteral("Die letzten Änderungen wurden noch nicht gesichert. Soll das Formular trotzdem für eine "
                                "Neueingabe gelöscht werden?"))
               != Antwort::Ja)
        return;
    // A fresh Blatt empties everything except the date and field 17, the league official, who is
    // carried over to the next match.
    Rundenwettkampf::Blatt b;
    b.sevt[0] = berechnungsdatum;
    b.sevt[17] = sevt[17]->text();
    anzeigen(b);
    rwksummenbilden();
    // A new match gets a file of its own: the next save asks for a name
    // instead of writing over the match loaded before.
    dateipfad.clear();
    m_neuerName = false;
}

void srwk::druckenKlick()
{
    const int zusatz = steuerelemente::twipsInPixel(druckhoeheTwips - hoeheTwips, this);
    // The printout is taken from the window, so the labels must be visible and laid out
    // beforehand. activate() does the layout at once instead of waiting for the event loop.
    for (auto* l : Label2)
        l->show();
    resize(width(), m_normalhoehe + zusatz);
    if (layout())
        layout()->activate();
    const QString fehler = fensterdruckenmittext(*this);
    // Hidden and laid out again before the resize, as the layout's minimum height would otherwise
    // still include the labels. An error is reported only once the window is back to normal.
    for (auto* l : Label2)
        l->hide();
    if (layout())
        layout()->activate();
    resize(width(), m_normalhoehe);
    if (!fehler.isEmpty())
        meldung(fehler, Symbol::Kritisch);
}

void srwk::beendenKlick()
{
    if (m_geaendert
        && frage(QStringLiteral("Die aktuellen Daten wurde geändert! Sollen die Änderungen gesichert werden?"))
               == Antwort::Ja
        && rwksichern() == Sicherung::fehlgeschlagen)
        return; // the sheet stays open, still marked changed
    // done() and not reject(): reject() is overridden to call this method and would never come to
    // an end.
    done(QDialog::Accepted);
}

void srwk::rikaKlick()
{
    if (m_ergebnisfeld < 0) {
        meldung(QStringLiteral("Bitte markieren Sie zuerst das Ergebnisfeld, für das die Auswertung bestimmt ist"),
                Symbol::Warnung);
        return;
    }
    const int feld = m_ergebnisfeld;
    // The name is split at its first blank: "Huber Anna Maria" gives "Huber" and "Anna Maria", a
    // single word gives an empty second part. Trimming first keeps a leading blank from producing
    // an empty first part.
    const QString name = sevt[std::size_t(Rundenwettkampf::namensfeld(feld))]->text().trimmed();
    const int blank = name.indexOf(QLatin1Char(' '));
    // The sheet keeps the shots of the last hand-back; only a result
    // replaces them.
    const auto ringe = schussringe;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    maschinenimportzeigen(blank < 0 ? name : name.left(blank), blank < 0 ? QString() : name.mid(blank + 1));
    fensterbau::mauszeigernormal();
    // The import window leaves its outcome in shared variables; no value here means there is no
    // result to take over, and the field stays as it is.
    const auto ergebnis = Rundenwettkampf::maschinenergebnis(uebergabetext, ergebniszehntel);
    if (!ergebnis) {
        schussringe = ringe;
        return;
    }
    tz[std::size_t(feld)]->setText(*ergebnis);
    m_geaendert = true;
    rwksummenbilden();
    meldung(QStringLiteral("Das Ergebnis wurde übernommen!"), Symbol::Information);
}

void srwk::einzelwertungKlick()
{
    // Ranks what the fields show now, saved or not. The file name is also left in the shared
    // listendatei.
    listendatei = QStringLiteral("LISTE.TXT");
    Berichtsdatei datei(listendatei);
    for (const QString& z : Rundenwettkampf::einzelwertung(blatt()))
        datei.zeile(z);
    berichtzeigen(datei);
}

void srwk::sendenKlick()
{
    // Before the mail goes out, each foot field's text is offered to its list of proposals, and
    // the list is written back for the next time the window opens.
    for (int f = 15; f <= 17; ++f) {
        sevText& feld = *sevt[std::size_t(f)];
        QStringList eintraege;
        for (int i = 0; i < feld.eintragsanzahl(); ++i)
            eintraege << feld.eintrag(i);
        const QString text = feld.text();
        if (Rundenwettkampf::eintragmerken(eintraege, text)) {
            // Adding a proposal is no change to the sheet, so it must not set m_geaendert. The
            // text is set again after the entry is added.
            m_programmsetzt = true;
            feld.eintragHinzufuegen(text);
            feld.setText(text);
            m_programmsetzt = false;
        }
        const QString pfad = datenordner + Rundenwettkampf::auswahldatei(f);
        QString fehler;
        // A list that can't be written brings only a warning; the remaining lists and the mail
        // still follow.
        if (!zeilendateischreiben(pfad, eintraege, &fehler, Textdatei::Kodierung::utf8))
            meldung(Textdatei::schreibfehlermeldung(
                        QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht geschrieben werden."), fehler),
                    Symbol::Warnung);
    }
    const Rundenwettkampf::Blatt b = blatt();
    betriebssystem().urloeffnen(Rundenwettkampf::mailverweis(
        b.sevt[16], Rundenwettkampf::betreff, Rundenwettkampf::mailtext(b, tzgesamt[0]->text(), tzgesamt[1]->text())));
}

void rundenwettkampfzeigen(QWidget*)
{
    // The right to write the club's files is checked before the window exists, as the window's own
    // save does not ask for it.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Rundenwettkämpfe bearbeitet werden.")))
        return;
    fensteroeffnen<srwk>();
}
