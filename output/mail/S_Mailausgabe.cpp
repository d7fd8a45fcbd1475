/*
 * Builds the mail window and runs it from opening to closing: members are read into a list, a text
 * comes from the hand-over, a file or the keyboard, and sending turns text and marked rows into a
 * plan that is carried out message by message. A text goes through textsetzen, which either fills
 * the editable box or, for one with member blocks, keeps it in m_bloecke and shows single mails
 * read only. List rows and recipients both refer to positions in m_mitglieder.mitAdresse, so the
 * members must be read before a text with blocks is set and before rows are marked. mailgesichert
 * decides whether a save is due before the text is replaced or the window closes.
 */
#include "output/mail/S_Mailausgabe.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Zugriffsrechte.h"
#include "core/hilfe/Dateiwahl.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/mail/Mailuebergabe.h"
#include "platform/Betriebssystem.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/roListBoxZeile.h"
#include "platform/controls/sevText.h"
#include "platform/mail/Mailversand.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <functional>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Index of the last entry of auswahltitel. auswahlKlick compares the button's number with it, so
// moving that caption means changing this value too.
constexpr int zwischenablage = 8;
constexpr int hoechstensGenannt = 20; // names shown under the list; the rest are counted

// A caption's position is the group number that its button passes to auswahlKlick and on to
// gruppegehoert, so reordering the captions changes which members a button marks. The length must
// match the array `auswahl`, whose size bounds the loop that reads these captions.
const std::array<const char*, 9> auswahltitel{"Alle",   "Keine",   "Ehrenmtg", "Weiblich",      "Männlich",
                                              "Aktive", "Passive", "Vorstand", "Zwischenablage"};

// They grow to their captions and texts once the rows are in
// (`spaltenbreitenanpassen`).
constexpr Sortierart text = Sortierart::Text;
// The order follows the cell numbers of Mailmitglied::zelle, since listefuellen appends cells 0,
// 1, 2 and so on without looking at the titles. The widths are in twips, the unit
// spaltenbreitenanpassen compares in: 1200 is 80 pixels at 96 dots to the inch.
const std::array<Listenspalte, 8> listenspalten{{{"Nachname", 1200, text, Qt::AlignLeft},
                                                   {"Vorname", 1200, text, Qt::AlignLeft},
                                                   {"Ehrenmitglied", 400, text, Qt::AlignHCenter},
                                                   {"Geschlecht", 400, text, Qt::AlignHCenter},
                                                   {"Aktiv", 400, text, Qt::AlignHCenter},
                                                   {"Passiv", 400, text, Qt::AlignHCenter},
                                                   {"Vorstand", 400, text, Qt::AlignHCenter},
                                                   {"Mail", 2000, text, Qt::AlignLeft}}};

// Gives the note under the list, or an empty text when every member has an address. With 23 names
// it shows the first 20 and then "und 3 weitere"; with exactly 20 it shows them all and adds no
// count.
QString ohneAdressetext(const QStringList& namen)
{
    if (namen.isEmpty())
        return QString();
    QStringList gezeigt = namen.mid(0, hoechstensGenannt);
    if (namen.size() > hoechstensGenannt)
        gezeigt << QStringLiteral("und ") + QString::number(namen.size() - hoechstensGenannt) + QStringLiteral(" weitere");
    return QStringLiteral("Ohne Mailadresse, daher nicht in der Liste: ") + gezeigt.join(QStringLiteral(", "));
}

