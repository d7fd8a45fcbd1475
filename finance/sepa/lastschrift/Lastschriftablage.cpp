/*
 * Moves a run's bank file and its note from their drafts to their final paths, copies them to the
 * desktop and clears away files of other runs. dateiablegen accepts a bank file only when its head
 * matches the expected identity; the note methods then recognise a note by the message id. The
 * bank file has to be in place before notizBereitstellen, which reads it to make a missing note.
 * Nothing is remembered between calls but the files themselves, so each step goes by what it finds
 * on disk.
 */
#include "finance/sepa/lastschrift/Lastschriftablage.h"

#include "core/Textdatei.h"
#include "finance/sepa/lastschrift/Begleitzettel.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "platform/Betriebssystem.h"
#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

// Removes each of `pfade`; the empty text when none is left, else the
// first that stays and why.
QString alleEntfernen(const QStringList& pfade)
{
    // Stops at the first failure, so the paths after it are left untouched; the order of the list
    // matters to callers.
    for (const QString& pfad : pfade)
        if (!Dateiersetzung::entfernen(pfad))
            return Dateiersetzung::schrittfehler(QStringLiteral("Entfernen von"), pfad, errno);
    return {};
}

// Why the draft standing in the data folder is not the run's file, for a
// message that names the file: what stands there when it is no plain file,
// else another run's whole file or one cut off or damaged.
QString fremdentwurfgrund()
{
    const QString pfad = Lastschriftlauf::entwurfpfad();
    if (const QString keine = Dateiersetzung::keinedateigrund(pfad); !keine.isEmpty())
        return keine;
    // Called after the draft failed to match the run. A head that can still be read therefore
    // means a whole file with another identity, and no head means a damaged one.
    return Bankdateikennung::lesen(pfad) ? QStringLiteral("die fertige Datei gehört nicht zu diesem Lauf")
                                         : QStringLiteral("die fertige Datei ist unvollständig oder beschädigt");
}

// The note whose draft stays after its placing failed (`fehler`, naming it
// and the reason): the next opening puts it in place.
QString notizspaeter(const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Der Datenträger-Begleitzettel ") + Lastschriftlauf::notizpfad()
                                               + QStringLiteral(" konnte noch nicht abgelegt werden; er bleibt "
                                                                "erhalten und wird beim nächsten Öffnen des Fensters "
                                                                "abgelegt."),
                                           fehler);
}

// The note that could not be made (`fehler`, naming it and the reason):
// the next opening makes it from the bank file.
QString notiznichterstellt(const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Der Datenträger-Begleitzettel konnte nicht ordnungsgemäß "
                                                          "erstellt werden: ")
                                               + Lastschriftlauf::notizpfad()
                                               + QStringLiteral(" fehlt. Er wird beim nächsten Öffnen des Fensters "
                                                                "aus der Datei ")
                                               + Lastschriftlauf::dateipfad() + QStringLiteral(" erstellt."),
                                           fehler);
}

} // namespace

// Looks at the draft first and at the final path second, so a matching draft is placed even if a
// matching file already stands there. When neither matches, `art` keeps its initial value and
// `fehler` tells why.
Lastschriftablage::Ablage Lastschriftablage::dateiablegen(const Bankdateikennung& eigene)
{
    const QString entwurfpfad = Lastschriftlauf::entwurfpfad();
    const QString dateipfad = Lastschriftlauf::dateipfad();
    Ablage ablage;
    const bool entwurf = !Dateiersetzung::nichtvorhanden(entwurfpfad);
    // The reason reported when there is no draft at all; a draft that does not match replaces it
    // below.
    QString grund = Dateiersetzung::systemgrund(ENOENT);
    if (entwurf) {
        if (std::optional<Bankdateikennung> kopf = eigene.gefunden(entwurfpfad)) {
            const Dateiersetzung::Entwurfsname name(entwurfpfad, dateipfad);
            const bool abgelegt = Dateiersetzung::entwurfablegen(entwurfpfad, dateipfad, &ablage.fehler);
            ablage.art = abgelegt ? Ablage::abgelegt : Ablage::spaeter;
            // The head is handed out only once the file is in place; after a failed placing the
            // caller gets `spaeter` and no head.
            ablage.kopf = abgelegt ? kopf : std::nullopt;
            return ablage;
        }
        ablage.fremderEntwurf = true;
        grund = fremdentwurfgrund();
    }
    // The run's file was already placed earlier, which `vorher` records. A draft of another run
    // beside it is then of no use and goes. Without a match here that draft stays, and
    // `fremderEntwurf` tells the caller of it.
    if ((ablage.kopf = eigene.gefunden(dateipfad))) {
        if (ablage.fremderEntwurf)
            Dateiersetzung::entfernen(entwurfpfad);
        ablage.art = Ablage::abgelegt;
        ablage.vorher = true;
        return ablage;
    }
    ablage.fehler = Dateiersetzung::schrittfehler(QStringLiteral("Ablegen von"), dateipfad, grund);
    return ablage;
}

