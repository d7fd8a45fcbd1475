/*
 * Supplies the parts the list windows are built from and the steps their runs share. A window
 * first builds its buttons, member frames and progress bar here and keeps the pointers. A run then
 * goes through `listendatenbankoeffnen`, `mitfortschritt` and `listeausgeben`, in that order. The
 * globals `listendatei`, `hilfetext` and `datenbankpfad` link these steps to the viewer, the help
 * and the database.
 */
#include "lists/Listenfenster.h"

#include "core/Berichtsdatei.h"
#include "core/Datenordner.h"
#include "core/Fensteruebergabe.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "output/Berichtsausgabe.h"
#include "output/textausgabe/Listenausgabe.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/Sanduhr.h"
#include "platform/controls/roCommand.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

Berichtsknoepfe berichtsknoepfebauen(QDialog& fenster, const QString& fenstername,
                                     const std::function<void()>& aktivieren)
{
    Berichtsknoepfe k;
    k.letzteliste = fensterbau::knopf(QStringLiteral("letzteliste"), QStringLiteral("Letzte &Liste"), &fenster);
    k.hilfe = fensterbau::knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"), &fenster);
    k.ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"), &fenster);
    k.abbv = fensterbau::knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"), &fenster);
    // `aktivieren` is captured by value because the connection outlives this call, while the
    // callers pass a temporary lambda. It runs after the viewer call, so the window can set its
    // shared state again.
    QObject::connect(k.letzteliste, &QPushButton::clicked, &fenster, [aktivieren] {
        listenausgabezeigen();
        aktivieren();
    });
    QObject::connect(k.hilfe, &QPushButton::clicked, &fenster, [fenstername] {
        // The section name has to be set before `hilfezeigen` is called, which takes no argument.
        hilfetext = fenstername;
        hilfezeigen();
    });
    return k;
}

// The order active, passive, deceased, exited is the index order of the status boxes and of
// `Listenmitgliederwahl::status`; nothing else links a caption to its flag.
std::array<QString, 4> statusbeschriftungen()
{
    return {QStringLiteral("Aktive Mitglieder berücksichtigen"), QStringLiteral("Passive Mitglieder berücksichtigen"),
            QStringLiteral("Verstorbene Mitglieder berücksichtigen"),
            QStringLiteral("Ausgetretene Mitglieder berücksichtigen")};
}

// Gives the result in two ways: the returned widget goes into the caller's layout, and the two
// arrays are filled with the pointers for later reading and setting. The widget has no parent
// until the caller's layout takes it.
QWidget* mitgliederrahmenbauen(std::array<QRadioButton*, 2>& opti, std::array<QCheckBox*, 4>& status,
                               const std::array<QString, 4>& statusnamen, const std::array<QString, 4>& statustexte,
                               const QString& optiname, const QString& selektionstitel, const QString& statustitel)
{
    const std::array<QString, 2> wahl{QStringLiteral("Alle Mitglieder"), QStringLiteral("Selektierte Mitglieder")};
    auto* selektion = new QVBoxLayout;
    for (std::size_t i = 0; i < opti.size(); ++i) {
        // The index is appended to the name: "opti" gives "opti_0" and "opti_1".
        opti[i] = fensterbau::benannt(new QRadioButton(wahl[i]), optiname + QStringLiteral("_%1").arg(i));
        selektion->addWidget(opti[i]);
    }
    auto* statusrahmen = new QVBoxLayout;
    for (std::size_t i = 0; i < status.size(); ++i) {
        status[i] = fensterbau::kontrollkaestchen(statusnamen[i], statustexte[i]);
        statusrahmen->addWidget(status[i]);
    }
    auto* spalte = new QWidget;
    auto* anordnung = new QVBoxLayout(spalte);
    anordnung->setContentsMargins(0, 0, 0, 0);
    anordnung->addWidget(fensterbau::rahmen(selektionstitel, selektion));
    anordnung->addWidget(fensterbau::rahmen(statustitel, statusrahmen));
    anordnung->addStretch();
    return spalte;
}

