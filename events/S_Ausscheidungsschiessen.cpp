/*
 * Shows a knockout competition as a tree of name and result fields, from the first column to the
 * winner, and loads, saves and prints it. The fields themselves hold the data: bogen() collects
 * them into an Ausscheidung::Bogen, the Ausscheidung functions compute or convert it, and
 * anzeigen() writes it back. The event filter drives this, as leaving a field recomputes the whole
 * sheet. m_eigenername remembers the file the sheet came from or was last saved to, so that saving
 * it again asks no question.
 */
#include "events/S_Ausscheidungsschiessen.h"

#include "events/Ausscheidungslinien.h"

#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "core/Zugriffsrechte.h"
#include "output/Fensteraufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "events/Fensterdruck.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::knopf;

namespace {

// Part of the object names of the fields, such as "ts16_0" or "tz2_1", one entry for each stage in
// the order of ts and tz.
const char* const stufennamen[] = {"16", "8", "4", "2"};

void farbe(QLineEdit& feld, bool gelb)
{
    // Yellow marks the field that has the focus; the leave functions set it back to white.
    feld.setStyleSheet(gelb ? QStringLiteral("background: yellow") : QStringLiteral("background: white"));
}

} // namespace

S_Ausscheidungsschiessen::S_Ausscheidungsschiessen(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("S_Ausscheidungsschiessen"),
                                       QStringLiteral("Ausscheidungs-Schießen"));
    // The order counts: anzeigen() and the file list write into controls that aufbauen() creates.
    aufbauen();
    anzeigen(Ausscheidung::Bogen());
    ausscheidungsdateienlisten();
}

