/*
 * Runs the dialog that edits a list of age groups and writes a statistics report from it. While
 * the window is open the groups live only in the rows of the list widget: the editor buttons
 * change those rows, and `altersgruppen` reads them back for saving and for a run. `okKlick` saves
 * the groups, checks the choices, opens the database, writes the report under the progress bar and
 * hands it to the viewer. `abbvKlick` stores the choices and the groups before it closes the
 * window.
 */
#include "lists/L_Mitgliederstatistik.h"

#include "core/Berichtsdatei.h"
#include "core/Fehlersammlung.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "lists/Listenfenster.h"
#include "lists/Tabellenleser.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// `aktivieren` and `okKlick` both put this name into the shared `listendatei`, the file the viewer
// opens for the last list.
const QString statistikbericht = QStringLiteral("S_STAT.TXT");

// The column order is the order in which `listeSetzen` fills a row and `gruppenBauen` lines up the
// input fields. A column moved here has to move in both places.
const Listenspalte gruppenspalten[] = {
    {QStringLiteral("Altersgruppe / Klasse etc."), 2200},
    {QStringLiteral("Geschlecht"), 1000, Sortierart::Text, Qt::AlignHCenter},
    {QStringLiteral("Jahr von"), 900, Sortierart::Text, Qt::AlignHCenter},
    {QStringLiteral("Jahr bis"), 900, Sortierart::Text, Qt::AlignHCenter},
    {QStringLiteral("Beitrag"), 1100, Sortierart::Text, Qt::AlignRight},
};

// Gathers `statistiktext(0)` to `statistiktext(19)` in index order. `okKlick` calls this at each
// run, so the report gets the texts as they stand then.
QStringList stammdatentexte()
{
    QStringList texte;
    for (int i = 0; i < 20; ++i)
        texte << statistiktext(i);
    return texte;
}

} // namespace

L_Mitgliederstatistik::L_Mitgliederstatistik(QWidget* parent)
    : QDialog(parent), m_gruppenAendern(Zugriffsrechte::aktuell().vereinsdateienSchreiben())
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("L_Mitgliederstatistik"),
                                       QStringLiteral("Vereins-Statistik / Meldelisten"));
    // The callback uses `li` and `meter`, which do not exist yet at this point. That works because
    // it runs only on a click, after the constructor has built them.
    const Berichtsknoepfe k =
        berichtsknoepfebauen(*this, QStringLiteral("L_Mitgliederstatistik"), [this] { aktivieren(); });
    letzteliste = k.letzteliste;
    hilfe = k.hilfe;
    ok = k.ok;
    abbv = k.abbv;
    connect(ok, &QPushButton::clicked, this, &L_Mitgliederstatistik::okKlick);
    connect(abbv, &QPushButton::clicked, this, &L_Mitgliederstatistik::abbvKlick);
    auto* spalten = new QHBoxLayout;
    spalten->addWidget(gruppenBauen(), 1);
    spalten->addWidget(wahlBauen());
    meter = fortschrittsbalken();
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(spalten, 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));
    // The filling has to wait until `gruppenBauen` and `wahlBauen` have created the widgets it
    // writes to.
    listeSetzen(altersgruppenlesen(altersgruppendateipfad()));
    wahlZeigen(Statistikwahl::gemerkte());
    if (!m_gruppenAendern)
        gruppeneditorSperren();
}

// The groups the login cannot keep are shown, and clicking a row still
// shows its values, but nothing invites a change that closing would drop.
void L_Mitgliederstatistik::gruppeneditorSperren()
{
    // `t[4]`, the year for the member growth, stays open: it belongs to the choices of a run and
    // not to the groups.
    for (int i = 0; i <= 3; ++i)
        t[std::size_t(i)]->setNurLesen(true);
    kom->setNurLesen(true);
    for (roCommand* k : einfuegen)
        k->setEnabled(false);
    for (roCommand* k : jahreszahl)
        k->setEnabled(false);
}

