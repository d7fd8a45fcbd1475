#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Zeilenzeichen.h"
#include "core/Zugriffsrechte.h"

#include "platform/Dateiersetzung.h"
#include "platform/Zeichensatz.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

QByteArray dateibytes(const QString& pfad)
{
    QByteArray inhalt;
    Textdatei::rohlesen(pfad, inhalt);
    return inhalt;
}

using Textdatei::Kodierung;

void zeilenAnhaengen(QByteArray& bytes, const QStringList& zeilen, Kodierung kodierung)
{
    for (const QString& zeile : zeilen) {
        if (kodierung == Kodierung::utf8)
            utf8::kodiertAnhaengen(bytes, zeile);
        else
            windows1252::kodiertAnhaengen(bytes, zeile);
        bytes += "\r\n";
    }
}

// What a file of that code begins with.
QByteArray dateianfang(Kodierung kodierung)
{
    return kodierung == Kodierung::utf8 ? utf8::marke.toByteArray() : QByteArray();
}

QByteArray zeilenKodieren(const QStringList& zeilen, Kodierung kodierung)
{
    // A file without a line stays empty.
    QByteArray bytes = zeilen.isEmpty() ? QByteArray() : dateianfang(kodierung);
    zeilenAnhaengen(bytes, zeilen, kodierung);
    return bytes;
}

} // namespace

namespace Textdatei {

QByteArray kodieren(const QString& text)
{
    return windows1252::kodieren(text);
}

QString dekodieren(const QByteArray& bytes)
{
    if (utf8::markiert(bytes))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(utf8::marke.size()));
    return windows1252::dekodieren(bytes);
}

QByteArrayView Zeilenfolge::naechste()
{
    // The line ends at the first CR or LF: a CR is looked for only before
    // the first LF, each by the library's fast search.
    const auto suchen = [](const char* von, const char* bis, char zeichen) {
        const void* fund = std::memchr(von, zeichen, size_t(bis - von));
        return fund ? static_cast<const char*>(fund) : bis;
    };
    const char* ende = suchen(m_pos, suchen(m_pos, m_ende, '\n'), '\r');
    const QByteArrayView zeile(m_pos, ende - m_pos);
    if (ende + 1 < m_ende && *ende == '\r' && ende[1] == '\n')
        ++ende;
    m_pos = ende + 1;
    return zeile;
}

QStringList zeilenteilen(const QByteArray& inhalt)
{
    QStringList zeilen;
    if (utf8::markiert(inhalt)) {
        for (Zeilenfolge folge(QByteArrayView(inhalt).sliced(utf8::marke.size())); !folge.ende();)
            zeilen << QString::fromUtf8(folge.naechste());
        return zeilen;
    }
    for (Zeilenfolge folge(inhalt); !folge.ende();) {
        const QByteArrayView zeile = folge.naechste();
        // Each line decoded where it lies, without a copy of its bytes first.
        zeilen << dekodieren(QByteArray::fromRawData(zeile.data(), zeile.size()));
    }
    return zeilen;
}

QByteArrayView Zeilentexte::ohneMarke(QByteArrayView zeile)
{
    if (m_erste) {
        m_erste = false;
        m_utf8 = utf8::markiert(zeile);
        if (m_utf8)
            zeile = zeile.sliced(utf8::marke.size());
    }
    return zeile;
}

QString Zeilentexte::text(QByteArrayView teil) const
{
    if (m_utf8)
        return QString::fromUtf8(teil);
    return windows1252::dekodieren(QByteArray::fromRawData(teil.data(), teil.size()));
}

bool rohlesen(const QString& pfad, QByteArray& inhalt, QString* fehler)
{
    // A side file is read where a link leads, but only when a plain file
    // stands there: a pipe would keep the program waiting for ever, a
    // device like /dev/zero fill the memory.
    return Dateiersetzung::einfachedateilesen(pfad, hoechstgroesse, inhalt, fehler);
}

QString zugrossfehler(const QString& pfad)
{
    // The bounded read refuses such a file from its size before it reads a
    // byte, in the words every side file gets. Should a smaller file have
    // taken its place meanwhile, the reason is still the size.
    QByteArray nichts;
    QString fehler;
    if (Dateiersetzung::einfachedateilesen(pfad, hoechstgroesse, nichts, &fehler) || fehler.isEmpty())
        return Dateiersetzung::schrittfehler(QStringLiteral("Lesen von"), pfad, EFBIG);
    return fehler;
}

std::unique_ptr<QFile> stueckweiseoeffnen(const QString& pfad, QString* fehler)
{
    std::unique_ptr<QFile> datei = Dateiersetzung::einfachedateiobjekt(pfad, QIODevice::Unbuffered);
    if (!datei) {
        if (fehler)
            *fehler = Dateiersetzung::schrittfehler(QStringLiteral("Lesen von"), pfad,
                                                    Dateiersetzung::oeffnungsgrund(pfad, errno));
        return nullptr;
    }
    if (datei->size() > hoechstgroesse) {
        if (fehler)
            *fehler = zugrossfehler(pfad);
        return nullptr;
    }
    return datei;
}

bool lesen(const QString& pfad, QStringList& zeilen, QString* fehler)
{
    zeilen.clear();
    QByteArray inhalt;
    if (!rohlesen(pfad, inhalt, fehler))
        return false;
    zeilen = zeilenteilen(inhalt);
    return true;
}