// The width in pixels of the widest text of a column. Laying out every
// text of thousands of rows would take seconds, so each is reckoned from
// its characters' advances (each character measured once); the few texts
// reckoned widest are then laid out whole, and the larger figure counts,
// so kerning can cut no text.
int breitesterText(const QFontMetrics& schrift, const QVector<Mailmitglied>& mitglieder, int spalte)
{
    // Two stores for the measured widths: a plain array for the ASCII characters, which make up
    // most of the text, and a hash for the others. -1 marks an entry not measured yet, as 0 can be
    // a real width.
    std::array<int, 128> asciibreiten;
    asciibreiten.fill(-1);
    QHash<char16_t, int> zeichenbreiten;
    const auto zeichenbreite = [&](QChar c) {
        const char16_t u = c.unicode();
        if (u < asciibreiten.size()) {
            // A reference, so the measured width lands in the array and the next use of the
            // character finds it there.
            int& breite = asciibreiten[u];
            if (breite < 0)
                breite = schrift.horizontalAdvance(c);
            return breite;
        }
        auto breite = zeichenbreiten.constFind(u);
        if (breite == zeichenbreiten.constEnd())
            breite = zeichenbreiten.insert(u, schrift.horizontalAdvance(c));
        return *breite;
    };
    // The width stands first in the pair because the sort below compares pairs by their first
    // part; the index leads back to the member whose text is then laid out.
    QVector<std::pair<int, int>> geschaetzt; // pixels, index
    geschaetzt.reserve(mitglieder.size());
    for (int i = 0; i < mitglieder.size(); ++i) {
        int pixel = 0;
        for (const QChar c : mitglieder[i].zelle(spalte))
            pixel += zeichenbreite(c);
        geschaetzt.append({pixel, i});
    }
    constexpr qsizetype ganzGemessen = 8;
    // With fewer than eight members the limit is the end of the vector. With none it equals the
    // beginning, the loop below does not run and the result is 0, so the column caption alone
    // decides.
    const auto grenze = geschaetzt.begin() + std::min(ganzGemessen, geschaetzt.size());
    // Only the front needs to be in order: the widest reckoned texts, largest first. The rest
    // stays unsorted, which is cheaper than a full sort over thousands of rows.
    std::partial_sort(geschaetzt.begin(), grenze, geschaetzt.end(), std::greater<>());
    int breiteste = 0;
    for (auto kandidat = geschaetzt.begin(); kandidat != grenze; ++kandidat)
        breiteste = std::max(
            {breiteste, kandidat->first, schrift.horizontalAdvance(mitglieder[kandidat->second].zelle(spalte))});
    return breiteste;
}

} // namespace

// The order of the three steps matters: verbinden connects the controls that anordnen creates, and
// fensterladen fills them. The signals are therefore live while the first text is set, and
// m_textWirdGesetzt keeps that from counting as an edit.
S_Mailausgabe::S_Mailausgabe(const Mitgliederlistenzugriff* liste, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("S_Mailausgabe"));
    setWindowTitle(QStringLiteral("Mailfunktionen"));
    setModal(true);
    anordnen();
    verbinden();
    fensterladen(liste);
}

S_Mailausgabe::~S_Mailausgabe() = default;

