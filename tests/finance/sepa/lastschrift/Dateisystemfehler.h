#pragma once

#include <QByteArray>
#include <QString>

// While it lives, the system refuses one step at exactly one path with
// `fehlernummer`, as a failing or read-only disk answers it: removing the
// file there (unlink) or renaming a file onto it (rename). The program's
// file layer fails its other steps on request
// (Schreibpunkte::fehlervortaeuschen); these two are refused below it, in
// this test program's own unlink() and rename(), which hand every other
// call on to the system's. One at a time.
class Dateisystemfehler
{
public:
    enum class Schritt { entfernen, umbenennen };
    Dateisystemfehler(Schritt schritt, const QString& pfad, int fehlernummer);
    ~Dateisystemfehler();
    Dateisystemfehler(const Dateisystemfehler&) = delete;
    Dateisystemfehler& operator=(const Dateisystemfehler&) = delete;

    // Whether the step at `pfad` (as the system gets it) is refused; errno
    // then says why.
    bool verweigert(Schritt schritt, const char* pfad) const;

private:
    Schritt m_schritt;
    QByteArray m_pfad;
    int m_fehlernummer;
};