QString Lastschriftablage::entwurfEntfernen()
{
    return alleEntfernen({Lastschriftlauf::entwurfpfad()});
}

// Leaves no note of another message at the final path unless its removal fails. An empty id
// matches no note, so calling with one removes both the draft and the placed note.
Lastschriftablage::Notizablage Lastschriftablage::notizablegen(const QString& nachrichtenid)
{
    const QString entwurfpfad = Lastschriftlauf::notizentwurfpfad();
    const QString notizpfad = Lastschriftlauf::notizpfad();
    Notizablage notiz;
    if (QFile::exists(entwurfpfad)) {
        const Dateiersetzung::Entwurfsname name(entwurfpfad, notizpfad);
        // A draft naming another message is dropped rather than placed, as it would describe the
        // wrong bank file.
        if (!Bankdateikennung::notizvon(entwurfpfad, nachrichtenid))
            Dateiersetzung::entfernen(entwurfpfad);
        else if (Dateiersetzung::entwurfablegen(entwurfpfad, notizpfad, &notiz.fehler))
            notiz.abgelegt = true;
    }
    // A matching note already in place counts as success, even if placing a draft has just failed;
    // that error is dropped with the fresh result.
    if (!notiz.abgelegt && Bankdateikennung::notizvon(notizpfad, nachrichtenid))
        return {true, QString(), QString()};
    if (!notiz.abgelegt)
        Dateiersetzung::entfernen(notizpfad);
    return notiz;
}

// Makes the note from the placed bank file only when there is neither a draft nor a matching note,
// then leaves the placing to notizablegen.
Lastschriftablage::Notizablage Lastschriftablage::notizBereitstellen(const QString& nachrichtenid)
{
    const QString entwurfpfad = Lastschriftlauf::notizentwurfpfad();
    const QString notizpfad = Lastschriftlauf::notizpfad();
    if (!QFile::exists(entwurfpfad) && !Bankdateikennung::notizvon(notizpfad, nachrichtenid)) {
        QString fehler;
        const Dateiersetzung::Entwurfsname name(entwurfpfad, notizpfad);
        if (!Begleitzettel::ausDatei(Lastschriftlauf::dateipfad(), entwurfpfad, &fehler)) {
            // Still run after the note could not be made, so that a note of another message does
            // not stay beside this bank file. `erstellfehler` then makes notiztext choose the
            // message about making it rather than placing it.
            Notizablage notiz = notizablegen(nachrichtenid);
            notiz.erstellfehler = fehler;
            return notiz;
        }
    }
    return notizablegen(nachrichtenid);
}

QString Lastschriftablage::notiztext(const Notizablage& notiz)
{
    if (notiz.abgelegt)
        return {};
    return notiz.erstellfehler.isEmpty() ? notizspaeter(notiz.fehler) : notiznichterstellt(notiz.erstellfehler);
}

// With no desktop folder known this would give a path in the root directory, such as "/sepa.htm";
// callers test the folder first.
QString Lastschriftablage::desktopdatei(const QString& datei)
{
    return betriebssystem().desktopordner() + QLatin1Char('/') + datei;
}

