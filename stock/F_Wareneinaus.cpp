/*
 * Manages goods and their bookings in two lists, `liw` and `li`, which hold the current state
 * while the window is open. `m_bestand` is the copy the stock functions work on: a handler calls
 * uebernehmen() to fill it from the lists, changes it, and calls anzeigen() to show the result.
 * Because uebernehmen() keeps the displayed order, row z of a list is index z - 1 in the stock.
 * The reports take the same copy. done() writes the file first and stores the settings after that.
 */
#include "stock/F_Wareneinaus.h"

#include "core/Berichtsdatei.h"
#include "core/Einstellslots.h"
#include "core/Fehlersammlung.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Fensteruebergabe.h"
#include "core/Einstellwerte.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/Zeichensatz.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/Auswahlordnung.h"
#include "stock/Seitendatei.h"
#include "stock/Warenlisten.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>
#include <charconv>
#include <iterator>

using namespace Warenbuch;

namespace {

QString dateipfad_()
{
    return datenordner + dateiname();
}

QStringList einheiten()
{
    return {QStringLiteral("Stück"), QStringLiteral("m"),      QStringLiteral("g"),      QStringLiteral("kg"),
            QStringLiteral("dt"),    QStringLiteral("Tonne"),  QStringLiteral("Liter"),  QStringLiteral("HL"),
            QStringLiteral("Duzend"), QStringLiteral("Ballen"), QStringLiteral("qm")};
}

// Compares exactly, so "kg" and "Kg" are different entries.
bool enthaelt(const sevText& feld, const QString& text)
{
    for (int i = 0; i < feld.eintragsanzahl(); ++i)
        if (feld.eintrag(i) == text)
            return true;
    return false;
}

// Gives the first match counted from 0, or -1, which as an index means that nothing is chosen.
int eintragsindex(const sevText& feld, const QString& text)
{
    for (int i = 0; i < feld.eintragsanzahl(); ++i)
        if (feld.eintrag(i) == text)
            return i;
    return -1;
}

// Text standing in the field without a chosen entry counts as no choice and yields an empty
// string.
QString gewaehlt(const sevText& feld)
{
    return feld.index() < 0 ? QString() : feld.text();
}

// The hidden last cell of a booking's row: its place in the order of entry.
Listenzeile nummerAnhaengen(Listenzeilenbau& bau, qint64 nr)
{
    // A qint64 needs at most 20 characters with its sign, so the conversion cannot run out of room
    // and its error code is not looked at. to_chars() writes no closing zero; the length comes
    // from the returned pointer.
    char ziffern[24];
    const char* const ende = std::to_chars(std::begin(ziffern), std::end(ziffern), nr).ptr;
    bau.zelleAnhaengen(std::string_view(ziffern, std::size_t(ende - ziffern)));
    return bau.fertig();
}

// A booking's row of the list from the cells the window holds.
Listenzeile buchungszeile(Listenzeilenbau& bau, const QStringList& zellen, qint64 nr)
{
    for (const QString& zelle : zellen)
        bau.zelleAnhaengen(QStringView(zelle));
    return nummerAnhaengen(bau, nr);
}

// The bytes from the first of a line's cells to the end of the last one.
QByteArrayView zeilenspanne(const Buchungszellen& zellen)
{
    // The pointers are compared with each other, so the cells must all lie in the same line
    // buffer. Null cells are skipped. Cells at bytes 0 to 9 and 11 to 14 give the span 0 to 14,
    // separator included; without any cell the span is empty.
    const char* anfang = nullptr;
    const char* ende = nullptr;
    for (const QByteArrayView& zelle : zellen) {
        if (zelle.isNull())
            continue;
        anfang = anfang ? std::min(anfang, zelle.begin()) : zelle.begin();
        ende = ende ? std::max(ende, zelle.end()) : zelle.end();
    }
    return anfang ? QByteArrayView(anfang, ende) : QByteArrayView();
}

// A booking's row of the list from the cells of its line in the file
// (UTF-8 or Windows-1252). Nearly every line of an 8-bit file is plain
// ASCII, already the same bytes in UTF-8: one look at the whole line spares
// decoding cell by cell.
Listenzeile buchungszeile(Listenzeilenbau& bau, const Buchungszellen& zellen, qint64 nr, bool utf8)
{
    // True means that the bytes can be copied unchanged, which holds for every line of a UTF-8
    // file and for pure ASCII lines of the other kind.
    const bool ascii = utf8 || QtPrivate::isAscii(QLatin1StringView(zeilenspanne(zellen)));
    for (const QByteArrayView& zelle : zellen) {
        if (ascii)
            bau.zelltext().append(zelle.data(), std::size_t(zelle.size()));
        else
            windows1252::utf8Anhaengen(bau.zelltext(), zelle);
        // Ends empty cells too, so the later ones stay in their columns.
        bau.zelleBeenden();
    }
    return nummerAnhaengen(bau, nr);
}

// With nothing checked the first option counts as chosen.
int gewaehlteOption(const auto& optionen)
{
    for (std::size_t i = 0; i < optionen.size(); ++i)
        if (optionen[i]->isChecked())
            return int(i);
    return 0;
}

} // namespace

