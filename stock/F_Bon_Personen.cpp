/*
 * Edits one serving person and the twenty voucher blocks directly in the list of the window that
 * owns this dialog. bedienungladen turns the current line into fields, bedienung() reads the
 * fields back as text, and okKlick checks that and writes it to the list as a line. Between the
 * two, each edit of a block runs bonberechnen, which refreshes the block figures and the sum. The
 * window is hidden rather than destroyed, so aktivieren has to load it anew before each showing.
 * Parsing, checking and arithmetic are left to Bedienungszeile.
 */
#include "stock/F_Bon_Personen.h"

#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Datenordner.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"
#include "stock/Auswahlordnung.h"
#include "stock/Seitendatei.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;
using namespace Bedienungszeile;

namespace {

sevText* personenzahlfeld(const char* name, int i, int laenge)
{
    auto* feld = benannt(new sevText, feldname(name, i));
    feld->setMaxLaenge(laenge);
    feld->setRechtsbuendig(true);
    return feld;
}

// The figures are shown in a fixed-width font, so their digits line up.
QFont festschrift()
{
    // The hint makes Qt look for another fixed-width font where this one is not installed.
    QFont fest(QStringLiteral("DejaVu Sans Mono"));
    fest.setStyleHint(QFont::Monospace);
    return fest;
}

QLabel* anzeige(const char* name, int i, const QFont& schrift)
{
    auto* l = benannt(new QLabel, feldname(name, i));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFont(schrift);
    return l;
}

// "Surname First name", each without the blanks around it, in one allocation.
QString ganzerName(const QString& name, const QString& vorname)
{
    const QStringView n = QStringView(name).trimmed(), v = QStringView(vorname).trimmed();
    QString ganz;
    ganz.reserve(n.size() + 1 + v.size());
    ganz.append(n).append(QLatin1Char(' ')).append(v);
    return ganz;
}

} // namespace

// The list is kept by reference and must outlive this dialog. The members are read here once, so
// later changes to them do not reach the name box.
F_Bon_Personen::F_Bon_Personen(roListBox& liste, const Mitgliederlistenzugriff& mitglieder, QWidget* parent)
    : QDialog(parent)
    , m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("F_Bon_Personen"),
                                       QStringLiteral("Daten der Bedienungen eingeben/ändern"));
    aufbauen();
    // The members sorted before they go in, all at once: ten thousand names
    // placed one by one would each search and shift the list.
    QStringList namen;
    namen.reserve(mitglieder.zeilenanzahl());
    for (int z = 1; z <= mitglieder.zeilenanzahl(); ++z)
        namen.append(ganzerName(mitglieder.name(z), mitglieder.vorname(z)));
    kom->setSortiert(true);
    kom->eintraegeHinzufuegen(Auswahlordnung::geordnet(namen), true);
}

void F_Bon_Personen::aufbauen()
{
    kom = benannt(new sevText(QStringLiteral("Nach-/Vorname"), sevText::Art::Kombifeld), QStringLiteral("kom"));
    t[0] = fensterbau::textfeld(QStringLiteral("t_0"), QStringLiteral("Straße"), 20);
    t[1] = fensterbau::textfeld(QStringLiteral("t_1"), QStringLiteral("Wohnort"), 20);
    tdat = benannt(new sevText(QStringLiteral("Datum")), QStringLiteral("tdat"));
    tdat->setMaske(QStringLiteral("dd.mm.yyyy"));
    for (int i = 0; i < 2; ++i) {
        ttime[std::size_t(i)] =
            benannt(new sevText(i == 0 ? QStringLiteral("Zeit von") : QStringLiteral("Zeit bis")), feldname("ttime", i));
        ttime[std::size_t(i)]->setMaxLaenge(8);
        // Keys are filtered while typing; whether the finished text is acceptable is decided when
        // okKlick checks the whole person.
        ttime[std::size_t(i)]->setTastenfilter([](int taste) { return zeittastefiltern(taste); });
    }
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(kom, 3);
    kopf->addWidget(t[0], 2);
    kopf->addWidget(t[1], 2);
    kopf->addWidget(tdat, 1);
    kopf->addWidget(ttime[0], 1);
    kopf->addWidget(ttime[1], 1);

    auto* bloeckeanordnung = new QHBoxLayout;
    // The two calls create the fields for blocks 0 to 9 and 10 to 19. Together they must cover
    // bloecke, because bedienung() and zeigen() use each entry without a null check.
    bloeckeanordnung->addWidget(blockspalte(0));
    bloeckeanordnung->addWidget(blockspalte(10));
    bezsumme = anzeige("bezsumme", 0, festschrift());
    // anzeige names its label with an index; the sum exists once, so the plain name replaces that.
    bezsumme->setObjectName(QStringLiteral("bezsumme"));
    auto* summe = new QHBoxLayout;
    summe->addStretch();
    summe->addWidget(new QLabel(QStringLiteral("Summe:")));
    summe->addWidget(bezsumme);
    auto* bondaten = new QVBoxLayout;
    bondaten->addLayout(bloeckeanordnung);
    bondaten->addLayout(summe);

    ok[0] = knopf(QStringLiteral("ok_0"), QStringLiteral("&Einfügen"));
    ok[1] = knopf(QStringLiteral("ok_1"), QStringLiteral("OK + Nächster"));
    beenden = knopf(QStringLiteral("beenden"), QStringLiteral("&Schließen"));
    bonstandard = knopf(QStringLiteral("bonstandard"), QStringLiteral("Bon-Werte als Standard sichern"));
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Bedienung"), kopf));
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Bon-Daten"), bondaten), 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(bonstandard);
    knoepfe->addStretch();
    knoepfe->addLayout(fensterbau::knopfreihe({ok[0], ok[1], beenden}));
    anordnung->addLayout(knoepfe);

    // Done on leaving the field and not on each change, so a half-typed date is not altered under
    // the cursor.
    connect(tdat, &sevText::fokusVerloren, this, [this] { tdat->setText(datumergaenzen(tdat->text())); });
    for (int i = 0; i < 2; ++i)
        connect(ok[std::size_t(i)], &QPushButton::clicked, this, [this, i] { okKlick(i); });
    // Hides the window without taking over the input; the next aktivieren loads the fields afresh.
    connect(beenden, &QPushButton::clicked, this, &QWidget::hide);
    connect(bonstandard, &QPushButton::clicked, this, &F_Bon_Personen::bonstandardKlick);
}

