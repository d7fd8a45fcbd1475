/*
 * Shows a DISAG telegram as groups of option buttons and a print text, and composes the telegram
 * text from them on OK. The controls hold the state: wahl() reads them into a Disagtelegramm and
 * zeigen() writes one back, and option clicks and loaded standards pass through this pair. Only
 * okKlick() writes the program-wide einstelltelegramm. Standards travel as lines between the
 * telegram and numbered files of the data folder.
 */
#include "shotcapture/geraete/T_Disageinstellen.h"

#include "core/Datenordner.h"
#include "core/Schussuebergabe.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Zugriffsrechte.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace fensterbau;

namespace {

// The position is also the number in the file name, so reordering these labels would put a label
// on another standard's file.
const std::array<const char*, 6> standardnamen{"Luftgewehr 1", "Luftgewehr 2", "Luftgewehr 3",
                                               "Luftpistole", "Kleinkaliber 1", "Kleinkaliber 2"};
// Indexed by Disagtelegramm::Gruppe, so the order must follow that enum.
const std::array<const char*, Disagtelegramm::gruppenanzahl> gruppennamen{
    "ddisziplin", "dscheibenart", "dserie", "dgenauigkeit", "dteilergrenze", "dteilerfaktor",
    "ddruckereinstellung", "danzschuss"};

// The index goes in as it is, counted from 0: "Luftgewehr 1" is kept in disages0.std,
// "Kleinkaliber 2" in disages5.std.
QString standarddatei(int index)
{
    return datenordner + QStringLiteral("disages") + QString::number(index) + QStringLiteral(".std");
}

} // namespace

T_Disageinstellen::T_Disageinstellen(QWidget* parent) : QDialog(parent)
{
    dialograhmeneinrichten(*this, QStringLiteral("T_Disageinstellen"), QStringLiteral("DISAG einstellen"));
    auto* raster = new QGridLayout;
    // Four frames to a row: group 5 lands in row 1, column 1.
    for (int g = 0; g < Disagtelegramm::gruppenanzahl; ++g)
        raster->addWidget(gruppenrahmen(Disagtelegramm::Gruppe(g)), g < 4 ? 0 : 1, g % 4);

    t = textfeld(QStringLiteral("t"), QString(), 10);
    auto* druck = new QVBoxLayout;
    druck->addWidget(t);
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Abbrechen"));
    disagaus = knopf(QStringLiteral("disagaus"), QStringLiteral("DISAG ausschalten"));
    disagein = knopf(QStringLiteral("disagein"), QStringLiteral("DISAG einschalten"));
    disagein->setHinweis(QStringLiteral("Einschalten ist nur einmal erforderlich"));

    auto* unten = new QGridLayout;
    unten->addWidget(rahmen(QStringLiteral("Drucktext auf der Scheibe"), druck), 0, 0);
    unten->addWidget(standardrahmen(QStringLiteral("Als Standard lesen von..."), standardlesen, "standardlesen"), 0, 1);
    unten->addWidget(standardrahmen(QStringLiteral("Als Standard sichern unter..."), standardsichern, "standardsichern"),
                     0, 2);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(raster);
    anordnung->addLayout(unten);
    anordnung->addLayout(knopfreihe({disagein, disagaus, ok, abbv}));

    connect(ok, &QPushButton::clicked, this, &T_Disageinstellen::okKlick);
    for (roCommand* k : {abbv, disagaus, disagein})
        connect(k, &QPushButton::clicked, this, &QDialog::reject);
    for (int i = 0; i < 6; ++i) {
        connect(standardlesen[std::size_t(i)], &QPushButton::clicked, this, [this, i] { standardlesenKlick(i); });
        connect(standardsichern[std::size_t(i)], &QPushButton::clicked, this, [this, i] { standardsichernKlick(i); });
    }
    // Has to come after the frames and the text field are built, because zeigen() reaches into
    // `optionen` and `t`.
    zeigen(Disagtelegramm());
}

