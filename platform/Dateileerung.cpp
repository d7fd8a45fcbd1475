/*
 * Empties several files of one folder together, in two phases. `vorbereiten` settles an earlier
 * run's record, then builds an empty draft for each file and lists it in `m_teile`; `vollziehen`
 * hands that list to `Gesamtersetzung`, so it must come second. `m_teile` also says which drafts
 * this object still has to remove: the destructor deletes those listed, and clearing the list
 * gives them up.
 */
#include "platform/Dateileerung.h"

#include <QFileInfo>

#include <sys/stat.h>

namespace {

QString dateinamen(const QStringList& dateien)
{
    QStringList namen;
    for (const QString& datei : dateien)
        namen << QFileInfo(datei).fileName();
    return namen.join(QStringLiteral(" und "));
}

} // namespace

Dateileerung::Dateileerung(QStringList dateien) : m_dateien(std::move(dateien)) {}

Dateileerung::~Dateileerung()
{
    for (const Teil& teil : m_teile)
        Dateiersetzung::entfernen(teil.entwurf);
}

QString Dateileerung::vermerkpfad(const QString& ordner)
{
    return Gesamtersetzung::leerungsvermerkpfad(ordner);
}

// The folder the files stand in, where the record is kept.
QString Dateileerung::ordner() const
{
    // The first file stands for all of them, so the files must share one folder.
    return m_dateien.isEmpty() ? QString() : QFileInfo(m_dateien.first()).absolutePath();
}

// Meant to be called once per object, as each call appends to `m_teile`. After a failure halfway,
// the drafts built so far stay listed for the destructor.
bool Dateileerung::vorbereiten(QString* fehler)
{
    // What a killed run left is settled first: its files were the run's.
    if (const Gesamtersetzung::Abschluss abschluss = abschliessen(ordner()); abschluss.beenden) {
        if (fehler)
            *fehler = abschluss.meldung;
        return false;
    }
    for (const QString& datei : m_dateien) {
        const QString ort = Dateiersetzung::ablageort(datei, fehler);
        if (ort.isEmpty())
            return false;
        struct stat info{};
        // `lstat` looks at `ort` itself. A missing file passes, as it is made below; a folder or
        // other special entry stops the run before its draft is built.
        if (::lstat(QFile::encodeName(ort).constData(), &info) == 0 && !S_ISREG(info.st_mode)) {
            if (fehler)
                *fehler = Dateiersetzung::schrittfehler(QStringLiteral("Ersetzen von"), datei,
                                                        Dateiersetzung::keinedateigrund(ort));
            return false;
        }
        // A file not there yet holds nothing of the run before: it is made
        // empty now, so every file has a content the record can name.
        if (Dateiersetzung::nichtvorhanden(ort) && !Dateiersetzung::schreiben(datei, QByteArray(), fehler))
            return false;
        Teil teil{datei, ort, Dateiersetzung::zwischenname(ort), nullptr};
        // Registered before the draft is written, so an error while writing names `datei`, even
        // where a link puts `ort` under another name.
        teil.name = std::make_unique<Dateiersetzung::Entwurfsname>(teil.entwurf, datei);
        // Listed before the write below, so the destructor also removes a draft that was only
        // partly written.
        m_teile.push_back(std::move(teil));
        if (!Dateiersetzung::schreiben(m_teile.back().entwurf, QByteArray(), fehler))
            return false;
    }
    return true;
}

bool Dateileerung::vollziehen(QString* fehler)
{
    QVector<Gesamtersetzung::Datei> dateien;
    // The record gets the file's name as the user knows it, while the exchange works on `ort` and
    // `entwurf`.
    for (const Teil& teil : m_teile)
        dateien.append({QFileInfo(teil.datei).fileName(), teil.ort, teil.entwurf});
    const QString namen = dateinamen(m_dateien);
    QString grund;
    const auto ergebnis = Gesamtersetzung(ordner(), QStringLiteral("Das Leeren der Dateien %1 nach dem Druck").arg(namen),
                                          Ersetzungsvermerk::Art::leerung)
                              .einsetzen(QString(), dateien, &grund);
    switch (ergebnis) {
    case Gesamtersetzung::Ergebnis::eingesetzt:
        // The drafts are now the files themselves, so the destructor must no longer touch them.
        m_teile.clear();
        return true;
    // `m_teile` stays filled here: the drafts were not used, and the destructor removes them.
    case Gesamtersetzung::Ergebnis::unveraendert:
        if (fehler)
            *fehler = QStringLiteral("Keine der Dateien %1 wurde geleert; beide haben ihren Inhalt von vorher. %2")
                          .arg(namen, grund);
        return false;
    case Gesamtersetzung::Ergebnis::unvollendet: break;
    }
    // The record and the empty files stay for the next start.
    m_teile.clear();
    if (fehler)
        *fehler = QStringLiteral("Die Dateien %1 konnten nicht zusammen geleert werden, und was schon geleert war, "
                                 "ließ sich nicht zurückholen. Beim nächsten Programmstart werden sie zusammen "
                                 "geleert oder bekommen zusammen ihren Inhalt von vorher zurück. %2")
                      .arg(namen, grund);
    return false;
}

Gesamtersetzung::Abschluss Dateileerung::abschliessen(const QString& ordner)
{
    // The folder is resolved once, so the record is looked for in the same place its files are
    // settled in.
    const QString ort = Dateiersetzung::ordnerort(ordner);
    return Gesamtersetzung::vermerkabschliessen(vermerkpfad(ort), ort);
}
