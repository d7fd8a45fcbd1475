#pragma once

#include <QString>

// While it lives, nothing can be made in the folder `ordner` (made when
// missing, mode 0555), as a read-only share or stick refuses it. Root may
// write anywhere: when the tests run as root, this thread meets the rights
// as the account "nobody" meanwhile (setfsuid), and what stands below
// `heim` (the test's home, `ordner` left out) is handed to that account
// first, so the test's own files can still be read and written.
class Schreibschutz
{
public:
    Schreibschutz(const QString& ordner, const QString& heim);
    ~Schreibschutz();
    Schreibschutz(const Schreibschutz&) = delete;
    Schreibschutz& operator=(const Schreibschutz&) = delete;

    // Whether a file really cannot be made in the folder: false where this
    // machine lets the test take no other account's rights.
    bool wirksam() const;

private:
    QString m_ordner;
    bool m_fremdeskonto = false;
};