// Builds one half of the blocks and stores the fields in the member arrays under their overall
// block number, not their place in the column.
QWidget* F_Bon_Personen::blockspalte(int erster)
{
    auto* spalte = new QWidget;
    auto* gitter = new QGridLayout(spalte);
    const QFont schrift = festschrift();
    int s = 0;
    for (const char* titel : {"Wert", "Nr.Von", "Nr.Bis", "Nr.Rück", "Anzahl", "Einnahme"})
        gitter->addWidget(new QLabel(QString::fromUtf8(titel)), 0, s++);
    for (int i = erster; i < erster + 10; ++i) {
        const auto k = std::size_t(i);
        tw[k] = personenzahlfeld("tw", i, 6);
        tw[k]->setFormat(sevText::Format::Dezimal);
        tv[k] = personenzahlfeld("tv", i, 6);
        tb[k] = personenzahlfeld("tb", i, 6);
        tr_[k] = personenzahlfeld("tr", i, 6);
        // The voucher value tw is left out because it takes decimals; the other three are plain
        // numbers.
        for (sevText* f : {tv[k], tb[k], tr_[k]})
            f->setTastenfilter([](int taste) { return zifferntastefiltern(taste); });
        bezanz[k] = anzeige("bezanz", i, schrift);
        bezein[k] = anzeige("bezein", i, schrift);
        // Grid row 0 holds the titles, so block 13 in the right half lands in row 13 - 10 + 1 = 4.
        const int z = i - erster + 1;
        gitter->addWidget(tw[k], z, 0);
        gitter->addWidget(tv[k], z, 1);
        gitter->addWidget(tb[k], z, 2);
        gitter->addWidget(tr_[k], z, 3);
        gitter->addWidget(bezanz[k], z, 4);
        gitter->addWidget(bezein[k], z, 5);
        // tv is missing here because tvGeaendert handles it: it may have to adjust tb before the
        // figures are worked out.
        for (sevText* f : {tw[k], tb[k], tr_[k]})
            connect(f, &sevText::textGeaendert, this, [this] {
                if (!m_laedt)
                    bonberechnen();
            });
        connect(tv[k], &sevText::textGeaendert, this, [this, i] { tvGeaendert(i); });
        connect(tv[k], &sevText::fokusVerloren, this, [this, i] { tvVerlassen(i); });
    }
    return spalte;
}

void F_Bon_Personen::tvGeaendert(int block)
{
    if (m_laedt)
        return;
    const auto k = std::size_t(block);
    // Keeps the end of the range from falling behind its start: from 150 with to 99 makes to 150.
    // Setting tb can trigger a calculation of its own, but the call below is still needed for the
    // case where tb stays as it is.
    if (zahllesen(QVariant(tv[k]->text())) < zahllesen(QVariant(tb[k]->text())))
        tb[k]->setText(tv[k]->text());
    bonberechnen();
}

void F_Bon_Personen::tvVerlassen(int block)
{
    const auto k = std::size_t(block);
    // Reacts to the exact text "0" and proposes a range of one hundred numbers: from 0 gives 0 +
    // 99 = 99. An empty end number stays empty.
    if (tb[k]->text().trimmed() == QLatin1String("0"))
        tb[k]->setText(QString::number(qint64(ganzzahllesen(QVariant(tv[k]->text()))) + 99));
}