QWidget* T_Disageinstellen::gruppenrahmen(Disagtelegramm::Gruppe gruppe)
{
    auto* spalte = new QVBoxLayout;
    m_gruppen[gruppe] = new QButtonGroup(this);
    const QStringList texte = Disagtelegramm::beschriftungen(gruppe);
    // The loop index serves both as the button's id in the QButtonGroup, which wahl() reads, and
    // as its place in `optionen`, which zeigen() uses. The two must stay equal.
    for (int i = 0; i < texte.size(); ++i) {
        auto* option = benannt(new QRadioButton(texte[i]), feldname(gruppennamen[gruppe], i));
        optionen[gruppe].push_back(option);
        m_gruppen[gruppe]->addButton(option, i);
        spalte->addWidget(option);
    }
    spalte->addStretch();
    // idClicked comes from a click and not from setChecked(), so the zeigen() call inside
    // gewaehlt() does not start it again.
    connect(m_gruppen[gruppe], &QButtonGroup::idClicked, this, [this, gruppe](int i) { gewaehlt(gruppe, i); });
    return rahmen(Disagtelegramm::rahmentitel(gruppe), spalte);
}

QWidget* T_Disageinstellen::standardrahmen(const QString& titel, std::array<roCommand*, 6>& knoepfe, const char* name)
{
    auto* spalte = new QVBoxLayout;
    for (int i = 0; i < 6; ++i) {
        knoepfe[std::size_t(i)] = knopf(feldname(name, i), QString::fromUtf8(standardnamen[std::size_t(i)]));
        spalte->addWidget(knoepfe[std::size_t(i)]);
    }
    return rahmen(titel, spalte);
}

Disagtelegramm T_Disageinstellen::wahl() const
{
    Disagtelegramm telegramm;
    // checkedId() is -1 while a group has no checked button; max() turns that into option 0, so
    // the result can be used as an index.
    for (int g = 0; g < Disagtelegramm::gruppenanzahl; ++g)
        telegramm.wahl[std::size_t(g)] = std::max(0, m_gruppen[std::size_t(g)]->checkedId());
    telegramm.drucktext = t->text();
    return telegramm;
}

void T_Disageinstellen::zeigen(const Disagtelegramm& telegramm)
{
    // Each value of `wahl` must lie within the buttons of its group, as the vector access does not
    // check it.
    for (int g = 0; g < Disagtelegramm::gruppenanzahl; ++g)
        optionen[std::size_t(g)][std::size_t(telegramm.wahl[std::size_t(g)])]->setChecked(true);
    t->setText(telegramm.drucktext);
}

// The clicked button is already checked here, so wahl() contains the new index. waehlen() gets the
// whole telegram, and zeigen() then brings every group in line with what it made of it.
void T_Disageinstellen::gewaehlt(Disagtelegramm::Gruppe gruppe, int index)
{
    Disagtelegramm telegramm = wahl();
    telegramm.waehlen(gruppe, index);
    zeigen(telegramm);
}

void T_Disageinstellen::okKlick()
{
    const Disagtelegramm telegramm = wahl();
    const QString fehler = Disagtelegramm::drucktextpruefen(telegramm.drucktext.trimmed());
    // A complaint keeps the window open with the focus in the text field, and einstelltelegramm
    // keeps its former content.
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Warnung);
        t->setFocus();
        return;
    }
    einstelltelegramm = telegramm.telegramm();
    accept();
}

void T_Disageinstellen::standardsichernKlick(int index)
{
    // Asked before the file is touched, so a refused login leaves the standard as it was. Loading
    // a standard asks for no such right.
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Standardeinstellungen gespeichert werden.")))
        return;
    if (!zeilendateischreiben(standarddatei(index), wahl().zeilen()))
        meldung(QStringLiteral("Die Standardeinstellung konnte nicht gespeichert werden."), Symbol::Warnung);
}

void T_Disageinstellen::standardlesenKlick(int index)
{
    QStringList zeilen;
    if (!Textdatei::lesen(standarddatei(index), zeilen))
        return;
    // Starts from the present choice, so whatever auszeilen() does not set keeps its value.
    Disagtelegramm telegramm = wahl();
    telegramm.auszeilen(zeilen);
    zeigen(telegramm);
}

// The dialog lives only for this call; what outlasts it is einstelltelegramm.
bool disagtelegrammeinstellen(QWidget* parent)
{
    T_Disageinstellen fenster(parent);
    modalzeigen(fenster);
    return fenster.result() == QDialog::Accepted;
}
