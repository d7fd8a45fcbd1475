#pragma once

#include <QVector>

#include <optional>

class Datenbank;

// The selection mark of one member as it is to be stored.
struct Selektionsmarke
{
    int mitglied = 0; // Mitglieder.ID
    bool selektiert = false;
};

// Stores `Mitglieder.Selektiert` ("X" or the empty text) for every mark, all
// in one transaction. Gives for each mark, in the marks' order, whether its
// member's row was found and written; a member without a row is passed
// over. On a failure nothing is written and the result is empty (the
// database's letzterFehler() says why).
std::optional<QVector<bool>> selektionSpeichern(Datenbank& db, const QVector<Selektionsmarke>& marken);