F_Wareneinaus::F_Wareneinaus(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Wareneinaus"),
                                       QStringLiteral("Wareneingänge und Warenausgänge"));
    aufbauen();
    QString schaden;
    const QByteArray inhalt = Seitendatei::rohlesen(dateipfad_(), schaden);
    // The bookings go from the file's bytes straight into their list, which
    // the window works on from then on (uebernehmen).
    QVector<Listenzeile> buchungen;
    Listenzeilenbau bau;
    const bool utf8 = utf8::markiert(inhalt);
    // The cells are views that own no bytes, so the row is built inside the callback. The encoding
    // was determined once for the whole file and applies to each line.
    m_bestand = Warenbuch::lesen(inhalt, schaden, [&](const Buchungszellen& zellen, qint64 nr) {
        buchungen.append(buchungszeile(bau, zellen, nr, utf8));
    });
    Seitendatei::schadenmelden(dateipfad_(), schaden);
    // anzeigen() would not do here: it fills the bookings from m_bestand, while the rows just read
    // are waiting in `buchungen`.
    warenzeigen();
    li->setzeZeilen(std::move(buchungen));
    zaehlerzeigen();
    // From here on warenzeigen() finds a sort column and sorts again whenever it refills the list.
    liw->setSortierspalte(1);
    auswahllistenfuellen();
    kom[5]->eintraegeHinzufuegen(einheiten());
    einstellungenLesen();
    sstab->setCurrentIndex(0);
}

void F_Wareneinaus::auswahllistenfuellen()
{
    QStringList gruppen, artikel;
    for (const QStringList& z : m_bestand.waren) {
        gruppen.append(z[gruppe]);
        artikel.append(z[Warenzelle::artikel]);
    }
    kom[2]->eintraegeHinzufuegen(Auswahlordnung::einmalGeordnet(artikel), true);
    // Both group fields, for goods and for bookings, get the same entries. liwneuKlick() relies on
    // that.
    const QStringList gruppenfolge = Auswahlordnung::einmalGeordnet(gruppen);
    kom[0]->eintraegeHinzufuegen(gruppenfolge, true);
    kom[1]->eintraegeHinzufuegen(gruppenfolge, true);
}

void F_Wareneinaus::aktivieren()
{
    fensterbau::mauszeigernormal();
    liwKlick();
    buchungseditorleeren();
}

// The lists as the user sees them, sorted or not, become the stock's order.
void F_Wareneinaus::uebernehmen()
{
    QVector<QStringList> waren;
    waren.reserve(liw->zeilenanzahl());
    for (int z = 1; z <= liw->zeilenanzahl(); ++z)
        waren.append(liw->zeilentext(z).split(QLatin1Char('\t')).mid(0, warenzellen));
    QVector<Buchung> buchungen;
    buchungen.reserve(li->zeilenanzahl());
    for (int z = 1; z <= li->zeilenanzahl(); ++z) {
        QStringList zellen = li->zeilentext(z).split(QLatin1Char('\t'));
        // The entry number sits right behind the regular cells and must be read before the row is
        // cut to its length. If the cell is missing, value() returns an empty string and the
        // number becomes 0.
        const qint64 nr = zellen.value(buchungszellen).toLongLong();
        zellen = zellen.mid(0, buchungszellen);
        buchungen.append({zellen, nr});
    }
    m_bestand.waren = std::move(waren);
    m_bestand.buchungen = std::move(buchungen);
}

void F_Wareneinaus::anzeigen()
{
    warenzeigen();
    QVector<Listenzeile> buchungen;
    buchungen.reserve(m_bestand.buchungen.size());
    Listenzeilenbau bau;
    // Writes the entry number back into the hidden cell, where the next uebernehmen() looks for
    // it.
    for (const Buchung& b : m_bestand.buchungen)
        buchungen.append(buchungszeile(bau, b.zellen, b.nr));
    li->setzeZeilen(std::move(buchungen));
    zaehlerzeigen();
}

