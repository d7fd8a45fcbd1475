/*
 * Runs the window in which a form template is laid out and printed for one member from the list. A
 * field's place lives in `m_felder` in twips, while its current text lives in its line edit;
 * `vorlage()` joins the two for printing and saving, and `vorlageZeigen()` spreads a template over
 * both. A drag comes in through `eventFilter`: a press on a field starts it, the sheet then grabs
 * the mouse, and the release stores the new place. `antraegezeigen` is the way in and calls
 * `aktivieren()` before the dialog is shown.
 */
#include "office/antrag/S_Antraege.h"

#include "core/Tabellenzeilen.h"
#include "core/Textdatei.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "office/Druckerschriften.h"
#include "platform/Dialoge.h"
#include "platform/controls/Feldstil.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxModell.h"
#include "platform/controls/sevText.h"
#include "platform/drucker/Drucker.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using fensterbau::benannt;
using fensterbau::feldname;

// Sizes in preview twips. They fit the starting layout: a fixed field at 5880 ends at 7155, just
// before the free ones at 7200, which end at 8475, inside the sheet's 8600. With rows 240 apart, a
// height of 225 leaves a gap of 15.
constexpr int feldbreite = 1275;
constexpr int feldhoehe = 225;
constexpr int blattbreite = 8600;
constexpr int blatthoehe = 5900;

// Headings of the list. Their order must match `felder` below and the fixed fields of the
// template, because a print takes the value of fixed field i from list column i + 1.
const std::array<const char*, 10> spalten{"Nachname", "Vorname", "Mitgliedsnr", "Straße", "PLZ",
                                          "Wohnort", "Geburtsdatum", "Eintrittsdatum", "Wettkampfpass", "Sportpass"};
// The database columns behind those headings, at the same positions; a change of order in one list
// alone would print values in the wrong fields.
const std::array<const char*, 10> felder{"Nachname", "Vorname", "Mitgliedsnr", "Strasse", "PLZ",
                                         "Ort", "Geburtsdatum", "Eintrittsdatum", "Wettkampfpassnr", "Sportpassnr"};

// The preview with the dashed border of the sheet area.
class Vorschau : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter maler(this);
        maler.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // Only the right and lower borders are drawn, as the sheet area begins at the widget's own
        // top left corner. The strip to the right of the line holds the fields that are not
        // printed.
        const int grenze = steuerelemente::twipsInPixel(Antragsvorlage::blattgrenze, this);
        maler.drawLine(grenze, 0, grenze, grenze);
        maler.drawLine(0, grenze, grenze, grenze);
    }
};

QString druckschrift()
{
    // Without Courier New the system's fixed-width font takes its place, so a print has a font of
    // even letter width on any system.
    const QString courier = QStringLiteral("Courier New");
    return druckerschriften().contains(courier) ? courier
                                                : QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

} // namespace