void Lastschriftablage::desktopresteEntfernen()
{
    const QString desktop = betriebssystem().desktopordner();
    // An empty path would make QDir search the working directory instead.
    if (desktop.isEmpty())
        return;
    // The dot before the star keeps the finished copies "SEPA-LST.XML" and "sepa.htm" out of the
    // match. A matching name is not enough for removal either: the file must also be recognised as
    // an orphaned intermediate.
    const QStringList muster{QStringLiteral("SEPA-LST.XML.*"), QStringLiteral("sepa.htm.*")};
    const QFileInfoList reste = QDir(desktop).entryInfoList(muster, QDir::Files | QDir::Hidden | QDir::System
                                                                        | QDir::CaseSensitive);
    for (const QFileInfo& rest : reste)
        if (Dateiersetzung::istVerwaisterZwischenstand(rest.filePath()))
            Dateiersetzung::entfernen(rest.filePath());
}

// Copies the bank file first, then the note. With `mitDatei` false the note is copied alone, and
// `datei` stays false without counting as an error.
Lastschriftablage::Desktopkopien Lastschriftablage::kopieren(bool mitDatei, bool mitNotiz)
{
    Desktopkopien kopien;
    const QString desktop = betriebssystem().desktopordner();
    const QString nicht = QStringLiteral("Die Kopie der SEPA-Dateien auf dem Desktop konnte nicht abgelegt werden");
    if (desktop.isEmpty()) {
        kopien.fehler = nicht + QStringLiteral(", weil kein Desktop-Ordner bekannt ist.");
        return kopien;
    }
    QString fehler;
    if (!Dateiersetzung::ordnerpfadanlegen(desktop, &fehler)) {
        kopien.fehler = Textdatei::schreibfehlermeldung(
            nicht + QStringLiteral(", weil der Ordner ") + desktop + QStringLiteral(" nicht angelegt werden kann."),
            fehler);
        return kopien;
    }
    kopien.datei = mitDatei
                   && Dateiersetzung::kopieren(Lastschriftlauf::dateipfad(), desktopdatei(QStringLiteral("SEPA-LST.XML")),
                                               &fehler);
    // The note goes only beside its file's copy.
    const bool dateiFehlt = mitDatei && !kopien.datei;
    // Not tried after the bank file's copy failed, which also keeps that first reason in `fehler`
    // from being overwritten.
    kopien.notiz = mitNotiz && !dateiFehlt
                   && Dateiersetzung::kopieren(Lastschriftlauf::notizpfad(), desktopdatei(QStringLiteral("sepa.htm")),
                                               &fehler);
    // With the bank file's copy made, only the note's is missing.
    const QString was = dateiFehlt ? nicht
                                   : QStringLiteral("Die Kopie des Begleitzettels sepa.htm auf dem Desktop konnte "
                                                    "nicht abgelegt werden");
    // Comparing with `mitNotiz` keeps a note that was not asked for from being reported as
    // missing.
    if (dateiFehlt || kopien.notiz != mitNotiz)
        kopien.fehler = was + QStringLiteral(" (") + desktop + QStringLiteral("): ") + fehler;
    return kopien;
}

// Removes the desktop copies before the note in the data folder, and leaves the bank file there
// alone. If a desktop copy cannot be removed, the note stays as well.
QString Lastschriftablage::vorigeEntfernen()
{
    QStringList pfade;
    if (!betriebssystem().desktopordner().isEmpty())
        pfade << desktopdatei(QStringLiteral("SEPA-LST.XML")) << desktopdatei(QStringLiteral("sepa.htm"));
    // While a note draft exists the placed note is left to notizablegen, which replaces it, keeps
    // it or removes it by its message id.
    if (!QFile::exists(Lastschriftlauf::notizentwurfpfad()))
        pfade << Lastschriftlauf::notizpfad();
    return alleEntfernen(pfade);
}

// Clears the data folder of a bank file and note that are not the run's. The bank file's draft is
// not touched, and a note draft that cannot be removed is not reported.
QString Lastschriftablage::fremdeEntfernen()
{
    Dateiersetzung::entfernen(Lastschriftlauf::notizentwurfpfad());
    return alleEntfernen({Lastschriftlauf::dateipfad(), Lastschriftlauf::notizpfad()});
}

// Drops both drafts without reporting a failure, unlike entwurfEntfernen, which handles the bank
// file's draft alone and returns the reason.
void Lastschriftablage::entwuerfeEntfernen()
{
    Dateiersetzung::entfernen(Lastschriftlauf::entwurfpfad());
    Dateiersetzung::entfernen(Lastschriftlauf::notizentwurfpfad());
}
