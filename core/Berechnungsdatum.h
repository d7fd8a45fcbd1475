#pragma once

#include <QString>

// Reference date "dd.mm.yyyy" of all age, class and default-date logic.

extern QString berechnungsdatum;
