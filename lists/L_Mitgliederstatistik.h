#pragma once

#include "lists/Vereinsstatistik.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QProgressBar;
class QRadioButton;
class roCommand;
class roListBox;
class sevText;

// "Vereins-Statistik / Meldelisten": the club's age groups with their
// editor, and the statistics "S_STAT.TXT". The age groups are written to
// their file at every "&OK" and when "&Schließen" closes the window; a
// login that may not write the club's files sees them with the editor
// locked, as nothing it changed would be kept. The rules are those of
// `Altersgruppen` and `Vereinsstatistik`.
class L_Mitgliederstatistik : public QDialog
{
    Q_OBJECT

public:
    explicit L_Mitgliederstatistik(QWidget* parent = nullptr);

    void aktivieren();
    void okKlick();
    void abbvKlick();
    void einfuegenKlick(int index); // 0 insert, 1 change, 2 delete
    void jahreszahlKlick(int index); // 0 one year up, 1 one year down
    void altersgruppeanzeigen();

    Statistikwahl wahl() const;
    QVector<Altersgruppe> altersgruppen() const;

    roListBox* li = nullptr;
    std::array<sevText*, 5> t{};
    sevText* kom = nullptr; // kom(0), the sex
    std::array<roCommand*, 3> einfuegen{};
    std::array<roCommand*, 2> jahreszahl{};
    std::array<QRadioButton*, 2> optimtg{};
    std::array<QCheckBox*, 4> konaktpas{};
    std::array<QCheckBox*, 6> konstat{};
    std::array<QRadioButton*, 2> optilist{};
    QProgressBar* meter = nullptr;
    roCommand* letzteliste = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

private:
    const bool m_gruppenAendern;
    QWidget* gruppenBauen();
    QWidget* wahlBauen();
    void gruppeneditorSperren();
    void wahlZeigen(const Statistikwahl& w);
    void altersgruppenSpeichern();
    void listeSetzen(const QVector<Altersgruppe>& gruppen);
};

// The menu item "&Vereins-Statistik / Meldelisten".
void mitgliederstatistikzeigen(QWidget* parent);
