#include "output/textausgabe/Druckfortschritt.h"

#include "platform/Dialoge.h"

#include <QProgressDialog>
#include <QPointer>

#include <limits>

namespace {

// A list that takes longer than this shows its progress; a short one
// prints without a box flashing up.
constexpr int einAugenblickMs = 1000;

class Fortschrittsbox : public Druckfortschritt
{
public:
    void beginnen(QWidget* eltern) override
    {
        m_box = new QProgressDialog(QStringLiteral("Die Liste wird gedruckt ..."), QStringLiteral("Abbrechen"), 0, 1,
                                    eltern);
        m_box->setWindowTitle(meldungstitel);
        m_box->setWindowModality(Qt::WindowModal);
        m_box->setMinimumDuration(einAugenblickMs);
        m_box->setAutoReset(false);
        m_box->setAutoClose(false);
        m_box->setValue(0);
    }

    bool weiter(qsizetype erledigt, qsizetype gesamt) override
    {
        if (!m_box)
            return true;
        // The box counts in int; a list of more lines is shown in shares.
        const qsizetype teiler = gesamt / std::numeric_limits<int>::max() + 1;
        m_box->setMaximum(int(gesamt / teiler));
        m_box->setValue(int(erledigt / teiler));
        return !m_box->wasCanceled();
    }

    void beenden() override { delete m_box.data(); }

private:
    QPointer<QProgressDialog> m_box;
};

} // namespace

Naht<Druckfortschritt>& druckfortschrittnaht()
{
    return nahtMit<Druckfortschritt, Fortschrittsbox>();
}
