#pragma once

#include "platform/Laufwerke.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class roCommand;

// What a window that replaces the data folder needs of the main window.
struct Laufanschluss
{
    std::function<void()> verbindungschliessen; // closes the main window's connection and recordset
    std::function<void()> verbindungoeffnen;    // opens them again when the step did not happen
    std::function<void()> beendenvorbereiten;   // the orderly end's writing, then everything closed
    std::function<void()> beenden;              // ends the program run at once
};

// "Daten kopieren (Sicherungsdisketten erstellen)": backups of the data
// folder, their restore, their copies on a drive and their trimming. The
// rules live in Datensicherung.
class O_Datensicherung : public QDialog
{
    Q_OBJECT

public:
    explicit O_Datensicherung(Laufanschluss anschluss, QWidget* parent = nullptr);
    ~O_Datensicherung() override;

    void aktivieren();

    std::array<QLabel*, 2> Bezeichnung1{};
    QListWidget* datei1 = nullptr;
    QListWidget* datei2 = nullptr;
    QComboBox* drive = nullptr;
    QProgressBar* meter = nullptr;
    std::array<roCommand*, 2> sichern{};
    std::array<roCommand*, 2> lwakopie{};
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;

    void sichernKlick();
    void rueckgewinnenKlick();
    void nachLaufwerkKlick();
    void vonLaufwerkKlick();
    void abbvKlick();

private:
    void aufbauen();
    void sicherungenlesen();
    QString laufwerkswurzel() const;
    // The marked backup (the newest when none is marked), after the
    // question when it is not the newest; empty to stop.
    QString sicherungwaehlen(const QString& rueckfrage);
    void laufwerksfehler(const QString& fehler);

    Laufanschluss m_anschluss;
    QVector<Laufwerk> m_laufwerke;
};

// The menu item "Daten sichern / &rückgewinnen".
void datensicherungzeigen(Laufanschluss anschluss, QWidget* parent);