bool lesenfallsvorhanden(const QString& pfad, QStringList& zeilen, QString* fehler)
{
    zeilen.clear();
    return Dateiersetzung::nichtvorhanden(pfad) || lesen(pfad, zeilen, fehler);
}

bool letzteZeileBeendet(const QByteArray& inhalt)
{
    return inhalt.isEmpty() || inhalt.endsWith('\n');
}

QString abgeschnittengrund()
{
    return QStringLiteral("Ihre letzte Zeile endet nicht mit einem Zeilenende: die Datei wurde abgeschnitten.");
}

Lesestand ganzlesen(const QString& pfad, QStringList& zeilen)
{
    zeilen.clear();
    QByteArray inhalt;
    if (!rohlesen(pfad, inhalt))
        return Lesestand::unlesbar;
    if (!letzteZeileBeendet(inhalt))
        return Lesestand::abgeschnitten;
    zeilen = zeilenteilen(inhalt);
    return Lesestand::gelesen;
}

bool schreiben(const QString& pfad, const QStringList& zeilen, QString* fehler, Kodierung kodierung)
{
    if (!Dateiersetzung::schreiben(pfad, zeilenKodieren(zeilen, kodierung), fehler))
        return false;
    // Reports are written here too; "Letzte Liste" shows only what this
    // run wrote to a login below the MASTER.
    berichtvermerken(pfad);
    return true;
}

bool schreibenNachUndNach(const QString& pfad, const std::function<bool(const Zeilenabgabe&)>& erzeugen,
                          QString* fehler, Kodierung kodierung)
{
    constexpr qsizetype stueckgroesse = 1 << 20;
    const bool geschrieben = Dateiersetzung::schreibenStueckweise(
        pfad,
        [&](const Dateiersetzung::Stueckschreiber& schreiber) {
            QByteArray stueck = dateianfang(kodierung);
            stueck.reserve(stueckgroesse + stueckgroesse / 8);
            const bool erzeugt = erzeugen([&](const QStringList& zeilen) {
                zeilenAnhaengen(stueck, zeilen, kodierung);
                if (stueck.size() < stueckgroesse)
                    return true;
                const bool ok = schreiber(stueck);
                stueck.clear();
                return ok;
            });
            return erzeugt && schreiber(stueck);
        },
        fehler);
    if (geschrieben)
        berichtvermerken(pfad);
    return geschrieben;
}

Stueckpuffer::Stueckpuffer(const Dateiersetzung::Stueckschreiber& abgabe) : m_abgabe(abgabe)
{
    m_text.reserve(stueckgroesse + stueckgroesse / 8);
}

void Stueckpuffer::abgeben()
{
    if (m_ok)
        m_ok = m_abgabe(kodieren(m_text));
    m_text.resize(0); // keeps the room for the next piece
}

bool Stueckpuffer::abschliessen()
{
    abgeben();
    return m_ok;
}

bool anhaengen(const QString& pfad, const QStringList& zeilen, QString* fehler)
{
    // A log line holds a name typed by a user: a line break in it must not
    // start lines of its own, or the log would show entries nobody made.
    const QStringList einzeilige = einzeiligeZeilen(zeilen);
    return Dateiersetzung::anhaengen(
        pfad, utf8::marke.size(),
        [&einzeilige](QByteArrayView kopf) {
            // A new log is UTF-8 behind the mark, so every letter of a name
            // stays; one an earlier version began goes on in Windows-1252,
            // so its lines never mix two codes.
            if (kopf.isEmpty())
                return zeilenKodieren(einzeilige, Kodierung::utf8);
            QByteArray bytes;
            zeilenAnhaengen(bytes, einzeilige, utf8::markiert(kopf) ? Kodierung::utf8 : Kodierung::windows1252);
            return bytes;
        },
        fehler);
}

QString schadenskopie(const QString& pfad)
{
    const QFileInfo datei(pfad);
    const QString vorsatz = datei.completeBaseName() + QStringLiteral("_beschaedigt_");
    // Only a file that could be read is copied, within the read bound: one
    // that cannot be read (a link that leads nowhere, missing rights, a
    // file above the bound) stays where it is, and a copy of it, never
    // comparable to the last, would be made again at every start.
    QByteArray inhalt;
    if (!rohlesen(pfad, inhalt))
        return QString();
    const QDir ordner = datei.absoluteDir();
    for (const QString& name : ordner.entryList({vorsatz + QStringLiteral("*.ZEB")}, QDir::Files, QDir::Name)) {
        const QString vorhanden = ordner.filePath(name);
        if (QFileInfo(vorhanden).size() == inhalt.size() && dateibytes(vorhanden) == inhalt)
            return vorhanden;
    }
    const QString stamm = datei.absolutePath() + QLatin1Char('/') + vorsatz
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"));
    QString kopie = stamm + QStringLiteral(".ZEB");
    for (int n = 2; QFile::exists(kopie); ++n)
        kopie = stamm + QStringLiteral("_%1.ZEB").arg(n);
    // Made new beside it, for the user alone, never through a link.
    return Dateiersetzung::kopieren(pfad, kopie) ? kopie : QString();
}

QString schreibfehlermeldung(const QString& satz, const QString& fehler)
{
    if (fehler.isEmpty())
        return satz;
    return satz + zeilenumbruch + zeilenumbruch + fehler;
}

} // namespace Textdatei
