#pragma once

#include "members/Mitgliedsreiter.h"

class roCommand;

// The tab "Finanz-      buchungen": the member's fee, hour and cost
// bookings. Only its range-fee transfer button stands so far, so the tab
// stays unavailable.
class Finanzbuchungen : public Mitgliedsreiter
{
    Q_OBJECT

public:
    explicit Finanzbuchungen(QWidget* parent = nullptr);

    void aenderungenSperren() override;

    roCommand* standgeldumbuchen = nullptr;
};