// Creates the controls and puts them into nested layouts: subject and text on the left, list and
// selection buttons on the right, the command bar below. The three helper functions create the
// members they lay out, so those pointers are null until their call here. Of the array `te` only
// slot 3 is filled.
void S_Mailausgabe::anordnen()
{
    te[3] = fensterbau::textfeld(feldname("te", 3), QStringLiteral("Mail-Überschrift"));
    t = benannt(new QPlainTextEdit, QStringLiteral("t"));
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont schrift(QStringLiteral("Courier New"));
    schrift.setStyleHint(QFont::TypeWriter);
    t->setFont(schrift);
    li = benannt(new roListBox, QStringLiteral("li"));
    // Sending and the group buttons work on several marked rows at once, so the list must accept
    // more than one.
    li->setMehrfachauswahl(true);
    fensterbau::spaltenAnlegen(*li, listenspalten, fensterbau::Spaltenbreite::wieAngegeben);
    ohnemail = benannt(fensterbau::hinweistext(QString()), QStringLiteral("ohnemail"));

    auto* links = new QVBoxLayout;
    links->addWidget(te[3]);
    links->addWidget(new QLabel(QStringLiteral("Mailtext")));
    links->addLayout(empfaengerleisteAufbauen());
    links->addWidget(t, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Folgende Mitglieder sollen das Mail erhalten:")));
    rechts->addWidget(li, 1);
    rechts->addWidget(ohnemail);
    rechts->addWidget(new QLabel(QStringLiteral("Folgende Mitglieder auswählen:")));
    rechts->addLayout(auswahlknoepfeAufbauen());
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addLayout(rechts, 1);
    // The controls are created without a parent. Setting this layout on the dialog and adding the
    // others to it makes the dialog their parent, and so their owner that deletes them.
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(oben, 1);
    anordnung->addLayout(knopfleisteAufbauen());
    resize(1150, 620);
}

QLayout* S_Mailausgabe::auswahlknoepfeAufbauen()
{
    auto* gitter = new QGridLayout;
    // Five buttons to a row: button 7 goes to row 7 / 5 = 1, column 7 % 5 = 2. The captions are
    // read as UTF-8 because "Männlich" holds a letter outside ASCII.
    for (int k = 0; k < int(auswahl.size()); ++k) {
        auswahl[size_t(k)] = knopf(feldname("auswahl", k), QString::fromUtf8(auswahltitel[size_t(k)]));
        gitter->addWidget(auswahl[size_t(k)], k / 5, k % 5);
    }
    return gitter;
}

QLayout* S_Mailausgabe::empfaengerleisteAufbauen()
{
    empfaenger = benannt(new QLabel, QStringLiteral("empfaenger"));
    empfaenger->setWordWrap(true);
    blaettern[0] = knopf(feldname("blaettern", 0), QStringLiteral("< Vorherige Mail"));
    blaettern[1] = knopf(feldname("blaettern", 1), QStringLiteral("Nächste Mail >"));
    auto* leiste = new QHBoxLayout;
    leiste->addWidget(blaettern[0]);
    leiste->addWidget(empfaenger, 1);
    leiste->addWidget(blaettern[1]);
    // The list type is written out because a label and buttons have no common type that the
    // compiler would deduce by itself. The three controls stay hidden until textsetzen receives a
    // text with member blocks.
    for (QWidget* element : std::initializer_list<QWidget*>{empfaenger, blaettern[0], blaettern[1]})
        element->setVisible(false);
    return leiste;
}

QLayout* S_Mailausgabe::knopfleisteAufbauen()
{
    drucken = knopf(QStringLiteral("drucken"), QStringLiteral("Mail versenden am markierte Mitglieder"));
    neu = knopf(QStringLiteral("neu"), QStringLiteral("Neu"));
    laden = knopf(QStringLiteral("laden"), QStringLiteral("Laden"));
    sichern[0] = knopf(feldname("sichern", 0), QStringLiteral("Speichern"));
    sichern[1] = knopf(feldname("sichern", 1), QStringLiteral("Speichern unter"));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    meter = benannt(new QProgressBar, QStringLiteral("meter"));
    // Visible only while versenden runs.
    meter->setVisible(false);
    auto* leiste = new QHBoxLayout;
    for (QWidget* element : std::initializer_list<QWidget*>{drucken, neu, laden, sichern[0], sichern[1]})
        leiste->addWidget(element);
    leiste->addWidget(meter, 1);
    leiste->addStretch();
    leiste->addWidget(hilfe);
    leiste->addWidget(abbv);
    return leiste;
}

// Links the buttons to their handlers. The lambdas supply what a click does not carry: the group
// number, the choice between the two ways of saving, or the mail to show next.
void S_Mailausgabe::verbinden()
{
    for (int k = 0; k < int(auswahl.size()); ++k)
        connect(auswahl[size_t(k)], &QPushButton::clicked, this, [this, k] { auswahlKlick(k); });
    connect(drucken, &QPushButton::clicked, this, &S_Mailausgabe::druckenKlick);
    connect(neu, &QPushButton::clicked, this, &S_Mailausgabe::neuKlick);
    connect(laden, &QPushButton::clicked, this, &S_Mailausgabe::ladenKlick);
    connect(sichern[0], &QPushButton::clicked, this, [this] { sichernKlick(0); });
    connect(sichern[1], &QPushButton::clicked, this, [this] { sichernKlick(1); });
    connect(hilfe, &QPushButton::clicked, this, &S_Mailausgabe::hilfeKlick);
    // The index may run one past either end; empfaengerzeigen brings it back into range.
    connect(blaettern[0], &QPushButton::clicked, this, [this] { empfaengerzeigen(m_gezeigt - 1); });
    connect(blaettern[1], &QPushButton::clicked, this, [this] { empfaengerzeigen(m_gezeigt + 1); });
    connect(abbv, &QPushButton::clicked, this, &S_Mailausgabe::abbvKlick);
    // setPlainText emits this signal as typing does. The flag separates the two, so only a change
    // made by the user marks the text as unsaved.
    connect(t, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_textWirdGesetzt)
            mailgesichert = 0;
    });
}

