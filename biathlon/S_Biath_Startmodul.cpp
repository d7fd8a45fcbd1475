/*
 * Runs the main biathlon window, which keeps one event in memory, loads and saves its file and
 * opens the child windows that work on it. The event is spread over three places: athletes are the
 * rows of `li`, clubs sit in the start card window and classes in the class window;
 * veranstaltung() gathers them for saving and veranstaltungSetzen() hands them out after loading.
 * `geaendert` marks unsaved changes, and verlassenerlaubt() stands before another event is opened,
 * a new one is created or the window is closed. A non-empty `hilfetext` tells aktivieren() to keep
 * the file list as it is.
 */
#include "biathlon/S_Biath_Startmodul.h"

#include "biathlon/Biathlonberichte.h"
#include "biathlon/Biathlonklassen.h"
#include "biathlon/S_Biath_Klassen.h"
#include "biathlon/S_Biath_NeueDatei.h"
#include "biathlon/S_Biath_Startkarte.h"
#include "biathlon/S_Biath_Startkartendruck.h"
#include "biathlon/S_Biath_Teilnehmerliste.h"
#include "biathlon/S_Biath_Wertungsliste.h"
#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;

namespace {

// Gives a reference into the shared settings array, so assigning to the result changes the current
// event for all code that reads this slot.
QString& dateieinstellung()
{
    return einstelltexte[std::size_t(Einstelltextslot::biathlondatei)];
}

} // namespace

S_Biath_Startmodul::S_Biath_Startmodul(QWidget* parent) : Biathlonfenster(biathlonfensterarten::startmodul(), parent)
{
    aufbauen();
    verbinden();
    groesseSetzen();
    // The six windows live hidden as long as the hub.
    klassenfenster = new S_Biath_Klassen(*this);
    startkarte = new S_Biath_Startkarte(*this);
    neuedatei = new S_Biath_NeueDatei(this);
    teilnehmerfenster = new S_Biath_Teilnehmerliste(*this);
    wertungsfenster = new S_Biath_Wertungsliste(*this);
    druckfenster = new S_Biath_Startkartendruck(*this);
    // Both calls below write into the child windows, the column choice into the two list windows
    // and clubs and classes into the card and class windows, so they must come after all of these
    // are created.
    spaltenwahlLaden();
    biathdateilesen();
}

S_Biath_Startmodul::~S_Biath_Startmodul() = default;

void S_Biath_Startmodul::aufbauen()
{
    auto* haupt = new QVBoxLayout(this);
    kom = benannt(new sevText(QStringLiteral("Aktuelle Datei"), sevText::Art::Auswahlliste), QStringLiteral("kom"));
    kom->setSortiert(true);
    kom->setStartbreiteTwips(4000);
    neueskonto = fensterbau::knopf(QStringLiteral("neueskonto"), QStringLiteral("Neue Datei anlegen"));
    klassen = fensterbau::knopf(QStringLiteral("klassen"), QStringLiteral("Klassen bearbeiten"));
    auto* oben = new QHBoxLayout;
    oben->addWidget(kom);
    oben->addWidget(neueskonto, 0, Qt::AlignBottom);
    oben->addWidget(klassen, 0, Qt::AlignBottom);
    oben->addStretch(1);
    haupt->addLayout(oben);
    li = benannt(new roListBox, QStringLiteral("li"));
    fensterbau::spaltenAnlegen(*li, biathlonberichte::teilnehmerspalten());
    li->setSortierspalte(1);
    li->setSortiert(true);
    haupt->addWidget(li, 1);
    lineu[0] = fensterbau::knopf(feldname("lineu", 0), QStringLiteral("&Einfügen"));
    lineu[1] = fensterbau::knopf(feldname("lineu", 1), QStringLiteral("&Ändern"));
    lilsch = fensterbau::knopf(QStringLiteral("lilsch"), QStringLiteral("&Löschen"));
    teilnehmerliste = fensterbau::knopf(QStringLiteral("teilnehmerliste"), QStringLiteral("Teilnehmer listen"));
    wertungsliste = fensterbau::knopf(QStringLiteral("wertungsliste"), QStringLiteral("Wertungsliste"));
    schiesskarten = fensterbau::knopf(QStringLiteral("schießkarten"), QStringLiteral("Startkarten"));
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    haupt->addLayout(fensterbau::knopfreihe(
        {lineu[0], lineu[1], lilsch, teilnehmerliste, wertungsliste, schiesskarten, hilfe, abbv}));
}

