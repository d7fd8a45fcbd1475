#pragma once

#include "finance/sepa/lastschrift/Zahlungsliste.h"
#include "platform/Dialoge.h"

#include <QString>
#include <QVector>

#include <optional>

// A request a fee run owes the user: to give its file to the bank, to
// book its payments back (or that this was asked already), the note still
// to make. Its life has one order: marked in the run's state on the rows
// of "SEPA.DAT", shown, cleared, each change one replacement of the file.
// A run or an opening ended in between leaves the mark for the next
// opening, which finds it and shows the request as one that may have been
// shown already. Where the mark cannot be saved, the request is shown all
// the same, saying why, that it may come again and that what it asks may
// have been done by then.
class Laufhinweis
{
public:
    // The request of the run whose list is `zeilen`, as "SEPA.DAT" holds
    // it: marked, shown and cleared on these rows.
    explicit Laufhinweis(QVector<Zahlungszeile>& zeilen);

    // Puts `hinweis` on every row of the run as it stands and saves the
    // list; nothing is written when the rows carry it already, as a run or
    // an opening ended before its clearing left it. False when it could not
    // be saved.
    bool markieren(Listenstand::Hinweis hinweis);
    // Marks the run written, its file in place and booked, with the
    // request `hinweis` and the note still to make when
    // `stand.notizNachholen`, in one replacement of the list: the rows of
    // the file (`geschriebene`) settle nothing any more, and every row
    // carries `stand` (when the file was written, its message) with the
    // run's payments and sum. False when it could not be saved.
    bool alsgeschriebenMarkieren(const QVector<int>& geschriebene, Listenstand stand, Listenstand::Hinweis hinweis);

    // Shows the request. Where its mark could not be saved, the text goes
    // on with the reason, that the request may come again and that what it
    // asks may have been done by then.
    void zeigen(const QString& text, Symbol symbol) const;

    // Once the request was shown: its mark goes in one replacement of the
    // list (none when nothing changes), a book-back asked of a run still
    // being booked kept as asked; the note's mark becomes `notizNachholen`
    // where given, else stays. Nothing when the mark could not be saved.
    // False (after saying that the request comes again) when the list
    // could not be saved.
    bool aufheben(std::optional<bool> notizNachholen = std::nullopt);
    // The same for a request marked on a run still being booked, whose
    // book-back was shown once nothing of its file is left: the run marked
    // written (as alsgeschriebenMarkieren() with `stand`) with no request
    // left, in the one replacement that clears the mark.
    bool alsgeschriebenAufheben(const QVector<int>& geschriebene, Listenstand stand);

private:
    bool speichern();
    bool aufhebungSpeichern();

    QVector<Zahlungszeile>& m_zeilen;
    Listenstand::Hinweis m_hinweis;
    bool m_gesichert = true; // the mark stands in "SEPA.DAT"
    QString m_markenfehler;  // else why it could not be saved
};
