#pragma once

#include "Auswahlmessung.h"
#include "core/Datenordner.h"

#include <QString>

// The backup of the club of size n's data folder into a zip archive and
// its restore, each beside the Info-ZIP tools on the same files: `zip -6
// -j` packing the files the backup takes, `unzip -o` unpacking the archive.
void sicherungRegistrieren(int n, const QString& datenordner, const Paarregistrierung& paarRegistrieren);