QWidget* L_Mitgliederstatistik::gruppenBauen()
{
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, gruppenspalten);
    connect(li, &roListBox::zeileGeklickt, this, [this] { altersgruppeanzeigen(); });
    t[0] = fensterbau::textfeld(feldname("t", 0), QString(), 40);
    kom = benannt(new sevText(QString(), sevText::Art::Auswahlliste), feldname("kom", 0));
    // The position in this order is what `kom->index()` hands to `altersgruppepruefen` and
    // `altersgruppebilden`, and what `geschlechtseintrag` gives back for `setIndex`. The entries
    // cannot be reordered here alone.
    for (const char* eintrag : {"Männlich", "Weiblich", "Egal"})
        kom->eintragHinzufuegen(QString::fromUtf8(eintrag));
    for (int i = 1; i <= 3; ++i)
        t[std::size_t(i)] = fensterbau::textfeld(feldname("t", i), QString(), i == 3 ? 10 : 4);
    t[1]->setBereich(1901, 2099);
    t[2]->setBereich(1901, 2099);
    t[3]->setText(QStringLiteral("0,00"));
    const std::array<const char*, 3> knoepfe{"Einfügen", "&Ändern", "&Löschen"};
    auto* reihe = new QHBoxLayout;
    // The position of a caption is the index given to `einfuegenKlick`: "&Löschen" is the third,
    // so its button sends 2 and reaches the delete branch.
    for (int i = 0; i < 3; ++i) {
        einfuegen[std::size_t(i)] = fensterbau::knopf(feldname("einfügen", i), QString::fromUtf8(knoepfe[std::size_t(i)]));
        connect(einfuegen[std::size_t(i)], &QPushButton::clicked, this, [this, i] { einfuegenKlick(i); });
        reihe->addWidget(einfuegen[std::size_t(i)]);
    }
    const std::array<const char*, 2> jahre{"Jahreszahl + 1 Jahr", "Jahreszahl - 1 Jahr"};
    for (int i = 0; i < 2; ++i) {
        // `fromLatin1` is enough because both captions are plain ASCII. A caption with an umlaut
        // needs `fromUtf8`, as the buttons above use.
        jahreszahl[std::size_t(i)] = fensterbau::knopf(feldname("jahreszahl", i), QString::fromLatin1(jahre[std::size_t(i)]));
        connect(jahreszahl[std::size_t(i)], &QPushButton::clicked, this, [this, i] { jahreszahlKlick(i); });
        reihe->addWidget(jahreszahl[std::size_t(i)]);
    }
    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(li, 1);
    // `kom` stands second although it is not part of `t`, because the sex is the second column.
    // The year fields `t[1]` and `t[2]` therefore sit under columns three and four.
    anordnung->addWidget(fensterbau::eingabenUnterSpalten(*li, {t[0], kom, t[1], t[2], t[3]}));
    anordnung->addLayout(reihe);
    return seite;
}

