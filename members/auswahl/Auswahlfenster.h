#pragma once

#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"

#include <QApplication>
#include <QString>
#include <QVector>

#include <utility>

class Datenbank;
class Mitgliederlistenzugriff;
class QWidget;
class sevText;

// What the search, selection and adjustment windows share.
namespace auswahlfenster {

// Opens the window's own connection to the club database; says why not.
bool datenbankoeffnen(Datenbank& db);

// Shows a window of these modally, with the hourglass while it loads.
template <typename Fenster, typename... Argumente>
void zeigen(Argumente&&... argumente)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Fenster fenster(std::forward<Argumente>(argumente)...);
    if (fenster.geladen()) {
        fenster.aktivieren();
        modalzeigen(fenster);
    }
    fensterbau::mauszeigernormal();
}

// The text field "Selektiertext" (at most 30 characters) and the drop-down
// "Feldauswahl" of the columns that may be searched, which starts on the
// first of them.
class Spaltenwahl
{
public:
    Spaltenwahl(const Mitgliederlistenzugriff& liste, QWidget* eltern);

    sevText* t0 = nullptr;    // "t_0"
    sevText* kombi = nullptr; // "kombi"

    int spalte() const; // the main list's column of the chosen entry, 0 for none

private:
    QVector<int> m_spalten;
};

} // namespace auswahlfenster
