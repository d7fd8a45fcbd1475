#include "platform/Ziparchiv.h"

#include "platform/Dateiersetzung.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Ziparchiv {

namespace {

constexpr zip_uint32_t stufe = 6;

// The name the user knows, never a temporary one on its way.
QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(Dateiersetzung::benutzername(pfad));
}

// libzip's reasons in the user's words.
QString grund(int zipfehler, int systemfehler)
{
    switch (zipfehler) {
    case ZIP_ER_CRC: return QStringLiteral("die Prüfsumme eines Eintrags stimmt nicht");
    case ZIP_ER_NOZIP: return QStringLiteral("die Datei ist kein ZIP-Archiv");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF: return QStringLiteral("das Archiv ist beschädigt oder unvollständig");
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP: return QStringLiteral("das Archiv ist mit einem unbekannten Verfahren gepackt");
    case ZIP_ER_MEMORY: return QStringLiteral("zu wenig Arbeitsspeicher");
    case ZIP_ER_NOENT: return Dateiersetzung::systemgrund(ENOENT);
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_WRITE:
    case ZIP_ER_SEEK:
    case ZIP_ER_CLOSE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_REMOVE: return Dateiersetzung::systemgrund(systemfehler);
    case ZIP_ER_ZLIB: return QStringLiteral("die gepackten Daten sind beschädigt");
    default: return QStringLiteral("Fehler %1 des ZIP-Archivs").arg(zipfehler);
    }
}

QString grund(zip_error_t* fehler)
{
    return grund(zip_error_code_zip(fehler), zip_error_code_system(fehler));
}

bool archivScheitern(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

struct Archivschliesser
{
    void operator()(zip_t* archiv) const { zip_discard(archiv); }
};
using Archiv = std::unique_ptr<zip_t, Archivschliesser>;

struct Quellenfreigabe
{
    void operator()(zip_source_t* quelle) const { zip_source_free(quelle); }
};
using Quelle = std::unique_ptr<zip_source_t, Quellenfreigabe>;

// The archive file `pfad` opened for reading; libzip reads it in pieces
// as the entries are read. `fehler` on failure.
Archiv lesenoeffnen(const QString& pfad, QString* fehler)
{
    FILE* datei = std::fopen(QFile::encodeName(pfad).constData(), "rb");
    if (!datei) {
        const int nummer = QFileInfo::exists(pfad) ? EACCES : ENOENT;
        archivScheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2.")
                              .arg(nativ(pfad), Dateiersetzung::systemgrund(nummer)));
        return Archiv();
    }
    zip_error_t zf;
    zip_error_init(&zf);
    zip_source_t* quelle = zip_source_filep_create(datei, 0, -1, &zf);
    if (!quelle)
        std::fclose(datei);
    zip_t* archiv = quelle ? zip_open_from_source(quelle, ZIP_RDONLY | ZIP_CHECKCONS, &zf) : nullptr;
    if (!archiv) {
        if (quelle)
            zip_source_free(quelle);
        archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht gelesen werden: %2.").arg(nativ(pfad), grund(&zf)));
    }
    zip_error_fini(&zf);
    return Archiv(archiv);
}

QString eintragsname(zip_t* archiv, zip_uint64_t index)
{
    const char* roh = zip_get_name(archiv, index, ZIP_FL_ENC_GUESS);
    return roh ? QString::fromUtf8(roh) : QString();
}

// The pieces an entry is read in: a large database never stands in
// memory whole.
constexpr zip_uint64_t stueckgroesse = 1 << 20;

// Reads entry `index` to its end in pieces, handing each to `stueck`
// (false from it stops the reading, `fehler` left to it); libzip checks
// the CRC at the end. An entry longer or shorter than its directory says
// is unreadable.
bool eintraglesen(zip_t* archiv, zip_uint64_t index, const QString& pfad,
                  const std::function<bool(const QByteArray&)>& stueck, QString* fehler)
{
    const QString name = eintragsname(archiv, index);
    const auto schlecht = [&](int zipfehler, int systemfehler) {
        return archivScheitern(fehler, QStringLiteral("Der Eintrag \"%1\" im Archiv \"%2\" ist unlesbar: %3.")
                                     .arg(name, nativ(pfad), grund(zipfehler, systemfehler)));
    };
    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(archiv, index, 0, &info) != 0)
        return schlecht(zip_error_code_zip(zip_get_error(archiv)), zip_error_code_system(zip_get_error(archiv)));
    zip_file_t* datei = zip_fopen_index(archiv, index, 0);
    if (!datei)
        return schlecht(zip_error_code_zip(zip_get_error(archiv)), zip_error_code_system(zip_get_error(archiv)));
    QByteArray puffer(qsizetype(stueckgroesse), Qt::Uninitialized);
    zip_uint64_t gelesen = 0;
    for (;;) {
        // The end is only reached (and the CRC compared) by a read that
        // returns 0.
        const zip_int64_t n = zip_fread(datei, puffer.data(), stueckgroesse);
        if (n < 0) {
            const int zipfehler = zip_error_code_zip(zip_file_get_error(datei));
            const int systemfehler = zip_error_code_system(zip_file_get_error(datei));
            zip_fclose(datei);
            return schlecht(zipfehler, systemfehler);
        }
        if (n == 0)
            break;
        gelesen += zip_uint64_t(n);
        if (gelesen > info.size) {
            zip_fclose(datei);
            return schlecht(ZIP_ER_INCONS, 0);
        }
        if (!stueck(QByteArray::fromRawData(puffer.constData(), qsizetype(n)))) {
            zip_fclose(datei);
            return false;
        }
    }
    const int rc = zip_fclose(datei);
    if (gelesen != info.size || rc != 0)
        return schlecht(rc != 0 ? rc : ZIP_ER_INCONS, 0);
    return true;
}

