#pragma once

#include <QFile>
#include <QString>
#include <QVector>

#include <cstdint>
#include <optional>

// A check of a Jet file's page references, made before libmdb reads a
// table: libmdb reads a page past the end of a cut copy as garbage and can
// then loop without end, so every page a table's definition and usage map
// name must lie inside the file first.
class JetSeiten
{
public:
    // `seitengroesse`: 2048 for Jet 3, 4096 for Jet 4.
    JetSeiten(const QString& pfad, int seitengroesse, bool jet3);

    // The empty text when the table whose definition starts on page
    // `definitionsseite` names only pages inside the file, and its usage
    // map only map pages; else what is wrong, in German.
    QString tabellepruefen(std::uint32_t definitionsseite);
    // Whether the last fault found was a page the file lacks (a cut copy,
    // which no repair makes whole) rather than a damaged one.
    bool unvollstaendig() const { return m_unvollstaendig; }

    // The empty text when the memo whose field in a row is `feld` (its
    // 12-byte header, then the text when it stays in the row) holds
    // exactly the bytes its header states: in the row, on one long-value
    // page or on a chain of them. Else what is wrong, in German ("seine
    // Seitenkette läuft im Kreis"). A header that claims more than the
    // file holds is refused before any page is read. libmdb hands over a
    // cut, looping or dangling chain as a shorter or repeated text, or as
    // none, so each memo is checked here before libmdb reads it.
    QString langwertpruefen(const QByteArray& feld);

    // The rows a scan of the table whose definition starts on page
    // `definitionsseite` finds, by the format's own rule, each as the page
    // number times 256 plus the row's number of the place that holds its
    // data. A row's place on a data page carries two flags in its offset:
    // 0x8000 marks a place no scan reads (a deleted row, or the data of a
    // row that moved there), 0x4000 a row that moved: its place then holds
    // the row number and the three-byte page of where it lies now, which
    // may have moved on again. The pages are those of the table's usage
    // map that are data pages of the table, in the map's order.
    struct Zeilenverzeichnis
    {
        QVector<std::uint32_t> zeilen;
        // The places flagged 0x8000 alone that hold no moved row's data: the
        // rows marked deleted (and stale copies of changed ones), which a
        // definition that counts more rows than were found may have lost.
        QVector<std::uint32_t> geloeschte;
        QString fehler; // in German, when a moved row's pointer leads nowhere or in a circle
    };
    Zeilenverzeichnis zeilenverzeichnis(std::uint32_t definitionsseite);

private:
    // A row's place on a data page: the flags of its offset, the page's
    // owner, its bytes.
    struct Platz
    {
        std::uint16_t flaggen = 0;
        std::uint32_t besitzer = 0;
        QByteArray daten;
    };

    std::optional<QByteArray> seite(std::uint32_t nummer);
    std::optional<Platz> platz(std::uint32_t seitenzeile);
    std::optional<QByteArray> zeile(std::uint32_t seitenzeile);
    std::optional<QVector<std::uint32_t>> belegung(std::uint32_t seitenzeile, QString* fehler);
    QString belegungpruefen(std::uint32_t seitenzeile);
    QString verweisfolgen(std::uint32_t verweisplatz, std::uint32_t besitzer, std::uint32_t* ziel);
    int zaehlerstelle() const { return m_jet3 ? 8 : 12; }
    QString seitepruefen(std::uint32_t nummer) const;
    QString kettepruefen(std::uint32_t verweis, std::uint32_t laenge);

    QFile m_datei;
    int m_groesse;
    bool m_jet3;
    std::uint32_t m_anzahl = 0;
    mutable bool m_unvollstaendig = false;
};
