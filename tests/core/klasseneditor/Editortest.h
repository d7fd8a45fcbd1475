#pragma once

#include "support/Testumgebung.h"

#include <QStringList>

#include <vector>

// The editors work on the program-wide tables and write their files into
// the data folder, here the test's own folder.
class Editortest : public Testumgebung
{
protected:
    void SetUp() override;

    // The questions asked so far with their preselected answers, in order.
    std::vector<std::pair<QString, Antwort>> fragen() const;
    QStringList meldungen() const; // the texts of plain messages
};
