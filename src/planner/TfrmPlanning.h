#pragma once
#include "shell/ScreenBase.h"

#include <QStringList>

namespace solvanta {

// The planner calendar. (Stub: the full screen replaces this; the public interface
// below is what the booking dialogs, the summary and the printing rely on.)
class TfrmPlanning : public NavigationScreen {
    Q_OBJECT
public:
    explicit TfrmPlanning(Screens& screens);

    // Day state by 0-based position in dayTable(): the hidden label mem<Mon>_<dd>.
    QString dayText(int position) const;
    // The one place that changes a day: label := trimmed text, tiles switched to match.
    void setDayText(int position, const QString& text);
    // Whether the booked-day picture occ<Mon>_<dd> is visible.
    bool isDayBooked(int position) const;

    // Texts of the header: txtAnno, txtDipendente, txtCodFisc, txtQualifica, txtCel.
    QString annoText() const;
    QString dipendenteText() const;
    QString codFiscText() const;
    QString qualificaText() const;
    QString celText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QStringList m_days;
};

} // namespace solvanta
