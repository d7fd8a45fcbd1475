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

// Only plain files enter a backup: a link in the folder points at what is
// not the club's (and could be anything of the user's).
bool regulaeredatei(const QString& pfad)
{
    const QFileInfo info(pfad);
    return info.isFile() && !info.isSymLink();
}

// The name the consistent copy of the database is made under, beside it
// with a part the next start removes should the run die.
QString kopiename()
{
    return datenbankpfad + QStringLiteral(".sicherung");
}

// The consistent copy of the database.
QString datenbankkopie(QString* fehler)
{
    const QString kopie = Dateiersetzung::zwischenname(kopiename());
    Dateiersetzung::entfernen(kopie);
    Datenbank db;
    if (!db.oeffnen(datenbankpfad) || !db.komprimierenNach(kopie)) {
        const auto f = db.letzterFehler();
        Dateiersetzung::entfernen(kopie);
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
    // A link the user made in the folder stays a link: what it points to
    // is not the club's.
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
    return QDir(ordner).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QStringList sicherungen(const QString& ordner)
{
    return passendedateien(ordner, archivmuster);
}

bool sichern(const QString& ordner, const QStringList& dateien, const QString& archiv,
             const std::function<void(int)>& fortschritt, QString* fehler)
{
    // The copy is what the archive holds of the database: a failure to
    // read it names the database.
    const Dateiersetzung::Entwurfsname kopieIstDatenbank(kopiename(), datenbankpfad);
    QVector<Ziparchiv::Eintrag> eintraege;
    QString kopie;
    for (int i = 0; i < dateien.size(); ++i) {
        const QString& name = dateien[i];
        const QString pfad = QDir(ordner).filePath(name);
        if (!ausgeschlossen(name) && !betriebsdatei(ordner, name) && regulaeredatei(pfad)) {
            if (istDatenbank(pfad)) {
                kopie = datenbankkopie(fehler);
                if (kopie.isEmpty())
                    return false;
                eintraege.append({name, kopie});
            } else {
                eintraege.append({name, pfad});
            }
        }
        if (fortschritt)
            fortschritt(i + 1);
    }
    const bool ok = Ziparchiv::schreiben(archiv, eintraege, {}, fehler);
    if (!kopie.isEmpty())
        Dateiersetzung::entfernen(kopie);
    return ok;
}

// A data folder that is a link is restored where it really lies.
Wiederherstellung::Wiederherstellung(QString ordner, QString archiv)
    : m_ordner(Dateiersetzung::ordnerort(ordner)), m_archiv(std::move(archiv))
{
}

Wiederherstellung::~Wiederherstellung()
{
    if (!m_neu.isEmpty())
        Dateiersetzung::ordnerentfernen(m_neu);
}

bool Wiederherstellung::vorbereiten(QString* fehler)
{
    QString grund;
    m_neu = Dateiersetzung::zwischenordneranlegen(m_ordner, &grund);
    if (m_neu.isEmpty())
        return scheitern(fehler, QStringLiteral("Der Ordner kann nicht angelegt werden: %1.").arg(grund));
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
    return true;
}

bool Wiederherstellung::einsetzen(QString* fehler)
{
    if (!ordnerergaenzen(m_ordner, m_neu, m_namen, fehler))
        return false;
    QString grund;
    const QString neu = m_neu;
    m_neu.clear(); // ordnertauschen removes it whatever happens
    if (!Dateiersetzung::ordnertauschen(neu, m_ordner, &grund))
        return scheitern(fehler, QStringLiteral("Der Datenordner \"%1\" kann nicht ersetzt werden: %2.")
                                     .arg(nativ(m_ordner), grund));
    return true;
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