void F_Wareneinaus::warenzeigen()
{
    const int sortierspalte = liw->sortierspalte();
    liw->setzeZeilen(m_bestand.waren);
    // After sorting, the rows may stand in a different order from m_bestand.waren. A row number is
    // therefore a valid index only after uebernehmen() has run again.
    if (sortierspalte > 0)
        liw->sortieren();
}

void F_Wareneinaus::zaehlerzeigen()
{
    anzliw->setText(QStringLiteral("Anzahl Buchungen: %1").arg(liw->zeilenanzahl()));
    anzli->setText(QStringLiteral("Anzahl Buchungen: %1").arg(li->zeilenanzahl()));
}

void F_Wareneinaus::liwKlick()
{
    const int z = liw->aktuelleZeile();
    liwneu[1]->setEnabled(z > 0);
    liwlsch->setEnabled(z > 0);
    if (z > 0) {
        kom[0]->setText(liw->zelltext(z, 1));
        t[0]->setText(liw->zelltext(z, 2));
        // Parsing the cell and formatting it again gives the editor one uniform way of writing
        // quantities.
        tz[0]->setText(mengetext(menge(liw->zelltext(z, 3))));
        tz[1]->setText(mengetext(menge(liw->zelltext(z, 4))));
        kom[5]->setText(liw->zelltext(z, 5));
        t[1]->setText(liw->zelltext(z, 6));
    } else {
        // Without a selected product the fields are emptied, but the unit in kom[5] keeps its last
        // value.
        kom[0]->setText(QString());
        t[0]->setText(QString());
        t[1]->setText(QString());
        tz[0]->setText(QStringLiteral("0"));
        tz[1]->setText(QStringLiteral("0"));
    }
}

void F_Wareneinaus::liwneuKlick(int index)
{
    const Wareneingabe e{kom[0]->text(), t[0]->text(), tz[0]->text(), tz[1]->text(), kom[5]->text(), t[1]->text()};
    if (!eingabefehlerzeigen(Seitendatei::datenUeberschrift, warenfehler(e)))
        return;
    const QString g = e.gruppe.trimmed(), a = e.artikel.trimmed();
    // Searching kom[0] is enough because both group fields hold the same entries; a new group must
    // therefore always go into both.
    if (!enthaelt(*kom[0], g)) {
        kom[0]->eintragHinzufuegen(g);
        kom[1]->eintragHinzufuegen(g);
    }
    if (!enthaelt(*kom[2], a))
        kom[2]->eintragHinzufuegen(a);
    uebernehmen();
    // Row 3 becomes index 2. A new product passes -1, and so does a change without a selected row,
    // since 0 - 1 is -1 as well.
    const int alt = index == 1 ? liw->aktuelleZeile() - 1 : -1;
    // Leaves before anzeigen(), so the lists are not refilled and the typed values can be
    // corrected.
    if (wareSpeichern(m_bestand, e, alt) == Warenergebnis::doppelt) {
        meldung(QStringLiteral("Das Produkt existiert bereits in der Warenliste und wird deshalb nicht übernommen."));
        return;
    }
    anzeigen();
    liwKlick();
    kom[0]->setFocus();
}

void F_Wareneinaus::liwlschKlick()
{
    const QString umbruch = QStringLiteral("\r\n\r\n");
    if (frage(QStringLiteral("Achtung!!!") + umbruch
                  + QStringLiteral("Das Löschen eines Produktes aus der Warenliste löscht auch alle zu diesem Produkt "
                                   "gehörenden Buchungen aus der Buchungsliste.")
                  + umbruch + QStringLiteral("Soll das Produkt trotzdem gelöscht werden?"),
              Antwort::Nein)
        == Antwort::Ja) {
        uebernehmen();
        // Counts on a selected row, for which liwKlick() enables the button. The order from
        // uebernehmen() makes row 1 product 0.
        wareLoeschen(m_bestand, liw->aktuelleZeile() - 1);
        anzeigen();
    }
    liwKlick();
    zaehlerzeigen();
}

