#include "platform/tabelle/Arbeitsmappe.h"

#include "platform/Dateiersetzung.h"
#include "platform/Schreibpunkte.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <cerrno>
#include <clocale>
#include <locale.h>
#include <xlsxwriter.h>

namespace {

// The longest text a cell of the spreadsheet program takes.
constexpr qsizetype hoechsttextlaenge = 32767;

bool imBlatt(int zeile, int spalte)
{
    return zeile >= 1 && zeile <= Arbeitsmappe::hoechstzeile && spalte >= 1 && spalte <= Arbeitsmappe::hoechstspalte;
}

// libxlsxwriter prints numbers with the C library's number form, which a
// German locale turns into "12,5": the sheet would be broken. Every call
// into it runs with the "C" number form of this thread.
class CZahlenform
{
public:
    CZahlenform() : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(uselocale(nullptr))))
    {
        if (m_c)
            m_alt = uselocale(m_c);
    }
    ~CZahlenform()
    {
        if (m_c) {
            uselocale(m_alt);
            freelocale(m_c);
        }
    }
    CZahlenform(const CZahlenform&) = delete;
    CZahlenform& operator=(const CZahlenform&) = delete;

private:
    locale_t m_c;
    locale_t m_alt = nullptr;
};

// What a failed step of the library means, for the workbook it was to write
// at `datei`. The library's file steps leave the system's reason in
// `fehlernummer` (errno); its other faults have words of their own.
QString fehlertext(lxw_error fehler, int fehlernummer, const QString& datei)
{
    const QString satz = QStringLiteral("Die Tabelle konnte nicht geschrieben werden.");
    const auto dateischritt = [&](const char* was) {
        return satz + QLatin1Char(' ') + Dateiersetzung::schrittfehler(QString::fromUtf8(was), datei, fehlernummer);
    };
    const auto sonstiges = [&](const QString& grund) {
        return QStringLiteral("Die Tabelle \"%1\" konnte nicht geschrieben werden: %2.")
            .arg(QDir::toNativeSeparators(Dateiersetzung::benutzername(datei)), grund);
    };
    switch (fehler) {
    case LXW_ERROR_CREATING_XLSX_FILE: return dateischritt("Anlegen von");
    case LXW_ERROR_CREATING_TMPFILE: return dateischritt("Anlegen einer Hilfsdatei für");
    case LXW_ERROR_READING_TMPFILE: return dateischritt("Lesen einer Hilfsdatei für");
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE: return dateischritt("Schreiben von");
    case LXW_ERROR_MEMORY_MALLOC_FAILED: return sonstiges(QStringLiteral("der Arbeitsspeicher reicht nicht aus"));
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR: return sonstiges(QStringLiteral("die Datei konnte nicht gepackt werden"));
    default: return sonstiges(QStringLiteral("interner Fehler %1 beim Erstellen der Tabelle").arg(int(fehler)));
    }
}

// The library writes its files itself, past the program's file layer. A
// failure a test asks for stands for a failed write of it; it is asked for
// under the name of the file the workbook becomes, since the library's own
// file is named by chance. Its error number, 0 when none.
int vorgetaeuschterfehler(const QString& pfad)
{
    return Schreibpunkte::vorgetaeuschterfehler(Schreibpunkte::Art::Schreiben, pfad);
}

} // namespace

void Arbeitsmappe::textsetzen(int zeile, int spalte, const QString& text)
{
    if (imBlatt(zeile, spalte))
        m_zellen[{zeile, spalte}] = text;
}

void Arbeitsmappe::zahlsetzen(int zeile, int spalte, double zahl)
{
    if (imBlatt(zeile, spalte))
        m_zellen[{zeile, spalte}] = zahl;
}

void Arbeitsmappe::zahlformatsetzen(int spalte, int von, int bis, const QString& format)
{
    m_formate.push_back({spalte, von, bis, format});
}

const QString* Arbeitsmappe::formatVon(int zeile, int spalte) const
{
    for (auto b = m_formate.rbegin(); b != m_formate.rend(); ++b)
        if (b->spalte == spalte && zeile >= b->von && zeile <= b->bis)
            return &b->format;
    return nullptr;
}

QString Arbeitsmappe::speichern(const QString& pfad) const
{
    const CZahlenform zahlenform;
    // The library opens its files by name and would follow a link standing
    // there: it writes into a folder only this run can have made, its own
    // temporary files included, and the workbook is put in place from there.
    const Dateiersetzung::Privatordner privat(pfad);
    if (!privat.angelegt())
        return QStringLiteral("Die Tabelle konnte nicht angelegt werden. ") + privat.fehler();
    const QString zwischen = privat.datei(QStringLiteral("mappe.xlsx"));
    QByteArray temporaer = QFile::encodeName(privat.pfad());
    lxw_workbook_options optionen{};
    optionen.tmpdir = temporaer.data();
    lxw_workbook* mappe = workbook_new_opt(QFile::encodeName(zwischen).constData(), &optionen);
    if (!mappe)
        return QStringLiteral("Die Tabelle %1 konnte nicht angelegt werden.").arg(pfad);
    lxw_worksheet* blatt = workbook_add_worksheet(mappe, "Tabelle1");
    QHash<QString, lxw_format*> formate;
    lxw_error fehler = LXW_NO_ERROR;
    for (const auto& [stelle, wert] : m_zellen) {
        lxw_format* format = nullptr;
        if (const QString* name = formatVon(stelle.first, stelle.second)) {
            format = formate.value(*name);
            if (!format) {
                format = workbook_add_format(mappe);
                format_set_num_format(format, name->toUtf8().constData());
                formate.insert(*name, format);
            }
        }
        const lxw_row_t zeile = lxw_row_t(stelle.first - 1);
        const lxw_col_t spalte = lxw_col_t(stelle.second - 1);
        if (const double* zahl = std::get_if<double>(&wert))
            fehler = worksheet_write_number(blatt, zeile, spalte, *zahl, format);
        else if (const QString& text = std::get<QString>(wert); !text.isEmpty())
            fehler = worksheet_write_string(blatt, zeile, spalte, text.left(hoechsttextlaenge).toUtf8().constData(), format);
        if (fehler != LXW_NO_ERROR)
            break;
    }
    lxw_error geschlossen = workbook_close(mappe);
    int fehlernummer = errno;
    if (const int vorgetaeuscht = vorgetaeuschterfehler(pfad); vorgetaeuscht != 0) {
        geschlossen = LXW_ERROR_ZIP_FILE_OPERATION;
        fehlernummer = vorgetaeuscht;
    }
    if (fehler == LXW_NO_ERROR)
        fehler = geschlossen;
    if (fehler != LXW_NO_ERROR)
        return fehlertext(fehler, fehlernummer, zwischen);
    QString ersetzfehler;
    if (!Dateiersetzung::einsetzen(zwischen, pfad, &ersetzfehler))
        return QStringLiteral("Die Tabelle konnte nicht gespeichert werden. ") + ersetzfehler;
    return QString();
}
