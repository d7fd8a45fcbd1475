#pragma once

#include <QByteArray>
#include <QString>

// A whole file replaced as Dateiersetzung::schreiben replaces it (built
// beside its final name, synced, renamed over it in one step), its content
// handed over piece by piece while it is being built: a file of many
// thousand records never stands in memory whole. Until `fertigstellen`
// succeeds the target is as it was; a stream given up (destroyed
// unfinished, or after a failure) removes what it had built.
class Dateistrom
{
public:
    explicit Dateistrom(QString ziel);
    ~Dateistrom();
    Dateistrom(const Dateistrom&) = delete;
    Dateistrom& operator=(const Dateistrom&) = delete;

    // Small pieces are gathered to a block before they go to the file; a
    // piece of at least this size goes as it is, without a copy.
    static constexpr qsizetype blockgroesse = 1 << 18;

    // Appends to the content. False once anything failed; fehler() says why.
    bool schreiben(QByteArrayView stueck);
    // Puts the complete content in place of the target. False (the target
    // as it was) on failure.
    bool fertigstellen();

    QString fehler() const { return m_fehler; }

private:
    bool oeffnen();
    bool leeren();
    bool bytesSchreiben(QByteArrayView bytes);
    void aufgeben();

    QString m_ziel;
    QString m_zwischen;
    QByteArray m_puffer;
    QString m_fehler;
    int m_fd = -1;
    bool m_gescheitert = false;
    bool m_fertig = false;
};
