/*
 * Shows one member's note with its change date and stores both on request. The base class keeps
 * the member's ID, mitgliedZeigen fills the fields through Notizdaten::laden, and buchennotizKlick
 * takes them back through pruefen and speichern. Any change of the note's text also rewrites the
 * date field, so code that fills both must set the text first.
 */
#include "members/details/Notizen.h"

#include "core/Datumprozeduren.h"
#include "core/Fehlersammlung.h"
#include "core/Berechnungsdatum.h"
#include "members/Datenbankmeldung.h"
#include "members/details/Notizdaten.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>

using fensterbau::benannt;
using fensterbau::feldname;

Notizen::Notizen(Datenbank& db, QWidget* parent)
    : Mitgliedsreiter(parent), m_db(db)
{
    notiz = benannt(new QPlainTextEdit, feldname("t", 17));
    notiz->setLineWrapMode(QPlainTextEdit::NoWrap);
    notiz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notiz->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    td4 = benannt(new sevText, feldname("td", 4));
    td4->setMaske(QStringLiteral("dd.mm.yyyy"));
    auto* anordnung = new QGridLayout(this);
    anordnung->addWidget(new QLabel(QStringLiteral("Notizen:")), 0, 0);
    anordnung->addWidget(notiz, 1, 0, 1, 2);
    anordnung->addWidget(new QLabel(QStringLiteral("Letztes Änderunsdatum:")), 2, 0, Qt::AlignRight);
    anordnung->addWidget(td4, 2, 1);
    buchennotiz = fensterbau::knopf(QStringLiteral("buchennotiz"), QStringLiteral("&Übernehmen"));
    anordnung->addWidget(buchennotiz, 3, 1, Qt::AlignRight);
    comlisten_notizen = fensterbau::knopf(QStringLiteral("comlisten_notizen"), QStringLiteral("Listen"));
    comlisten_notizen->setProperty("zumAnsehen", true);
    anordnung->addWidget(comlisten_notizen, 3, 0, Qt::AlignLeft);
    // The click is only passed on as a signal; the tab itself opens no list window.
    connect(comlisten_notizen, &QPushButton::clicked, this, &Notizen::notizlistenGewuenscht);

    connect(td4, &sevText::geaendertVerlassen, this, [this] { td4->setText(datumergaenzen(td4->text())); });
    connect(buchennotiz, &roCommand::clicked, this, &Notizen::buchennotizKlick);
    // textChanged also fires when code sets the text, not just on typing, which is why
    // mitgliedZeigen fills the date last.
    connect(notiz, &QPlainTextEdit::textChanged, this, [this] { td4->setText(berechnungsdatum); });
}

void Notizen::mitgliedZeigen(int id)
{
    Mitgliedsreiter::mitgliedZeigen(id);
    // ID 0 gives an empty note without a query. After a failed read n is empty, and value_or then
    // clears both fields, so the previous member's note does not stay on screen.
    const auto n = id ? Notizdaten::laden(m_db, id) : std::optional<Notizdaten::Notiz>(Notizdaten::Notiz{});
    if (!n)
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Notiz kann nicht gelesen werden."));
    notiz->setPlainText(n.value_or(Notizdaten::Notiz{}).text); // sets the date, which the stored one replaces
    td4->setText(n.value_or(Notizdaten::Notiz{}).datum);
}

void Notizen::buchennotizKlick()
{
    // Without a member shown there is no row to write to, so the click does nothing.
    if (mitglied() <= 0)
        return;
    const Notizdaten::Notiz n{notiz->toPlainText(), td4->text()};
    // The fault list is empty for a good note; a false result ends the click before anything is
    // written, and the inputs stay as typed.
    if (!eingabefehlerzeigen(QStringLiteral("Die Notiz kann nicht übernommen werden weil..."), Notizdaten::pruefen(n)))
        return;
    if (!Notizdaten::speichern(m_db, mitglied(), n))
        datenbankfehlerzeigen(&m_db, QStringLiteral("Die Notiz kann nicht gespeichert werden."));
}
