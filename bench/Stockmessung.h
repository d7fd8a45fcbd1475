#pragma once

// The stock windows that grow with the club or their book: the ammunition
// book and the serving-person window fill their name pick lists from a
// main list of n members, the goods window opens a file of n bookings.
// Each with Google Benchmark's fit of its growth.
void stockRegistrieren();
