#pragma once

#include "members/Mitgliedsreiter.h"

// A tab for a member's detail rows (honours, careers, weapons, results,
// pins, teams) that is not built yet: empty and unavailable.
class Detailreiter : public Mitgliedsreiter
{
    Q_OBJECT

public:
    using Mitgliedsreiter::Mitgliedsreiter;
};