QWidget* L_Mitgliederstatistik::wahlBauen()
{
    QWidget* mitglieder =
        mitgliederstatusrahmenbauen(optimtg, konaktpas, QStringLiteral("Zu berücksichtigende Mitglieder"));
    // The order of the captions is fixed by index: `wahlZeigen` and `wahl` address the boxes as
    // `konstat[0]` to `konstat[5]`.
    const std::array<const char*, 6> stat{"Mitglieder-Statistik",
                                          "Melde-Liste (z.B. für den Verband)",
                                          "Nur Summen (Anzahl Mitglieder) auflisten",
                                          "Statistikdaten aus Einstellungsmenue",
                                          "Mitglieder mit anderem Stammverein in der Berechnung berücksichtigen",
                                          ""};
    auto* melde = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        konstat[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("konstat", i), QString::fromUtf8(stat[std::size_t(i)]));
        // The sixth box has no caption and is placed further down beside `t[4]`, whose label
        // serves for both.
        if (i < 5)
            melde->addWidget(konstat[std::size_t(i)]);
    }
    // With totals only there are no member lines to format, so the two output choices are hidden.
    // Hiding leaves their checked state alone.
    connect(konstat[2], &QCheckBox::toggled, this, [this](bool an) {
        for (QRadioButton* o : optilist)
            o->setVisible(!an);
    });
    const std::array<const char*, 2> listen{"Mitgliederausgabe = Name, Mitgliedsnr., Geburtsdatum",
                                            "Mitgliederausgabe = Name, Mitgliedsnr., Geburtsdatum, Anschrift"};
    for (int i = 0; i < 2; ++i) {
        optilist[std::size_t(i)] = benannt(new QRadioButton(QString::fromLatin1(listen[std::size_t(i)])), feldname("optilist", i));
        melde->addWidget(optilist[std::size_t(i)]);
    }
    t[4] = fensterbau::textfeld(feldname("t", 4), QStringLiteral("Mitgliederzuwachs ab (Jahr)"), 4);
    t[4]->setBereich(1901, 2099);
    auto* zuwachs = new QHBoxLayout;
    zuwachs->addWidget(konstat[5]);
    zuwachs->addWidget(t[4]);
    zuwachs->addStretch();
    melde->addLayout(zuwachs);
    auto* seite = new QWidget;
    auto* anordnung = new QVBoxLayout(seite);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(mitglieder);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Melde-Liste (Einstellungen)"), melde));
    anordnung->addStretch();
    return seite;
}

void L_Mitgliederstatistik::wahlZeigen(const Statistikwahl& w)
{
    optimtg[w.mitglieder.selektierte ? 1 : 0]->setChecked(true);
    for (std::size_t i = 0; i < 3; ++i)
        konaktpas[i]->setChecked(w.mitglieder.status[i]);
    const std::array<bool, 6> an{w.statistik, w.meldeliste, w.nurSummen, w.stammdaten, w.zweitmitglieder, w.zuwachs};
    for (std::size_t i = 0; i < an.size(); ++i)
        konstat[i]->setChecked(an[i]);
    // `toggled` fires only when the state changes. A box that is already unchecked and is set to
    // false sends nothing, so the visibility is set here as well.
    for (QRadioButton* o : optilist)
        o->setVisible(!w.nurSummen);
    t[4]->setText(w.zuwachsAb);
    optilist[w.mitAnschrift ? 1 : 0]->setChecked(true);
}

// Reads the widgets afresh at each call, so a changed box needs no handler of its own to count.
// `zuwachsAb` is passed on as typed; `okKlick` has `statistikpruefen` look at the result before a
// run. The address choice is read even while its buttons are hidden.
Statistikwahl L_Mitgliederstatistik::wahl() const
{
    Statistikwahl w;
    w.mitglieder = mitgliederwahllesen(optimtg, konaktpas);
    w.statistik = konstat[0]->isChecked();
    w.meldeliste = konstat[1]->isChecked();
    w.nurSummen = konstat[2]->isChecked();
    w.stammdaten = konstat[3]->isChecked();
    w.zweitmitglieder = konstat[4]->isChecked();
    w.zuwachs = konstat[5]->isChecked();
    w.zuwachsAb = t[4]->text();
    w.mitAnschrift = optilist[1]->isChecked();
    return w;
}

QVector<Altersgruppe> L_Mitgliederstatistik::altersgruppen() const
{
    QVector<Altersgruppe> gruppen;
    // Rows count from 1 and the last one is included; row 0 stands for no current row throughout
    // this window.
    for (int r = 1; r <= li->zeilenanzahl(); ++r)
        gruppen.append(Altersgruppe::ausZeile(li->zeilentext(r)));
    return gruppen;
}

