#pragma once

#include "finance/sepa/lastschrift/Bankdateikennung.h"
#include "finance/sepa/lastschrift/Lastschriftablage.h"
#include "finance/sepa/lastschrift/Sepawahl.h"
#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/bank/Sepalastschrift.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class Datenbank;
class Laufhinweis;

// "Datenträgerdatei erstellen": checks the creditor data and the dates
// (offering corrections, which stay in `wahl`; the window's mandate date
// only when a row has no mandate date of its own, for it is used only
// there), writes the bank file with
// one record per row the bank layer and the run accept, books what the
// written rows collect as paid (a row whose amount was changed by hand
// only what that amount pays, named in a question before anything is
// written), and only then puts the file in place as
// "SEPA-LST.XML", writes its note "sepa.htm" and copies both to the
// desktop. Talks to the user through the message seam.
//
// Booking and file go together: the file and its note are built under
// draft names; "SEPA.DAT" is marked as being booked (with the journal's
// highest ID) before the booking's transaction, and the desktop's copies
// of an earlier run are removed before it too, so the desktop never holds
// a bank file the booking does not match. After the booking the drafts are
// put in place, copied to the desktop, and only then is "SEPA.DAT" marked
// written, its settlements dropped. A run ended in between (killed, or a
// draft that could not be put in place) leaves the mark, and `nachholen`
// finishes it (the booking took place: the drafts become the files and
// their desktop copies) or undoes it (it did not: the drafts go), so the
// journal and the file under its final name agree and nothing is booked
// twice. The mark keeps what identifies the run's file (Bankdateikennung):
// a file an earlier run left in the data folder is never placed, copied or
// named as this run's; a booked run whose file is gone asks for the
// payments to be booked back. A list marked written is not written again
// until it is built anew.
//
// What a run or an opening still has to tell the user (to give the file
// to the bank, to book the payments back) goes through Laufhinweis:
// marked in "SEPA.DAT" before it is shown and cleared after, so a run
// ended in between leaves it for the next opening. Every such request
// names the run by its date, its payments and their sum; a file that
// stood in place before, and may have been named already, is named as the
// same file, for the bank once; a run whose book-back was asked is not
// asked for it again, and a book-back that may have been asked without
// its mark saved is asked as one that may have been done.
//
// The run is here (Lastschriftlauf.cpp); its checks, texts and ids in
// Laufpruefung, its state in "SEPA.DAT" in Laufstand, the placing of its
// files and copies in Lastschriftablage, and what an opening finishes in
// Laufnachholung.cpp.
//
// The note is no part of what is booked: a note that cannot be made or
// put in place is named with the reason, the run is finished all the
// same, and the next opening puts its kept draft beside the file in place
// when it names that file's message, or makes it from that file.
class Lastschriftlauf
{
public:
    Lastschriftlauf(Sepawahl& wahl, const QVector<Zahlungszeile>& zeilen);

    // Called with the corrected values whenever the user accepts a
    // correction, so the window shows at once what the file will use.
    void korrekturanzeige(std::function<void(const Sepawahl&)> anzeigen) { m_korrekturanzeige = std::move(anzeigen); }

    // `verbindung` gives the window's database connection (nullptr when it
    // cannot be opened); asked only when there is something to book.
    void ausfuehren(const std::function<Datenbank*()>& verbindung);

    bool dateiGeschrieben() const { return m_geschrieben; }
    // The list after the run: settled rows no longer settle anything.
    bool listeGeaendert() const { return m_listeGeaendert; }
    const QVector<Zahlungszeile>& zeilen() const { return m_zeilen; }

    static QString dateipfad();        // datenordner + "SEPA-LST.XML"
    static QString entwurfpfad();      // datenordner + "SEPA-LST.XML.neu", the file until it is booked
    static QString notizpfad();        // datenordner + "sepa.htm"
    static QString notizentwurfpfad(); // datenordner + "sepa.htm.neu", the note until its file is booked

    // The warning that the run of `zeilen` is not finished yet, the empty
    // text when it is not under way. Such a list is neither written nor
    // changed: what it books tells the next opening how to finish it.
    static QString unabgeschlossen(const QVector<Zahlungszeile>& zeilen);
    // The warning that "SEPA.DAT" stands but cannot be read (`lesefehler`
    // as Zahlungsliste::laden gives it): it may hold a run not finished
    // yet, so nothing is built or written over it.
    static QString unlesbar(const QString& lesefehler);

    // What `nachholen` found.
    enum class Nachholung {
        keine,    // no run was left unfinished
        erledigt, // one was finished or undone: "SEPA.DAT" changed
        offen,    // one is still unfinished (said why): the list stays as it is
    };
    // Finishes or undoes a run that "SEPA.DAT" shows as being booked (the
    // program ended midway, or its file could not be put in place) and says
    // which it did, naming the files and their desktop copies. First removes
    // what a copy to the desktop left half done when the program ended.
    // Without a run being booked, puts a note left as a draft beside its
    // file (saying so) and removes any other draft; a run marked written
    // with a request not yet shown has it shown, and a note not yet made
    // made from the run's file.
    static Nachholung nachholen(const std::function<Datenbank*()>& verbindung);

    // A name or purpose in the EPC Latin set the bank file takes: letters
    // with accents plain (é → e, Ø → O, Ł → L), German umlauts and "ß"
    // spelt out (ä → ae, ß → ss), as `lateinform` gives them, "&" as "+",
    // the grave accent a list of an older run showed for an apostrophe as
    // that apostrophe, any other character outside the set a blank.
    static QString epclatein(const QString& text);

private:
    using Ablage = Lastschriftablage::Ablage;
    using Notizablage = Lastschriftablage::Notizablage;

    // The checks before a run (Laufpruefung.cpp).
    void korrekturenAnbieten();
    void korrekturzeigen() const;
    QString ersatzmandatsfrage(const QStringList& ohneMandat) const;
    QStringList fehlerzeilen() const;

    // The run.
    int ersatzmandate() const; // written rows that carry the window's mandate date
    bool schreiben();
    bool satzablehnen(int zeile, const QString& fehler);
    bool ausgleichen(const std::function<Datenbank*()>& verbindung);
    void nichtAbgelegt(const Ablage& ablage, const std::function<Datenbank*()>& verbindung);
    Notizablage notizImLaufAblegen(const QString& nachrichtenid) const;
    bool abschliessen(Laufhinweis& hinweis, bool notizNachholen);

    Sepawahl& m_wahl;
    std::function<void(const Sepawahl&)> m_korrekturanzeige;
    Sepalastschrift m_datei;
    QVector<Zahlungszeile> m_zeilen;
    QVector<int> m_geschriebeneZeilen;
    Bankdateikennung m_kennung; // what the mark says of this run's file
    QDateTime m_zeitpunkt;
    bool m_gebucht = false;
    bool m_geschrieben = false;
    bool m_listeGeaendert = false;
    QString m_notizfehler; // why the note's draft could not be made
};
