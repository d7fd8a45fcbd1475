/*
 * Lets a test work a competition window as a user would: open it, fill the entry line, read the
 * rows back and answer the save dialog. `oeffnen` has to come first, because the entry and row
 * helpers use `fenster` without checking it.
 */
#include "competitions/Wettkampfumgebung.h"

#include "core/Datenordner.h"
#include "core/hilfe/S_Dateispeichern.h"
#include <QLineEdit>
#include "platform/controls/roCommand.h"
#include "core/Textdatei.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

void Wettkampfumgebung::TearDown()
{
    // The window was built with `&liste`, so it is destroyed before the base class tears down its
    // own part.
    fenster.reset();
    Ergebnislistenumgebung::TearDown();
}

Wettkampffenster& Wettkampfumgebung::oeffnen(const Wettkampfart& art)
{
    fenster = std::make_unique<Wettkampffenster>(art, &liste);
    fenster->aktivieren();
    return *fenster;
}

void Wettkampfumgebung::eintragen(const QStringList& felder, int k)
{
    // Nachname, Vorname, Startnr, Ringe, Teiler, Gruppe, Disziplin[, Startgeld]
    for (int i = 0; i < 5; ++i)
        fenster->eingabe->t[i]->setText(felder.value(i));
    // `value` yields an empty text past the end of the list, so a short `felder` clears the
    // remaining inputs.
    fenster->eingabe->kom[0]->setText(felder.value(5));
    fenster->eingabe->kom[1]->setText(felder.value(6));
    // The fee input can be null, depending on the window; the fee is written if both input and
    // value are there.
    if (fenster->eingabe->t[5] && felder.size() > 7)
        fenster->eingabe->t[5]->setText(felder.value(7));
    fenster->eingabe->eingebenKlick(k);
}

QStringList Wettkampfumgebung::zeilen() const
{
    QStringList texte;
    for (int z = 1; z <= fenster->eingabe->roli->zeilenanzahl(); ++z)
        texte << fenster->eingabe->roli->zeilentext(z);
    return texte;
}

QStringList Wettkampfumgebung::dokumentzeilen(const QString& name) const
{
    QStringList inhalt;
    Textdatei::lesen(datenordner + name, inhalt);
    return inhalt;
}

void Wettkampfumgebung::namensdialog(const QString& name, std::function<void()> danach)
{
    // Captured by value, since the handler runs long after this call has returned.
    dialoge.fensterbehandlung = [name, danach](QWidget& w) {
        auto& speichern = dynamic_cast<S_Dateispeichern&>(w);
        speichern.t->eingabefeld()->setText(name);
        speichern.ok->click();
        if (danach)
            danach();
    };
}
