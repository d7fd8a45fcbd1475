#pragma once

#include "platform/Betrag.h"

#include <QString>

class Datenbank;

// Besides the journal `Finanzen`, each member keeps the open amount of each
// booking kind ("B" fees, "K" costs, "S" duty hours) in a column of its own.
// Whoever adds or changes a booking moves that column by the booking's
// claim less its payment; an empty open amount counts as 0. Other kinds
// move nothing. False when the database refused.
bool offenenbetragbewegen(Datenbank& db, int mitglied, const QString& art, Betrag aenderung);
