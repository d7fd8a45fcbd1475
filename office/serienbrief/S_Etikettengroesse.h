#pragma once

#include "office/serienbrief/Etikettenwerte.h"

#include <QDialog>

#include <array>

class roCommand;
class sevText;

// "Etikettengröße festlegen": the twelve values of a label sheet. The
// serial-letter window loads it hidden, shows it modally and unloads it
// with itself; closing only hides it, so its fields stay the live values
// that the letter file stores and the label print reads and moves on.
class S_Etikettengroesse : public QDialog
{
    Q_OBJECT

public:
    // Loads the values of the label file (defaults where it has none).
    explicit S_Etikettengroesse(QWidget* parent = nullptr);

    void aktivieren();
    // The rule of the field that the user leaves.
    void feldVerlassen(int i);
    // "&Schließen": the size check, then the dialog hides.
    void schliessenKlick();

    // The fields' values; after a change of `werte()` from outside,
    // `werteZeigen` puts them into the fields.
    Etikettenwerte& werte() { return m_werte; }
    void werteZeigen();

    std::array<sevText*, Etikettenwerte::anzahl> t{};
    roCommand* befehl1 = nullptr;
    roCommand* hilfe = nullptr;
    roCommand* ok = nullptr;

public slots:
    void reject() override; // the close box closes like "&Schließen"

private:
    QWidget* abstaendeBauen();
    QWidget* bogenBauen();

    Etikettenwerte m_werte;
    bool m_zeigt = false;
};