void S_Biath_Startmodul::verbinden()
{
    connect(kom, &sevText::gewaehlt, this, [this] { komGewaehlt(); });
    connect(neueskonto, &roCommand::clicked, this, [this] { neueskontoKlick(); });
    connect(klassen, &roCommand::clicked, this, [this] { klassenKlick(); });
    for (int i = 0; i < 2; ++i)
        connect(lineu[std::size_t(i)], &roCommand::clicked, this, [this, i] { lineuKlick(i); });
    // A double click on a row does the same as the change button.
    connect(li, &roListBox::doppelklick, this, [this] { lineuKlick(1); });
    connect(li, &roListBox::zeileGeklickt, this, [this] { biathschalterpruefen(); });
    connect(lilsch, &roCommand::clicked, this, [this] { lilschKlick(); });
    connect(teilnehmerliste, &roCommand::clicked, this, [this] { teilnehmerlisteKlick(); });
    connect(wertungsliste, &roCommand::clicked, this, [this] { wertungslisteKlick(); });
    connect(schiesskarten, &roCommand::clicked, this, [this] { schiesskartenKlick(); });
    connect(hilfe, &roCommand::clicked, this, [this] { hilfeKlick(); });
    connect(abbv, &roCommand::clicked, this, [this] { schliessen(); });
}

// Returns the full path of the current event, or an empty string when none is set. For example, a
// stored "Cup.z7b" becomes `datenordner` + "Cup.z7b", while a value with a folder in it is
// returned unchanged. The parts are joined without a separator, so `datenordner` has to end with
// one.
QString S_Biath_Startmodul::aktuelledatei()
{
    const QString wert = dateieinstellung();
    if (wert.trimmed().isEmpty())
        return QString();
    // Older settings hold a bare name: a file of the data folder.
    return QFileInfo(wert).fileName() == wert ? datenordner + wert : wert;
}

QStringList S_Biath_Startmodul::ereignisdateien() const
{
    QStringList namen;
    const QDir ordner(datenordner);
    for (const QString& name : ordner.entryList(QDir::Files))
        if (name.endsWith(QStringLiteral(".z7b"), Qt::CaseInsensitive))
            namen << name;
    return namen;
}

void S_Biath_Startmodul::aktivieren()
{
    fensterbau::mauszeigernormal();
    // The mark is set before a child window opens. Only without it is the pick list read from the
    // folder again; clearing it below makes it count for one activation.
    if (hilfetext.isEmpty()) {
        // While the list is rebuilt no signal may reach komGewaehlt(), which could otherwise save
        // and switch the event.
        const QSignalBlocker still(kom);
        kom->eintraegeLeeren();
        for (const QString& name : ereignisdateien())
            kom->eintragHinzufuegen(name);
        komAufAktuelleDatei();
    }
    hilfetext.clear();
    biathschalterpruefen();
}

// The pick field shows the current event again (none when it is not listed).
void S_Biath_Startmodul::komAufAktuelleDatei()
{
    const QSignalBlocker still(kom);
    const QString aktuell = aktuelledatei();
    // -1 stays when nothing matches, for instance for an event outside the data folder;
    // biathschalterpruefen() then turns off the insert button.
    int gewaehlt = -1;
    for (int i = 0; i < kom->eintragsanzahl(); ++i)
        if (QString::compare(datenordner + kom->eintrag(i), aktuell, Qt::CaseInsensitive) == 0)
            gewaehlt = i;
    kom->setIndex(gewaehlt);
}