void S_Ausscheidungsschiessen::aufbauen()
{
    auto* raster = new QGridLayout;
    raster->setVerticalSpacing(2);
    const char* const ueberschriften[] = {"Name", "Viertelfinale", "Halbfinale", "Finale"};
    for (int s = 0; s < Ausscheidung::stufenanzahl; ++s) {
        raster->addWidget(new QLabel(QString::fromUtf8(ueberschriften[s])), 0, 2 * s);
        if (s == 0)
            raster->addWidget(new QLabel(QStringLiteral("Ergebnis")), 0, 1);
        // The row distance doubles with each stage: 1, 2, 4, 8.
        const int abstand = 1 << s;
        for (int i = 0; i < Ausscheidung::plaetze(s); ++i) {
            auto* name = benannt(new QLineEdit, QStringLiteral("ts%1_%2").arg(QLatin1String(stufennamen[s])).arg(i));
            auto* wert = benannt(new QLineEdit, QStringLiteral("tz%1_%2").arg(QLatin1String(stufennamen[s])).arg(i));
            name->setMinimumWidth(150);
            wert->setFixedWidth(70);
            // eventFilter searches ts and tz over all places, so both have to be completely filled
            // before the first event reaches a field. The fields join a window only after this
            // loop, when the grid is set on m_bogen.
            name->installEventFilter(this);
            wert->installEventFilter(this);
            ts[std::size_t(s)].push_back(name);
            tz[std::size_t(s)].push_back(wert);
            // Works out to abstand * (2 * i + 1), with row 0 left to the headings. The first stage
            // uses rows 1, 3, 5 and so on, the second 2, 6, 10, the last 8 and 24. Each place thus
            // sits halfway between the two places of the stage before that lead to it.
            const int zeile = 1 + abstand * (2 * i + 1) - 1;
            raster->addWidget(name, zeile, 2 * s, Qt::AlignVCenter);
            raster->addWidget(wert, zeile, 2 * s + 1, Qt::AlignVCenter);
        }
    }
    // The winner continues the numbering of the two finalists, "ts2_0" and "ts2_1", but is no
    // member of ts and has no result field. Code that walks the stages has to treat it separately.
    gewinner = benannt(new QLineEdit, QStringLiteral("ts2_2"));
    gewinner->installEventFilter(this);
    gewinner->setMinimumWidth(260);
    // Row 16 lies midway between the finalists in rows 8 and 24, column 8 right behind the four
    // pairs of columns.
    raster->addWidget(gewinner, 16, 8);

    sortierung[0] = benannt(new QRadioButton(QStringLiteral("Ergebnis")), QStringLiteral("sortierung_0"));
    sortierung[1] = benannt(new QRadioButton(QStringLiteral("Teiler")), QStringLiteral("sortierung_1"));
    sortierung[0]->setChecked(true);
    kom = benannt(new QComboBox, QStringLiteral("kom"));
    kom->setMinimumWidth(160);
    tdatei = benannt(new QLineEdit, QStringLiteral("tdatei"));
    laden = knopf(QStringLiteral("laden"), QStringLiteral("Datei laden"));
    sichern = knopf(QStringLiteral("sichern"), QStringLiteral("Sichern in Datei..."));
    drucken = knopf(QStringLiteral("drucken"), QStringLiteral("&Drucken"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));

    auto* ladenrahmen = new QVBoxLayout;
    ladenrahmen->addWidget(kom);
    ladenrahmen->addWidget(laden);
    auto* sichernrahmen = new QVBoxLayout;
    sichernrahmen->addWidget(tdatei);
    sichernrahmen->addWidget(sichern);
    auto* sortierrahmen = new QVBoxLayout;
    sortierrahmen->addWidget(sortierung[0]);
    sortierrahmen->addWidget(sortierung[1]);
    rahmen[0] = fensterbau::rahmen(QStringLiteral("Datei laden"), ladenrahmen);
    rahmen[1] = fensterbau::rahmen(QStringLiteral("Datei sichern"), sichernrahmen);
    rahmen[2] = fensterbau::rahmen(QStringLiteral("Sortierung"), sortierrahmen);
    auto* seite = new QVBoxLayout;
    for (auto* r : rahmen)
        seite->addWidget(r);
    seite->addStretch();
    for (auto* k : {drucken, hilfe, abbv})
        seite->addWidget(k);
    // Built after the loops, since it is given the filled field lists. Setting the grid makes the
    // fields its children, which is why printing m_bogen prints the sheet alone.
    m_bogen = new Ausscheidungslinien(ts, tz, gewinner);
    m_bogen->setLayout(raster);
    raster->setHorizontalSpacing(16); // room for the lines between the stages
    // The sheet scrolls on a small screen; the frames and buttons beside it
    // stay in reach.
    auto* rolle = new QScrollArea;
    rolle->setFrameShape(QFrame::NoFrame);
    rolle->setWidgetResizable(true);
    rolle->setWidget(m_bogen);
    auto* anordnung = new QHBoxLayout(this);
    anordnung->addWidget(rolle, 1);
    anordnung->addLayout(seite);
    // The whole sheet in view where the screen has room for it; only a
    // smaller screen scrolls it.
    const QSize ganz(m_bogen->sizeHint().width() + seite->sizeHint().width() + 3 * anordnung->spacing() + 30,
                     std::max(m_bogen->sizeHint().height(), seite->sizeHint().height()) + 30);
    const QSize platz = screen() ? screen()->availableGeometry().size() - QSize(20, 60) : ganz;
    // boundedTo takes the smaller width and the smaller height separately, so a low but wide
    // screen only shortens the window.
    resize(ganz.boundedTo(platz));

    connect(sortierung[0], &QRadioButton::clicked, this, &S_Ausscheidungsschiessen::sortierungKlick);
    connect(sortierung[1], &QRadioButton::clicked, this, &S_Ausscheidungsschiessen::sortierungKlick);
    connect(laden, &QPushButton::clicked, this, &S_Ausscheidungsschiessen::ladenKlick);
    connect(sichern, &QPushButton::clicked, this, &S_Ausscheidungsschiessen::sichernKlick);
    connect(drucken, &QPushButton::clicked, this, &S_Ausscheidungsschiessen::druckenKlick);
    connect(hilfe, &QPushButton::clicked, this, &S_Ausscheidungsschiessen::hilfeKlick);
    connect(abbv, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void S_Ausscheidungsschiessen::aktivieren()
{
    fensterbau::mauszeigernormal();
}

Ausscheidung::Bogen S_Ausscheidungsschiessen::bogen() const
{
    // Takes the texts as they stand on the screen, including entries not yet saved or computed.
    Ausscheidung::Bogen b;
    for (int s = 0; s < Ausscheidung::stufenanzahl; ++s)
        for (int i = 0; i < Ausscheidung::plaetze(s); ++i) {
            b.namen[std::size_t(s)][i] = ts[std::size_t(s)][std::size_t(i)]->text();
            b.werte[std::size_t(s)][i] = tz[std::size_t(s)][std::size_t(i)]->text();
        }
    b.gewinner = gewinner->text();
    return b;
}

void S_Ausscheidungsschiessen::anzeigen(const Ausscheidung::Bogen& b)
{
    for (int s = 0; s < Ausscheidung::stufenanzahl; ++s)
        for (int i = 0; i < Ausscheidung::plaetze(s); ++i) {
            ts[std::size_t(s)][std::size_t(i)]->setText(b.namen[std::size_t(s)][i]);
            tz[std::size_t(s)][std::size_t(i)]->setText(b.werte[std::size_t(s)][i]);
        }
    // setText would move the cursor and clear the undo history, so an unchanged winner is left
    // alone.
    if (gewinner->text() != b.gewinner)
        gewinner->setText(b.gewinner);
}

void S_Ausscheidungsschiessen::ausscheidungberechnen()
{
    // Reads the complete sheet, computes on the copy and writes all of it back, so whatever
    // berechnen changes in any stage shows at once. The second argument is true for sorting by
    // "Teiler".
    Ausscheidung::Bogen b = bogen();
    Ausscheidung::berechnen(b, sortierung[1]->isChecked());
    anzeigen(b);
}

void S_Ausscheidungsschiessen::ausscheidungsdateienlisten()
{
    kom->clear();
    kom->addItems(passendedateien(datenordner, QStringLiteral("*.aus")));
    // Adding items to an empty box selects the first one. Without this reset ladenKlick could not
    // tell that no file was chosen.
    kom->setCurrentIndex(-1);
}

void S_Ausscheidungsschiessen::nameVerlassen(int stufe, int platz)
{
    // A negative stage stands for the winner's field; platz has no meaning then.
    QLineEdit* feld = stufe < 0 ? gewinner : ts[std::size_t(stufe)][std::size_t(platz)];
    farbe(*feld, false);
    // Trimmed before the computation, because that reads the name from the field again.
    feld->setText(feld->text().trimmed());
    ausscheidungberechnen();
}

void S_Ausscheidungsschiessen::wertVerlassen(int stufe, int platz)
{
    QLineEdit& feld = *tz[std::size_t(stufe)][std::size_t(platz)];
    farbe(feld, false);
    // An empty result becomes "0" as soon as the field is left, even if nothing was typed, and
    // goes into the computation like that.
    if (feld.text().isEmpty())
        feld.setText(QStringLiteral("0"));
    ausscheidungberechnen();
}

void S_Ausscheidungsschiessen::sortierungKlick()
{
    // A notice only, not a question: the new sorting is already chosen when it appears, and the
    // computation follows in any case.
    meldung(QStringLiteral("ACHTUNG!!!") + zeilenumbruch + zeilenumbruch
            + QStringLiteral("Eine Änderung der Sortierung sollte vor dem ersten Eintrag erfolgen, weil sonst ab dem "
                             "nächsten Finale die Ergebnisse mit den Namen vertauscht werden!"));
    ausscheidungberechnen();
}

void S_Ausscheidungsschiessen::ladenKlick()
{
    if (kom->currentIndex() < 0) {
        meldung(QStringLiteral("Bitte wählen Sie zuerst die zu ladende Datei aus!"));
        return;
    }
    const QString name = kom->currentText();
    const QString pfad = datenordner + name;
    QStringList zeilen;
    // Reading works on a copy of the sheet. The fields are touched only after both checks below
    // have passed, so a failed load leaves the entries on the screen.
    Ausscheidung::Bogen b = bogen();
    if (!QFileInfo(pfad).isFile() || !Textdatei::lesen(pfad, zeilen)) {
        meldung(QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht gelesen werden."), Symbol::Warnung);
        return;
    }
    // The 61 lines of the message match the sheet: 16 + 8 + 4 + 2 = 30 places with a name and a
    // result each, plus the winner.
    if (!Ausscheidung::lesen(zeilen, b)) {
        meldung(QStringLiteral("Die Datei ") + pfad
                    + QStringLiteral(" ist unvollständig (weniger als 61 Zeilen) und wurde nicht geladen."),
                Symbol::Warnung);
        return;
    }
    anzeigen(b);
    gewinner->setText(b.gewinner);
    // The field holds the name without its ending, because sichernKlick appends ".aus" itself.
    tdatei->setText(Ausscheidung::nameohneendung(name));
    // Taken from the field, so it is the very text that sichernKlick compares later.
    m_eigenername = tdatei->text();
}

void S_Ausscheidungsschiessen::sichernKlick()
{
    const QString name = tdatei->text();
    if (name.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie zuerst einen Dateinamen (ohne Endung) ein!"));
        return;
    }
    // The name becomes a path in the data folder: a folder or ".." in it
    // would write elsewhere.
    const QStringList fehler = dateinamenfehler(name);
    if (!fehler.isEmpty()) {
        meldung(weilMeldungstext(QStringLiteral("Die Datei kann nicht gesichert werden, weil..."), fehler),
                Symbol::Warnung);
        return;
    }
    const QString pfad = datenordner + name + QStringLiteral(".aus");
    // The question comes only when another existing file would be replaced. Saving again under the
    // loaded or last saved name goes straight through; any answer but Ja ends without writing.
    if (name != m_eigenername && QFileInfo::exists(pfad)
        && frage(QStringLiteral("Die Datei existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return;
    QString grund;
    if (!zeilendateischreiben(pfad, Ausscheidung::zeilen(bogen()), &grund, Textdatei::Kodierung::utf8)) {
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht geschrieben werden."), grund),
                Symbol::Kritisch);
        return;
    }
    // Set only after a successful write. After a failed one the old name stays, and a new name
    // that meets an existing file is asked about again.
    m_eigenername = name;
    // Brings a new file into the list and clears the selection there.
    ausscheidungsdateienlisten();
}

// The sheet alone is printed, whole, without the frames and buttons beside it.
void S_Ausscheidungsschiessen::druckenKlick()
{
    // The second argument asks for landscape format; an empty text means success.
    const QString fehler = fensterdruckenmittext(*m_bogen, true);
    if (!fehler.isEmpty())
        meldung(fehler, Symbol::Kritisch);
}

void S_Ausscheidungsschiessen::hilfeKlick()
{
    // The topic is set first, because hilfezeigen() takes no argument.
    hilfetext = QStringLiteral("S_Ausscheidungsschiessen");
    hilfezeigen();
}

bool S_Ausscheidungsschiessen::eventFilter(QObject* objekt, QEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    if (!feld)
        return QDialog::eventFilter(objekt, ereignis);
    // Finds the place of the field by comparing pointers. The inner break leaves only one stage;
    // the condition on stufe ends the outer loop.
    int stufe = -1;
    int platz = -1;
    bool istWert = false;
    for (int s = 0; s < Ausscheidung::stufenanzahl && stufe < 0; ++s)
        for (int i = 0; i < Ausscheidung::plaetze(s); ++i) {
            if (ts[std::size_t(s)][std::size_t(i)] == feld || tz[std::size_t(s)][std::size_t(i)] == feld) {
                stufe = s;
                platz = i;
                istWert = tz[std::size_t(s)][std::size_t(i)] == feld;
                break;
            }
        }
    // The winner is not found in the stages and goes on with stufe -1, which nameVerlassen
    // understands. Line edits that do not belong to the sheet are passed on untouched.
    if (stufe < 0 && feld != gewinner)
        return QDialog::eventFilter(objekt, ereignis);
    switch (ereignis->type()) {
    case QEvent::FocusIn:
        farbe(*feld, true);
        // With the old text selected, the first key typed replaces it.
        feld->selectAll();
        break;
    // Qt also sends this when the whole window loses the focus, so the computation can run without
    // any change and has to bear repetition.
    case QEvent::FocusOut:
        if (istWert)
            wertVerlassen(stufe, platz);
        else
            nameVerlassen(stufe, platz);
        break;
    case QEvent::KeyPress:
        if (istWert) {
            const auto* taste = static_cast<QKeyEvent*>(ereignis);
            // Only printable characters are filtered. Backspace, Tab and the arrow keys reach the
            // field as usual.
            if (!taste->text().isEmpty() && taste->text().at(0).isPrint()) {
                const int code = dezimaltastefiltern(taste->text().at(0).unicode());
                // The filter's code is inserted instead of the typed character, 0 meaning that the
                // key is refused. insert() also replaces a selection.
                if (code != 0)
                    feld->insert(QString(QChar(code)));
                // The key is used up here in both cases; passed on, the field would insert it a
                // second time or take a refused one.
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void ausscheidungzeigen(QWidget*)
{
    // Without the right to write club files the window does not open at all, so the window itself
    // checks no rights when saving.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Ausscheidungsschießen bearbeitet werden.")))
        return;
    fensteroeffnen<S_Ausscheidungsschiessen>();
}
