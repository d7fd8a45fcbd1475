/*
 * Fetches the version file from the web, has it compared with the running version and shows the
 * outcome in a dialog. updatemanagerzeigen() builds the window and calls aktivieren(), which asks
 * first and runs the check before the window is shown. updatepruefen() then fills the labels and
 * text boxes, or hands over to abbrechen(), which offers a retry button leading back to
 * updatepruefen(). m_geprueft is set only after a successful check and keeps a further call from
 * fetching again.
 */
#include "exchange/HV_Updatemanager.h"

#include "core/Startablauf.h"
#include "core/Herstelleradressen.h"
#include "exchange/Updatepruefung.h"
#include "platform/Dialoge.h"
#include "platform/Httpabruf.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

// Stands in both boxes until a check ends, and is put back when a retry starts.
const QString wartetext = QStringLiteral("Daten werden aus dem Internet eingelesen (sofern eine Verbindung besteht)...\r\n");

QLabel* versionslabel(int i)
{
    auto* label = benannt(new QLabel, feldname("labelakt", i));
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return label;
}

} // namespace

// aufbauen() has to run before the version is set, because it creates labelakt[0]. labelakt[1]
// stays empty until a check succeeds.
HV_Updatemanager::HV_Updatemanager(QString adresse, int wartezeitMs, QWidget* parent)
    : QDialog(parent), m_adresse(std::move(adresse)), m_wartezeit(wartezeitMs)
{
    setObjectName(QStringLiteral("HV_Updatemanager"));
    setWindowTitle(QStringLiteral("Update-Manager"));
    aufbauen();
    labelakt[0]->setText(programmversion);
}

HV_Updatemanager::~HV_Updatemanager() = default;

void HV_Updatemanager::aufbauen()
{
    const std::array<const char*, 4> texte{"Ihre Version:", "Aktuell verfügbare Version:", "Alle Änderungen seit der Startversion:",
                                           "Die Änderungen von Ihrer Version bis zur aktuellsten Version:"};
    for (int i = 0; i < 4; ++i)
        Label1[std::size_t(i)] = benannt(new QLabel(QString::fromUtf8(texte[std::size_t(i)])), feldname("Label1", i));
    Label1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[3]->setStyleSheet(QStringLiteral("font-weight: bold;"));
    labelakt = {versionslabel(0), versionslabel(1)};
    QFont fest = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    Text1 = benannt(new QPlainTextEdit(wartetext), QStringLiteral("Text1"));
    Text1->setFont(fest);
    // Text1 already holds its own copy of the font, so switching to bold here affects only Text2.
    fest.setBold(true);
    Text2 = benannt(new QPlainTextEdit(wartetext), QStringLiteral("Text2"));
    Text2->setFont(fest);
    for (QPlainTextEdit* feld : {Text1, Text2}) {
        feld->setReadOnly(true);
        feld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    cmdschliessen = knopf(QStringLiteral("cmdschliessen"), QStringLiteral("Schließen"));
    connect(cmdschliessen, &QPushButton::clicked, this, [this] {
        m_geprueft = false;
        done(QDialog::Accepted);
    });
    // A failed check can be tried again here, once the connection is back,
    // without closing the window.
    cmdnochmal = knopf(QStringLiteral("cmdnochmal"), QStringLiteral("&Erneut prüfen"));
    cmdnochmal->hide();
    connect(cmdnochmal, &QPushButton::clicked, this, [this] {
        Text1->setPlainText(wartetext);
        Text2->setPlainText(wartetext);
        updatepruefen();
    });
    auto* versionen = new QGridLayout;
    versionen->addWidget(Label1[0], 0, 0);
    versionen->addWidget(labelakt[0], 0, 1);
    versionen->addWidget(Label1[1], 1, 0);
    versionen->addWidget(labelakt[1], 1, 1);
    versionen->setColumnStretch(1, 1);
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addLayout(versionen);
    // The indices do not follow the screen order: Label1[3] heads Text2 with the notes since the
    // user's version, and below it Label1[2] heads Text1 with the full text.
    anordnung->addWidget(Label1[3]);
    anordnung->addWidget(Text2, 1);
    anordnung->addWidget(Label1[2]);
    anordnung->addWidget(Text1, 1);
    anordnung->addLayout(fensterbau::knopfreihe({cmdnochmal, cmdschliessen}));
    resize(640, 520);
}

bool HV_Updatemanager::aktivieren()
{
    if (frage(QStringLiteral("Möchten Sie prüfen, ob Updates verfügbar sind?"), Antwort::Ja) != Antwort::Ja)
        return false;
    updatepruefen();
    // True even when the check failed, so that the window still appears with the reason and the
    // retry button.
    return true;
}

// There are two ways to fail: without `inhalt` the fetch itself failed and `grund` is passed on;
// with `inhalt` but no `ergebnis` the text could not be evaluated, and an empty reason tells
// abbrechen() so. Either way m_geprueft stays false, which is what lets the retry button get past
// the first test.
void HV_Updatemanager::updatepruefen()
{
    if (m_geprueft)
        return;
    QString grund;
    const auto inhalt = httpholen(m_adresse, m_wartezeit, &grund);
    const auto ergebnis = inhalt ? Updatepruefung::auswerten(QString::fromUtf8(*inhalt), programmversion)
                                 : std::nullopt;
    if (!ergebnis) {
        abbrechen(inhalt ? QString() : grund);
        return;
    }
    labelakt[1]->setText(ergebnis->neueste);
    Text1->setPlainText(ergebnis->volltext);
    Text2->setPlainText(ergebnis->notizen);
    // The button may still be visible from an earlier failed attempt.
    cmdnochmal->hide();
    meldung(ergebnis->aktuell ? Updatepruefung::aktuelltext() : Updatepruefung::nichtaktuelltext(), Symbol::Information);
    m_geprueft = true;
}

// A failed check ends the waiting text in both boxes, so the window no
// longer looks as if it were still fetching, and says why it failed.
void HV_Updatemanager::abbrechen(const QString& grund)
{
    Text1->setPlainText(Updatepruefung::abbruchtext(grund));
    Text2->setPlainText(Updatepruefung::abbruchtext(grund));
    cmdnochmal->show();
    // The empty reason selects the general error text; otherwise the message names the address and
    // the reason.
    meldung(grund.isEmpty() ? Updatepruefung::fehlertext() : Updatepruefung::abruffehlertext(m_adresse, grund),
            Symbol::Information);
}

void updatemanagerzeigen(QWidget* parent)
{
    HV_Updatemanager fenster(versionsdateiadresse(), 10000, parent);
    if (fenster.aktivieren())
        modalzeigen(fenster);
}
