#include "core/Berichtsdatei.h"

#include "core/Berechnungsdatum.h"
#include "core/Textdatei.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Schreibpunkte.h"
#include "platform/Zeichensatz.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>


namespace {

using Schreibpunkte::Art;

// Keeps what a failed step says (the file by its final name, the system's
// reason) in `fehler`; false.
bool scheitern(QString& fehler, const QString& was, const QString& pfad)
{
    fehler = Dateiersetzung::schrittfehler(was, pfad, errno);
    return false;
}

bool allesschreiben(int fd, const QByteArray& daten, const QString& pfad)
{
    const char* rest = daten.constData();
    qint64 menge = daten.size();
    while (menge > 0) {
        Schreibpunkte::vorAenderung(Art::Schreiben, pfad);
        if (const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Art::Schreiben, pfad)) {
            errno = vorgetaeuscht;
            return false;
        }
        const ssize_t geschrieben = ::write(fd, rest, size_t(menge));
        if (geschrieben < 0 && errno == EINTR)
            continue;
        if (geschrieben < 0)
            return false;
        rest += geschrieben;
        menge -= geschrieben;
    }
    return true;
}

// A report is rebuilt from the database at every run and holds nothing a
// user typed only there, so it is not forced to the disk: the temporary
// file and the rename alone make sure that a killed run leaves the old
// report or the new one under its name, never a part of one. Only a power
// cut right after a run can cost that run's report, and running the list
// again brings it back. The sync would cost every list the disk's flush.
// The temporary file a new report is written to, -1 when it cannot be
// made. What stands at its name (a dead run's rest, a planted link) goes
// first; the file is then made exclusively, so a link appearing in between
// makes the write fail rather than be followed.
int zwischendateianlegen(const QString& ziel)
{
    const QString zwischen = Dateiersetzung::zwischenname(ziel);
    Dateiersetzung::entfernen(zwischen);
    Schreibpunkte::vorAenderung(Art::Anlegen, zwischen);
    if (const int vorgetaeuscht = Schreibpunkte::vorgetaeuschterfehler(Art::Anlegen, zwischen)) {
        errno = vorgetaeuscht;
        return -1;
    }
    return ::open(QFile::encodeName(zwischen).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  Dateirechte::privatdatei);
}

// Closes the temporary file and, when all was written, renames it over
// the report; otherwise it is removed and the old report stays. A failure
// of its own is said in `fehler`.
bool einsetzen(int fd, bool geschrieben, const QString& ziel, QString& fehler)
{
    const QString zwischen = Dateiersetzung::zwischenname(ziel);
    // Written whole, the report takes the mode of a file made new in its
    // folder; until then it is the user's alone.
    geschrieben = geschrieben
                  && (Dateirechte::rechtegeben(fd, zwischen, nullptr)
                      || scheitern(fehler, QStringLiteral("Setzen der Rechte von"), ziel));
    const bool geschlossen = ::close(fd) == 0 || scheitern(fehler, QStringLiteral("Schreiben von"), ziel);
    if (geschrieben && geschlossen) {
        // A link planted at the report's name is replaced itself, never
        // the file it points to.
        Schreibpunkte::vorAenderung(Art::Umbenennen, ziel);
        if (::rename(QFile::encodeName(zwischen).constData(), QFile::encodeName(ziel).constData()) == 0)
            return true;
        scheitern(fehler, QStringLiteral("Umbenennen in"), ziel);
    }
    Dateiersetzung::entfernen(zwischen);
    return false;
}

// The temporary file of `ziel`, or -1 with `fehler` saying why.
int zwischendateianlegen(const QString& ziel, QString& fehler)
{
    const int fd = zwischendateianlegen(ziel);
    if (fd < 0)
        fehler = Dateiersetzung::anlegefehler(ziel, errno);
    return fd;
}

bool schreiben(int fd, const QByteArray& inhalt, const QString& ziel, QString& fehler)
{
    return allesschreiben(fd, inhalt, Dateiersetzung::zwischenname(ziel))
           || scheitern(fehler, QStringLiteral("Schreiben von"), ziel);
}

bool ersetzen(const QString& ziel, const QByteArray& inhalt, QString& fehler)
{
    const int fd = zwischendateianlegen(ziel, fehler);
    return fd >= 0 && einsetzen(fd, schreiben(fd, inhalt, ziel, fehler), ziel, fehler);
}

// The report's bytes: UTF-8, so every letter of a name stays, the
// byte-order mark first when `anfang` (a reader tells it by that from an
// older report in Windows-1252). Written into `bytes`, whose room is kept
// for the next piece.
void berichtsbytes(QStringView text, QByteArray& bytes, bool anfang)
{
    bytes.resize(0);
    if (anfang)
        bytes += utf8::marke;
    utf8::kodiertAnhaengen(bytes, text);
}

