#pragma once

#include "core/einstellungen/Einstellungsobjekt.h"
#include "support/Testumgebung.h"

// A fresh data folder and database made by the start-up (which loads the
// settings window); the window is unloaded after each test, so no test sees
// another's settings.
class Einstellungstest : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;
};