S_Antraege::S_Antraege(QWidget* parent) : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Anträge"), QStringLiteral("Anträge und Pässe ausfüllen"));
    // Built first, because the layout below takes `blatt` in and `vorlageZeigen` at the end needs
    // its fields.
    blattBauen();
    li = benannt(new roListBox(this), QStringLiteral("li"));
    for (const char* titel : spalten)
        li->spalteHinzufuegen(QString::fromUtf8(titel), 1300);
    connect(li, &roListBox::doppelklick, this, [this] { druckenKlick(); });

    const std::array<const char*, 3> tztitel{"Verschiebung n. links", "Verschiebung n. oben", "Dehnungsfaktor"};
    auto* optionen = new QVBoxLayout;
    for (int i = 0; i < 3; ++i) {
        tz[i] = fensterbau::textfeld(feldname("tz", i), QString::fromUtf8(tztitel[i]), i < 2 ? 2 : 5, this);
        connect(tz[i], &sevText::fokusVerloren, this, [this, i] { einstellungVerlassen(i); });
        optionen->addWidget(tz[i]);
    }
    auto* modus = new QVBoxLayout;
    const std::array<const char*, 2> modustitel{"Felder beschriften", "Felder verschieben"};
    for (int k = 0; k < 2; ++k) {
        opti[k] = benannt(new QRadioButton(QString::fromUtf8(modustitel[k])), feldname("opti", k));
        connect(opti[k], &QRadioButton::clicked, this, [this, k] { modusWaehlen(k); });
        modus->addWidget(opti[k]);
    }
    // `setChecked` does not send `clicked`, so `modusWaehlen` does not run here; the fields are
    // locked later by `aktivieren()`.
    opti[0]->setChecked(true);
    auto* position = new QGridLayout;
    const std::array<const char*, 2> positionstitel{"Von Links (mm):", "Von Oben (mm):"};
    for (int k = 0; k < 2; ++k) {
        bezdrag[k] = benannt(new QLabel, feldname("bezdrag", k));
        position->addWidget(new QLabel(QString::fromUtf8(positionstitel[k])), k, 0);
        position->addWidget(bezdrag[k], k, 1);
    }
    drucken = fensterbau::knopf(QStringLiteral("drucken"), QStringLiteral("&Drucken"), this);
    laden = fensterbau::knopf(QStringLiteral("laden"), QStringLiteral("Laden"), this);
    sichern = fensterbau::knopf(QStringLiteral("sichern"), QStringLiteral("Sichern"), this);
    hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), this);
    abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), this);
    connect(drucken, &QPushButton::clicked, this, [this] { druckenKlick(); });
    connect(laden, &QPushButton::clicked, this, [this] { ladenKlick(); });
    connect(sichern, &QPushButton::clicked, this, [this] { sichernKlick(); });
    connect(hilfe, &QPushButton::clicked, this, [] {
        hilfetext = QStringLiteral("S_Anträge");
        hilfezeigen();
    });
    connect(abbv, &QPushButton::clicked, this, &QDialog::reject);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Druck-Optionen"), optionen));
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Aktuelle Aktion"), modus));
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Aktuelle Position"), position));
    rechts->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(blatt);
    oben->addLayout(rechts);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->setContentsMargins(0, 0, 6, 6);
    anordnung->addLayout(oben);
    anordnung->addWidget(li, 1);
    anordnung->addLayout(fensterbau::knopfreihe({drucken, laden, sichern, hilfe, abbv}));
    resize(steuerelemente::twipsInPixel(blattbreite + 3000, this), 640);

    // Needs the twenty fields and the three settings to exist, so it comes after all of them are
    // made.
    vorlageZeigen(Antragsvorlage::anfang());
    // If the database does not open, the list is not filled, but templates can still be loaded,
    // changed and saved.
    if (m_db.oeffnen(datenbankpfad))
        listeFuellen();
}

void S_Antraege::blattBauen()
{
    blatt = benannt(new Vorschau(this), QStringLiteral("blatt"));
    blatt->setFixedSize(steuerelemente::twipsInPixel(blattbreite, this),
                        steuerelemente::twipsInPixel(blatthoehe, this));
    // During a drag the sheet holds the mouse, so its moves and the release arrive here and not at
    // the field.
    blatt->installEventFilter(this);
    auto* hinweis = new QLabel(QStringLiteral("Bitte die Textfelder innerhalb der gestrichelten Linie mit der Maus "
                                              "positionieren"),
                               blatt);
    hinweis->setWordWrap(true);
    // The hint starts at 2800, below the last row of waiting fields, which ends at 300 + 9 * 240 +
    // 225 = 2685.
    hinweis->setGeometry(steuerelemente::twipsInPixel(5880, blatt), steuerelemente::twipsInPixel(2800, blatt),
                         steuerelemente::twipsInPixel(2600, blatt), steuerelemente::twipsInPixel(900, blatt));
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i) {
        // The fields are children of the sheet, so their geometry and the sheet's mouse positions
        // share one coordinate system; `feldUnter` relies on that.
        t[i] = benannt(new QLineEdit(blatt), feldname("t", i));
        t[i]->installEventFilter(this);
        // With tracking on, moves arrive without a pressed button too, and `feldereignis` notes
        // the grip point from them.
        t[i]->setMouseTracking(true);
    }
}

// Only the columns the list shows, read once from the first row to the
// last: the whole rows of a large club held at once would cost the
// memory and time of every column.
void S_Antraege::listeFuellen()
{
    QStringList spaltennamen;
    for (const char* feld : felder)
        spaltennamen << QString::fromLatin1(feld);
    Tabellenzeilen satz(m_db, QStringLiteral("Mitglieder"), spaltennamen, QStringLiteral(" order by Nachname, Vorname"));
    QVector<QStringList> zeilen;
    while (satz.naechste()) {
        QStringList zellen;
        zellen.reserve(spaltennamen.size());
        for (int spalte = 0; spalte < spaltennamen.size(); ++spalte)
            zellen << satz.text(spalte);
        zeilen.append(zellen);
    }
    // The rows are shown only when the reading came to its end without a fault; a list cut short
    // would look complete.
    if (satz.ok())
        li->setzeZeilen(zeilen);
}

