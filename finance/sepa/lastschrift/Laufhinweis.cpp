/*
 * Keeps a run's pending request in step between the list rows in memory, "SEPA.DAT" and what the
 * user is told. The object works directly on the caller's rows, so a change stays in them even
 * when saving fails. Whether the mark was saved links the steps: it decides the wording when the
 * request is shown, and without it clearing does nothing.
 */
#include "finance/sepa/lastschrift/Laufhinweis.h"

#include "core/Textdatei.h"
#include "core/Zeilenzeichen.h"
#include "finance/sepa/lastschrift/Lastschriftlauf.h"
#include "finance/sepa/lastschrift/Laufstand.h"

// A request found in the rows counts as saved from the start, so an opening can show and clear it
// without marking it again.
Laufhinweis::Laufhinweis(QVector<Zahlungszeile>& zeilen)
    : m_zeilen(zeilen), m_hinweis(Zahlungsliste::stand(zeilen).hinweis)
{
}

bool Laufhinweis::speichern()
{
    m_markenfehler.clear();
    m_gesichert = Laufstand::speichern(m_zeilen, &m_markenfehler);
    return m_gesichert;
}

bool Laufhinweis::markieren(Listenstand::Hinweis hinweis)
{
    const Listenstand angaben = Laufstand::lauf(m_zeilen);
    const bool vorgefunden = angaben.hinweis == hinweis;
    // Set before the early return, because zeigen() picks its wording by it.
    m_hinweis = hinweis;
    if (vorgefunden)
        return true;
    // Open rows belong to no run and stay untouched.
    for (Zahlungszeile& z : m_zeilen)
        if (z.stand.art != Listenstand::offen) {
            z.stand.anzahl = angaben.anzahl;
            z.stand.summe = angaben.summe;
            z.stand.hinweis = hinweis;
        }
    return speichern();
}

bool Laufhinweis::alsgeschriebenMarkieren(const QVector<int>& geschriebene, Listenstand stand,
                                          Listenstand::Hinweis hinweis)
{
    stand.hinweis = m_hinweis = hinweis;
    Laufstand::alsgeschriebenmarkieren(m_zeilen, geschriebene, stand);
    return speichern();
}

void Laufhinweis::zeigen(const QString& text, Symbol symbol) const
{
    if (m_gesichert) {
        meldung(text, symbol);
        return;
    }
    // What stays in "SEPA.DAT" makes the next opening tell the request
    // again: a run being booked is finished anew, naming its file again.
    const QString wieder =
        m_hinweis == Listenstand::Hinweis::abgabe
            ? QStringLiteral(" Beim nächsten Öffnen des Fensters wird sie mit der Datenbank abgeglichen, damit nichts "
                             "doppelt gebucht wird, und die Datei ")
                  + Lastschriftlauf::dateipfad()
                  + QStringLiteral(" wird dabei noch einmal genannt: Es ist dieselbe Datei, bitte geben Sie sie der "
                                   "Bank nur einmal.")
            : QStringLiteral(" Dieser Hinweis kann beim nächsten Öffnen des Fensters noch einmal erscheinen: Haben "
                             "Sie die Zahlungen bis dahin zurückgebucht, buchen Sie sie nicht noch einmal zurück.");
    // Only Information is raised to Warnung; a graver symbol stays as the caller chose it.
    meldung(text + zeilenumbruch + zeilenumbruch
                + Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert "
                                                                 "werden.")
                                                      + wieder,
                                                  m_markenfehler),
            symbol == Symbol::Information ? Symbol::Warnung : symbol);
}

bool Laufhinweis::aufheben(std::optional<bool> notizNachholen)
{
    // No message here: zeigen() has already told the user that the mark is not saved.
    if (!m_gesichert)
        return false;
    bool geaendert = false;
    for (Zahlungszeile& z : m_zeilen) {
        Listenstand& s = z.stand;
        if (s.art == Listenstand::offen)
            continue;
        // Must be worked out before the request is cleared below. A row inBuchung with the request
        // rueckbuchung and rueckbuchungVerlangt false ends with keiner and true, so the next
        // opening knows the book-back was asked; a row marked geschrieben ends with false.
        const bool verlangt = s.art == Listenstand::inBuchung
                              && (s.rueckbuchungVerlangt || s.hinweis == Listenstand::Hinweis::rueckbuchung);
        // Without an argument each row keeps its own value, so a note flag set by
        // alsgeschriebenMarkieren() survives the clearing.
        const bool notiz = notizNachholen.value_or(s.notizNachholen);
        // One differing row is enough to save the whole list.
        geaendert = geaendert || s.hinweis != Listenstand::Hinweis::keiner || s.rueckbuchungVerlangt != verlangt
                    || s.notizNachholen != notiz;
        s.hinweis = Listenstand::Hinweis::keiner;
        s.rueckbuchungVerlangt = verlangt;
        s.notizNachholen = notiz;
    }
    return !geaendert || aufhebungSpeichern();
}

bool Laufhinweis::alsgeschriebenAufheben(const QVector<int>& geschriebene, Listenstand stand)
{
    if (!m_gesichert)
        return false;
    stand.hinweis = Listenstand::Hinweis::keiner;
    stand.rueckbuchungVerlangt = false;
    Laufstand::alsgeschriebenmarkieren(m_zeilen, geschriebene, stand);
    return aufhebungSpeichern();
}

// Leaves m_gesichert alone: a failure here means the old mark still stands in the file, though the
// rows in memory are already cleared.
bool Laufhinweis::aufhebungSpeichern()
{
    return Laufstand::speichern(m_zeilen,
                                QStringLiteral("Die Datei SEPA.DAT konnte nicht aktualisiert werden. Der letzte "
                                               "Hinweis erscheint beim nächsten Öffnen des Fensters noch einmal."),
                                Symbol::Warnung);
}