// Replaces all rows and then marks the same row number as before. The number still points to the
// same group only if order and count are kept, as they are when `jahreszahlKlick` writes the list
// back.
void L_Mitgliederstatistik::listeSetzen(const QVector<Altersgruppe>& gruppen)
{
    const int aktuell = li->aktuelleZeile();
    QVector<QStringList> zeilen;
    for (const Altersgruppe& g : gruppen)
        zeilen.append({g.name, g.geschlecht, g.jahrVon, g.jahrBis, g.beitrag});
    li->setzeZeilen(zeilen);
    li->setAktuelleZeile(aktuell);
}

void L_Mitgliederstatistik::altersgruppeanzeigen()
{
    const int r = li->aktuelleZeile();
    // This runs again at every click on a row, so the right has to be part of the condition.
    // Without it a click would enable the buttons that `gruppeneditorSperren` has disabled.
    einfuegen[1]->setEnabled(m_gruppenAendern && r > 0);
    einfuegen[2]->setEnabled(m_gruppenAendern && r > 0);
    // Without a current row the input fields keep their text, so a group being typed for insertion
    // is not wiped.
    if (r == 0)
        return;
    const Altersgruppe g = Altersgruppe::ausZeile(li->zeilentext(r));
    t[0]->setText(g.name);
    kom->setIndex(geschlechtseintrag(g.geschlecht));
    t[1]->setText(g.jahrVon);
    t[2]->setText(g.jahrBis);
    // The amount is read and written out again with two decimals, the form of the starting value
    // "0,00".
    t[3]->setText(betraglesen(g.beitrag).text(2));
}

void L_Mitgliederstatistik::einfuegenKlick(int index)
{
    if (index == 2) {
        // The test for a current row comes first, so the question is not asked when there is
        // nothing to delete.
        if (li->aktuelleZeile() == 0
            || frage(QStringLiteral("Soll die markierte Altersgruppe wirklich gelöscht werden?")) != Antwort::Ja)
            return;
        li->zeileEntfernen(li->aktuelleZeile());
        // Shows the row that is current after the removal, or disables change and delete when
        // there is none.
        altersgruppeanzeigen();
        return;
    }
    // Insert and change share this check, and it comes before any row is touched: rejected input
    // leaves the list as it was.
    const QStringList fehler = altersgruppepruefen(t[0]->text(), kom->index(), t[1]->text(), t[2]->text(), t[3]->text());
    if (!eingabefehlerzeigen(QStringLiteral("Die Funktion kann nicht ausgeführt werden, weil..."), fehler))
        return;
    // The count is tested before the row is added, so a list already at the limit refuses the next
    // one. The message names the number 100 as text and has to be kept in step with
    // `hoechstealtersgruppen`.
    if (index == 0 && li->zeilenanzahl() >= hoechstealtersgruppen) {
        meldung(QStringLiteral("Es können max. 100 Altersgruppen/Klassen definiert werden!"));
        return;
    }
    if (index == 1 && li->aktuelleZeile() == 0)
        return;
    const Altersgruppe g = altersgruppebilden(t[0]->text(), kom->index(), t[1]->text(), t[2]->text(), t[3]->text());
    if (index == 1) {
        li->setZeilentext(li->aktuelleZeile(), g.zeile());
    } else {
        li->zeileHinzufuegen(g.zeile());
        // The new row becomes the current one: with four rows before, `zeilenanzahl()` is now 5
        // and row 5 is marked. `altersgruppeanzeigen` then finds a row and enables change and
        // delete for it.
        li->setAktuelleZeile(li->zeilenanzahl());
    }
    altersgruppeanzeigen();
    t[0]->setFocus();
}

// Hands the whole list to `jahreverschieben`, not just the marked row, with +1 for the first
// button and -1 for the second. The result stays in the widget until the next save.
void L_Mitgliederstatistik::jahreszahlKlick(int index)
{
    QVector<Altersgruppe> gruppen = altersgruppen();
    jahreverschieben(gruppen, index == 0 ? 1 : -1);
    listeSetzen(gruppen);
}

