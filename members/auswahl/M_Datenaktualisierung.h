#pragma once

#include "platform/Datenbank.h"

#include <QDialog>
#include <QElapsedTimer>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QLabel;
class QProgressBar;
class QRadioButton;
class roCommand;
namespace Datenanpassung {
struct Beobachtung;
}

// "Automatische Datenanpassung für Klassen, Beiträge etc.": brings class
// and yearly amounts of the main list's members (all or the selected) into
// line with the class table and the fee rates, and shows the report of the
// changes. The rules are `Datenanpassung`'s; the window holds the choices
// and shows the progress.
class M_Datenaktualisierung : public QDialog
{
    Q_OBJECT

public:
    explicit M_Datenaktualisierung(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    // False when the database could not be opened (the user was told).
    bool geladen() const { return m_db.istOffen(); }
    void aktivieren();

    std::array<QRadioButton*, 2> opti{};
    std::array<QCheckBox*, 7> kon{};
    std::array<QLabel*, 14> bez{};
    QProgressBar* meter = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    QLayout* auswahlBauen();
    QWidget* beobachtungBauen();
    void optionenZeigen();
    void okGeklickt();
    void hilfeGeklickt();
    void beobachten(const Datenanpassung::Beobachtung& b);
    void laufBeenden();

    const Mitgliederlistenzugriff& m_liste;
    Datenbank m_db;
    QElapsedTimer m_letzteAnzeige;
};

// The menu item "Automatische Datenaktualisierung": opens the window while
// the class table has a class, else says there is none.
void datenaktualisierungoeffnen(const Mitgliederlistenzugriff& liste, QWidget* parent);
// The class editor's hand-over: opens the window on the table as it stands.
void datenaktualisierungzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