// Rows count from 1, so a current row below 1 means that none is marked and nothing can be changed
// or deleted. Inserting needs a picked event instead of a row.
void S_Biath_Startmodul::biathschalterpruefen()
{
    const bool zeile = li->aktuelleZeile() >= 1;
    lineu[1]->setEnabled(zeile);
    lilsch->setEnabled(zeile);
    lineu[0]->setEnabled(kom->index() >= 0);
}

Biathlonveranstaltung S_Biath_Startmodul::veranstaltung() const
{
    Biathlonveranstaltung v;
    v.vereine = startkarte->vereine();
    v.klassen = klassenfenster->klassenzeilen();
    v.teilnehmer = teilnehmertexte();
    return v;
}

// Replaces clubs and classes but appends the athletes, so callers must have emptied `li` first or
// the old event's rows would mix with the new ones.
void S_Biath_Startmodul::veranstaltungSetzen(const Biathlonveranstaltung& v)
{
    startkarte->vereineSetzen(v.vereine);
    klassenfenster->klassenSetzen(v.klassen);
    li->setSortierspalte(1);
    li->setSortiert(true);
    for (const QString& zeile : v.teilnehmer)
        li->zeileHinzufuegen(zeile);
}

void S_Biath_Startmodul::biathdateilesen()
{
    const QString pfad = aktuelledatei();
    if (pfad.isEmpty())
        return;
    const Sanduhr sanduhr;
    Biathlonveranstaltung v;
    const biathlondatei::Leseergebnis ergebnis = biathlondatei::lesen(pfad, v);
    // The path of a damaged file is remembered so that biathdateisichern() can tell the writer
    // about it when this same file is saved.
    m_beschaedigteDatei = ergebnis.beschaedigt ? pfad : QString();
    // Data and error are handled separately: a file that is there is shown even if a warning about
    // it follows.
    if (ergebnis.vorhanden)
        veranstaltungSetzen(v);
    if (!ergebnis.fehler.isEmpty())
        meldung(ergebnis.fehler, Symbol::Warnung);
}

// Writes the event if it was changed and a path is set; otherwise it reports success without
// touching the disk. After a failed write `geaendert` stays 1, so the next attempt tries again.
bool S_Biath_Startmodul::biathdateisichern()
{
    const QString pfad = aktuelledatei();
    if (geaendert == 1 && !pfad.isEmpty()) {
        const Sanduhr sanduhr;
        QString fehler;
        if (!biathlondatei::schreiben(pfad, veranstaltung(), pfad == m_beschaedigteDatei, &fehler)) {
            meldung(biathlondatei::schreibfehlertext(pfad, fehler), Symbol::Kritisch);
            return false;
        }
        // The file now holds freshly written data, so later saves no longer count it as damaged.
        if (pfad == m_beschaedigteDatei)
            m_beschaedigteDatei.clear();
    }
    geaendert = 0;
    return true;
}

// An event that could not be written is not dropped unasked: it may be
// left once it was saved or the user chose to drop its changes.
bool S_Biath_Startmodul::verlassenerlaubt(const QString& frageText)
{
    if (biathdateisichern())
        return true;
    // Reached only after a failed save, with No as the default answer. A Yes leaves `geaendert` at
    // 1, which is why the callers that go on to another event reset it themselves.
    return frage(frageText + QStringLiteral(" Die Änderungen gehen dann verloren."), Antwort::Nein) == Antwort::Ja;
}

void S_Biath_Startmodul::komGewaehlt()
{
    const int index = kom->index();
    if (index >= 0) {
        const QString pfad = datenordner + kom->eintrag(index);
        // The comparison uses the raw setting, not aktuelledatei(). If the setting is still a bare
        // name, picking that same file therefore saves and reloads it once and stores its full
        // path.
        if (pfad != dateieinstellung()) {
            if (!verlassenerlaubt(QStringLiteral("Soll trotzdem eine andere Veranstaltung geöffnet werden?"))) {
                // The pick has already moved to the other file, so it is put back to the event
                // that stays open.
                komAufAktuelleDatei();
                biathschalterpruefen();
                return;
            }
            // The order matters. Saving has to be over before the setting changes, because it
            // takes its target from there, and the rows have to be gone before reading, which
            // appends.
            li->leeren();
            geaendert = 0;
            dateieinstellung() = pfad;
            biathdateilesen();
        }
    }
    biathschalterpruefen();
}