// Puts the window back into its resting state, among other times after the viewer has been shown.
// `listendatei` is shared with the other list windows, so it is claimed again here.
void L_Mitgliederstatistik::aktivieren()
{
    fensterbau::mauszeigernormal();
    listendatei = statistikbericht;
    meter->setValue(0);
    altersgruppeanzeigen();
}

void L_Mitgliederstatistik::altersgruppenSpeichern()
{
    // The groups are the club's: a login that may not write the club's
    // files makes its lists with the groups the window shows and leaves
    // the file as it was.
    if (!Zugriffsrechte::aktuell().vereinsdateienSchreiben())
        return;
    // A failed write only warns. Both callers carry on: `okKlick` still makes the report from the
    // rows in the window, and `abbvKlick` still closes it.
    if (QString fehler; !altersgruppenschreiben(altersgruppendateipfad(), altersgruppen(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Altersgruppen konnten nicht in die Datei ")
                                                    + altersgruppendateipfad() + QStringLiteral(" geschrieben werden."),
                                                fehler),
                Symbol::Warnung);
}

void L_Mitgliederstatistik::okKlick()
{
    // Saving comes before the checks, so the groups are written even when the statistics are then
    // refused.
    altersgruppenSpeichern();
    const Statistikwahl w = wahl();
    const QVector<Altersgruppe> gruppen = altersgruppen();
    if (!eingabefehlerzeigen(QStringLiteral("Die Statistik kann nicht erstellt werden, weil..."),
                             statistikpruefen(w, int(gruppen.size()))))
        return;
    // This is only a notice; the run goes on after it.
    if (w.mitglieder.selektierte)
        meldung(QStringLiteral("Hinweis:\r\n\r\nDie Statistikberechnung bezieht sich (bei den aktuellen Einstellungen) "
                               "nicht auf alle Mitglieder."),
                Symbol::Keines);
    // The database is opened before the report object is created, so a failed opening returns with
    // no report begun.
    Datenbank db;
    if (!listendatenbankoeffnen(db))
        return;
    listendatei = statistikbericht;
    Berichtsdatei datei(listendatei);
    QString fehler;
    // The outcome has three cases, while `mitfortschritt` passes on only a bool. It therefore
    // leaves the lambda through this variable, and the returned `true` carries no meaning.
    Statistiklauf lauf = Statistiklauf::Lesefehler;
    // The number of steps is not known yet, so the bar starts with 0 rows and gets its real
    // maximum from the callback below.
    mitfortschritt(*meter, 0, [&](const auto&) {
        // `mid(6, 4)` takes the four characters from position 6 on as the year: "31.12.2024" gives
        // 2024.
        lauf = statistikschreiben(datei, db, w, gruppen, stammdatentexte(), berechnungsdatum.mid(6, 4).toInt(), fehler,
                                  [this](int zeile, int zeilen) {
                                      // A total of 0 becomes 1 for the same reason as in
                                      // `mitfortschritt`.
                                      meter->setMaximum(std::max(1, zeilen));
                                      meter->setValue(zeile);
                                  });
        return true;
    });
    if (lauf == Statistiklauf::Lesefehler) {
        meldung(lesefehlertext(fehler), Symbol::Warnung);
        return;
    }
    if (lauf == Statistiklauf::KeineMitglieder) {
        // The file keeps what was written so far, as before; the viewer stays closed.
        datei.schliessen();
        meldung(QStringLiteral("Nach der eingestellten Selektion konnten keine Mitglieder gefunden werden"));
        return;
    }
    if (listeausgeben(datei))
        aktivieren();
}

void L_Mitgliederstatistik::abbvKlick()
{
    // `okKlick` does not remember the choices; in this window that happens only here, and before
    // `reject` ends the dialog.
    wahl().merken();
    altersgruppenSpeichern();
    reject();
}

void mitgliederstatistikzeigen(QWidget* parent)
{
    fensteroeffnen<L_Mitgliederstatistik>(parent);
}
