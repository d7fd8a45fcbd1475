#include "exchange/Datensicherung.h"

#include "core/Datenbankpruefung.h"
#include "core/Datenordner.h"
#include "core/hilfe/Dateiwahl.h"
#include "platform/Datenbank.h"
#include "platform/Dateiersetzung.h"
#include "platform/Ordnersperre.h"
#include "platform/Ziparchiv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>

namespace Datensicherung {

namespace {

const std::array<const char*, 11> ausgeschlosseneEndungen{"DLL", "EXE", "HLP", "TXT", "OCX", "VBX",
                                                          "INI", "DOC", "ZIP", "JPG", "PDF"};

const QString archivmuster = QStringLiteral("ZEB7_backup_*.zip");

// The name the user knows, never a temporary one on its way.
QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(Dateiersetzung::benutzername(pfad));
}

bool scheitern(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

bool istDatenbank(const QString& pfad)
{
    return !datenbankpfad.isEmpty() && QFileInfo(pfad).absoluteFilePath() == QFileInfo(datenbankpfad).absoluteFilePath();
}

// Files of the folder that belong to no backup: what the database engine
// keeps beside the open file, the run's lock, half-written temporary files.
bool betriebsdatei(const QString& ordner, const QString& name)
{
    const QString datenbank = QFileInfo(datenbankpfad).fileName();
    for (const char* endung : {"-journal", "-wal", "-shm"})
        if (name == datenbank + QLatin1String(endung))
            return true;
    return name == QFileInfo(Ordnersperre::sperrdatei(ordner)).fileName() || name.contains(QLatin1String(".zeb-neu"));
}

// Where the content of the folder's file `pfad` is read: the file itself,
// or the plain file a link there leads to (a club may keep a single file
// elsewhere, as it may keep the whole folder). The empty text, and in
// `grund` the file and the reason, for what cannot be read: a link that
// leads nowhere, a pipe or a device (never opened to find out), a file
// the user may not read.
QString leseort(const QString& pfad, QString* grund)
{
    const QString ort = Dateiersetzung::ablageort(pfad);
    const bool lesbar = !ort.isEmpty() && Dateiersetzung::einfachedateiobjekt(ort) != nullptr;
    const int fehlernummer = errno;
    if (lesbar)
        return ort;
    *grund = Dateiersetzung::schrittfehler(QStringLiteral("Lesen von"), pfad, Dateiersetzung::oeffnungsgrund(pfad, fehlernummer));
    return QString();
}

// The name the consistent copy of the database is made under, beside it
// with a part the next start removes should the run die.
QString kopiename()
{
    return datenbankpfad + QStringLiteral(".sicherung");
}

// Why a backup holds no database: `grund` names the file and the reason.
QString datenbankfehlt(const QString& grund)
{
    return QStringLiteral("Die Datenbank kann nicht gesichert werden: %1.").arg(grund);
}

// The consistent copy of the database, read where a link at its name
// leads. A database that cannot be read is checked before the engine
// opens it: opened through a link that leads nowhere, it would be made
// anew there, empty.
QString datenbankkopie(QString* fehler)
{
    QString grund;
    if (leseort(datenbankpfad, &grund).isEmpty()) {
        scheitern(fehler, datenbankfehlt(grund));
        return QString();
    }
    const QString kopie = Dateiersetzung::zwischenname(kopiename());
    Dateiersetzung::entfernen(kopie);
    Datenbank db;
    if (!db.oeffnen(datenbankpfad) || !db.komprimierenNach(kopie)) {
        const auto f = db.letzterFehler();
        Dateiersetzung::entfernen(kopie);
        // The copy is made beside the database: a folder that takes no new
        // file is named with what is missing there, not the database.
        const QString ordner = QFileInfo(kopiename()).absolutePath();
        if (QString ordnerfehler; !Dateiersetzung::ordnerbeschreibbar(ordner, &ordnerfehler))
            scheitern(fehler, ordnerfehler);
        else
            scheitern(fehler, QStringLiteral("Die Datenbank \"%1\" kann nicht gesichert werden: %2")
                                  .arg(nativ(datenbankpfad), f ? f->meldung : QStringLiteral("unbekannter Fehler")));
        return QString();
    }
    return kopie;
}

// Puts `quelle` into the new folder as `ziel`: a second name for the same
// file where the system allows it, else a copy.
bool uebernehmen(const QString& quelle, const QString& ziel, QString* fehler)
{
    // A link the user made in the folder stays a link: the file or folder
    // it leads to keeps its place.
    if (QFileInfo(quelle).isSymLink()) {
        if (Dateiersetzung::verknuepfungkopieren(quelle, ziel))
            return true;
        return scheitern(fehler, QStringLiteral("Die Verknüpfung \"%1\" kann nicht übernommen werden: %2.")
                                     .arg(nativ(quelle), Dateiersetzung::systemgrund(errno)));
    }
    if (QFileInfo(quelle).isDir()) {
        if (!QDir().mkdir(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return scheitern(fehler, QStringLiteral("Der Ordner \"%1\" kann nicht angelegt werden: %2.")
                                         .arg(nativ(ziel), Dateiersetzung::systemgrund(errno)));
        const QDir ordner(quelle);
        for (const QString& name : ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            if (!uebernehmen(ordner.filePath(name), QDir(ziel).filePath(name), fehler))
                return false;
        return true;
    }
    QString grund;
    const QString kopie = Dateiersetzung::kopievorbereiten(quelle, ziel, &grund);
    if (kopie.isEmpty() || !Dateiersetzung::einsetzen(kopie, ziel, &grund))
        return scheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht übernommen werden: %2.").arg(nativ(quelle), grund));
    return true;
}

} // namespace

QString archivname(const QString& datum)
{
    return QStringLiteral("ZEB7_backup_") + datum.mid(6, 4) + QLatin1Char('_') + datum.mid(3, 2) + QLatin1Char('_')
           + datum.left(2) + QStringLiteral(".zip");
}

bool ausgeschlossen(const QString& dateiname)
{
    const QString endung = dateiname.right(3).toUpper();
    for (const char* e : ausgeschlosseneEndungen)
        if (endung == QLatin1String(e))
            return true;
    return false;
}

QStringList ordnerdateien(const QString& ordner)
{
    // A link that leads nowhere or to a folder, a pipe or a device is
    // listed as well: a backup names what it cannot take instead of
    // leaving it out unseen. A folder itself is no file of the club's.
    QStringList namen;
    for (const QFileInfo& eintrag : QDir(ordner).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot
                                                                   | QDir::System,
                                                               QDir::Name | QDir::IgnoreCase))
        if (eintrag.isSymLink() || !eintrag.isDir())
            namen << eintrag.fileName();
    return namen;
}

QStringList sicherungen(const QString& ordner)
{
    return passendedateien(ordner, archivmuster);
}

bool sichern(const QString& ordner, const QStringList& dateien, const QString& archiv,
             const std::function<void(int)>& fortschritt, QString* fehler, QStringList* ausgelassen)
{
    // The copy is what the archive holds of the database: a failure to
    // read it names the database.
    const Dateiersetzung::Entwurfsname kopieIstDatenbank(kopiename(), datenbankpfad);
    QVector<Ziparchiv::Eintrag> eintraege;
    QString kopie;
    for (int i = 0; i < dateien.size(); ++i) {
        const QString& name = dateien[i];
        const QString pfad = QDir(ordner).filePath(name);
        if (istDatenbank(pfad)) {
            kopie = datenbankkopie(fehler);
            if (kopie.isEmpty())
                return false;
            eintraege.append({name, kopie});
        } else if (!ausgeschlossen(name) && !betriebsdatei(ordner, name)) {
            QString grund;
            if (const QString ort = leseort(pfad, &grund); !ort.isEmpty())
                eintraege.append({name, ort});
            else if (ausgelassen)
                ausgelassen->append(grund);
        }
        if (fortschritt)
            fortschritt(i + 1);
    }
    // A backup is a backup of the club's database: without it, it would
    // restore nothing of the club while its name promised a whole day.
    if (kopie.isEmpty() && istDatenbank(QDir(ordner).filePath(QFileInfo(datenbankpfad).fileName()))) {
        const QString grund = Dateiersetzung::keinedateigrund(datenbankpfad);
        return scheitern(fehler, datenbankfehlt(Dateiersetzung::schrittfehler(
                                     QStringLiteral("Lesen von"), datenbankpfad,
                                     grund.isEmpty() ? QStringLiteral("sie ist nicht unter den gewählten Dateien") : grund)));
    }
    const bool ok = Ziparchiv::schreiben(archiv, eintraege, {}, fehler);
    Dateiersetzung::entfernen(kopie);
    return ok;
}

// A data folder that is a link is restored where it really lies.
Wiederherstellung::Wiederherstellung(QString ordner, QString archiv)
    : m_name(QDir::cleanPath(ordner)), m_ordner(Dateiersetzung::ordnerort(ordner)), m_archiv(std::move(archiv)),
      m_verknuepfte(m_ordner)
{
}

Wiederherstellung::~Wiederherstellung()
{
    if (!m_neu.isEmpty())
        Dateiersetzung::ordnerentfernen(m_neu);
}

bool Wiederherstellung::vorbereiten(QString* fehler)
{
    // The drive or share the data folder lies on, detached since the start.
    if (const QString rat = Dateiersetzung::leereverknuepfungsrat(m_name, QStringLiteral("der Datenordner"),
                                                                  QStringLiteral("versuchen Sie es danach erneut"));
        !rat.isEmpty())
        return scheitern(fehler, QStringLiteral("Der Datenordner \"%1\" ist nicht erreichbar.\r\n\r\n%2")
                                     .arg(nativ(m_name), rat));
    m_neu = neuerinhalt(m_ordner, fehler);
    if (m_neu.isEmpty())
        return false;
    if (!Ziparchiv::entpacken(m_archiv, m_neu, &m_namen, fehler))
        return false;
    // Every backup of this program holds the database; an archive without
    // it is another program's, and restoring it would change nothing of
    // the club's data while saying it did.
    const QString name = QFileInfo(datenbankpfad).fileName();
    if (!m_namen.contains(name))
        return scheitern(fehler, QStringLiteral("Das Archiv \"%1\" enthält keine Datenbank %2; es ist keine "
                                                "Datensicherung von ZEB 7.0.")
                                     .arg(nativ(m_archiv), name));
    const Dateipruefung pruefung = datenbankdateipruefen(QDir(m_neu).filePath(name));
    if (!pruefung.inOrdnung())
        return scheitern(fehler, QStringLiteral("Die Datenbank im Archiv \"%1\" ist unbrauchbar: %2")
                                     .arg(nativ(m_archiv), befundkurz(pruefung)));
    return m_verknuepfte.finden(m_namen, fehler);
}

// Everything new is built and synced first, the linked files' content
// beside them; then the folder and the linked files take it together
// (Verknuepftedateien).
Gesamtersetzung::Ergebnis Wiederherstellung::einsetzen(QString* fehler)
{
    if (!ordnerergaenzen(m_ordner, m_neu, m_namen, fehler) || !m_verknuepfte.einrichten(m_neu, fehler))
        return Gesamtersetzung::Ergebnis::unveraendert;
    const QString neu = m_neu;
    m_neu.clear(); // the replacement removes it, or keeps it for the next start
    return m_verknuepfte.einsetzen(
        neu, QStringLiteral("Die Rückgewinnung der Datensicherung %1").arg(QFileInfo(m_archiv).fileName()), fehler);
}

QString neuerinhalt(const QString& ordner, QString* fehler)
{
    QString grund;
    const QString neu = Dateiersetzung::zwischenordneranlegen(ordner, &grund);
    if (neu.isEmpty())
        scheitern(fehler, QStringLiteral("Der neue Inhalt des Datenordners kann nicht angelegt werden: %1%2")
                              .arg(grund, grund.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".")));
    return neu;
}

bool ordnerergaenzen(const QString& alt, const QString& neu, const QStringList& ausser, QString* fehler)
{
    const QDir ordner(alt);
    for (const QString& name : ordner.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (ausser.contains(name) || betriebsdatei(alt, name))
            continue;
        if (!uebernehmen(ordner.filePath(name), QDir(neu).filePath(name), fehler))
            return false;
    }
    return true;
}

bool kopieren(const QString& archiv, const QString& ziel, QString* fehler)
{
    QString grund;
    if (!Dateiersetzung::kopieren(archiv, ziel, &grund))
        return scheitern(fehler, grund);
    return true;
}

QStringList laufwerkssicherungen(const QString& wurzel)
{
    return passendedateien(wurzel, archivmuster);
}

bool holen(const QString& wurzel, const QString& ordner, QString* fehler)
{
    for (const QString& name : laufwerkssicherungen(wurzel))
        if (!kopieren(QDir(wurzel).filePath(name), QDir(ordner).filePath(name.left(30)), fehler))
            return false;
    return true;
}

bool aufraeumen(const QString& ordner, QString* fehler)
{
    QStringList liste = sicherungen(ordner);
    while (liste.size() > behalteneSicherungen) {
        const QString pfad = QDir(ordner).filePath(liste.takeFirst());
        if (!Dateiersetzung::entfernen(pfad))
            return scheitern(fehler, QStringLiteral("Die Datei \"%1\" kann nicht gelöscht werden: %2.")
                                         .arg(nativ(pfad), Dateiersetzung::systemgrund(errno)));
    }
    return true;
}

} // namespace Datensicherung