// Without a mail program nothing could be sent: the user hears it before
// writing a text in vain, and the send button stays off.
void S_Mailausgabe::fensterladen(const Mitgliederlistenzugriff* liste)
{
    const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
    m_mailprogramm = mailversand().vorhanden();
    if (!m_mailprogramm && rechte.mailen())
        meldung(mailprogrammfehlttext(mailversand().programm()), Symbol::Warnung);
    // A read-only or personal login may read the texts, not send them to
    // the club; a read-only one stores no text either.
    drucken->setEnabled(m_mailprogramm && rechte.mailen());
    for (roCommand* knopf : sichern)
        knopf->setEnabled(!rechte.nurLesen());
    // Sets the starting state: nothing to save, an empty text and no file path, so the first save
    // asks for a name.
    mailgesichert = 1;
    textsetzen(QString());
    dateipfad.clear();
    // Must come before the hand-over is read: its blocks are matched with the members read here,
    // and without them the recipients would be empty.
    if (mitgliederlesen())
        listefuellen();
    if (QFile::exists(mailuebergabepfad())) {
        te[3]->setText(QString());
        textsetzen(std::make_unique<Mailtext>(mailuebergabetextlesen()));
    }
    // Comes last because it needs the rows in the list and has to know whether the text has member
    // blocks.
    anfangsmarkierungen(liste);
}

// Fills m_mitglieder and reports a failure itself; false tells the caller to leave the list
// unfilled. A database that does not open ends in the same branch as a failed read, because
// `gelesen` is then still unset.
bool S_Mailausgabe::mitgliederlesen()
{
    Datenbank db;
    if (db.oeffnen(datenbankpfad))
        m_mitglieder = mailmitgliederlesen(db);
    if (!m_mitglieder.gelesen) {
        const auto offen = db.letzterFehler();
        // The most specific reason wins: the reader's own message, else the last error of the
        // database, else none, and then the message box shows only the general sentence.
        const QString fehler = !m_mitglieder.fehler.isEmpty() ? m_mitglieder.fehler : offen ? offen->meldung : QString();
        meldung(QStringLiteral("Die Mitglieder konnten nicht gelesen werden.")
                    + (fehler.isEmpty() ? QString() : zeilenumbruch + zeilenumbruch + fehler),
                Symbol::Kritisch);
        return false;
    }
    // An empty club is not a failure: the user is told, and the function still returns true.
    if (m_mitglieder.mitAdresse.isEmpty() && m_mitglieder.ohneAdresse.isEmpty())
        meldung(QStringLiteral("Es wurden keine Mitglieder gefunden!"));
    return true;
}

// Rows are added in the order of mitAdresse. The other methods depend on this when they turn row n
// into index n - 1.
void S_Mailausgabe::listefuellen()
{
    // All rows in one step, built side by side in the builder's blocks.
    QVector<Listenzeile> zeilen;
    zeilen.reserve(m_mitglieder.mitAdresse.size());
    Listenzeilenbau bau;
    for (const Mailmitglied& m : m_mitglieder.mitAdresse) {
        for (int spalte = 0; spalte < Mailmitglied::spalten; ++spalte)
            bau.zelleAnhaengen(m.zelle(spalte));
        zeilen.append(bau.fertig());
    }
    li->setzeZeilen(std::move(zeilen));
    spaltenbreitenanpassen();
    ohnemail->setText(ohneAdressetext(m_mitglieder.ohneAdresse));
    ohnemail->setVisible(!m_mitglieder.ohneAdresse.isEmpty());
}

