/*
 * Keeps a serial letter as plain text lines and reads it back by position alone. zeilen() fixes
 * the order, schreiben() writes it and lesen() picks the same positions, so a change to one side
 * needs the other.
 */
#include "office/serienbrief/Serienbriefdatei.h"

#include "core/Textdatei.h"
#include "core/Zeilendatei.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Counts 1 version line, 2 font lines and 12 label values, so the letter text begins at index 15.
constexpr int kopfzeilen = 15;

} // namespace

namespace Serienbriefdatei {

QStringList zeilen(const Serienbrief& brief)
{
    QStringList ergebnis{QStringLiteral("ZEB 7.0"), brief.schriftname, brief.schriftgroesse};
    // value(i) gives an empty text for a missing entry, so twelve lines are written even for a
    // shorter list and the text keeps its place.
    for (int i = 0; i < 12; ++i)
        ergebnis.append(brief.etikettenwerte.value(i));
    ergebnis.append(textzeilen(brief.text));
    return ergebnis;
}

bool schreiben(const QString& pfad, const Serienbrief& brief, QString* fehler)
{
    return zeilendateischreiben(pfad, zeilen(brief), fehler, Textdatei::Kodierung::utf8);
}

bool lesen(const QString& pfad, Serienbrief& brief, QString& fehler)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Die Datei ") + QFileInfo(pfad).fileName()
                 + QStringLiteral(" konnte nicht gelesen werden.");
        return false;
    }
    const QByteArray inhalt = datei.readAll();
    const QStringList zeilen = Textdatei::zeilenteilen(inhalt);
    if (zeilen.size() < kopfzeilen) {
        fehler = QStringLiteral("Die Datei ") + QFileInfo(pfad).fileName()
                 + QStringLiteral(" ist kein vollständiger Serienbrief und wurde nicht geladen.");
        return false;
    }
    // `brief` is first touched here, so a failed read leaves the caller's letter as it was.
    brief.schriftname = zeilen[1];
    brief.schriftgroesse = zeilen[2];
    brief.etikettenwerte = zeilen.mid(3, 12);
    // Every line after the head is a line of the text; the file's last line
    // end closes the text and adds no empty line of its own.
    brief.text = zeilen.mid(kopfzeilen).join(QLatin1Char('\n'));
    return true;
}

} // namespace Serienbriefdatei
