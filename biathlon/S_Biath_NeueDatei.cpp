/*
 * Asks for a bare file name, checks it and passes the finished path on through the shared setting
 * for the current event file. No file is created here. A refused name leaves the window open with
 * its text, so the user can correct it; only an accepted one sets the path and hides the window.
 */
#include "biathlon/S_Biath_NeueDatei.h"

#include "core/Einstellslots.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "core/Textprozeduren.h"
#include "platform/Dialoge.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/roCommand.h"
#include "platform/controls/sevText.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

S_Biath_NeueDatei::S_Biath_NeueDatei(QWidget* parent) : Biathlonfenster(biathlonfensterarten::neuedatei(), parent)
{
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(fensterbau::hinweistext(QStringLiteral(
        "Biathlon-Dateiname: Bitte geben Sie den Dateinamen ohne Endung ein. Die Datei wird automatisch im "
        "Installationsverzeichnis von WinZEB abgelegt.")));
    t = fensterbau::textfeld(QStringLiteral("t"), QString(), 255);
    // Filters single keys while typing; okKlick checks the whole text again before it becomes a
    // path.
    t->setTastenfilter(namentastefiltern);
    haupt->addWidget(t);
    ok = fensterbau::knopf(QStringLiteral("ok"), QStringLiteral("&OK"));
    beenden = fensterbau::knopf(QStringLiteral("beenden"), QStringLiteral("&Abbrechen"));
    // Return in the name field takes the name, as "&OK" does.
    ok->setDefault(true);
    haupt->addLayout(fensterbau::knopfreihe({ok, beenden}));
    connect(ok, &roCommand::clicked, this, [this] { okKlick(); });
    connect(beenden, &roCommand::clicked, this, [this] { schliessen(); });
    groesseSetzen();
    t->setText(QString());
}

void S_Biath_NeueDatei::aktivieren()
{
    fensterbau::mauszeigernormal();
    t->setText(QString());
    t->setFocus();
}

bool S_Biath_NeueDatei::nameZulaessig(const QString& name)
{
    // The ranges are spelled out because a general letter test would let umlauts through: "Müller"
    // fails at its second character.
    for (const QChar c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return !name.isEmpty();
}

QString S_Biath_NeueDatei::vorhandeneDatei(const QString& pfad)
{
    const QFileInfo info(pfad);
    const QDir ordner = info.absoluteDir();
    // Hidden and system files must be asked for, as a plain file listing omits them and their
    // names would seem free. Comparing without case finds "test.z7b" for "Test.Z7B", whatever the
    // file system does.
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (QString::compare(name, info.fileName(), Qt::CaseInsensitive) == 0)
            return ordner.filePath(name);
    return QString();
}

void S_Biath_NeueDatei::okKlick()
{
    const QString name = t->text();
    if (name.isEmpty()) {
        meldung(QStringLiteral("Bitte geben Sie erst einen Dateinamen (ohne Endung) ein."));
        return;
    }
    // Only these characters reach a path: no folder, no wildcard, nothing
    // the file system refuses.
    if (!nameZulaessig(name)) {
        meldung(QStringLiteral("Der Dateiname darf nur Buchstaben (A-Z, a-z), Ziffern und \"_\" enthalten."));
        return;
    }
    // Folder and name are joined without a separator, so the folder text has to end with one.
    const QString pfad = datenordner + name + QStringLiteral(".Z7B");
    if (!vorhandeneDatei(pfad).isEmpty()) {
        meldung(QStringLiteral("Die Datei kann nicht angelegt werden, weil bereits eine Datei ") + pfad
                + QStringLiteral(" bereits existiert. Die Datei kann aus Sicherheitsgründen in ZEB nicht gelöscht "
                                 "werden. Falls eine Löschung dennoch gewünscht ist, dann löschen Sie die Datei bitte "
                                 "mit dem Windows-Explorer!"));
        return;
    }
    // Set only after every check has passed, so a refusal leaves the previous event file in place.
    einstelltexte[std::size_t(Einstelltextslot::biathlondatei)] = pfad;
    hide();
}
