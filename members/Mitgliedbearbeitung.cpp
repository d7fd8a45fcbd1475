#include "members/Mitgliedbearbeitung.h"

#include "core/Mitgliederlistenzugriff.h"
#include "core/Programmvariablen.h"
#include "core/hilfe/Dialograhmen.h"
#include "members/M_Mitgliedereingabe.h"
#include "platform/Dialoge.h"
#include "platform/controls/roListBox.h"

#include <QApplication>

namespace {

// The list widget seen through the list interface; re-reading is left to
// the main window's activation, which `listenaktualisierung` asks for.
class Listenfeldzugriff : public Mitgliederlistenzugriff
{
public:
    explicit Listenfeldzugriff(roListBox& roli) : m_roli(roli) {}

    int zeilenanzahl() const override { return m_roli.zeilenanzahl(); }
    int aktuelleZeile() const override { return m_roli.aktuelleZeile(); }
    void aktuelleZeileSetzen(int zeile) override { m_roli.setAktuelleZeile(zeile); }
    int mitgliedsnummer(int zeile) const override { return m_roli.zelltext(zeile, 1).toInt(); }
    QString name(int zeile) const override { return m_roli.zelltext(zeile, 2); }
    QString vorname(int zeile) const override { return m_roli.zelltext(zeile, 3); }
    int zeileVon(int id) const override
    {
        for (int zeile = 1; zeile <= zeilenanzahl(); ++zeile)
            if (mitgliedsnummer(zeile) == id)
                return zeile;
        return 0;
    }
    QVector<int> markierteZeilen() const override { return {}; }
    bool selektiert(int) const override { return false; }
    void mitgliedNeuLesen(int) override {}
    void alleNeuLesen() override {}

private:
    roListBox& m_roli;
};

} // namespace

void mitgliedbearbeiten(int modus, Mitgliederlistenzugriff& liste, QWidget* parent)
{
    aufrufmodus = modus;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    M_Mitgliedereingabe fenster(liste, parent);
    if (fenster.geladen()) {
        fenster.aktivieren();
        modalzeigen(fenster);
    }
    mauszeigernormal();
}

void mitgliedbearbeiten(int modus, roListBox& roli)
{
    Listenfeldzugriff liste(roli);
    mitgliedbearbeiten(modus, liste, roli.window());
}
