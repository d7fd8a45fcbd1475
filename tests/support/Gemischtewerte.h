#pragma once

#include "platform/Datenbank.h"

#include <QTemporaryDir>
#include <QVariantList>

#include <gtest/gtest.h>

// Values of every kind in no order: Null twice, whole and decimal numbers
// (3 and 3.0, two beyond a double's whole numbers), texts with the German
// order's ties ("Apfel" twice, "apfel", "äpfel", "ss" and "ß", "Œuvre"
// and "oeuvre"), dates as texts, the empty text, bytes.
QVariantList gemischteWerte();

// A database with the table "Werte": the values above in a column without
// a kind of its own (`Wert`, so that each keeps the kind it was stored
// with) and each row's number from 1 (`Nummer`).
class Gemischtewertetest : public ::testing::Test
{
protected:
    QTemporaryDir ordner;
    Datenbank db;

    void SetUp() override;
};