// The names of the archive, each checked to be bare and to appear once.
bool namenpruefen(zip_t* archiv, const QString& pfad, QStringList& namen, QString* fehler)
{
    const zip_int64_t anzahl = zip_get_num_entries(archiv, 0);
    for (zip_int64_t i = 0; i < anzahl; ++i) {
        const QString name = eintragsname(archiv, zip_uint64_t(i));
        if (!istBlosserName(name))
            return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" enthält den Eintrag \"%2\", der kein bloßer "
                                                    "Dateiname ist; es wird nicht verwendet.")
                                         .arg(nativ(pfad), name));
        if (namen.contains(name, Qt::CaseSensitive))
            return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" enthält den Eintrag \"%2\" mehrfach; es wird "
                                                    "nicht verwendet.")
                                         .arg(nativ(pfad), name));
        namen << name;
    }
    return true;
}

// Walks every entry of the archive file `pfad`, after all names were
// found bare: `jeEintrag(index, name)` for each, which reads the entry
// (eintraglesen).
template <typename JeEintrag>
bool durchlaufen(const QString& pfad, QStringList* namen, QString* fehler, JeEintrag jeEintrag)
{
    Archiv archiv = lesenoeffnen(pfad, fehler);
    if (!archiv)
        return false;
    QStringList gefunden;
    if (!namenpruefen(archiv.get(), pfad, gefunden, fehler))
        return false;
    for (int i = 0; i < gefunden.size(); ++i)
        if (!jeEintrag(archiv.get(), zip_uint64_t(i), gefunden[i]))
            return false;
    if (namen)
        *namen = gefunden;
    return true;
}

// The plain file `pfad` opened for reading; nullptr (and errno) for a
// link, a folder or a device.
FILE* regulaeredateioeffnen(const QString& pfad)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info{};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = ELOOP;
        return nullptr;
    }
    FILE* datei = ::fdopen(fd, "rb");
    if (!datei)
        ::close(fd);
    return datei;
}

// The archive built in memory (packed, it is a fraction of the files),
// handed to `schreiber` in pieces.
bool bauen(const QVector<Eintrag>& eintraege, const QString& pfad, const std::function<void(int)>& fortschritt,
           const Dateiersetzung::Stueckschreiber& schreiber, QString* fehler)
{
    zip_error_t zf;
    zip_error_init(&zf);
    Quelle puffer(zip_source_buffer_create(nullptr, 0, 0, &zf));
    zip_t* roh = puffer ? zip_open_from_source(puffer.get(), ZIP_TRUNCATE, &zf) : nullptr;
    if (!roh) {
        const QString text = grund(&zf);
        zip_error_fini(&zf);
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht angelegt werden: %2.").arg(nativ(pfad), text));
    }
    zip_error_fini(&zf);
    // The archive owns the buffer from here; keep it beyond zip_close.
    zip_source_keep(puffer.get());
    Archiv archiv(roh);
    int nummer = 0;
    for (const Eintrag& e : eintraege) {
        if (!istBlosserName(e.name))
            return archivScheitern(fehler, QStringLiteral("\"%1\" ist kein bloßer Dateiname.").arg(e.name));
        // Opened here, without following a link, and only as a plain file:
        // the archive holds the folder's own files, never what a link
        // points to.
        FILE* offen = regulaeredateioeffnen(e.quelle);
        if (!offen)
            return archivScheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2.")
                                         .arg(nativ(e.quelle), Dateiersetzung::systemgrund(errno)));
        zip_source_t* datei = zip_source_filep(archiv.get(), offen, 0, -1);
        if (!datei)
            std::fclose(offen);
        const zip_int64_t index =
            datei ? zip_file_add(archiv.get(), e.name.toUtf8().constData(), datei, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (datei)
                zip_source_free(datei);
            return archivScheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht in das Archiv \"%2\" aufgenommen "
                                                    "werden: %3.")
                                         .arg(nativ(e.quelle), nativ(pfad), grund(zip_get_error(archiv.get()))));
        }
        zip_set_file_compression(archiv.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, stufe);
        if (fortschritt)
            fortschritt(++nummer);
    }
    // The files are read and packed here.
    if (zip_close(archiv.get()) != 0)
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2.")
                                     .arg(nativ(pfad), grund(zip_get_error(archiv.get()))));
    (void)archiv.release();
    if (zip_source_open(puffer.get()) != 0)
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2.")
                                     .arg(nativ(pfad), grund(zip_source_error(puffer.get()))));
    QByteArray stueck(qsizetype(stueckgroesse), Qt::Uninitialized);
    zip_int64_t gelesen = 0;
    while ((gelesen = zip_source_read(puffer.get(), stueck.data(), stueckgroesse)) > 0)
        if (!schreiber(QByteArray::fromRawData(stueck.constData(), qsizetype(gelesen)))) {
            zip_source_close(puffer.get());
            return false;
        }
    zip_source_close(puffer.get());
    if (gelesen < 0)
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2.")
                                     .arg(nativ(pfad), grund(zip_source_error(puffer.get()))));
    return true;
}

} // namespace