void S_Biath_Startmodul::neueskontoKlick()
{
    if (!verlassenerlaubt(QStringLiteral("Soll trotzdem eine neue Datei angelegt werden?")))
        return;
    li->leeren();
    geaendert = 0;
    {
        const QSignalBlocker still(kom);
        kom->setIndex(-1);
    }
    hilfetext = QStringLiteral("x");
    // The dialog's result is read from the setting: if it differs afterwards, a new event was
    // created, otherwise the user backed out.
    const QString vorher = dateieinstellung();
    neuedatei->aktivieren();
    modalzeigen(*neuedatei);
    if (dateieinstellung() != vorher) {
        // Marks the new event as changed so that the save at the end of this method really writes
        // its file.
        geaendert = 1;
        startkarte->vereineSetzen({});
        const QSignalBlocker still(kom);
        const QString name = QFileInfo(dateieinstellung()).fileName();
        kom->eintragHinzufuegen(name);
        // The pick list is sorted, so the new name can stand anywhere and is looked up instead of
        // taking the last entry.
        for (int i = 0; i < kom->eintragsanzahl(); ++i)
            if (kom->eintrag(i) == name)
                kom->setIndex(i);
    } else {
        // No new file: the rows were emptied above, so the former event is read back from disk.
        // `geaendert` is 0 here, and the save below writes nothing.
        biathdateilesen();
    }
    biathdateisichern();
    biathschalterpruefen();
}

// Shows a child window modally. The mark makes the aktivieren() that follows leave the file list
// alone and just refresh the buttons. Children that need filling must be activated by the caller
// beforehand.
void S_Biath_Startmodul::kindOeffnen(QWidget& kind)
{
    hilfetext = QStringLiteral("x");
    modalzeigen(kind);
    aktivieren();
}

void S_Biath_Startmodul::lineuKlick(int i)
{
    if (i == 1 && li->aktuelleZeile() < 1)
        return;
    // Set before the card opens, whatever the user does there, so even a cancelled entry leads to
    // a save later.
    geaendert = 1;
    hilfetext = QStringLiteral("x");
    // The button index is also the card's mode: 0 adds a row, 1 changes the current one.
    startkartenmodus = i;
    startkarte->oeffnen();
    aktivieren();
}

// Stores one athlete as tab-separated text, in row `zeile` or as a new row when `zeile` is below
// 1. The list is sorted again only for a new row or a new number: changing 7 to 12 sorts, changing
// just the name does not. After sorting, the athlete may stand in another row than `zeile`.
void S_Biath_Startmodul::teilnehmerSchreiben(int zeile, const QString& zeilentext)
{
    const QString nummer = zeilentext.section(u'\t', 0, 0);
    // Has to be worked out before the row is overwritten, since it compares with the old number.
    const bool nummerNeu = zeile < 1 || li->zelltext(zeile, 1) != nummer;
    if (zeile >= 1)
        li->setZeilentext(zeile, zeilentext);
    else
        li->zeileHinzufuegen(zeilentext);
    if (!nummerNeu)
        return;
    // The user may have sorted by another column, so order and column are set back before sorting.
    li->setSortierfolge(0);
    li->setSortierspalte(1);
    li->setSortiert(true);
    li->sortieren();
}

void S_Biath_Startmodul::lilschKlick()
{
    const int r = li->aktuelleZeile();
    if (r < 1)
        return;
    if (frage(QStringLiteral("Soll der markierte Biathlet") + zeilenumbruch + li->zelltext(r, 2) + u' '
                  + li->zelltext(r, 3) + QStringLiteral(" wirklich aus der Datei gelöscht werden?"),
              Antwort::Nein)
        == Antwort::Ja)
        li->zeileEntfernen(r);
    geaendert = 1;
    biathschalterpruefen();
}