void mitgliederwahlzeigen(const Listenmitgliederwahl& wahl, const std::array<QRadioButton*, 2>& opti,
                          const std::array<QCheckBox*, 4>& status)
{
    // Checking one button is enough, since Qt unchecks the other radio button of the same parent.
    opti[wahl.selektierte ? 1 : 0]->setChecked(true);
    for (std::size_t i = 0; i < status.size(); ++i)
        status[i]->setChecked(wahl.status[i]);
}

Listenmitgliederwahl mitgliederwahllesen(const std::array<QRadioButton*, 2>& opti,
                                         const std::array<QCheckBox*, 4>& status)
{
    Listenmitgliederwahl wahl;
    // Only the second button is asked: if neither were checked, the result would mean all members.
    wahl.selektierte = opti[1]->isChecked();
    for (std::size_t i = 0; i < status.size(); ++i)
        wahl.status[i] = status[i]->isChecked();
    return wahl;
}

QProgressBar* fortschrittsbalken()
{
    auto* meter = fensterbau::benannt(new QProgressBar, QStringLiteral("meter"));
    // Its room is kept while it is hidden: the window has its final size
    // when shown, and its buttons stay put when a run shows the bar.
    fensterbau::platzBehalten(*meter);
    meter->setVisible(false);
    return meter;
}

bool listendatenbankoeffnen(Datenbank& db)
{
    if (db.oeffnen(datenbankpfad))
        return true;
    meldung(QStringLiteral("Die Datenbank ") + datenbankpfad + QStringLiteral(" konnte nicht geöffnet werden."),
            Symbol::Warnung);
    return false;
}

bool mitfortschritt(QProgressBar& meter, int zeilen,
                    const std::function<bool(const std::function<void(int)>&)>& schreiben)
{
    Sanduhr sanduhr;
    // `QProgressBar` shows a busy bar when minimum and maximum are both 0, so 0 rows become the
    // range 0 to 1.
    meter.setRange(0, std::max(1, zeilen));
    meter.setValue(0);
    meter.setVisible(true);
    const bool gelungen = schreiben([&meter](int zeile) { meter.setValue(zeile); });
    // The bar is reset and hidden whether the writing worked or not; the caller judges the result
    // afterwards.
    meter.setValue(0);
    meter.setVisible(false);
    return gelungen;
}

bool listeausgeben(Berichtsdatei& datei, const QString& hinweis)
{
    // The report is closed first because the outcome decides whether the hint appears, and because
    // `fehler()` is read below for the message.
    const bool geschrieben = datei.schliessen();
    if (geschrieben && !hinweis.isEmpty())
        meldung(hinweis, Symbol::Information);
    return berichtzeigen(datei.pfad(), geschrieben, QString(), datei.fehler());
}

// Sets only names, captions and titles; the building and the filling of the arrays stay with
// `mitgliederrahmenbauen`, so both kinds of window keep the same index order.
QWidget* mitgliederstatusrahmenbauen(std::array<QRadioButton*, 2>& optimtg, std::array<QCheckBox*, 4>& konaktpas,
                                     const QString& selektionstitel)
{
    std::array<QString, 4> namen;
    for (int i = 0; i < 4; ++i)
        namen[std::size_t(i)] = fensterbau::feldname("konaktpas", i);
    const std::array<QString, 4> texte{QStringLiteral("Aktive Mitglieder"), QStringLiteral("Passive Mitglieder"),
                                       QStringLiteral("Verstorbene Mitglieder"),
                                       QStringLiteral("Ausgetretene Mitglieder")};
    return mitgliederrahmenbauen(optimtg, konaktpas, namen, texte, QStringLiteral("optimtg"), selektionstitel,
                                 QStringLiteral("Mitglieder-Status"));
}
