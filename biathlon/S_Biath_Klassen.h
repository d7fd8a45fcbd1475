#pragma once

#include "biathlon/Biathlonfenster.h"

#include <QStringList>

#include <array>

class roCommand;
class roListBox;
class sevText;

// The event's class list: add, change (carried into the participants of
// the class) and delete class rows, and the standard sets. Its list `li`
// is the live store of the class rows while the hub is open.
class S_Biath_Klassen : public Biathlonfenster
{
    Q_OBJECT

public:
    explicit S_Biath_Klassen(S_Biath_Startmodul& hub);

    roListBox* li = nullptr;
    std::array<sevText*, 2> kom{};
    std::array<sevText*, 5> t{};
    std::array<roCommand*, 3> einfuegen{}; // 0 "Einfügen", 1 "&Löschen", 2 "Ändern"
    std::array<roCommand*, 4> standard{};
    roCommand* beenden = nullptr;

    QStringList klassenzeilen() const;
    void klassenSetzen(const QStringList& zeilen);

    void aktivieren();
    void klasseanzeigen();
    void schiessenVerlassen();
    void einfuegenKlick(int index);
    void standardKlick(int n);
    void schliessen() override;

private:
    void aufbauen();
    void verbinden();
    void einfuegenOderAendern(bool aendern);
    void loeschen();
    QString wettbewerb() const;

    S_Biath_Startmodul& m_hub;
    // A shown row whose competition the pick list does not offer (the
    // standard sets' "Verfolgungskampf") keeps it until the user picks one.
    QString m_gezeigterWettbewerb;
};
