#pragma once

#include <QString>
#include <QStringList>

// The faults of an input check, collected before anything is written and
// shown together: the heading that names the refused step and ends in
// "weil...", an empty line, then one line per fault beginning with "...".
class Fehlersammlung
{
public:
    explicit Fehlersammlung(QString ueberschrift, QStringList zeilen = {});

    // Adds the line when `fehlerhaft` is true.
    void pruefen(bool fehlerhaft, const QString& zeile);
    void hinzufuegen(const QString& zeile);

    bool leer() const { return m_zeilen.isEmpty(); }
    const QStringList& zeilen() const { return m_zeilen; }
    QString meldungstext() const;
    // Shows the message when there is a fault; true when it did.
    bool fehlerzeigen() const;

private:
    QString m_ueberschrift;
    QStringList m_zeilen;
};

// Shows the faults under their heading; empty lines are no faults. False
// when there were faults.
bool eingabefehlerzeigen(const QString& ueberschrift, const QStringList& fehler);

// The lines of a list in a message, one a line: the first `hoechstens`,
// then "... und 280 weitere" for the rest, so a long list keeps the box
// on the screen.
QString meldungszeilen(const QStringList& zeilen, qsizetype hoechstens);