void F_Wareneinaus::liKlick()
{
    const int z = li->aktuelleZeile();
    lineu[1]->setEnabled(z > 0);
    lilsch->setEnabled(z > 0);
    if (z == 0) {
        kom[1]->setIndex(-1);
        // A date already entered is kept; just a blank field gets the calculation date.
        if (tdat[0]->text().trimmed().isEmpty())
            tdat[0]->setText(berechnungsdatum);
        tz[2]->setText(QStringLiteral("0"));
        tz[3]->setText(QStringLiteral("0"));
        return;
    }
    const QString g = li->zelltext(z, 2), a = li->zelltext(z, 3);
    // Selects the product belonging to the booking, searching from the bottom up. If there is
    // none, the selection in the goods list stays.
    for (int w = liw->zeilenanzahl(); w >= 1; --w)
        if (liw->zelltext(w, 1) == g && liw->zelltext(w, 2) == a) {
            liw->setAktuelleZeile(w);
            break;
        }
    // A group or article that is not on offer gives -1, and buchungseingabe() then reports it as
    // empty.
    kom[1]->setIndex(eintragsindex(*kom[1], g));
    kom[2]->setIndex(eintragsindex(*kom[2], a));
    tdat[0]->setText(li->zelltext(z, 1));
    tz[2]->setText(mengetext(menge(li->zelltext(z, 4))));
    tz[3]->setText(mengetext(menge(li->zelltext(z, 5))));
}

void F_Wareneinaus::buchungseditorleeren()
{
    // liKlick() is called directly so that the editor is reset even if no row was selected before.
    li->setAktuelleZeile(0);
    liKlick();
}

Buchungseingabe F_Wareneinaus::buchungseingabe() const
{
    return {tdat[0]->text(), gewaehlt(*kom[1]), gewaehlt(*kom[2]), tz[2]->text(), tz[3]->text()};
}

void F_Wareneinaus::lineuKlick(int index)
{
    const Buchungseingabe e = buchungseingabe();
    if (!eingabefehlerzeigen(Seitendatei::datenUeberschrift, buchungsfehler(e)))
        return;
    // Remembered before anzeigen() replaces the rows.
    const int alt = li->aktuelleZeile();
    // Must come before the quantity check, which calculates with m_bestand. The check gets the
    // index of the booking to be replaced, for example 3 for row 4, or -1 for a new one.
    uebernehmen();
    if (!eingabefehlerzeigen(Seitendatei::datenUeberschrift,
                             mengenfehler(m_bestand, buchungbilden(e), index == 1 && alt > 0 ? alt - 1 : -1)))
        return;
    if (index == 1 && alt > 0)
        buchungAendern(m_bestand, alt - 1, buchungbilden(e));
    else
        buchen(m_bestand, buchungbilden(e));
    // Saved before the refill because liKlick(), when no row is selected, sets the group to -1 and
    // both quantities to 0.
    const int gruppe = kom[1]->index(), artikel = kom[2]->index();
    anzeigen();
    if (index == 1) {
        liKlick();
    } else {
        // The editor keeps the new booking's values for the next one.
        tdat[0]->setText(e.datum);
        kom[1]->setIndex(gruppe);
        kom[2]->setIndex(artikel);
        tz[2]->setText(e.eingang);
        tz[3]->setText(e.ausgang);
    }
    tdat[0]->setFocus();
}

void F_Wareneinaus::lilschKlick()
{
    const int z = li->aktuelleZeile();
    if (z == 0)
        return;
    uebernehmen();
    // The row number read above still fits, as uebernehmen() reads the list without changing it.
    buchungLoeschen(m_bestand, z - 1);
    anzeigen();
    buchungseditorleeren();
}

void F_Wareneinaus::buchungenloeschenKlick()
{
    if (li->zeilenanzahl() == 0) {
        meldung(QStringLiteral("Es existieren keine Buchungen in der Buchungsliste."));
        return;
    }
    if (frage(QStringLiteral("Sollen wirklich die ältesten (max. 100) Buchungen aus der Buchungsliste "
                             "unwiederbringlich gelöscht werden?"),
              Antwort::Nein)
        == Antwort::Ja) {
        uebernehmen();
        // The order taken over is the displayed one, so a booking's position need not reflect its
        // age.
        aeltesteLoeschen(m_bestand);
        anzeigen();
        buchungseditorleeren();
    }
    zaehlerzeigen();
}

void F_Wareneinaus::reiterGewechselt(int reiter)
{
    // Tabs count from 0. Each switch to the third one rebuilds the choices for both reports from
    // the booking editor, so groups and articles added meanwhile appear there.
    if (reiter != 2)
        return;
    for (int ziel : {3, 6}) {
        kom[std::size_t(ziel)]->eintraegeLeeren();
        for (int i = 0; i < kom[1]->eintragsanzahl(); ++i)
            kom[std::size_t(ziel)]->eintragHinzufuegen(kom[1]->eintrag(i));
    }
    for (int ziel : {4, 7}) {
        kom[std::size_t(ziel)]->eintraegeLeeren();
        for (int i = 0; i < kom[2]->eintragsanzahl(); ++i)
            kom[std::size_t(ziel)]->eintragHinzufuegen(kom[2]->eintrag(i));
    }
}

