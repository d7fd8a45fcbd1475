/*
 * Shows one row of the payment list for editing and hands back a changed copy once the input
 * passes the check. The caller fills the fields with zeilesetzen, shows the dialog modally, asks
 * bestaetigt() and only then fetches the row with zeile(). Each way out hides the dialog instead
 * of destroying it, so the fields can still be read afterwards. Fields are stored by cell number,
 * while the table of definitions sets their order on screen.
 */
#include "finance/sepa/lastschrift/frmSEPAEdit.h"

#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace fensterbau;

namespace {

// Ties a field to the cell it edits. Each cell needs an entry in the table below, since the
// constructor and zeilesetzen go through the fields of all cells.
struct Felddefinition
{
    const char* name;
    const char* beschriftung;
    int maxLaenge;
    int zelle;
};

// In the dialog's order (its label array Label1 0 to 7).
const Felddefinition felddefinitionen[] = {
    {"txtPmtId", "Ref.Nr. Transaktion:", 35, Zahlungszeile::refid},
    // Room for the largest amount a file takes with its thousands points
    // ("999.999.999,99").
    {"txtPmtAmt", "Einzugsbetrag:", 14, Zahlungszeile::betrag},
    {"txtName", "Zahlungspflichtiger:", 70, Zahlungszeile::zahler},
    {"txtIBAN", "IBAN Konto-Nr.:", 0, Zahlungszeile::iban},
    {"txtBIC", "BIC:", 0, Zahlungszeile::bic},
    {"txtRmtInf", "Verwendungszweck:", 140, Zahlungszeile::verwendung},
    {"txtMndtId", "Mandanten-Id:", 35, Zahlungszeile::mandatid},
    {"txtMndtDt", "Ausgestellt am:", 10, Zahlungszeile::mandatsdatum},
};

} // namespace

frmSEPAEdit::frmSEPAEdit(QWidget* parent) : QDialog(parent)
{
    dialograhmeneinrichten(*this, QStringLiteral("frmSEPAEdit"), QStringLiteral("SEPA-Datensatz"));
    auto* formular = new QFormLayout;
    int i = 0;
    for (const Felddefinition& d : felddefinitionen) {
        sevText* f = textfeld(QString::fromLatin1(d.name), QString(), d.maxLaenge);
        // Stored under the cell number, not the place in the dialog: the amount is the second
        // field shown but is found under Zahlungszeile::betrag.
        m_felder[size_t(d.zelle)] = f;
        auto* label = new QLabel(QString::fromUtf8(d.beschriftung));
        label->setObjectName(feldname("Label1", i++));
        formular->addRow(label, f);
    }
    sevText* betrag = feld(Zahlungszeile::betrag);
    // A point stays a point, so thousands points can be typed
    // ("1.000.000,00"); after the decimal comma neither mark continues the
    // number.
    betrag->setTastenfilter([betrag](int code) {
        // After "1.000" a comma passes; after "1.000,5" both comma and point are turned into 0,
        // while digits still pass.
        const bool zeichen = code == ',' || code == '.';
        return zeichen && betrag->text().contains(QLatin1Char(',')) ? 0 : code;
    });
    connect(betrag, &sevText::fokusVerloren, this,
            [betrag] { betrag->setText(Datensatzpruefung::betragstext(betrag->text())); });
    m_cmdOK = knopf(QStringLiteral("cmdOK"), QStringLiteral("&OK"));
    m_cmdCancel = knopf(QStringLiteral("cmdCancel"), QStringLiteral("&Abbrechen"));
    connect(m_cmdOK, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { abbrechen(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(formular);
    layout->addLayout(knopfreihe({m_cmdOK, m_cmdCancel}));
    QFont schrift(QStringLiteral("Verdana"));
    schrift.setPointSizeF(8.25);
    setFont(schrift);
    // Wide enough for a payer's full name, a foreign IBAN of 34 characters
    // or a short purpose without scrolling.
    const int breite = QFontMetrics(schrift).horizontalAdvance(QString(40, QLatin1Char('M')).toUpper()) * 3 / 4;
    for (sevText* f : m_felder)
        f->setMinimumWidth(breite);
}

void frmSEPAEdit::zeilesetzen(const Zahlungszeile& zeile)
{
    for (int z = 0; z < Zahlungszeile::zellenanzahl; ++z) {
        feld(z)->setText(zeile.zellen[size_t(z)]);
        feld(z)->eingabefeld()->setCursorPosition(0); // a long text shows its start
    }
}

Datensatzpruefung::Eingabe frmSEPAEdit::eingabe() const
{
    // The values are matched by position with the members of Datensatzpruefung::Eingabe. All are
    // texts, so two swapped entries would compile unnoticed.
    const auto t = [this](int zelle) { return feld(zelle)->text(); };
    return {t(Zahlungszeile::zahler),  t(Zahlungszeile::bic),   t(Zahlungszeile::iban),
            t(Zahlungszeile::verwendung), t(Zahlungszeile::betrag), t(Zahlungszeile::refid),
            t(Zahlungszeile::mandatid), t(Zahlungszeile::mandatsdatum)};
}

Zahlungszeile frmSEPAEdit::zeile(const Zahlungszeile& alt, int position) const
{
    // Starts from a copy, so whatever the row holds beyond the cells written by zellensetzen is
    // kept.
    Zahlungszeile neu = alt;
    Datensatzpruefung::zellensetzen(neu, eingabe(), position);
    return neu;
}

// The dialog stays open until the check reports nothing; the focus goes to the field of the cell
// at fault. Only this path sets m_bestaetigt to true.
void frmSEPAEdit::ok()
{
    const Datensatzpruefung::Fehler fehler = Datensatzpruefung::pruefen(eingabe());
    if (!fehler.text.isEmpty()) {
        meldung(fehler.text, Symbol::Kritisch);
        feld(fehler.zelle)->setFocus();
        return;
    }
    m_bestaetigt = true;
    hide();
}

void frmSEPAEdit::abbrechen()
{
    m_bestaetigt = false;
    hide();
}

void frmSEPAEdit::closeEvent(QCloseEvent* ereignis)
{
    // The close box is treated as a cancel: the event is refused and abbrechen hides the dialog,
    // with m_bestaetigt set to false.
    ereignis->ignore();
    abbrechen();
}

// Return in a text box moves on to the next control instead of confirming.
void frmSEPAEdit::keyPressEvent(QKeyEvent* ereignis)
{
    const bool eingabetaste = ereignis->key() == Qt::Key_Return || ereignis->key() == Qt::Key_Enter;
    // With the focus on a button, Return is left to QDialog below.
    if (eingabetaste && qobject_cast<QLineEdit*>(focusWidget())) {
        focusNextChild();
        return;
    }
    // Handled here so that Escape also goes through abbrechen and resets m_bestaetigt, which
    // QDialog's own handling would not do.
    if (ereignis->key() == Qt::Key_Escape) {
        abbrechen();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}
