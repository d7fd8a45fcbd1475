/*
 * Lets the user choose which members and which of their data go into an export file, which the
 * user then uploads by hand. The constructor builds the controls, opens the database and restores
 * the saved choice. auswahl() and auswahlzeigen() translate between the controls and
 * Onlineexport::Auswahl, the one form in which checking, writing and saving receive the choice.
 * okKlick() writes the file and leaves the window open, while abbvKlick() saves the settings and
 * closes it. onlineexportzeigen() is the entry point and checks the user's rights before anything
 * is built.
 */
#include "exchange/L_Onlinezebdaten.h"

#include "core/Zugriffsrechte.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Fensteruebergabe.h"
#include "core/Textdatei.h"
#include "core/Webadressen.h"
#include "core/hilfe/Hilfeaufruf.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using fensterbau::benannt;
using fensterbau::feldname;
using fensterbau::knopf;

namespace {

QLabel* warnhinweis(const QString& name, const QString& text)
{
    auto* label = benannt(new QLabel(text), name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background-color: #8B0000; padding: 4px;"));
    return label;
}

} // namespace

// The order matters: aufbauen() must come first, since auswahl() and auswahlzeigen() use the
// controls it creates. When the database does not open, the constructor ends early, without
// reading the settings or calling aktivieren(); onlineexportzeigen() asks geladen() before it
// shows the window.
L_Onlinezebdaten::L_Onlinezebdaten(QWidget* parent)
    : QDialog(parent)
{
    fensterbau::dialograhmeneinrichten(*this, QStringLiteral("L_Onlinezebdaten"), QStringLiteral(" "));
    aufbauen();
    if (!m_db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    QStringList zeilen;
    // A missing or unreadable settings file is passed over without a message, and the defaults set
    // in aufbauen() stay.
    if (QFile::exists(Onlineexport::einstellungspfad()) && Textdatei::lesen(Onlineexport::einstellungspfad(), zeilen)) {
        // Starts from the current state of the controls, so whatever einstellungenlesen() leaves
        // untouched keeps its default.
        Onlineexport::Auswahl a = auswahl();
        Onlineexport::einstellungenlesen(zeilen, a);
        auswahlzeigen(a);
    }
    aktivieren();
}

L_Onlinezebdaten::~L_Onlinezebdaten() = default;

void L_Onlinezebdaten::aufbauen()
{
    const auto& texte = Onlineexport::beschriftungen();
    auto* mitglieder = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        // The index is also the stored value: auswahl() turns button 1 into mitglieder = 1 and
        // button 0 into 0.
        optimtg[std::size_t(i)] = benannt(new QRadioButton(i == 0 ? QStringLiteral("Alle Mitglieder")
                                                                 : QStringLiteral("Selektierte Mitglieder")),
                                          feldname("optimtg", i));
        mitglieder->addWidget(optimtg[std::size_t(i)]);
    }
    optimtg[0]->setChecked(true);
    auto* status = new QVBoxLayout;
    const std::array<const char*, 4> statustexte{"Aktive Mitglieder", "Passive Mitglieder", "Verstorbene Mitglieder",
                                                 "Ausgetretene Mitglieder"};
    for (int i = 0; i < Onlineexport::statusanzahl; ++i) {
        konaktpas[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("konaktpas", i), QString::fromUtf8(statustexte[std::size_t(i)]));
        status->addWidget(konaktpas[std::size_t(i)]);
    }
    konaktpas[0]->setChecked(true);
    auto* passwort = new QVBoxLayout;
    tpasswort = fensterbau::textfeld(QStringLiteral("tpasswort"), QString(), 30);
    passwort->addWidget(tpasswort);
    Label1[1] = warnhinweis(QStringLiteral("Label1_1"),
                            QStringLiteral("Hinweis!!! Das Zugangspasswort muss mindestens 10 Zeichen Lang sein und darf "
                                           "keine Leerzeichen enthalten. Wenn ein anderer ZEB-Nutzer das selbe "
                                           "Zugangspasswort nutzt, greift er sonst automatisch auf Ihre Daten zu!"));
    passwort->addWidget(Label1[1]);
    auto* links = new QVBoxLayout;
    links->addWidget(fensterbau::rahmen(QStringLiteral("Alle oder selektierte Mitglieder"), mitglieder));
    links->addWidget(fensterbau::rahmen(QStringLiteral("Mitglieder-Status"), status));
    links->addWidget(fensterbau::rahmen(QStringLiteral("Zugangspasswort"), passwort));
    links->addStretch();

    // Four buttons serve two groups: 0 and 1 belong to the personal data, 2 and 3 to the other
    // data. In each pair the even one ticks and the odd one clears, and allepersonKlick() relies
    // on this numbering.
    for (int i = 0; i < 4; ++i) {
        alleperson[std::size_t(i)] = knopf(feldname("alleperson", i), i % 2 == 0 ? QStringLiteral("Alle") : QStringLiteral("Keine"));
        connect(alleperson[std::size_t(i)], &QPushButton::clicked, this, [this, i] { allepersonKlick(i); });
    }
    auto* person = new QVBoxLayout;
    auto* weitere = new QVBoxLayout;
    // One running index links the caption, the check box and the entry in Auswahl::kon. The first
    // `personenfelder` boxes go to the personal group and the rest to the other one, so the order
    // of the captions decides the group.
    for (int i = 0; i < Onlineexport::feldanzahl; ++i) {
        kon[std::size_t(i)] = fensterbau::kontrollkaestchen(feldname("kon", i), QString::fromUtf8(texte[std::size_t(i)]));
        (i < Onlineexport::personenfelder ? person : weitere)->addWidget(kon[std::size_t(i)]);
    }
    auto* personknoepfe = new QHBoxLayout;
    personknoepfe->addWidget(alleperson[0]);
    personknoepfe->addWidget(alleperson[1]);
    person->addLayout(personknoepfe);
    auto* weitereknoepfe = new QHBoxLayout;
    weitereknoepfe->addWidget(alleperson[2]);
    weitereknoepfe->addWidget(alleperson[3]);
    weitere->addLayout(weitereknoepfe);

    Label1[0] = warnhinweis(QStringLiteral("Label1_0"),
                            QStringLiteral("WICHTIG!!! Nach dem Hochladen der Daten nach ") + onlineadresse()
                                + QStringLiteral(" können alle, die das Passwort wissen, auf die Daten zugreifen. Deshalb "
                                                 "werden keinerlei Finanzdaten übertragen. Bei den restlichen Daten sollten "
                                                 "Sie selbst abschätzen, welche Daten im Internet zugänglich sind."));
    hilfe = knopf(QStringLiteral("hilfe"), QStringLiteral("&Hilfe"));
    ok = knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    abbv = knopf(QStringLiteral("abbv"), QStringLiteral("&Schließen"));
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(fensterbau::rahmen(QStringLiteral("Sonstige zu listende Daten"), weitere));
    rechts->addWidget(Label1[0]);
    rechts->addStretch();
    rechts->addLayout(fensterbau::knopfreihe({hilfe, ok, abbv}));

    auto* anordnung = new QHBoxLayout(this);
    anordnung->addLayout(links);
    anordnung->addWidget(fensterbau::rahmen(QStringLiteral("Persönliche Daten"), person));
    anordnung->addLayout(rechts);

    connect(ok, &QPushButton::clicked, this, &L_Onlinezebdaten::okKlick);
    connect(abbv, &QPushButton::clicked, this, &L_Onlinezebdaten::abbvKlick);
    connect(hilfe, &QPushButton::clicked, this, [] {
        // hilfezeigen() takes no argument; the topic has to be set in hilfetext beforehand.
        hilfetext = QStringLiteral("L_Onlinezebdaten");
        hilfezeigen();
    });
}

void L_Onlinezebdaten::aktivieren()
{
    fensterbau::mauszeigernormal();
}

Onlineexport::Auswahl L_Onlinezebdaten::auswahl() const
{
    Onlineexport::Auswahl a;
    a.mitglieder = optimtg[1]->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < a.status.size(); ++i)
        a.status[i] = konaktpas[i]->isChecked();
    a.passwort = tpasswort->text();
    for (std::size_t i = 0; i < a.kon.size(); ++i)
        a.kon[i] = kon[i]->isChecked();
    return a;
}