// Only scales and adds no offset, so it serves for a point on the sheet as well as for one inside
// a field.
QPoint S_Antraege::inTwips(QPoint pixel) const
{
    return {steuerelemente::pixelInTwips(pixel.x(), blatt), steuerelemente::pixelInTwips(pixel.y(), blatt)};
}

QPoint S_Antraege::feldstelle(int i) const
{
    return {m_felder[std::size_t(i)].left, m_felder[std::size_t(i)].top};
}

// Places the widget from `m_felder`, never the other way round: rounding to pixels stays on the
// screen and does not creep into a saved or printed template.
void S_Antraege::feldSetzen(int i)
{
    const Antragsfeld& f = m_felder[std::size_t(i)];
    t[i]->setGeometry(steuerelemente::twipsInPixel(f.left, blatt), steuerelemente::twipsInPixel(f.top, blatt),
                      steuerelemente::twipsInPixel(feldbreite, blatt), steuerelemente::twipsInPixel(feldhoehe, blatt));
}

// The preview is the page at a third of its size, and its fields keep the
// size they have there: their type is made small enough (down to a last
// readable size) for every fixed field's caption to show whole.
void S_Antraege::vorschauschriftAnpassen()
{
    constexpr qreal kleinste = 6.0;
    // Starts from the window's font each time, so type made small for one template can grow again
    // for the next.
    QFont schrift = font();
    const auto passt = [this] {
        const int platz = steuerelemente::twipsInPixel(feldbreite, blatt);
        for (int i = 0; i < Antragsvorlage::festeFelder; ++i)
            if (zeilenbreite(*t[i], t[i]->text()) > platz)
                return false;
        return true;
    };
    // All twenty fields get the same size, though only the fixed captions are measured. The size
    // falls in half points and is held at 6: from 6.3 the next step is 6, not 5.8. At 6 the loop
    // ends even if a caption is still too wide. A font set in pixels reports a point size of -1
    // and ends it at once.
    for (;;) {
        for (QLineEdit* feld : t)
            feld->setFont(schrift);
        if (passt() || schrift.pointSizeF() <= kleinste)
            break;
        schrift.setPointSizeF(std::max(kleinste, schrift.pointSizeF() - 0.5));
    }
}

// The texts must come from the line edits: typing does not reach `m_felder`, whose texts are those
// of the last template shown.
Antragsvorlage S_Antraege::vorlage() const
{
    Antragsvorlage v;
    v.felder = m_felder;
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i)
        v.felder[std::size_t(i)].text = t[i]->text();
    for (int i = 0; i < 3; ++i)
        v.tz[std::size_t(i)] = tz[i]->text();
    return v;
}

void S_Antraege::vorlageZeigen(const Antragsvorlage& v)
{
    // Must be set before the loop, as `feldSetzen` reads the places from it.
    m_felder = v.felder;
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i) {
        t[i]->setText(v.felder[std::size_t(i)].text);
        // A text wider than its field shows its beginning, not its end.
        t[i]->setCursorPosition(0);
        feldSetzen(i);
    }
    // Measures the captions, so it has to follow the new texts.
    vorschauschriftAnpassen();
    for (int i = 0; i < 3; ++i)
        tz[i]->setText(v.tz[std::size_t(i)]);
}

void S_Antraege::aktivieren()
{
    fensterbau::mauszeigernormal();
    // After a modal child the fields take typing again, until "Felder
    // verschieben" is chosen anew.
    m_verschieben = false;
    // A print fills the fixed fields with the member's values, so their captions are locked; the
    // free fields stay open for typing.
    for (int i = 0; i < Antragsvorlage::festeFelder; ++i)
        t[i]->setEnabled(false);
}

// Only k = 1 turns dragging on. `feldereignis` looks at `m_verschieben` when the mouse is pressed,
// so a change counts from the next press.
void S_Antraege::modusWaehlen(int k)
{
    opti[k]->setChecked(true);
    m_verschieben = k == 1;
    for (int i = 0; i < Antragsvorlage::festeFelder; ++i)
        t[i]->setEnabled(m_verschieben);
}

