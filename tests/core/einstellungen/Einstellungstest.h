#pragma once

#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "support/Testumgebung.h"

// A fresh data folder and database made by the start-up (which reads the
// settings); a settings window a test loads is unloaded after it.
class Einstellungstest : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;
};
