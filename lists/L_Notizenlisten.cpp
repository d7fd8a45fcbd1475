/*
 * Runs the dialog that writes the members' notes to a report and shows it. The widgets hold the
 * choice of members: the constructor sets them from the remembered choice, and `okKlick` and
 * `abbvKlick` read them back. A run checks that choice, opens the database, writes the report
 * under the progress bar and passes it to the viewer.
 */
#include "lists/L_Notizenlisten.h"

#include "core/Berichtsdatei.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Fensteruebergabe.h"
#include "lists/Listenfenster.h"
#include "lists/Notizliste.h"
#include "lists/Tabellenleser.h"
#include "output/Fensteraufruf.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString notizbericht = QStringLiteral("NOTIZLIS.TXT");

} // namespace

// The main list is kept as a reference and read at each run, so it has to outlive the dialog.
L_Notizenlisten::L_Notizenlisten(const Mitgliederlistenzugriff& liste, QWidget* parent)
    : QDialog(parent), m_liste(liste)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("L_Notizenlisten"), QStringLiteral("Notizen listen"));
    const Berichtsknoepfe k = berichtsknoepfebauen(*this, QStringLiteral("L_Notizenlisten"), [this] { aktivieren(); });
    letzteliste = k.letzteliste;
    hilfe = k.hilfe;
    ok = k.ok;
    abbv = k.abbv;
    connect(ok, &QPushButton::clicked, this, &L_Notizenlisten::okKlick);
    connect(abbv, &QPushButton::clicked, this, &L_Notizenlisten::abbvKlick);
    std::array<QString, 4> namen;
    for (int i = 0; i < 4; ++i)
        namen[std::size_t(i)] = fensterbau::feldname("kon", i);
    meter = fortschrittsbalken();
    auto* anordnung = new QVBoxLayout(this);
    anordnung->addWidget(mitgliederrahmenbauen(opti, kon, namen, statusbeschriftungen()), 1);
    anordnung->addWidget(meter);
    anordnung->addLayout(fensterbau::knopfreihe({letzteliste, hilfe, ok, abbv}));
    mitgliederwahlzeigen(Listenmitgliederwahl::gemerkte(), opti, kon);
}

void L_Notizenlisten::aktivieren()
{
    fensterbau::mauszeigernormal();
    meter->setValue(0);
    listendatei = notizbericht;
}

void L_Notizenlisten::okKlick()
{
    const Listenmitgliederwahl wahl = mitgliederwahllesen(opti, kon);
    const QString fehler = notizlistepruefen(wahl);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    // Without the selection column a run ends here silently, even when all members are chosen.
    if (!m_liste.selektionsspalteVorhanden())
        return;
    Datenbank db;
    if (!listendatenbankoeffnen(db))
        return;
    listendatei = notizbericht;
    Berichtsdatei datei(listendatei);
    datei.nachUndNach();
    QString lesefehler;
    // The row count of the main list is known beforehand, so the bar has its full range from the
    // start.
    const bool gelesen = mitfortschritt(*meter, m_liste.zeilenanzahl(), [&](const auto& fortschritt) {
        return notizlisteschreiben(datei, db, m_liste, wahl, lesefehler, fortschritt);
    });
    // After a read error the viewer is not opened for the partly written report.
    if (!gelesen) {
        meldung(lesefehlertext(lesefehler), Symbol::Warnung);
        return;
    }
    if (listeausgeben(datei))
        aktivieren();
}

void L_Notizenlisten::abbvKlick()
{
    mitgliederwahllesen(opti, kon).merken();
    reject();
}

void notizenlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent)
{
    fensteroeffnen<L_Notizenlisten>(liste, parent);
}