// The columns start at their set widths and grow until caption and texts
// show whole, at any font size.
void S_Mailausgabe::spaltenbreitenanpassen()
{
    const QFontMetrics kopf = li->horizontalHeader()->fontMetrics();
    const QFontMetrics zellen = li->fontMetrics();
    constexpr int rand = 16; // the cell's inner margins and the sort mark
    int gesamt = 0;
    // The list box counts columns from 1, while the cells and the header sections count from 0;
    // hence the `spalte - 1` in two places.
    for (int spalte = 1; spalte <= li->spaltenanzahl(); ++spalte) {
        const int pixel = qMax(kopf.horizontalAdvance(li->spaltentitel(spalte)),
                               breitesterText(zellen, m_mitglieder.mitAdresse, spalte - 1));
        const int twips = steuerelemente::pixelInTwips(pixel + rand, li);
        // Widths only grow here, so a column with short texts keeps its set width. The section
        // size is read after a possible change, so the total holds the final pixels.
        if (twips > li->spaltenbreite(spalte))
            li->setSpaltenbreite(spalte, twips);
        gesamt += li->horizontalHeader()->sectionSize(spalte - 1);
    }
    // The list shows every column side by side, unless the screen is too narrow.
    const int hoechstens = screen() ? screen()->availableGeometry().width() * 3 / 5 : gesamt;
    // The minimum covers the columns, the vertical scroll bar and the frame on both sides, but at
    // most three fifths of the usable screen: 1152 pixels of 1920. The text half of the window
    // thus keeps its room.
    li->setMinimumWidth(qMin(gesamt + li->verticalScrollBar()->sizeHint().width() + 2 * li->frameWidth(), hoechstens));
}

// A hand-over with member blocks names its own recipients; otherwise the
// members highlighted in the main list are the likely ones.
void S_Mailausgabe::anfangsmarkierungen(const Mitgliederlistenzugriff* liste)
{
    // Holds member numbers, not rows, because the main list and this one need not show the same
    // members in the same order.
    QSet<int> hervorgehoben;
    if (liste && !m_bloecke)
        for (const int zeile : liste->markierteZeilen())
            hervorgehoben.insert(liste->mitgliedsnummer(zeile));
    // One search state for the whole loop: it remembers where the previous member's blocks stood,
    // so it must not be created anew for each member.
    Mailtext::Suche suche;
    for (int i = 0; i < m_mitglieder.mitAdresse.size(); ++i) {
        const Mailmitglied& m = m_mitglieder.mitAdresse[i];
        const bool an = m_bloecke ? !eigeneBloecke(*m_bloecke, m, &suche).isEmpty() : hervorgehoben.contains(m.id);
        li->setMarkiert(i + 1, an);
    }
}

// A text with member blocks is no text to edit: each member receives only
// its own part, so the window shows those parts as the members receive
// them and keeps the text itself for sending and saving.
void S_Mailausgabe::textsetzen(const QString& text)
{
    textsetzen(std::make_unique<Mailtext>(text));
}

// Takes over the text and chooses between two displays. Without blocks m_bloecke becomes null,
// which also drops a text with blocks shown before and makes the box editable again.
void S_Mailausgabe::textsetzen(std::unique_ptr<Mailtext> gelesen)
{
    const bool bloecke = gelesen->hatBloecke();
    // Worked out before the pointer is moved in the next step. The recipients hold indexes into
    // mitAdresse and so are valid only for the member list as read now.
    m_empfaenger = blockempfaenger(*gelesen, m_mitglieder.mitAdresse);
    m_bloecke = bloecke ? std::move(gelesen) : nullptr;
    t->setReadOnly(bloecke);
    for (QWidget* element : std::initializer_list<QWidget*>{empfaenger, blaettern[0], blaettern[1]})
        element->setVisible(bloecke);
    // The return is needed: with blocks, `gelesen` has been moved into m_bloecke and is null, so
    // the lines below may not touch it.
    if (bloecke) {
        empfaengerzeigen(0);
        return;
    }
    m_textWirdGesetzt = true;
    t->setPlainText(gelesen->text());
    m_textWirdGesetzt = false;
}

