#pragma once

#include "lists/Listenmitglieder.h"

#include <QString>

#include <array>
#include <functional>

class Berichtsdatei;
class Datenbank;
class QCheckBox;
class QDialog;
class QProgressBar;
class QRadioButton;
class QWidget;
class roCommand;

// What the list windows share: their four buttons, the member choice and
// status frames, the progress bar and the last step of a run.

struct Berichtsknoepfe
{
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;
};

// "Letzte &Liste", "&Hilfe", "&OK", "&Schließen". "Letzte &Liste" shows the
// viewer on `listendatei` and then runs `aktivieren`; "&Hilfe" shows the
// window's help section.
Berichtsknoepfe berichtsknoepfebauen(QDialog& fenster, const QString& fenstername,
                                     const std::function<void()>& aktivieren);

// The frames "Mitglieder-Selektion" (`opti(0)`, `opti(1)`) and "Status"
// with the four status boxes, the exited members' last; `statusnamen` are
// the object names of the four boxes ("kon_0" …) and `statustexte` their
// captions.
QWidget* mitgliederrahmenbauen(std::array<QRadioButton*, 2>& opti, std::array<QCheckBox*, 4>& status,
                               const std::array<QString, 4>& statusnamen, const std::array<QString, 4>& statustexte,
                               const QString& optiname = QStringLiteral("opti"),
                               const QString& selektionstitel = QStringLiteral("Mitglieder-Selektion"),
                               const QString& statustitel = QStringLiteral("Status"));

// The same frames as the member list and the statistics show them: the
// row choice "optimtg" under `selektionstitel`, the boxes "konaktpas(0)" …
// "Aktive Mitglieder" … under "Mitglieder-Status".
QWidget* mitgliederstatusrahmenbauen(std::array<QRadioButton*, 2>& optimtg, std::array<QCheckBox*, 4>& konaktpas,
                                     const QString& selektionstitel);
std::array<QString, 4> statusbeschriftungen(); // "Aktive Mitglieder berücksichtigen" …

void mitgliederwahlzeigen(const Listenmitgliederwahl& wahl, const std::array<QRadioButton*, 2>& opti,
                          const std::array<QCheckBox*, 4>& status);
Listenmitgliederwahl mitgliederwahllesen(const std::array<QRadioButton*, 2>& opti,
                                         const std::array<QCheckBox*, 4>& status);

QProgressBar* fortschrittsbalken();

// Opens the club database; says why when it cannot.
bool listendatenbankoeffnen(Datenbank& db);

// The progress bar over the rows of the main list while `schreiben` runs
// (an empty list shows an empty bar, not a busy one); the hourglass
// meanwhile. Gives what `schreiben` gave.
bool mitfortschritt(QProgressBar& meter, int zeilen, const std::function<bool(const std::function<void(int)>&)>& schreiben);

// The end of a run: `datei` is written; when that fails one message says
// so and the viewer stays closed. Otherwise `hinweis`, when there is one,
// is shown first, then the viewer. True when the viewer was shown.
bool listeausgeben(Berichtsdatei& datei, const QString& hinweis = QString());
