#include "output/textausgabe/Textausgabedateien.h"

#include "core/Programmvariablen.h"
#include "core/Textdatei.h"
#include "output/textausgabe/Listenlayout.h"

#include <QFileInfo>

namespace textausgabe {

namespace {

const QString zeilenende = QStringLiteral("\r\n");

bool listendateivorhanden()
{
    return !listendatei.isEmpty() && QFileInfo(listendatei).isFile();
}

} // namespace

QString textdateipfad()
{
    return datenordner + QStringLiteral("text.txt");
}

Ausgelegt listendateiauslegen()
{
    Ausgelegt ausgelegt;
    if (!listendateivorhanden())
        return ausgelegt;
    QStringList zeilen;
    if (!Textdatei::lesen(listendatei, zeilen)) {
        ausgelegt.ergebnis = Auslegung::DateiUnlesbar;
        return ausgelegt;
    }
    ausgelegt.zeilen = Listenlayout::auslegen(zeilen, tabellentrenner);
    ausgelegt.ergebnis = Textdatei::schreiben(textdateipfad(), ausgelegt.zeilen) ? Auslegung::Gelungen
                                                                                : Auslegung::NichtGeschrieben;
    return ausgelegt;
}

Textfeldinhalt textfeldinhaltbilden(const QStringList& zeilen)
{
    Textfeldinhalt inhalt;
    for (const QString& zeile : zeilen) {
        if (inhalt.text.size() >= textfeldgrenze)
            break;
        inhalt.text.append(zeile).append(zeilenende);
    }
    inhalt.passt = inhalt.text.size() < textfeldgrenze;
    return inhalt;
}

QString textfeldanfang(const QString& text)
{
    return text.left(textfeldgrenze);
}

QString dateifehltmeldung()
{
    return QStringLiteral("Die gewünschte Datei ") + listendatei + QStringLiteral(" existiert nicht");
}

QString dateiunlesbarmeldung()
{
    return QStringLiteral("Die Datei ") + listendatei + QStringLiteral(" kann nicht gelesen werden.");
}

QString textdateifehlermeldung()
{
    return QStringLiteral("Die Datei ") + textdateipfad()
           + QStringLiteral(" kann nicht geschrieben werden. Die Liste wird nur angezeigt.");
}

QString textzulangfrage()
{
    return QStringLiteral("Das Textfeld kann max. 50000 Zeichen aufnehmen (entspricht ca. 30 Seiten DIN A 4). "
                          "Bitte erstellen Sie die Liste für weniger Mitglieder oder lassen Sie weniger "
                          "Datenfelder listen.")
           + zeilenumbruch + zeilenumbruch
           + QStringLiteral("Sie können den Text auch mit dem Windows-Editor öffnen. Eventuell muß dann der "
                            "gesamte Text im Editor noch markiert und mit der Schriftart 'Courier New' "
                            "formartiert werden, damit die Tabelle übersichtlich erscheint. Soll der Text "
                            "jetzt mit dem Windows-Editor geöffnet werden?");
}

QString editorfehltmeldung()
{
    return QStringLiteral(
        "Der Windows-Editor Notepad.exe wurde nicht gefunden. Bitte installieren Sie den Editor in das "
        "Windows-Standardverzeichnis C:\\WINDOWS. Der Editor hat den Dateinamen NOTEPAD.EXE! Sehen Sie "
        "nach wo der Editor bei Ihnen abgelegt ist (mit Datei/Eigenschaften beim Editor) und kopieren Sie "
        "diesen ggf. in das C:\\Windows-Verzeichnis.");
}

} // namespace textausgabe
