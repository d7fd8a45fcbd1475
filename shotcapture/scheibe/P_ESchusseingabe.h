#pragma once

#include "shotcapture/scheibe/Einzelschussrechnung.h"

#include <QDialog>

#include <array>

class QLabel;
class QRadioButton;
class roCommand;
class sevText;

// "Einzelschuß-Eingabe": the rings of up to 60 single shots, typed one
// keystroke each ("+" for a ten), with the six series sums, the ring total
// and the tie-break value; OK hands them back to the opener, cancel hands
// back "0000000". The window hides when it closes and stays loaded, so
// its tie-break choice and range last until it is unloaded; each showing
// fills the shot boxes from `schussringe`. The sums are
// `Einzelschussrechnung`'s.
class P_ESchusseingabe : public QDialog
{
    Q_OBJECT

public:
    explicit P_ESchusseingabe(QWidget* parent = nullptr);

    // The loaded window of this program run, loaded at the first call.
    static P_ESchusseingabe& geladen();
    // Unloads it; the next call of `geladen` loads it anew.
    static void entladen();

    // Every showing: the shot boxes from `schussringe`, the focus in the first.
    void aktivieren();
    void summenberechnen();
    void okKlick();
    void abbvKlick();
    void leerenKlick();

    std::array<sevText*, 62> t{};     // 0-59 shots, 60 and 61 the tie-break range
    std::array<QLabel*, 9> esumme{};  // 0-5 series, 6 total, 8 "/", 7 tie-break
    std::array<QLabel*, 7> Label1{};
    std::array<QRadioButton*, 2> opti{};
    QLabel* Bezeichnung1 = nullptr;
    roCommand* leeren = nullptr;
    roCommand* ok = nullptr;
    roCommand* abbv = nullptr;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void reject() override;

private:
    QWidget* schussrahmen();
    QWidget* gesamtrahmen();
    QWidget* ausschussrahmen();
    void feldereinrichten();
    void feldgeaendert(int index);
    void feldbetreten(int index);
    int tastefiltern(int index, int taste);
    Einzelschussrechnung::Felder felder() const;
    void schussfelderschreiben(const std::array<QString, 60>& texte);

    bool m_fuellen = false;
};
