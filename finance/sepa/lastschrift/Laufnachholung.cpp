// What an opening of the window finishes of a fee run the program did not
// finish: a run being booked is finished or undone, a written run's
// request still to be shown is shown, a note still to be made is made.

#include "finance/sepa/lastschrift/Lastschriftlauf.h"

#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "finance/sepa/lastschrift/Lastschriftablage.h"
#include "finance/sepa/lastschrift/Lastschriftausgleich.h"
#include "finance/sepa/lastschrift/Laufhinweis.h"
#include "finance/sepa/lastschrift/Laufstand.h"
#include "platform/Betriebssystem.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"

#include <QFile>

namespace {

using Nachholung = Lastschriftlauf::Nachholung;
using Ablage = Lastschriftablage::Ablage;

QString gebuchttext(const Listenstand& lauf)
{
    return Laufstand::laufname(lauf)
           + QStringLiteral(" wurde unterbrochen, nachdem ihre Beträge als bezahlt gebucht waren.");
}

// What a file's request adds when it may have been given before: it is
// the same file, for the bank once.
QString dieselbeDatei()
{
    return QStringLiteral(" Es ist dieselbe Datei, die bereits gemeldet sein kann; sie muss die Bank genau einmal "
                          "erreichen. Bitte geben Sie sie der Bank, falls das noch nicht geschehen ist, und kein "
                          "zweites Mal.");
}

// What a request to book back adds when it may have been shown before.
QString schonZurueckgebucht()
{
    return QStringLiteral(" Haben Sie diese Zahlungen bereits zurückgebucht, buchen Sie sie nicht noch einmal zurück.");
}

// The request to book back the payments of `stand`'s run, whose file is
// not given out: once the run's book-back was asked, that it was, and
// nothing new; shown again after a kill, that it may have been done.
QString rueckbuchungstext(const Listenstand& stand, bool wiederholt)
{
    const QString gebucht = Laufstand::laufname(stand)
                            + QStringLiteral(" wurde unterbrochen, nachdem ihre Beträge als bezahlt gebucht waren. Ihre "
                                             "Datei wird nicht ausgegeben.");
    if (stand.rueckbuchungVerlangt)
        return gebucht
               + QStringLiteral(" Die Rückbuchung ihrer Zahlungen wurde bereits verlangt; es ist nichts Neues "
                                "zurückzubuchen.");
    return gebucht + QStringLiteral(" Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück.")
           + (wiederholt ? schonZurueckgebucht() : QString());
}

// What a run left in the data folder while no run is being booked: the
// draft of a bank file never becomes the file (its run ended before
// booking anything); the draft of a note is put beside the file it names
// when that stands whole under its name (its placing failed after the
// file's), and copied beside the file's copy on the desktop; else it goes
// too. A note the run `lauf` could not make is made from its file so.
// Whether a note is still to be made.
bool entwuerfeNachholen(const Listenstand& lauf)
{
    Dateiersetzung::entfernen(Lastschriftlauf::entwurfpfad());
    const QString notizentwurf = Lastschriftlauf::notizentwurfpfad();
    const bool entwurf = QFile::exists(notizentwurf);
    const std::optional<Bankdateikennung> datei =
        entwurf || lauf.notizNachholen ? Bankdateikennung::lesen(Lastschriftlauf::dateipfad()) : std::nullopt;
    const bool machen = lauf.notizNachholen && datei && datei->nachrichtenid == lauf.nachrichtenid;
    if (!datei || (!machen && !Bankdateikennung::notizvon(notizentwurf, datei->nachrichtenid))) {
        Dateiersetzung::entfernen(notizentwurf);
        return false;
    }
    if (machen && !entwurf && Bankdateikennung::notizvon(Lastschriftlauf::notizpfad(), datei->nachrichtenid))
        return false;
    const Lastschriftablage::Notizablage notiz = machen ? Lastschriftablage::notizBereitstellen(datei->nachrichtenid)
                                                        : Lastschriftablage::notizablegen(datei->nachrichtenid);
    if (!notiz.abgelegt) {
        meldung(Lastschriftablage::notiztext(notiz), Symbol::Warnung);
        return !notiz.erstellfehler.isEmpty();
    }
    const QString desktopnotiz = Lastschriftablage::desktopdatei(QStringLiteral("sepa.htm"));
    const bool dateikopie = !betriebssystem().desktopordner().isEmpty()
                            && datei->traegt(Lastschriftablage::desktopdatei(QStringLiteral("SEPA-LST.XML")));
    const Lastschriftablage::Desktopkopien kopien =
        dateikopie ? Lastschriftablage::kopieren(false, true) : Lastschriftablage::Desktopkopien();
    QString text = QStringLiteral("Der Datenträger-Begleitzettel der Datei ") + Lastschriftlauf::dateipfad()
                   + QStringLiteral(" liegt jetzt als ") + Lastschriftlauf::notizpfad() + QStringLiteral(" bereit.");
    if (kopien.notiz)
        text += QStringLiteral(" Eine Kopie liegt auf dem Desktop als ") + desktopnotiz + QStringLiteral(".");
    if (!kopien.fehler.isEmpty())
        text += zeilenumbruch + zeilenumbruch + kopien.fehler;
    meldung(text, kopien.fehler.isEmpty() ? Symbol::Information : Symbol::Warnung);
    return false;
}

// A run marked written with a request not yet cleared, or a note not yet
// made: the note is made, the request shown as one that may have been
// shown before, and only then is the mark cleared (a note still not made
// keeps its mark).
Nachholung geschriebenenLaufNachholen(QVector<Zahlungszeile>& zeilen)
{
    const Listenstand stand = Zahlungsliste::stand(zeilen);
    const bool notizFehlt = entwuerfeNachholen(stand);
    Laufhinweis hinweis(zeilen);
    if (stand.hinweis == Listenstand::Hinweis::rueckbuchung)
        hinweis.zeigen(rueckbuchungstext(stand, true), Symbol::Warnung);
    if (stand.hinweis == Listenstand::Hinweis::abgabe) {
        // The desktop's copy is named when it is this run's file.
        const QString desktopdatei = Lastschriftablage::desktopdatei(QStringLiteral("SEPA-LST.XML"));
        const bool desktop =
            !betriebssystem().desktopordner().isEmpty()
            && Bankdateikennung::lesen(desktopdatei).value_or(Bankdateikennung()).nachrichtenid == stand.nachrichtenid;
        hinweis.zeigen(Laufstand::laufname(stand) + QStringLiteral(" wurde als ") + Lastschriftlauf::dateipfad()
                           + QStringLiteral(" abgelegt")
                           + (desktop ? QStringLiteral(", eine Kopie auf dem Desktop als ") + desktopdatei : QString())
                           + QStringLiteral(".") + dieselbeDatei(),
                       Symbol::Warnung);
    }
    if (stand.hinweis == Listenstand::Hinweis::keiner && notizFehlt == stand.notizNachholen)
        return Nachholung::keine;
    hinweis.aufheben(notizFehlt);
    return Nachholung::erledigt;
}

// A booked run without a file of its own: what stands in the data folder
// is an earlier run's and goes rather than be handed out for this one, and
// the payments are to be booked back. The request goes through its mark:
// marked, shown, cleared, the run marked written with the clearing. A
// draft that is not the run's goes only once the mark stands: an opening
// that cannot save it leaves the draft, and the next finds it again and
// names it for the same reason. A draft that cannot be removed keeps the
// run being booked, so each opening says so again until it is gone, and
// the cleared mark remembers that the book-back was asked: the opening
// that finally removes the draft says so and asks nothing new.
// The request is worded as one that may have been shown before when its
// mark stands (an opening ended before clearing it) or such a draft stood
// (an opening may have asked without saving its mark). With the mark
// standing and the draft gone, what was wrong with the file is no longer
// known, and no reason is given.
Nachholung zurueckbuchenLassen(QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene,
                               const Listenstand& lauf, const Ablage& ablage)
{
    const QString fremdfehler = Lastschriftablage::fremdeEntfernen();
    const bool markeStand = lauf.hinweis == Listenstand::Hinweis::rueckbuchung;
    Laufhinweis hinweis(zeilen);
    const bool markiert = lauf.rueckbuchungVerlangt || hinweis.markieren(Listenstand::Hinweis::rueckbuchung);
    const QString entfernfehler =
        markiert && ablage.fremderEntwurf ? Lastschriftablage::entwurfEntfernen() : QString();
    // What stands decides, not what a removal answered.
    const bool bleibt = !Dateiersetzung::nichtvorhanden(Lastschriftlauf::entwurfpfad());
    const QString bitte = QStringLiteral(" Bitte buchen Sie die Zahlungen in den Finanzdaten der Mitglieder zurück.")
                          + (markeStand || ablage.fremderEntwurf ? schonZurueckgebucht() : QString());
    const QString nichtAbgelegt = gebuchttext(lauf) + QStringLiteral(" Die Datei konnte nicht abgelegt werden: ")
                                  + ablage.fehler + QStringLiteral(".");
    QString text;
    if (bleibt && markiert)
        text = nichtAbgelegt
               + QStringLiteral(" Die fertige Datei wird nicht ausgegeben, kann aber nicht entfernt werden; bis das "
                                "gelingt, bleibt die Zahlungsliste gesperrt, und dieser Hinweis erscheint bei jedem "
                                "Öffnen des Fensters.")
               + bitte + zeilenumbruch + zeilenumbruch + entfernfehler;
    else if (lauf.rueckbuchungVerlangt)
        text = rueckbuchungstext(lauf, false)
               + QStringLiteral(" Die fertige Datei ist jetzt entfernt, und die Zahlungsliste ist wieder frei.");
    else if (markeStand && !ablage.fremderEntwurf)
        text = rueckbuchungstext(lauf, true);
    else
        text = nichtAbgelegt + bitte;
    if (!fremdfehler.isEmpty())
        text += zeilenumbruch + zeilenumbruch
                + Textdatei::schreibfehlermeldung(QStringLiteral("Die SEPA-Dateien eines früheren Laufs konnten "
                                                                 "nicht entfernt werden. Bitte geben Sie sie nicht "
                                                                 "der Bank."),
                                                  fremdfehler);
    hinweis.zeigen(text, Symbol::Warnung);
    if (!markiert)
        return Nachholung::offen;
    if (bleibt) {
        hinweis.aufheben();
        return Nachholung::offen;
    }
    return hinweis.alsgeschriebenAufheben(geschriebene, lauf) ? Nachholung::erledigt : Nachholung::offen;
}

// A run whose booking took place: its file and note go in place and to the
// desktop, and the request to give the file to the bank is marked with
// the list marked written, shown, then cleared; a file that still cannot
// be put in place keeps the run as it is. A file that stood in place
// before this opening may have been named already, and is named as the
// same file.
Nachholung gebuchtenLaufAbschliessen(QVector<Zahlungszeile>& zeilen, const QVector<int>& geschriebene,
                                     const Listenstand& lauf)
{
    const Ablage ablage = Lastschriftablage::dateiablegen(Bankdateikennung::erwartet(zeilen));
    if (ablage.art == Ablage::spaeter) {
        meldung(Textdatei::schreibfehlermeldung(gebuchttext(lauf) + QStringLiteral(" Die Datei ")
                                                    + Lastschriftlauf::dateipfad()
                                                    + QStringLiteral(" konnte noch nicht abgelegt werden; die fertige "
                                                                     "Datei bleibt erhalten und wird beim nächsten "
                                                                     "Öffnen des Fensters abgelegt."),
                                                ablage.fehler),
                Symbol::Kritisch);
        return Nachholung::offen;
    }
    if (ablage.art != Ablage::abgelegt)
        return zurueckbuchenLassen(zeilen, geschriebene, lauf, ablage);
    const Lastschriftablage::Notizablage notiz = Lastschriftablage::notizBereitstellen(ablage.kopf->nachrichtenid);
    const Lastschriftablage::Desktopkopien kopien = Lastschriftablage::kopieren(true, notiz.abgelegt);
    Laufhinweis hinweis(zeilen);
    Listenstand stand = lauf;
    stand.notizNachholen = !notiz.erstellfehler.isEmpty();
    const bool markiert = hinweis.alsgeschriebenMarkieren(geschriebene, stand, Listenstand::Hinweis::abgabe);
    QString text = gebuchttext(lauf) + QStringLiteral(" Die Datei liegt jetzt als ") + Lastschriftlauf::dateipfad()
                   + (notiz.abgelegt ? QStringLiteral(", ihr Begleitzettel als ") + Lastschriftlauf::notizpfad()
                                     : QString())
                   + QStringLiteral(" bereit.");
    if (kopien.datei)
        text += QStringLiteral(" Eine Kopie liegt auf dem Desktop als ")
                + Lastschriftablage::desktopdatei(QStringLiteral("SEPA-LST.XML"))
                + (kopien.notiz ? QStringLiteral(" und ") + Lastschriftablage::desktopdatei(QStringLiteral("sepa.htm"))
                                : QString())
                + QStringLiteral(".");
    text += ablage.vorher ? dieselbeDatei() : QStringLiteral(" Bitte geben Sie die Datei der Bank.");
    if (!notiz.abgelegt)
        text += zeilenumbruch + zeilenumbruch + Lastschriftablage::notiztext(notiz);
    if (!kopien.fehler.isEmpty())
        text += zeilenumbruch + zeilenumbruch + kopien.fehler;
    hinweis.zeigen(text, Symbol::Warnung);
    if (!markiert)
        return Nachholung::offen;
    hinweis.aufheben();
    return Nachholung::erledigt;
}

} // namespace