// The reverse of auswahl(). Any value of `mitglieder` other than 1 selects "Alle Mitglieder", so
// an unexpected number cannot index past the two buttons.
void L_Onlinezebdaten::auswahlzeigen(const Onlineexport::Auswahl& a)
{
    optimtg[std::size_t(a.mitglieder == 1 ? 1 : 0)]->setChecked(true);
    for (std::size_t i = 0; i < a.status.size(); ++i)
        konaktpas[i]->setChecked(a.status[i]);
    tpasswort->setText(a.passwort);
    for (std::size_t i = 0; i < a.kon.size(); ++i)
        kon[i]->setChecked(a.kon[i]);
}

// Index 3, for example, is not below 2, so the range runs from personenfelder up to but not
// including feldanzahl; 3 % 2 is 1, so those boxes are cleared. Index 0 ticks the boxes from 0 to
// personenfelder - 1.
void L_Onlinezebdaten::allepersonKlick(int index)
{
    const bool personen = index < 2;
    const int von = personen ? 0 : Onlineexport::personenfelder;
    const int bis = personen ? Onlineexport::personenfelder : Onlineexport::feldanzahl;
    for (int i = von; i < bis; ++i)
        kon[std::size_t(i)]->setChecked(index % 2 == 0);
}

void L_Onlinezebdaten::okKlick()
{
    // One snapshot serves the check, the file path and the writing, so all three work on the same
    // entries.
    const Onlineexport::Auswahl a = auswahl();
    // An empty text means the choice is accepted. Otherwise the message is shown and the window
    // stays open for correction, with nothing written.
    const QString fehler = Onlineexport::pruefen(a);
    if (!fehler.isEmpty()) {
        meldung(fehler, Symbol::Information);
        return;
    }
    // The path is derived from the password, so it is formed only after the check has passed.
    const QString pfad = Onlineexport::dateipfad(a.passwort);
    QString grund;
    if (!Onlineexport::schreiben(m_db, a, berechnungsdatum, pfad, &grund)) {
        // The reason goes on a line of its own, and only when schreiben() supplied one.
        meldung(QStringLiteral("Die Datei ") + pfad + QStringLiteral(" konnte nicht geschrieben werden.")
                    + (grund.isEmpty() ? QString() : zeilenumbruch + grund),
                Symbol::Warnung);
        return;
    }
    meldung(QStringLiteral("Die Datei ") + pfad + QStringLiteral(" wurde erzeugt. Bitte gehen Sie unter ") + onlineadresse()
                + QStringLiteral(" und laden Sie die Datei hoch, um dauerhauft darauf zuzugreifen."),
            Symbol::Information);
}

