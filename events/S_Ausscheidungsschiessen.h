#pragma once

#include "events/Ausscheidung.h"

#include <QDialog>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class roCommand;

// "Ausscheidungs-Schießen": the bracket of sixteen shooters. Every field
// left carries the better shooter of each pair on; the rules are in
// Ausscheidung. A bracket is kept as "<name>.aus" in the data folder.
class S_Ausscheidungsschiessen : public QDialog
{
    Q_OBJECT

public:
    explicit S_Ausscheidungsschiessen(QWidget* parent = nullptr);

    // Name and value fields of stage 0 (16 seats) to 3 (final); the
    // winner line is ts2(2).
    std::array<std::vector<QLineEdit*>, Ausscheidung::stufenanzahl> ts;
    std::array<std::vector<QLineEdit*>, Ausscheidung::stufenanzahl> tz;
    QLineEdit* gewinner = nullptr;
    std::array<QRadioButton*, 2> sortierung{};
    QComboBox* kom = nullptr;
    QLineEdit* tdatei = nullptr;
    roCommand* laden = nullptr;
    roCommand* sichern = nullptr;
    roCommand* drucken = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* abbv = nullptr;
    std::array<QGroupBox*, 3> rahmen{}; // file load, file save, "Sortierung"

    void aktivieren();
    Ausscheidung::Bogen bogen() const;
    void ausscheidungberechnen();
    void ausscheidungsdateienlisten();
    void nameVerlassen(int stufe, int platz);
    void wertVerlassen(int stufe, int platz);
    void sortierungKlick();
    void ladenKlick();
    void sichernKlick();
    void druckenKlick();
    void hilfeKlick();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    QWidget* m_bogen = nullptr; // the sheet with the seats and the bracket lines
    void aufbauen();
    void anzeigen(const Ausscheidung::Bogen& b);

    QString m_eigenername; // the bracket's own file name: loaded or last saved
};

// The menu item "&Ausscheidungs-Schießen".
void ausscheidungzeigen(QWidget* parent);