Lastschriftlauf::Nachholung Lastschriftlauf::nachholen(const std::function<Datenbank*()>& verbindung)
{
    Lastschriftablage::desktopresteEntfernen();
    // A list that stands but cannot be read may hold a run being booked:
    // its draft stays, and the list is not built anew over it.
    QString lesefehler;
    auto zeilen = Zahlungsliste::laden(Zahlungsliste::pfad(), &lesefehler);
    if (!lesefehler.isEmpty()) {
        meldung(unlesbar(lesefehler), Symbol::Kritisch);
        return Nachholung::offen;
    }
    const Listenstand stand = zeilen ? Zahlungsliste::stand(*zeilen) : Listenstand();
    if (stand.art == Listenstand::geschrieben && stand.mitHinweis())
        return geschriebenenLaufNachholen(*zeilen);
    if (stand.art != Listenstand::inBuchung) {
        entwuerfeNachholen(Listenstand());
        return Nachholung::keine;
    }
    const QVector<int> geschriebene = Laufstand::imDatei(*zeilen);
    Datenbank* db = verbindung();
    const std::optional<bool> gebucht =
        db ? Lastschriftausgleich::gebucht(*db, Laufstand::ausgleichevon(*zeilen, geschriebene), stand.buchungsdatum,
                                           stand.journalmarke)
           : std::nullopt;
    const Listenstand lauf = Laufstand::lauf(*zeilen);
    const QString name = Laufstand::laufname(lauf);
    if (!gebucht) {
        meldung(name + QStringLiteral(" wurde unterbrochen, und die Datenbank ist nicht zugänglich, um zu prüfen, ob "
                                      "ihre Beträge gebucht sind. Die Zahlungsliste bleibt gesperrt, bis das geprüft "
                                      "werden kann."),
                Symbol::Kritisch);
        return Nachholung::offen;
    }
    if (!*gebucht) {
        Lastschriftablage::entwuerfeEntfernen();
        for (Zahlungszeile& z : *zeilen)
            z.stand = Listenstand();
        if (!Laufstand::speichern(*zeilen, QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden."),
                                  Symbol::Kritisch))
            return Nachholung::offen;
        meldung(name + QStringLiteral(" wurde unterbrochen, bevor ihre Beträge gebucht waren. Es wurde nichts gebucht "
                                      "und keine Datei abgelegt; bitte erstellen Sie die Datenträgerdatei erneut."),
                Symbol::Warnung);
        return Nachholung::erledigt;
    }
    return gebuchtenLaufAbschliessen(*zeilen, geschriebene, lauf);
}

QString Lastschriftlauf::unabgeschlossen(const QVector<Zahlungszeile>& zeilen)
{
    const Listenstand stand = Zahlungsliste::stand(zeilen);
    if (stand.art != Listenstand::inBuchung)
        return {};
    return QStringLiteral("Die Datenträgerdatei vom ") + Laufstand::zeitpunkttext(stand.zeitpunkt)
           + QStringLiteral(" ist noch nicht abgeschlossen. Bitte schließen Sie das Fenster und öffnen Sie es erneut.");
}

QString Lastschriftlauf::unlesbar(const QString& lesefehler)
{
    return Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei SEPA.DAT kann nicht gelesen werden. Die "
                                                          "Zahlungsliste bleibt gesperrt, bis sie gelesen werden kann."),
                                           lesefehler);
}