// Saves the choice as it stands, without the check that okKlick() makes, so an unfinished entry
// can be kept too. A failed save is reported but does not stop the window from closing.
void L_Onlinezebdaten::abbvKlick()
{
    const QString pfad = Onlineexport::einstellungspfad();
    if (QString fehler; !Onlineexport::einstellungenschreiben(pfad, auswahl(), &fehler))
        meldung(Textdatei::schreibfehlermeldung(
                    QStringLiteral("Die Einstellungen konnten nicht in ") + pfad + QStringLiteral(" gespeichert werden."),
                    fehler),
                Symbol::Warnung);
    done(QDialog::Accepted);
}

void onlineexportzeigen(QWidget* parent)
{
    const Zugriffsrechte rechte = Zugriffsrechte::aktuell();
    // Both rights are needed, seeing the member lists and writing the club's files, because the
    // export reads the one and creates the other. A refusal returns before the constructor opens
    // the database.
    if (!anmeldungErlaubt(rechte.vereinslistenSehen() && rechte.vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Mitgliedsdaten exportiert werden.")))
        return;
    // The wait cursor covers the constructor, which opens the database and reads the settings. It
    // is taken back before the geladen() test, so it is also gone when the window is not shown.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    L_Onlinezebdaten fenster(parent);
    QApplication::restoreOverrideCursor();
    if (fenster.geladen())
        modalzeigen(fenster);
}