// Takes the fields as they stand, unparsed and unchecked, so callers that store the result must
// run fehler on it first, as okKlick does.
Bedienung F_Bon_Personen::bedienung() const
{
    Bedienung b;
    b.name = kom->text();
    b.strasse = t[0]->text();
    b.ort = t[1]->text();
    b.datum = tdat->text();
    b.zeitvon = ttime[0]->text();
    b.zeitbis = ttime[1]->text();
    // The order is that of the block's members: value, from, to, returned. zeigen writes them back
    // under those names.
    for (std::size_t k = 0; k < std::size_t(bloecke); ++k)
        b.block[k] = {tw[k]->text(), tv[k]->text(), tb[k]->text(), tr_[k]->text()};
    return b;
}

void F_Bon_Personen::zeigen(const Bedienung& b)
{
    // Silences the change handlers while the fields are filled. Otherwise up to 80 block fields
    // would each start a calculation on a mix of the old and the new person. The caller has to run
    // bonberechnen afterwards, as bedienungladen does.
    m_laedt = true;
    kom->setText(b.name);
    t[0]->setText(b.strasse);
    t[1]->setText(b.ort);
    tdat->setText(b.datum);
    ttime[0]->setText(b.zeitvon);
    ttime[1]->setText(b.zeitbis);
    for (std::size_t k = 0; k < std::size_t(bloecke); ++k) {
        tw[k]->setText(b.block[k].wert);
        tv[k]->setText(b.block[k].von);
        tb[k]->setText(b.block[k].bis);
        tr_[k]->setText(b.block[k].rueck);
    }
    m_laedt = false;
}

// Works out the twenty blocks again on each call instead of tracking which one changed. The sum is
// formed from the same snapshot, so labels and sum belong together.
void F_Bon_Personen::bonberechnen()
{
    const Bedienung b = bedienung();
    for (std::size_t k = 0; k < std::size_t(bloecke); ++k) {
        const Blockergebnis e = blockberechnen(b.block[k]);
        bezanz[k]->setText(e.anzahltext);
        bezein[k]->setText(e.einnahmetext);
    }
    bezsumme->setText(summetext(b));
}

void F_Bon_Personen::bedienungladen()
{
    const int z = m_liste.aktuelleZeile();
    // Rows count from 1; without a current row the dialog shows a new person.
    if (z > 0) {
        zeigen(Bedienungszeile::lesen(m_liste.zeilentext(z)));
    } else {
        Bedienung leer;
        QString schaden;
        const QStringList standard = Seitendatei::lesen(datenordner + standarddateiname(), schaden);
        // The defaults supply the value of each block and nothing else; numbers, name and times
        // stay as a fresh Bedienung has them. If nothing could be read, the values do too.
        if (!standard.isEmpty()) {
            const auto werte = standardwertelesen(standard);
            for (std::size_t k = 0; k < std::size_t(bloecke); ++k)
                leer.block[k].wert = werte[k];
        }
        zeigen(leer);
    }
    bonberechnen();
}

void F_Bon_Personen::aktivieren()
{
    fensterbau::mauszeigernormal();
    bedienungladen();
    kom->setFocus();
}

void F_Bon_Personen::okKlick(int index)
{
    const Bedienung b = bedienung();
    if (!eingabefehlerzeigen(Seitendatei::datenUeberschrift, fehler(b)))
        return;
    // Brings the sum label up to date, since the next test reads its text.
    bonberechnen();
    // A sum ending in "?" could not be worked out in full. This is a hint and no refusal: the line
    // is stored all the same.
    if (bezsumme->text().endsWith(QLatin1Char('?')))
        meldung(QStringLiteral("Hinweis\r\n\r\nMit den aktuellen Einstellungen können keine Gesamteinnahmen berechnet "
                               "werden.\r\n\r\nSie sehen bei den Einnahmen der einzelnen Posten, welche Bons nicht "
                               "berechnet werden können."));
    const QString zeile = bilden(b);
    const int z = m_liste.aktuelleZeile();
    if (z == 0) {
        // A person is one whole line in a single cell, hence the list with one entry.
        m_liste.zeileHinzufuegen(QStringList{zeile});
    } else {
        m_liste.setZeilentext(z, zeile);
        if (index == 1)
            m_liste.setAktuelleZeile(z < m_liste.zeilenanzahl() ? z + 1 : 1);
    }
    // The window stays open and shows whichever line is current now, or a new person if there is
    // none.
    if (index == 1) {
        bedienungladen();
        kom->setFocus();
    } else {
        hide();
    }
}

// Writes the file that bedienungladen reads when no line is current. The person is not checked
// first, so the values can be kept while the rest of the form is unfinished.
void F_Bon_Personen::bonstandardKlick()
{
    if (frage(QStringLiteral("Sollen die aktuellen Bon-Werte als Standard-Vorgaben gesichert werden?"), Antwort::Nein)
        == Antwort::Ja)
        Seitendatei::schreiben(datenordner + standarddateiname(), standardwerteschreiben(bedienung()));
}