void S_Biath_Startmodul::klassenKlick()
{
    // Classes belong to the event file, so opening their window already counts as a change.
    geaendert = 1;
    klassenfenster->aktivieren();
    kindOeffnen(*klassenfenster);
}

void S_Biath_Startmodul::teilnehmerlisteKlick()
{
    if (li->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Die Teilnehmerliste ist leer!"));
        return;
    }
    teilnehmerfenster->aktivieren();
    kindOeffnen(*teilnehmerfenster);
}

void S_Biath_Startmodul::wertungslisteKlick()
{
    if (li->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Die Teilnehmerliste ist leer!"));
        return;
    }
    wertungsfenster->aktivieren();
    kindOeffnen(*wertungsfenster);
}

void S_Biath_Startmodul::schiesskartenKlick()
{
    druckfenster->aktivieren();
    kindOeffnen(*druckfenster);
}

void S_Biath_Startmodul::hilfeKlick()
{
    hilfetext = objectName();
    hilfezeigen();
}

// The saved choice is one array of 49 flags: 0 to 31 for the participant list, 32 to 48 for the
// ranking list. spaltenwahlSichern() uses the same split, so both must change together.
void S_Biath_Startmodul::spaltenwahlLaden()
{
    const auto werte = biathlonspaltenwahl::lesen();
    teilnehmerfenster->wahlSetzen(std::span(werte).first<32>());
    wertungsfenster->wahlSetzen(std::span(werte).subspan<32, 17>());
}

void S_Biath_Startmodul::spaltenwahlSichern()
{
    std::array<bool, biathlonspaltenwahl::anzahl> werte{};
    const auto teilnehmer = teilnehmerfenster->wahl();
    const auto wertung = wertungsfenster->wahl();
    std::copy(teilnehmer.begin(), teilnehmer.end(), werte.begin());
    std::copy(wertung.begin(), wertung.end(), werte.begin() + 32);
    QString fehler;
    if (!biathlonspaltenwahl::schreiben(werte, &fehler))
        meldung(biathlondatei::nebendateifehlertext(biathlonspaltenwahl::pfad(), fehler), Symbol::Warnung);
}

void S_Biath_Startmodul::schliessen()
{
    // The column choice is kept apart from the event and is saved even if the user then decides to
    // stay.
    spaltenwahlSichern();
    if (!verlassenerlaubt(QStringLiteral("Soll das Biathlon-Modul trotzdem geschlossen werden?")))
        return;
    // The window is only hidden; its rows and child windows live on until the hub is destroyed.
    hide();
}

// Splits each row into cells, keeping empty ones. Cells count from 0 here but from 1 in
// zelltext(), so column 1 is found at index 0.
QVector<QStringList> S_Biath_Startmodul::teilnehmerzeilen() const
{
    QVector<QStringList> zeilen;
    for (int r = 1; r <= li->zeilenanzahl(); ++r)
        zeilen << li->zeilentext(r).split(u'\t');
    return zeilen;
}

QStringList S_Biath_Startmodul::teilnehmertexte() const
{
    QStringList zeilen;
    for (int r = 1; r <= li->zeilenanzahl(); ++r)
        zeilen << li->zeilentext(r);
    return zeilen;
}

// Writes texts back by position: `zeilen[0]` goes to row 1. Rows are neither added nor removed, so
// with five rows and three texts rows 4 and 5 keep theirs. The texts must be in the list's present
// order, as teilnehmertexte() returns them.
void S_Biath_Startmodul::teilnehmerSetzen(const QStringList& zeilen)
{
    for (int r = 1; r <= li->zeilenanzahl() && r <= zeilen.size(); ++r)
        if (li->zeilentext(r) != zeilen[r - 1])
            li->setZeilentext(r, zeilen[r - 1]);
}
