#pragma once

#include "biathlon/Biathlonfenster.h"

class roCommand;
class sevText;

// Asks for the name of a new event file. It hands the accepted path back
// only through the current event file setting; the hub writes the file.
class S_Biath_NeueDatei : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_NeueDatei(QWidget* parent);

    sevText* t = nullptr;
    roCommand *ok = nullptr, *beenden = nullptr;

    void aktivieren();
    void okKlick();

    // Whether a typed name may become a file name: letters A to Z and a to
    // z, digits and "_", nothing else.
    static bool nameZulaessig(const QString& name);
    // The existing file of the data folder with that name, letter case
    // ignored; "" when none.
    static QString vorhandeneDatei(const QString& pfad);
};