// Shows one recipient's mail and sets the paging buttons to match. The index is clamped: with
// three mails, 3 becomes 2 and "Nächste Mail" is off. With no mail it becomes 0 and both buttons
// are off.
void S_Mailausgabe::empfaengerzeigen(int index)
{
    const int anzahl = int(m_empfaenger.size());
    m_gezeigt = std::clamp(index, 0, std::max(anzahl - 1, 0));
    blaettern[0]->setEnabled(m_gezeigt > 0);
    blaettern[1]->setEnabled(m_gezeigt + 1 < anzahl);
    // Paging replaces the contents of the box; without the flag each step would mark the mail as
    // changed.
    m_textWirdGesetzt = true;
    if (anzahl == 0) {
        empfaenger->setText(QStringLiteral("Keiner der Abschnitte dieses Mails gehört zu einem Mitglied der Liste."));
        t->setPlainText(QString());
    } else {
        const Blockempfaenger& mail = m_empfaenger[m_gezeigt];
        // Name and address go into one call of arg, which fills %3 and %4 in a single pass. In two
        // calls, a "%4" inside a name would be taken for the placeholder.
        empfaenger->setText(QStringLiteral("Mail %1 von %2 an %3 <%4>")
                                .arg(m_gezeigt + 1)
                                .arg(anzahl)
                                .arg(m_mitglieder.mitAdresse[mail.mitglied].name(), mail.adresse));
        t->setPlainText(m_bloecke->textFuer(mail.bloecke));
    }
    m_textWirdGesetzt = false;
}

QString S_Mailausgabe::mailtext() const
{
    return m_bloecke ? m_bloecke->text() : t->toPlainText();
}

// Copies the marked members out of the list, in the order in which the list reports its rows. A
// row without a matching member would give a default-made entry instead of reading past the end.
QVector<Mailmitglied> S_Mailausgabe::markierteMitglieder() const
{
    QVector<Mailmitglied> markierte;
    for (const int zeile : li->markierteZeilen())
        markierte << m_mitglieder.mitAdresse.value(zeile - 1);
    return markierte;
}

// Sets every row on or off, so a click replaces the earlier marks and does not add to them.
void S_Mailausgabe::auswahlKlick(int gruppe)
{
    for (int zeile = 1; zeile <= li->zeilenanzahl(); ++zeile)
        li->setMarkiert(zeile, gruppegehoert(gruppe, m_mitglieder.mitAdresse.value(zeile - 1)));
    if (gruppe != zwischenablage)
        return;
    // The clipboard receives its addresses from the whole member list, whatever rows are marked.
    const QString adressen = adressenfuerzwischenablage(m_mitglieder.mitAdresse);
    betriebssystem().zwischenablagesetzen(adressen);
    meldung(QStringLiteral("Folgende Mailadressen wurden in die Zwischenablage gelegt. Sie können diese mit CTRL+V oder "
                           "Bearbeiten/Einfügen in das Adressfeld jedes Mailprogrammes kopieren.")
            + zeilenumbruch + zeilenumbruch + adressen);
}

// Checks, in this order, the right to send, the mail program and the subject, and stops at the
// first that is lacking. The right is asked again here because this handler is public and can be
// called without the button.
void S_Mailausgabe::druckenKlick()
{
    if (!Zugriffsrechte::aktuell().mailen())
        return;
    // Asked afresh at each click: the answer found when the window opened only set the state of
    // the button.
    if (!mailversand().vorhanden()) {
        meldung(mailprogrammfehlttext(mailversand().programm()), Symbol::Warnung);
        return;
    }
    // Trimmed first, so a subject made of blanks alone counts as missing.
    if (te[3]->text().trimmed().isEmpty()) {
        meldung(QStringLiteral("Die Mailfunktion wird nicht ausgeführt, weil...") + zeilenumbruch + zeilenumbruch
                + QStringLiteral("...die Überschrift fehlt.") + zeilenumbruch);
        return;
    }
    versenden();
}

