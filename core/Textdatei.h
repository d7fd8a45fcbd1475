#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/Dateiersetzung.h"

#include <functional>
#include <memory>

class QFile;

// The program's side files: 8-bit Windows-1252 text, lines ended by CR LF.
// A file only this program reads (a report, the mail hand-over, the
// settings) is written as UTF-8 with the byte-order mark instead, so every
// letter of a name stays; reading takes either, an older file without the
// mark as Windows-1252. Reading takes lines ended by CR LF, LF or CR alike, as
// other programs and copies between systems leave them. Writing goes to a
// temporary file beside the target that is renamed over it at the end, so
// a crash or a full disk never leaves half a file behind.
namespace Textdatei {

enum class Kodierung { windows1252, utf8 };

// A character outside Windows-1252 is written as its Latin letters
// ("Łukasz" as "Lukasz"), see windows1252::kodieren.
QByteArray kodieren(const QString& text);
// UTF-8 behind the byte-order mark, else Windows-1252.
QString dekodieren(const QByteArray& bytes);

// The lines of a file's content, UTF-8 when it begins with the byte-order
// mark, else Windows-1252; a line end at the very end starts no line.
QStringList zeilenteilen(const QByteArray& inhalt);

// The same lines one after another, their bytes undecoded: a reader that
// keeps its rows as bytes or UTF-8 takes them without a detour through text.
class Zeilenfolge
{
public:
    explicit Zeilenfolge(QByteArrayView inhalt) : m_pos(inhalt.begin()), m_ende(inhalt.end()) {}
    bool ende() const { return m_pos >= m_ende; }
    QByteArrayView naechste(); // only while not ende()

private:
    const char* m_pos;
    const char* m_ende;
};

// The texts of a file's lines handed over one at a time, as zeilenteilen
// decodes them: the byte-order mark before the first line makes every line
// UTF-8, not only the one it stands in.
class Zeilentexte
{
public:
    QString naechste(QByteArrayView zeile) { return text(ohneMarke(zeile)); }
    // The same in two steps, for a reader that decodes only parts of a
    // long line: the next line's bytes without the mark, then the text of
    // any part of them.
    QByteArrayView ohneMarke(QByteArrayView zeile);
    QString text(QByteArrayView teil) const;

private:
    bool m_erste = true;
    bool m_utf8 = false;
};

// The most a side file is read to: far above any the program writes or
// takes over (a list of a hundred thousand members with all their bookings
// included), far below what would fill the memory.
constexpr qint64 hoechstgroesse = qint64(256) << 20;

// All lines of the file; nothing when it does not exist or cannot be read.
// Every read takes a plain file only (a link followed to one) of at most
// hoechstgroesse bytes: a pipe, a device, a socket or a folder, and a
// larger file, cannot be read; `fehler` then names the file and the
// reason.
bool lesen(const QString& pfad, QStringList& zeilen, QString* fehler = nullptr);
// The same for a file that may not have been made yet: when nothing at all
// stands at `pfad` it reads as empty (true, no lines). A link that leads
// nowhere is no missing file but one that cannot be read: false, and
// `fehler` names it, so nothing is saved over it as if it were new.
bool lesenfallsvorhanden(const QString& pfad, QStringList& zeilen, QString* fehler = nullptr);
// The file's bytes as they are; false when it cannot be read, and
// `fehler` then names the file and the reason.
bool rohlesen(const QString& pfad, QByteArray& inhalt, QString* fehler = nullptr);

// The file opened for a reader that takes it in pieces (an exchange file
// far longer than a side file), under the same rules as every read here:
// a plain file only (a link followed to one), refused from its size,
// before a byte of it is read, when it holds more than hoechstgroesse
// bytes. nullptr when it cannot be read; `fehler` then names the file and
// the reason in the words rohlesen() gives. Opened unbuffered: the reader
// reads large pieces itself.
std::unique_ptr<QFile> stueckweiseoeffnen(const QString& pfad, QString* fehler = nullptr);
// What is said of a file that holds more than hoechstgroesse bytes, also
// of one that grew past them while it was read in pieces.
QString zugrossfehler(const QString& pfad);

// Reads a file of an exchange format, where every line, the last one
// included, ends with a line end: a last line without it was cut on its
// way (a shortened number in it still reads as a number), so such a file
// is refused whole. `zeilen` holds the lines when `gelesen`.
enum class Lesestand { gelesen, unlesbar, abgeschnitten };
Lesestand ganzlesen(const QString& pfad, QStringList& zeilen);
// Whether the content's last line ends with a line end; an empty content
// has no line to end.
bool letzteZeileBeendet(const QByteArray& inhalt);
// The reason to give for a file that is `abgeschnitten`.
QString abgeschnittengrund();

// Writes the lines, each ended by CR LF, atomically. False when the file
// could not be written (the old file then stays as it was); `fehler` then
// names the file and the system's reason.
bool schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr,
               Kodierung kodierung = Kodierung::windows1252);

// Writes the file as `erzeugen` hands its lines over, a few at a time, to
// the function it gets (false once a write failed): encoded and written in
// chunks, atomically as schreiben(), so a long report never stands in
// memory whole. `erzeugen` gives false to abandon the file, which then
// stays as it was.
using Zeilenabgabe = std::function<bool(const QStringList& zeilen)>;
bool schreibenNachUndNach(const QString& pfad, const std::function<bool(const Zeilenabgabe&)>& erzeugen,
                          QString* fehler = nullptr, Kodierung kodierung = Kodierung::windows1252);

// Gathers the text of a file written piece by piece
// (Dateiersetzung::schreibenStueckweise) and hands it on, encoded, each
// time about a megabyte has gathered: a long export never stands in memory
// whole. A piece ends where a text handed to it ends, so no character is
// split. After a failed write it takes no more.
class Stueckpuffer
{
public:
    explicit Stueckpuffer(const Dateiersetzung::Stueckschreiber& abgabe);
    void anhaengen(const QString& text)
    {
        m_text += text;
        if (m_text.size() >= stueckgroesse)
            abgeben();
    }
    bool ok() const { return m_ok; }
    // Hands on what is left; whether the whole file was written.
    bool abschliessen();

private:
    static constexpr qsizetype stueckgroesse = 1 << 19; // characters
    void abgeben();

    const Dateiersetzung::Stueckschreiber& m_abgabe;
    QString m_text;
    bool m_ok = true;
};

// The message for a file that could not be written: the window's own
// sentence, then on a paragraph of its own `fehler` as schreiben() or the
// platform's file steps give it (the file the user knows and the reason).
QString schreibfehlermeldung(const QString& satz, const QString& fehler);

// Appends lines (for logs, which only ever grow). Creates the file, as
// UTF-8 behind the byte-order mark; a file begun without the mark (by an
// earlier version) goes on in Windows-1252. Each line separator inside a
// line becomes a blank (see einzeilig()), so every line given is one line
// of the file. False when that failed; `fehler` then names the file and
// the reason.
bool anhaengen(const QString& pfad, const QStringList& zeilen, QString* fehler = nullptr);

// Keeps a damaged side file as a copy beside it, "<name>_beschaedigt_<time>.ZEB",
// before anything can write over it. A copy of the very same bytes made by an
// earlier start is named instead of a new one: a start that meets the same
// damage again would otherwise leave one more copy each time. Only a file
// that can be read (rohlesen()) is copied; one that cannot, a file above
// the read bound included, stays where it is without a copy. The copy's
// path, or the empty text when none was made.
QString schadenskopie(const QString& pfad);

} // namespace Textdatei