void S_Antraege::einstellungVerlassen(int i)
{
    // All three texts go through the rule, because leaving a shift can also reset the stretch
    // factor; a text that comes back unchanged is not set again.
    std::array<QString, 3> werte{tz[0]->text(), tz[1]->text(), tz[2]->text()};
    Antragsdruck::einstellungVerlassen(werte, i);
    for (int k = 0; k < 3; ++k)
        if (tz[k]->text() != werte[std::size_t(k)])
            tz[k]->setText(werte[std::size_t(k)]);
}

// Takes a point in sheet pixels and returns the field lying there, or -1. The field last gripped
// is passed over, so it can't block its own drop. Only the pointer is tested, not the dragged
// field's outline, so two fields may still overlap at their edges.
int S_Antraege::feldUnter(QPoint pixel) const
{
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i)
        if (i != ziehfeld && t[i]->isVisible() && t[i]->geometry().contains(pixel))
            return i;
    return -1;
}

// Returning true ends the event here, false lets the widget handle it as usual. Objects other than
// the sheet and its fields go to the base class.
bool S_Antraege::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt == blatt)
        return blattereignis(ereignis);
    for (int i = 0; i < Antragsvorlage::feldanzahl; ++i)
        if (objekt == t[i])
            return feldereignis(i, ereignis);
    return QDialog::eventFilter(objekt, ereignis);
}