bool zellenfremd(QChar c)
{
    return c == u'|' || c == u'\r' || c == u'\n' || c == u'\t';
}

bool zeichenzuersetzen(QStringView text)
{
    return std::any_of(text.cbegin(), text.cend(), zellenfremd);
}

// "|" as "¦", line breaks and tabs as blanks: a cell's text stays one cell.
QChar zellenzeichen(QChar c)
{
    if (c == u'|')
        return u'¦';
    return zellenfremd(c) ? QChar(u' ') : c;
}

} // namespace

Berichtsdatei::Berichtsdatei(QString pfad) : m_pfad(std::move(pfad)) {}

Berichtsdatei::~Berichtsdatei()
{
    verwerfen();
}

void Berichtsdatei::nachUndNach(qsizetype stueck)
{
    m_stueck = std::max<qsizetype>(1, stueck);
    m_inhalt.reserve(m_stueck + 1024);
    vielleichtAbgeben();
}

void Berichtsdatei::text(const QString& text)
{
    m_inhalt += text;
    vielleichtAbgeben();
}

void Berichtsdatei::text(QStringView text)
{
    m_inhalt += text;
    vielleichtAbgeben();
}

void Berichtsdatei::zeile(const QString& text)
{
    m_inhalt += text;
    QChar* ende = platz(2);
    ende[0] = u'\r';
    ende[1] = u'\n';
    vielleichtAbgeben();
}

void Berichtsdatei::zelle(QStringView text)
{
    QChar* ziel = std::transform(text.cbegin(), text.cend(), platz(text.size() + 1), zellenzeichen);
    *ziel = u'|';
}

QChar* Berichtsdatei::platz(qsizetype anzahl)
{
    const qsizetype bisher = m_inhalt.size();
    m_inhalt.resize(bisher + anzahl);
    return m_inhalt.data() + bisher;
}

void Berichtsdatei::vielleichtAbgeben()
{
    if (m_stueck > 0 && m_inhalt.size() >= m_stueck)
        abgeben(false);
}

// The text gathered so far goes to the temporary file, made with the
// first piece; its room is kept for the next. A character cut in two at
// the end of a piece (the first half of a surrogate pair) waits for its
// second half, as it is one character of the file. After a failure
// nothing more is written, and `schliessen` says so.
bool Berichtsdatei::abgeben(bool amEnde)
{
    const bool anfang = !m_fehlgeschlagen && m_fd < 0;
    if (anfang) {
        m_fd = zwischendateianlegen(m_pfad, m_fehler);
        m_fehlgeschlagen = m_fd < 0;
    }
    qsizetype fertig = m_inhalt.size();
    if (!amEnde && fertig > 0 && m_inhalt.back().isHighSurrogate())
        --fertig;
    if (!m_fehlgeschlagen) {
        berichtsbytes(QStringView(m_inhalt).first(fertig), m_bytes, anfang);
        m_fehlgeschlagen = !schreiben(m_fd, m_bytes, m_pfad, m_fehler);
    }
    m_inhalt.remove(0, fertig);
    return !m_fehlgeschlagen;
}

void Berichtsdatei::verwerfen()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    Dateiersetzung::entfernen(Dateiersetzung::zwischenname(m_pfad));
}

bool Berichtsdatei::schliessen()
{
    bool geschrieben = false;
    if (m_stueck == 0) {
        berichtsbytes(m_inhalt, m_bytes, true);
        geschrieben = ersetzen(m_pfad, m_bytes, m_fehler);
    } else {
        const bool abgegeben = abgeben(true);
        geschrieben = m_fd >= 0 && einsetzen(m_fd, abgegeben, m_pfad, m_fehler);
        m_fd = -1;
        m_fehlgeschlagen = false;
    }
    if (!geschrieben)
        return false;
    berichtvermerken(m_pfad);
    return true;
}

void listenkopfschreiben(Berichtsdatei& datei, const QString& kopftext, bool kopfdatum)
{
    const bool mitText = !kopftext.trimmed().isEmpty();
    if (mitText)
        datei.text(kopftext);
    if (kopfdatum)
        datei.zeile(QStringLiteral("   Datum: ") + berechnungsdatum);
    if (mitText || kopfdatum) {
        datei.zeile();
        datei.zeile();
    }
}

void listenkopfschreiben(Berichtsdatei& datei)
{
    listenkopfschreiben(datei, kopftext(), kopfdatum());
}

QString berichtszelle(const QString& text)
{
    // Most cells hold nothing to replace: those stay shared, uncopied.
    if (!zeichenzuersetzen(text))
        return text;
    QString zelle = text;
    std::transform(zelle.cbegin(), zelle.cend(), zelle.begin(), zellenzeichen);
    return zelle;
}

QString berichtszeile(const QStringList& zellen)
{
    QString zeile;
    for (const QString& zelle : zellen)
        zeile += berichtszelle(zelle) + u'|';
    return zeile;
}
