#pragma once

#include "finance/sepa/lastschrift/Sepawahl.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Datenbank;

// "Datenträgerdatei erstellen": checks the creditor data and the dates
// (offering corrections, which stay in `wahl`), writes "SEPA-LST.XML" with
// one record per row the bank layer accepts, its note "sepa.htm", copies
// both to the desktop, and only then books what the written rows collect
// as paid, once: the rows' settlements are dropped from "SEPA.DAT" with
// the booking. Talks to the user through the message seam.
class Lastschriftlauf
{
public:
    Lastschriftlauf(Sepawahl& wahl, const QVector<Zahlungszeile>& zeilen);

    // `verbindung` gives the window's database connection (nullptr when it
    // cannot be opened); asked only when there is something to book.
    void ausfuehren(const std::function<Datenbank*()>& verbindung);

    bool dateiGeschrieben() const { return m_geschrieben; }
    // The list after the run: settled rows no longer settle anything.
    bool listeGeaendert() const { return m_listeGeaendert; }
    const QVector<Zahlungszeile>& zeilen() const { return m_zeilen; }

    static QString dateipfad(); // datenordner + "SEPA-LST.XML"
    static QString notizpfad(); // datenordner + "sepa.htm"

private:
    void korrekturenAnbieten();
    QStringList fehlerzeilen() const;
    bool schreiben();
    void ausgleichen(const std::function<Datenbank*()>& verbindung);
    void kopieren();

    Sepawahl& m_wahl;
    QVector<Zahlungszeile> m_zeilen;
    QVector<int> m_geschriebeneZeilen;
    bool m_geschrieben = false;
    bool m_listeGeaendert = false;
};