bool S_Antraege::feldereignis(int i, QEvent* ereignis)
{
    switch (ereignis->type()) {
    case QEvent::FocusIn: {
        QPalette farben = t[i]->palette();
        farben.setColor(QPalette::Base, Qt::yellow);
        t[i]->setPalette(farben);
        // Queued, so that it runs after the click that brought the focus; done at once, that click
        // would set the cursor and lose the selection.
        QMetaObject::invokeMethod(t[i], &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
    case QEvent::FocusOut: {
        QPalette farben = t[i]->palette();
        farben.setColor(QPalette::Base, Qt::white);
        t[i]->setPalette(farben);
        return false;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress: {
        // While a drag runs, the grip point and the field's number must stay as they were at the
        // press.
        if (m_zieht)
            return false;
        // The position is relative to the field, so the grip point is the distance from the
        // field's top left corner to the pointer. It is taken off again when the place is worked
        // out, so the field does not jump to the pointer.
        const QPoint innen = inTwips(static_cast<QMouseEvent*>(ereignis)->position().toPoint());
        ziehfeld = i;
        greifpunktx = innen.x();
        greifpunkty = innen.y();
        // The field is hidden and the sheet grabs the mouse, so all further moves come in sheet
        // coordinates. The press is used up here and the line edit never sees it.
        if (ereignis->type() == QEvent::MouseButtonPress && m_verschieben) {
            m_zieht = true;
            t[i]->hide();
            blatt->grabMouse();
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

bool S_Antraege::blattereignis(QEvent* ereignis)
{
    // Without a drag everything passes through; during one, only moves and the release are taken,
    // so the sheet goes on painting itself.
    if (!m_zieht || (ereignis->type() != QEvent::MouseMove && ereignis->type() != QEvent::MouseButtonRelease))
        return false;
    const QPoint pixel = static_cast<QMouseEvent*>(ereignis)->position().toPoint();
    const bool ueberFeld = feldUnter(pixel) >= 0;
    const QPoint stelle = inTwips(pixel);
    if (ereignis->type() == QEvent::MouseMove) {
        // Over another field the read-out keeps its last value, as no drop is possible there.
        // Otherwise it shows the field's corner: pointer at 3000, gripped at 200, gives 2800
        // twips, shown as 148,15 mm.
        if (!ueberFeld) {
            bezdrag[0]->setText(Antragsdruck::positionstext(stelle.x() - greifpunktx));
            bezdrag[1]->setText(Antragsdruck::positionstext(stelle.y() - greifpunkty));
        }
        return true;
    }
    // The grab and the drag state end on each release, whether or not the drop counts.
    blatt->releaseMouse();
    m_zieht = false;
    // A drop on another field is refused: `m_felder` keeps the old place and the field comes back
    // there. A drop with its left at 5700 or beyond is accepted and takes the field out of the
    // print.
    if (!ueberFeld) {
        m_felder[std::size_t(ziehfeld)].top = stelle.y() - greifpunkty;
        m_felder[std::size_t(ziehfeld)].left = stelle.x() - greifpunktx;
        feldSetzen(ziehfeld);
    }
    // Brings back the field hidden at the press; for the others this changes nothing.
    for (QLineEdit* feld : t)
        feld->show();
    return true;
}

void S_Antraege::druckenKlick()
{
    const int zeile = li->aktuelleZeile();
    // Members are counted from row 1, so 0 or less means that none is chosen.
    if (zeile <= 0) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst aus, von welchem Mitglied der Antrag gedruckt werden soll!"));
        return;
    }
    const double faktor = zahllesen(tz[2]->text());
    // The shifts go to print in whole millimetres: 2.6 counts as 3. The stretch factor keeps its
    // decimals.
    const int links = qRound(zahllesen(tz[0]->text()));
    const int oben = qRound(zahllesen(tz[1]->text()));
    // List columns count from 1 and fields from 0, so field 0 (Nachname) reads column 1.
    const std::vector<Antragsdruck::Druckstueck> stuecke = Antragsdruck::druckstuecke(
        vorlage(), [&](int feld) { return li->zelltext(zeile, feld + 1); }, links, oben, faktor);
    // Said before a printer or a PDF file is asked for.
    if (stuecke.empty()) {
        meldung(Antragsdruck::nichtsZuDrucken);
        return;
    }
    Drucker drucker;
    drucker.setSchriftname(druckschrift());
    drucker.setSchriftgroesse(10);
    drucker.setFett(true);
    drucker.setSeitenvorschub(false);
    for (const Antragsdruck::Druckstueck& stueck : stuecke) {
        // Each text gets its place anew, so none depends on where the one before it ended.
        drucker.setX(stueck.stelle.x);
        drucker.setY(stueck.stelle.y);
        drucker.textdrucken(stueck.text);
    }
    drucker.setFett(false);
    // An empty text means that the document was finished without a fault.
    const QString fehler = drucker.dokumentende();
    if (!fehler.isEmpty())
        meldung(fehler, Symbol::Warnung);
}

void S_Antraege::ladenKlick()
{
    const QString pfad = dateiauswaehlen(QStringLiteral("*.TAN"));
    // "-" says that there is no template to choose from, the empty text that none was chosen; only
    // the first is worth a message.
    if (pfad == QStringLiteral("-")) {
        meldung(QStringLiteral("Es existieren keine Dateien für Anträge!"));
        return;
    }
    if (pfad.isEmpty())
        return;
    Antragsvorlage v = vorlage();
    QString fehler;
    // The window changes only after a complete read; after a fault it keeps its fields, places and
    // settings.
    if (!Antragsdatei::lesen(pfad, v, fehler)) {
        meldung(fehler, Symbol::Warnung);
        return;
    }
    vorlageZeigen(v);
}

void S_Antraege::sichernKlick()
{
    const QString name = dateinamenabfragen();
    // Stands before the test for an empty name, so the window goes back to typing after a
    // cancelled prompt too.
    aktivieren();
    if (name.isEmpty())
        return;
    const QString pfad = name + QStringLiteral(".TAN");
    // Asked only when the file is there; any answer but Ja leaves it untouched.
    if (QFile::exists(pfad)
        && frage(QStringLiteral("Die Datei ") + pfad + QStringLiteral(" existiert bereits. Soll die Datei "
                                                                      "überschrieben werden?"),
                 Antwort::Ja)
               != Antwort::Ja)
        return;
    QString fehler;
    if (!Antragsdatei::schreiben(pfad, vorlage(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Antragsvorlage konnte nicht gespeichert werden: ")
                                                    + pfad,
                                                fehler),
                Symbol::Warnung);
}

void antraegezeigen(QWidget* parent)
{
    // Tested before the window is made, so without the right to write club files neither the
    // database nor the member list is opened.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Anträge und Pässe bearbeitet werden.")))
        return;
    // The constructor reads the whole member list, which can take a while; `aktivieren()` sets the
    // normal pointer before the dialog runs.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    S_Antraege fenster(parent);
    fenster.aktivieren();
    modalzeigen(fenster);
    fensterbau::mauszeigernormal();
}
