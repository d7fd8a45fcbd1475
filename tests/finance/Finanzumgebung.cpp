/*
 * Works the account window through its own fields and click handlers, so tests enter accounts and
 * bookings by the window's code and read them back from its list.
 */
#include "finance/Finanzumgebung.h"

#include "finance/F_Kontostartmodul.h"
#include "platform/controls/roListBox.h"
#include "platform/controls/sevText.h"

void Finanzumgebung::kontoanlegen(F_Kontostartmodul& fenster, GeskripteteDialoge& dialoge, const QString& name,
                                  const QString& anfang)
{
    // Must be set before neueskontoKlick(), during which it runs; a window of another type makes
    // the reference cast throw std::bad_cast.
    dialoge.fensterbehandlung = [&](QWidget& w) {
        auto& neu = dynamic_cast<F_KontoNeu&>(w);
        neu.t->setText(name);
        neu.tz->setText(anfang);
        neu.okKlick();
        // Leaves the dialog when okKlick() did not close it as accepted.
        if (neu.isVisible() || neu.result() != QDialog::Accepted)
            neu.beendenKlick();
    };
    fenster.neueskontoKlick();
    // The lambda refers to this call's parameters, so it must not outlast the call.
    dialoge.fensterbehandlung = nullptr;
}

void Finanzumgebung::buchen(F_Kontostartmodul& fenster, const QString& datum, const QString& gruppe,
                            const QString& zweck, const QString& einnahme, const QString& ausgabe,
                            const QString& beleg)
{
    // All six fields are overwritten, so an omitted beleg blanks the previous booking's text.
    fenster.tdat[0]->setText(datum);
    fenster.kom[1]->setText(gruppe);
    fenster.kom[2]->setText(zweck);
    fenster.tz[0]->setText(einnahme);
    fenster.tz[1]->setText(ausgabe);
    fenster.tz[2]->setText(beleg);
    fenster.lineuKlick(0);
}

QStringList Finanzumgebung::listenzeilen(const F_Kontostartmodul& fenster)
{
    QStringList zeilen;
    // Rows count from 1, so the last index is zeilenanzahl() itself.
    for (int r = 1; r <= fenster.li->zeilenanzahl(); ++r)
        zeilen << fenster.li->zeilentext(r);
    return zeilen;
}
