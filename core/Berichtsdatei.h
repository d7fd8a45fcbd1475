#pragma once

#include <QString>

// A report file in the making: the report module collects its text here and
// writes it at the end, UTF-8 marked by the byte-order mark (a report is
// read only by the program's viewer, and every letter of a name stays)
// with CR LF line ends, through a
// temporary file that replaces the old report only when complete. A bare
// file name is taken in the working folder, as `listendatei` expects.
class Berichtsdatei
{
public:
    explicit Berichtsdatei(QString pfad);
    ~Berichtsdatei(); // a report begun but not closed leaves no temporary file
    Berichtsdatei(const Berichtsdatei&) = delete;
    Berichtsdatei& operator=(const Berichtsdatei&) = delete;

    const QString& pfad() const { return m_pfad; }
    // The text not yet written: all of it, unless the report goes out
    // piece by piece.
    const QString& inhalt() const { return m_inhalt; }

    // From here on the text goes to the temporary file whenever about
    // `stueck` characters have gathered, so a long report never stands in
    // memory whole; the old report stays under its name until `schliessen`.
    void nachUndNach(qsizetype stueck = 1 << 16);

    void text(const QString& text);            // without a line end
    void text(QStringView text);
    void zeile(const QString& text = QString()); // followed by CR LF
    // One cell of a row as berichtszeile() writes it: the text as
    // berichtszelle() makes it, then "|"; zeile() ends the row. For a
    // report of many rows, without a text of its own for each cell and row.
    void zelle(QStringView text);

    // Writes the file. False when it could not be written; an older file of
    // that name then stays as it was, and `fehler` says why.
    bool schliessen();
    // Why the file could not be written: the step, the file by its name and
    // the system's reason for that step.
    const QString& fehler() const { return m_fehler; }

private:
    // Room for that many characters more at the end of the text: where
    // to write them. The text grows by a share of itself, as by appending.
    QChar* platz(qsizetype anzahl);
    void vielleichtAbgeben();
    bool abgeben(bool amEnde);
    void verwerfen();

    QString m_pfad;
    QString m_inhalt;
    qsizetype m_stueck = 0; // 0: the text is written whole at the end
    int m_fd = -1;          // the temporary file once a piece is written
    bool m_fehlgeschlagen = false;
    QString m_fehler;
    QByteArray m_bytes; // a piece's bytes, the room kept for the next
};

// A text for one cell of a "|"-separated report or side file. Whatever a
// user typed stays one cell on one line: "|" shows as "¦", line breaks and
// tabs as blanks. Every report builds its cells through here.
QString berichtszelle(const QString& text);
// The cells as one row: each through `berichtszelle`, each ended by "|".
QString berichtszeile(const QStringList& zellen);

// The head of every report as it stands for the given settings: the header
// text when it is not blank, then "   Datum: " and `berechnungsdatum` with a
// line end when the date is wanted, then two line ends more when either of
// the two was written.
void listenkopfschreiben(Berichtsdatei& datei, const QString& kopftext, bool kopfdatum);

// The same with the header text and "Datum schreiben" of the settings.
void listenkopfschreiben(Berichtsdatei& datei);
