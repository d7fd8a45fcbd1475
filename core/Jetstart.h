#pragma once

// A club that moves from the Windows version of this program brings its
// `zeb7.mdb` in Jet (Access) format. The start recognises it and offers to
// convert it into this version's database; the original stays beside it
// as `zeb7_jet_<date>.mdb`.
//
// Asks and converts when `datenbankpfad` is a Jet file. False when the
// conversion failed (the reason shown; the file is as it was) and the start
// must end. True otherwise: converted, not a Jet file, or declined, in which
// case the start's check of the file refuses it as before.
bool jetdatenbankanbieten();
