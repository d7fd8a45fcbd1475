#pragma once

#include <gtest/gtest.h>

// Every test starts from the program-wide state of a new program run.
class Programmzustand : public ::testing::Test
{
protected:
    void SetUp() override;
};

// The same for a table of cases.
template <typename Fall>
class ProgrammzustandMitFall : public Programmzustand, public ::testing::WithParamInterface<Fall>
{
};
