#pragma once

#include "support/Testumgebung.h"

#include <QString>

// A fresh data folder that is also the working folder, where the bare
// report names land, for the windows that keep their own documents.
class Dokumentumgebung : public Testumgebung
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    QString m_arbeitsordner;
};

// S_Dateispeichern answers with `name`, or is closed without one.
void namensdialogSkripten(GeskripteteDialoge& dialoge, const QString& name);