bool istBlosserName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char(':'))
           && !name.contains(QChar(0));
}

bool schreiben(const QString& archiv, const QVector<Eintrag>& eintraege, const std::function<void(int)>& fortschritt,
               QString* fehler)
{
    // Built beside the final name and read back from the disk before it
    // takes that name: what stands there is always a whole archive.
    const QString vorlaeufig = Dateiersetzung::zwischenname(archiv);
    QString grundtext, baufehler;
    bool gebaut = true;
    const bool geschrieben = Dateiersetzung::schreibenStueckweise(
        vorlaeufig,
        [&](const Dateiersetzung::Stueckschreiber& schreiber) {
            gebaut = bauen(eintraege, archiv, fortschritt, schreiber, &baufehler);
            return gebaut;
        },
        &grundtext);
    // A piece that could not be written leaves the building's reason empty.
    if (!gebaut && !baufehler.isEmpty())
        return archivScheitern(fehler, baufehler);
    if (!geschrieben)
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht geschrieben werden: %2.")
                                     .arg(nativ(archiv), grundtext));
    QStringList namen;
    if (!pruefen(vorlaeufig, &namen, fehler)) {
        Dateiersetzung::entfernen(vorlaeufig);
        return false;
    }
    if (namen.size() != eintraege.size()) {
        Dateiersetzung::entfernen(vorlaeufig);
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" ist nach dem Schreiben unvollständig.").arg(nativ(archiv)));
    }
    if (!Dateiersetzung::einsetzen(vorlaeufig, archiv, &grundtext))
        return archivScheitern(fehler, QStringLiteral("Das Archiv \"%1\" kann nicht abgelegt werden: %2.")
                                     .arg(nativ(archiv), grundtext));
    return true;
}

bool pruefen(const QString& archiv, QStringList* namen, QString* fehler)
{
    return durchlaufen(archiv, namen, fehler, [&](zip_t* zip, zip_uint64_t index, const QString&) {
        return eintraglesen(zip, index, archiv, [](const QByteArray&) { return true; }, fehler);
    });
}

bool entpacken(const QString& archiv, const QString& ordner, QStringList* namen, QString* fehler)
{
    const QDir ziel(ordner);
    return durchlaufen(archiv, namen, fehler, [&](zip_t* zip, zip_uint64_t index, const QString& name) {
        // Each entry streamed into its file; an unreadable entry keeps its
        // own reason, a file that cannot be written gets the system's.
        bool unlesbar = false;
        QString grundtext;
        const bool geschrieben = Dateiersetzung::schreibenStueckweise(
            ziel.filePath(name),
            [&](const Dateiersetzung::Stueckschreiber& schreiber) {
                bool schreibfehler = false;
                const bool gelesen = eintraglesen(
                    zip, index, archiv,
                    [&](const QByteArray& stueck) { return schreiber(stueck) || (schreibfehler = true, false); },
                    fehler);
                unlesbar = !gelesen && !schreibfehler;
                return gelesen;
            },
            &grundtext);
        if (geschrieben || unlesbar)
            return geschrieben;
        return archivScheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht entpackt werden: %2.").arg(name, grundtext));
    });
}

} // namespace Ziparchiv
