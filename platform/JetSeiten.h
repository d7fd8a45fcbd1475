#pragma once

#include <QFile>
#include <QString>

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
    // `definitionsseite` names only pages inside the file; else what is
    // wrong, in German.
    QString tabellepruefen(std::uint32_t definitionsseite);

    // The empty text when the memo whose field in a row is `feld` (its
    // 12-byte header, then the text when it stays in the row) holds
    // exactly the bytes its header states: in the row, on one long-value
    // page or on a chain of them. Else what is wrong, in German ("seine
    // Seitenkette läuft im Kreis"). A header that claims more than the
    // file holds is refused before any page is read. libmdb hands over a
    // cut, looping or dangling chain as a shorter or repeated text, or as
    // none, so each memo is checked here before libmdb reads it.
    QString langwertpruefen(const QByteArray& feld);

private:
    std::optional<QByteArray> seite(std::uint32_t nummer);
    std::optional<QByteArray> zeile(std::uint32_t seitenzeile);
    QString belegungpruefen(std::uint32_t seitenzeile);
    QString seitepruefen(std::uint32_t nummer) const;
    QString kettepruefen(std::uint32_t verweis, std::uint32_t laenge);

    QFile m_datei;
    int m_groesse;
    bool m_jet3;
    std::uint32_t m_anzahl = 0;
};
