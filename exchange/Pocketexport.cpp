/*
 * Turns the club database into TAB-separated text files for the handheld and then offers to copy
 * them there with an external tool. The menu action checks the user's rights, opens the database
 * and has every record file and pick list written in the order of the shared descriptors, stopping
 * at the first failure. Each file's text is built whole in memory, its rows converted value by
 * value according to the descriptor's form, and handed on for encoding and writing only once the
 * query has ended without error. Copying comes last and is optional, so the written files remain
 * whether or not the tool runs.
 */
#include "exchange/Pocketexport.h"

#include "core/Zugriffsrechte.h"
#include "core/KlassenDisziplinen.h"
#include "core/Datenordner.h"
#include "core/Zeilenzeichen.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "exchange/Datenabgleichsdatei.h"
#include "exchange/Pocketdateien.h"
#include "platform/Betrag.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Prozessstart.h"
#include "platform/Vorwaertsabfrage.h"
#include "platform/controls/Sanduhr.h"

#include <QFile>

namespace Pocketexport {

namespace {

using Pocketdateien::Form;

// The result points into `felder`, so that vector must outlive it and stay unchanged. The
// comparison ignores letter case, so a descriptor may spell a column differently from the
// database; a column that is not found gives null.
const Feldinfo* exportfeld(const QVector<Feldinfo>& felder, const char* name)
{
    for (const Feldinfo& f : felder)
        if (f.name.compare(QString::fromUtf8(name), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// The slot a column holds: the number of its text, Null giving 0.
int slotVon(const QVariant& wert)
{
    return int(Pocketdateien::klartextzahl(feldtextlesen(wert)));
}

// Chooses the text by the descriptor's form, not by the value's own type. The Betrag case takes a
// `Betrag` out of the variant, so the value has to come from `programmwert` with the column's
// info.
QString pocketwertschreiben(const QVariant& wert, Form form)
{
    switch (form) {
    case Form::Betrag:
        // A Null amount is written as a default `Betrag`, so the field is not left empty.
        return (wert.isNull() ? Betrag() : wert.value<Betrag>()).text(2, QLatin1Char(','));
    case Form::Disziplin:
        return Pocketdateien::disziplinname(slotVon(wert));
    case Form::Klasse:
        return Pocketdateien::klassenname(slotVon(wert));
    case Form::Buchungsart: {
        const QString art = wert.toString();
        // Only "K" and "S" are told apart; any other content, Null included, travels as "Beitrag".
        return art == QLatin1String("K") ? QStringLiteral("Kosten")
               : art == QLatin1String("S") ? QStringLiteral("Stunden")
                                            : QStringLiteral("Beitrag");
    }
    // The ID takes this path as well: it is the last value of the row, and the import finds the
    // row to change by it.
    default:
        return Datenabgleichsdatei::feldtext(feldtextlesen(wert));
    }
}

bool datenschreiben(const QString& pfad, const QString& text, QString* fehler)
{
    return Dateiersetzung::schreiben(pfad, Textdatei::kodieren(text), fehler);
}

// The descriptor's field order fixes the select list, so one index `i` serves the query's column,
// `infos` and the form alike. `infos` points into the local `felder`, which therefore has to live
// until the loop is done.
bool satzdateischreiben(Datenbank& db, const Pocketdateien::Datei& datei, const QString& pfad, QString* fehler)
{
    const QString tabelle = QString::fromUtf8(datei.tabelle);
    const QVector<Feldinfo> felder = db.felder(tabelle);
    QStringList namen;
    std::vector<const Feldinfo*> infos;
    for (const auto& f : datei.felder) {
        namen << QString::fromUtf8(f.spalte);
        infos.push_back(exportfeld(felder, f.spalte));
    }
    // Condition and order bring their own leading blank (" where ...", " order by ..."), which is
    // why they are joined on without a separator.
    Vorwaertsabfrage abfrage(db, QStringLiteral("select ") + namen.join(QStringLiteral(", ")) + QStringLiteral(" from ")
                                     + tabelle + QString::fromUtf8(datei.exportbedingung)
                                     + QString::fromUtf8(datei.exportordnung));
    QString text;
    while (abfrage.naechste()) {
        for (std::size_t i = 0; i < datei.felder.size(); ++i) {
            text += pocketwertschreiben(abfrage.programmwert(int(i), infos[i]), datei.felder[i].form);
            // The TAB also follows the ID and so opens an empty change mark. With three fields a
            // line reads "a TAB b TAB 7 TAB", which the import splits into four parts, the fourth
            // empty, and skips as unchanged. Without this last TAB it would count the line as
            // incomplete.
            text += QLatin1Char('\t');
        }
        text += QStringLiteral("\r\n");
    }
    // The loop also ends when the database fails. Checking before writing keeps a partial table
    // from replacing the file of an earlier export.
    if (!abfrage.ok()) {
        if (fehler)
            *fehler = abfrage.fehler();
        return false;
    }
    return datenschreiben(pfad, text, fehler);
}

bool auswahllisteschreiben(Datenbank& db, const Pocketdateien::Auswahlliste& liste, const QString& pfad, QString* fehler)
{
    QString text;
    const QString tabelle = QString::fromUtf8(liste.tabelle);
    // The slot tables have no column to select (`spalte` is ""), so their names come from the slot
    // functions. Free slots are written too, as blanks, so the line's position gives the slot: the
    // first line is slot 0, the fourth slot 3.
    if (tabelle == QLatin1String("Klassen")) {
        for (int i = 0; i < klassenanzahl; ++i)
            text += Pocketdateien::klassenname(i) + QStringLiteral("\r\n");
    } else if (tabelle == QLatin1String("Disziplinen")) {
        for (int i = 0; i < disziplinanzahl; ++i)
            text += Pocketdateien::disziplinname(i) + QStringLiteral("\r\n");
    } else {
        const QString spalte = QString::fromUtf8(liste.spalte);
        const QVector<Feldinfo> felder = db.felder(tabelle);
        const Feldinfo* info = exportfeld(felder, liste.spalte);
        // Each distinct value gets one line, sorted by the column itself; no TAB follows it,
        // unlike in the record files.
        Vorwaertsabfrage abfrage(db, QStringLiteral("select distinct ") + spalte + QStringLiteral(" from ") + tabelle
                                         + QStringLiteral(" order by ") + spalte);
        while (abfrage.naechste())
            text += Datenabgleichsdatei::feldtext(feldtextlesen(abfrage.programmwert(0, info))) + QStringLiteral("\r\n");
        if (!abfrage.ok()) {
            if (fehler)
                *fehler = abfrage.fehler();
            return false;
        }
    }
    return datenschreiben(pfad, text, fehler);
}

} // namespace

// Folder and file name are joined as they are, so `ordner` needs its trailing separator. After a
// failure the files written before it keep their new contents, and those behind it are not
// touched.
bool dateienschreiben(Datenbank& db, const QString& ordner, QString* datei, QString* fehler)
{
    for (const auto& d : Pocketdateien::dateien()) {
        const QString pfad = ordner + QString::fromUtf8(d.exportname);
        if (!satzdateischreiben(db, d, pfad, fehler)) {
            if (datei)
                *datei = pfad;
            return false;
        }
    }
    for (const auto& l : Pocketdateien::auswahllisten()) {
        const QString pfad = ordner + QString::fromUtf8(l.name);
        if (!auswahllisteschreiben(db, l, pfad, fehler)) {
            if (datei)
                *datei = pfad;
            return false;
        }
    }
    return true;
}

QString befehlszeile()
{
    // The pattern goes to the tool unexpanded. The quotes keep a data folder with blanks in its
    // path together as one argument.
    return programmordner + QStringLiteral("cecopy.exe /is ") + QLatin1Char('"') + datenordner + Pocketdateien::muster
           + QStringLiteral("\" \"") + QStringLiteral("dev:\\Programme\\ZEB_Pocket") + QLatin1Char('"');
}

} // namespace Pocketexport

QString werkzeugfehlttext(const QString& richtung)
{
    // Any value other than "zum" gives the import's text, whose last sentence holds because the
    // import carries on after showing it.
    if (richtung == QLatin1String("zum"))
        return QStringLiteral(
            "Die Datei cecopy.exe fehlt. Diese wird durch die Installation von ZEB 7.0 automatisch im "
            "Installationsverzeichnis von ZEB 7.0 abgelegt und ist für das übertragen der Daten zum Pocket-PC zwingend "
            "erforderlich. Sie können die Daten auch mit dem Windows-Explorer in das Installationsverzeichnis von "
            "Pocket-ZEB kopieren.");
    return QStringLiteral(
               "Die Datei cecopy.exe fehlt. Diese wird durch die Installation von ZEB 7.0 automatisch im "
               "Installationsverzeichnis von ZEB 7.0 abgelegt und ist für das übertragen der Daten vom Pocket-PC "
               "zwingend erforderlich. Sie können die Daten auch mit dem Windows-Explorer aus dem "
               "Installationsverzeichnis des Pocket-PC's in das Installationsverzeichnis des Home-PC's kopieren.")
           + zeilenumbruch + zeilenumbruch + QStringLiteral("Der Import wird jetzt trotzdem weiter ausgeführt.");
}

void pocketdatenexportieren()
{
    if (!anmeldungErlaubt(Zugriffsrechte::aktuell().vereinsdateienSchreiben(),
                          QStringLiteral("dürfen keine Daten an den Pocket-PC exportiert werden.")))
        return;
    Datenbank db;
    if (!db.oeffnen(datenbankpfad)) {
        meldung(QStringLiteral("Die Datenbank kann nicht geöffnet werden."), Symbol::Kritisch);
        return;
    }
    QString datei, fehler;
    bool geschrieben = false;
    {
        // The block ends the life of `sanduhr` before a message box can open.
        Sanduhr sanduhr;
        geschrieben = Pocketexport::dateienschreiben(db, datenordner, &datei, &fehler);
    }
    if (!geschrieben) {
        // `datei` holds the full path, also when reading the table failed; the reason follows on
        // its own line if there is one.
        meldung(QStringLiteral("Die Exportdatei ") + datei + QStringLiteral(" konnte nicht geschrieben werden.")
                    + (fehler.isEmpty() ? QString() : zeilenumbruch + fehler),
                Symbol::Kritisch);
        return;
    }
    const QString absatz = zeilenumbruch + zeilenumbruch;
    const QString text =
        QStringLiteral("Die Exportdateien wurden erstellt und sind auf Ihrem Rechner unter ") + datenordner
        + QStringLiteral("ZEB_P_*.Z6P abgelegt. Bitte klicken Sie JA, wenn Sie die Daten jetzt auf den Pocket-PC kopieren "
                         "möchten. Sie können die Datei auch mit dem Windwos-Explorer auf den Pocket-PC in das "
                         "Installationsverzeichnis von Pockte-ZEB kopieren.")
        + absatz
        + QStringLiteral("WICHTIG!!! Wenn Sie zuvor einen Pocket-Import ausgeführt hatten, sollten Sie unbedingt jetzt "
                         "einen Export ausführen, weil es sonst bei einem nochmaligen Import zu Doppelbuchungen kommen kann.")
        + absatz
        + QStringLiteral("WICHTIG!!! Der Pocket-PC muß mit AktivSync mit dem Rechner verbunden sein, damit die Daten "
                         "übertragen werden können.");
    // Declining ends the export with the files in place, ready to be copied by hand as the text
    // explains.
    if (frage(text, Antwort::Ja) != Antwort::Ja)
        return;
    // Looked for before the start, so that a missing tool brings the hint about copying by hand
    // and not the message of a failed start.
    if (!QFile::exists(programmordner + QStringLiteral("cecopy.exe"))) {
        meldung(werkzeugfehlttext(QStringLiteral("zum")), Symbol::Information);
        return;
    }
    // Success here means only that the tool was started. How the copying ends is not checked, so
    // the closing message tells the user to watch for the console window to close.
    if (!loesgeloeststarten(Pocketexport::befehlszeile())) {
        meldung(QStringLiteral("Das Kopierprogramm ") + programmordner
                    + QStringLiteral("cecopy.exe konnte nicht gestartet werden."),
                Symbol::Warnung);
        return;
    }
    meldung(QStringLiteral("Die Kopierfunktion wurde gestartet und kann einige Sekunden dauern. Sie sehen dieses an der "
                           "eingeblendeten Eingabeaufforderung in der Taskleiste. Sobald die Eingabeaufforderung wieder "
                           "automatisch schließt, ist die Übertragung abgeschlossen.")
                + absatz
                + QStringLiteral("Die Daten werden auf den Pocket-PC in das Standard-Installationsverzeichnis "
                                 "Programme/ZEB_Pocket kopiert. Falls Pocket-ZEB nicht im Standard-Verzeichnis "
                                 "installiert wurde, müssen Sie die Exportdateien mit dem Explorer kopieren."),
            Symbol::Information);
}