void F_Wareneinaus::listenliwKlick()
{
    Warenlisten::Warenwahl w;
    for (std::size_t i = 0; i < 6; ++i)
        w.spalten[i] = kon[i]->isChecked();
    w.filter = gewaehlteOption(opti);
    w.gruppe = gewaehlt(*kom[3]);
    w.artikel = gewaehlt(*kom[4]);
    if (!eingabefehlerzeigen(Seitendatei::listeUeberschrift, Warenlisten::warenfehler(w, liw->zeilenanzahl())))
        return;
    // Brings the rows into m_bestand in their displayed order, so the report does not depend on
    // the file having been saved.
    uebernehmen();
    Berichtsdatei datei(QStringLiteral("FWARENL.TXT"));
    listenkopfschreiben(datei);
    Warenlisten::warenschreiben(datei, m_bestand.waren, w);
    berichtzeigen(datei);
    aktivieren();
}

void F_Wareneinaus::listenliKlick()
{
    Warenlisten::Buchungswahl w;
    // The boxes 0 to 5 belong to the goods report, 6 to 9 to this one.
    for (std::size_t i = 0; i < 4; ++i)
        w.spalten[i] = kon[i + 6]->isChecked();
    w.filter = gewaehlteOption(opti2);
    w.von = tdat[1]->text();
    w.bis = tdat[2]->text();
    w.gruppe = gewaehlt(*kom[6]);
    w.artikel = gewaehlt(*kom[7]);
    if (!eingabefehlerzeigen(Seitendatei::listeUeberschrift, Warenlisten::buchungsfehler(w, li->zeilenanzahl())))
        return;
    uebernehmen();
    Berichtsdatei datei(QStringLiteral("FWARENB.TXT"));
    listenkopfschreiben(datei);
    Warenlisten::buchungenschreiben(datei, m_bestand.buchungen, w);
    berichtzeigen(datei);
    aktivieren();
}

void F_Wareneinaus::hilfeKlick()
{
    hilfetext = QStringLiteral("F_Wareneinaus");
    hilfezeigen();
    // Also clears the selected booking and resets its editor.
    aktivieren();
}

void F_Wareneinaus::abbvKlick()
{
    done(QDialog::Accepted);
}

// Every way out writes the goods file; when it cannot be written the
// window stays open with its rows.
void F_Wareneinaus::done(int ergebnis)
{
    if (!m_geschlossen) {
        uebernehmen();
        if (!Seitendatei::schreiben(dateipfad_(), Warenbuch::zeilen(m_bestand)))
            return;
        // Reached only after the file was written, so a failed attempt to close leaves the stored
        // settings alone. The flag then keeps a second call from writing again.
        einstellungenSpeichern();
        m_geschlossen = true;
    }
    QDialog::done(ergebnis);
}

void F_Wareneinaus::einstellungenLesen()
{
    // The ten boxes occupy consecutive slots in the order of `kon`; einstellungenSpeichern() must
    // use the same layout.
    for (std::size_t i = 0; i < 10; ++i)
        kon[i]->setChecked(einstellwerte[Einstellslot::warenlistenspalten + i] != 0);
    // A stored value outside the range is pulled to its edge, so 7 selects option 3 and -1 selects
    // option 0, and the index stays between 0 and 3.
    opti[std::size_t(std::clamp(einstellwerte[Einstellslot::warenlistenfilter], 0, 3))]->setChecked(true);
    opti2[std::size_t(std::clamp(einstellwerte[Einstellslot::warenbuchungsfilter], 0, 3))]->setChecked(true);
    tdat[1]->setText(einstelltexte[Einstelltextslot::warenbuchungenvon]);
    tdat[2]->setText(einstelltexte[Einstelltextslot::warenbuchungenbis]);
}

void F_Wareneinaus::einstellungenSpeichern()
{
    for (std::size_t i = 0; i < 10; ++i)
        einstellwerte[Einstellslot::warenlistenspalten + i] = kon[i]->isChecked() ? 1 : 0;
    einstellwerte[Einstellslot::warenlistenfilter] = gewaehlteOption(opti);
    einstellwerte[Einstellslot::warenbuchungsfilter] = gewaehlteOption(opti2);
    einstelltexte[Einstelltextslot::warenbuchungenvon] = tdat[1]->text();
    einstelltexte[Einstelltextslot::warenbuchungenbis] = tdat[2]->text();
}

void wareneinauszeigen(QWidget* parent)
{
    fensteroeffnen<F_Wareneinaus>(parent);
}
