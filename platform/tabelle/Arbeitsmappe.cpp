#include "platform/tabelle/Arbeitsmappe.h"

#include "platform/Dateiersetzung.h"

#include <QFile>
#include <QHash>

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

QString fehlertext(lxw_error fehler)
{
    return QStringLiteral("Die Tabelle konnte nicht geschrieben werden (%1).")
        .arg(QString::fromUtf8(lxw_strerror(fehler)));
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
        return QStringLiteral("Die Tabelle %1 konnte nicht angelegt werden. %2").arg(pfad, privat.fehler());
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
    const lxw_error geschlossen = workbook_close(mappe);
    if (fehler == LXW_NO_ERROR)
        fehler = geschlossen;
    if (fehler != LXW_NO_ERROR)
        return fehlertext(fehler);
    QString ersetzfehler;
    if (!Dateiersetzung::einsetzen(zwischen, pfad, &ersetzfehler))
        return QStringLiteral("Die Tabelle %1 konnte nicht gespeichert werden. %2").arg(pfad, ersetzfehler);
    return QString();
}