void S_Mailausgabe::versenden()
{
    // Without a marked row nothing is planned or sent; `ergebnis` then keeps its initial state for
    // the messages at the end.
    const QVector<Mailmitglied> markierte = markierteMitglieder();
    Versandergebnis ergebnis;
    if (markierte.isEmpty()) {
        meldung(QStringLiteral(
            "Bitte wählen Sie zuerst die Mitglieder aus, die eine Mail erhalten sollen. Sie können die Mitgliedergruppen "
            "über die entsprechenden Schalter markieren oder auch einzelne Mitglieder bei gedrückter STRG-Taste "
            "auswählen."));
    } else {
        // With member blocks the text already read is handed on, so it is not parsed a second
        // time; otherwise the contents of the text box are sent. The full member list goes along
        // beside the marked members.
        const Versandplan plan = m_bloecke
                                     ? versandplanen(te[3]->text(), *m_bloecke, markierte, m_mitglieder.mitAdresse)
                                     : versandplanen(te[3]->text(), mailtext(), markierte, m_mitglieder.mitAdresse);
        // At least 1, because a Qt progress bar with the range 0 to 0 shows an endless busy
        // animation.
        meter->setRange(0, qMax(1, int(plan.auftraege.size())));
        meter->setValue(0);
        meter->setVisible(true);
        // Override cursors are stacked, so this needs exactly one restore after the sending, or
        // the wait pointer would stay.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ergebnis = versandausfuehren(plan, mailversand(), [this](int gesendet) {
            meter->setValue(gesendet);
            meter->repaint(); // the loop does not yield, so the bar is drawn now
        });
        QApplication::restoreOverrideCursor();
        meter->setValue(0);
        meter->setVisible(false);
    }
    // The list of errors appears only when there is one, and before the closing note.
    if (const QString fehler = fehlermeldungstext(ergebnis); !fehler.isEmpty())
        meldung(fehler);
    meldung(schlusshinweistext(ergebnis));
}

// True means that nothing needed saving or that the file was written; false means the text is
// still unsaved. "Speichern unter" goes on even with an unchanged text, while "Speichern" then
// returns at once without writing.
bool S_Mailausgabe::speichern(bool unterNeuemNamen)
{
    if (!unterNeuemNamen && mailgesichert == 1)
        return true;
    if (Zugriffsrechte::aktuell().nurLesen())
        return false;
    // Kept because the path is cleared to force the name dialog. If that is cancelled, the old
    // path comes back and the next "Speichern" still goes to the same file.
    const QString bisher = dateipfad;
    if (unterNeuemNamen)
        dateipfad.clear();
    if (dateipfad.isEmpty()) {
        const QString name = dateinamenabfragen();
        // The ending is added only to a real name; otherwise a cancelled dialog would yield the
        // path ".MAI" and the empty test below would miss it.
        dateipfad = name.isEmpty() ? QString() : name + QStringLiteral(".MAI");
    }
    if (dateipfad.isEmpty()) {
        if (unterNeuemNamen)
            dateipfad = bisher;
        return false;
    }
    // Asked for every existing file, so also when a loaded mail is saved back to its own path. Any
    // answer but Ja leaves the file alone.
    if (QFile::exists(dateipfad)
        && frage(QStringLiteral("Das Mail existiert bereits auf dem Datenträger! Soll die Datei überschrieben werden?"),
                 Antwort::Nein)
               != Antwort::Ja)
        return false;
    QString fehler;
    if (!maildateischreiben(dateipfad, te[3]->text(), mailtext(), &fehler)) {
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Das Mail konnte nicht gespeichert werden: ") + dateipfad,
                                                fehler),
                Symbol::Kritisch);
        return false;
    }
    // Reached only after a successful write, so after a failure the text still counts as changed.
    mailgesichert = 1;
    return true;
}

