#pragma once

#include <QDialog>

#include <array>

class Mitgliederlistenzugriff;
class QCheckBox;
class QProgressBar;
class QRadioButton;
class roCommand;

// "Notizen listen": the members' notes over the rows of the main list,
// written to "NOTIZLIS.TXT" and shown. Only "&Schließen" keeps the choices.
class L_Notizenlisten : public QDialog
{
    Q_OBJECT

public:
    explicit L_Notizenlisten(const Mitgliederlistenzugriff& liste, QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();
    void abbvKlick();

    std::array<QRadioButton*, 2> opti{};
    std::array<QCheckBox*, 4> kon{};
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    const Mitgliederlistenzugriff& m_liste;
};

// The menu item "&Notizen" and the member editor's list button.
void notizenlistenzeigen(const Mitgliederlistenzugriff& liste, QWidget* parent);