void S_Mailausgabe::sichernKlick(int index)
{
    speichern(index == 1);
}

// Called before the text is replaced; true lets the action go on. An unchanged text and a
// read-only login pass without a question, the latter because it could not save anyway. "Nein"
// goes on and gives up the changes.
bool S_Mailausgabe::vorherSichern(const QString& fragetext)
{
    if (mailgesichert == 1 || Zugriffsrechte::aktuell().nurLesen())
        return true;
    const Antwort antwort = frage(fragetext, Antwort::Ja, true);
    if (antwort == Antwort::Abbrechen)
        return false;
    // A save that did not happen (name dialog cancelled, overwrite refused,
    // write failed) keeps the text: the action waits for the next try.
    return antwort != Antwort::Ja || speichern(false);
}

void S_Mailausgabe::neuKlick()
{
    if (!vorherSichern(QStringLiteral("Ein neues Mail löscht das aktuell geänderte Mail. Soll das aktuelle Mail vorher "
                                      "gesichert werden?")))
        return;
    // Without a path the new mail cannot land in the previous file: its first save asks for a
    // name.
    dateipfad.clear();
    textsetzen(QString());
    // Needed although textsetzen does not mark the text as changed: if the user declined to save,
    // the value is still 0 from the old text.
    mailgesichert = 1;
}

void S_Mailausgabe::ladenKlick()
{
    if (!vorherSichern(QStringLiteral("Das laden eines neuen Mails löscht das geänderte aktuellen Mail. Soll das "
                                      "aktuelle Mail vorher gesichert werden?")))
        return;
    // Remembered before the file dialog and put back on both ways out without a file, so a
    // cancelled load leaves the target of the next save as it was.
    const QString bisher = dateipfad;
    const QString gewaehlt = dateiauswaehlen(QStringLiteral("*.MAI"));
    if (gewaehlt.isEmpty()) {
        dateipfad = bisher;
        return;
    }
    // The file dialog's reply "-" is handled as "there are no saved mails"; it must be caught
    // before the value is used as a path.
    if (gewaehlt == QLatin1String("-")) {
        dateipfad = bisher;
        meldung(QStringLiteral("Es befindet sich keine gespeicherte Mail auf dem Datenträger"));
        return;
    }
    dateipfad = gewaehlt;
    const Maildatei datei = maildateilesen(gewaehlt);
    // Only a file recognised as a mail file brings a subject. Any other keeps the subject on
    // screen, and just its text is taken over.
    if (datei.istMaildatei)
        te[3]->setText(datei.betreff);
    // A saved text may hold member blocks; it is then shown mail by mail, as a hand-over is.
    textsetzen(datei.text);
    mailgesichert = 1;
}

void S_Mailausgabe::hilfeKlick()
{
    // The topic is set first, because hilfezeigen is called without an argument.
    hilfetext = QStringLiteral("S_Mailausgabe");
    hilfezeigen();
}

void S_Mailausgabe::abbvKlick()
{
    // Closing saves a changed text; when that save does not happen, the
    // window stays open with its text. A read-only login cannot save, so
    // its window closes.
    if (mailgesichert == 0 && !Zugriffsrechte::aktuell().nurLesen() && !speichern(false))
        return;
    // Done only once closing is certain: a failed save has returned above, and the hand-over file
    // is still there for the window that stays open.
    mailuebergabeloeschen();
    // The base class is named on purpose: the override of reject calls this handler, so an
    // unqualified call would recurse without end.
    QDialog::reject();
}

void S_Mailausgabe::reject()
{
    abbvKlick();
}

// The window lives on the stack, so it and the texts and members it holds are freed when the modal
// display returns. The members are read during construction, before the pointer is set back to
// normal.
void mailausgabezeigen(const Mitgliederlistenzugriff* liste)
{
    S_Mailausgabe fenster(liste);
    fensterbau::mauszeigernormal();
    modalzeigen(fenster);
}
