#pragma once
// The calendar's leave balance: allowance and carried-over fields (txtSpettanti,
// txtResiduo), used and remaining days (lblUsati, lblResidui), each under its caption.
// It reads what was typed for the shown year when the calendar loads, follows every
// booking change and stores the typed values when the calendar is left.
#include "planner/LeaveBalance.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace solvanta {

namespace platform {
class Messages;
}

class BalancePanel : public QWidget {
    Q_OBJECT
public:
    BalancePanel(platform::Messages& messages, const QRect& geometry, QWidget* parent);

    // Reads the typed values and computes the carried-over days from the previous years;
    // yearRead is false when the shown year's planner could not be read (its used days and
    // what remains are then not known).
    void load(const QString& codFisc, int year, const leave::WorkingDayTest& isWorkingDay, bool yearRead = true);
    // Recounts the used days from the 366 day texts.
    void updateUsage(const QStringList& dayTexts);
    // Stores the typed values that changed since the load, keeping what colleagues stored meanwhile.
    SharedWrite save();
    // The earlier year whose unreadable planner leaves the carried-over days unknown; 0 when none.
    int unreadableYear() const { return m_carry.unreadableYear; }
    // Read-only fields for a calendar opened read-only.
    void setReadOnly(bool readOnly);

    const leave::Usage& usage() const { return m_usage; }
    const leave::Typed& typed() const { return m_typed; }
    leave::Balance balance() const;

    QLineEdit* txtSpettanti() const { return m_txtSpettanti; }
    QLineEdit* txtResiduo() const { return m_txtResiduo; }

Q_SIGNALS:
    // A message box about a bad value was shown and closed.
    void boxClosed();

private:
    void commitAllowance();
    void commitCarriedOver();
    // A warning box from one of the fields, then the values shown again.
    void warn(const QString& text);
    void showValues();

    platform::Messages& m_messages;
    QLineEdit* m_txtSpettanti = nullptr;
    QLineEdit* m_txtResiduo = nullptr;
    QLabel* m_lblUsati = nullptr;
    QLabel* m_lblResidui = nullptr;
    QString m_codFisc;
    int m_year = 0;
    leave::WorkingDayTest m_isWorkingDay;
    QStringList m_prefixes;
    leave::Typed m_typed;
    leave::Typed m_stored;
    leave::Carry m_carry;
    bool m_yearRead = true;
    leave::Usage m_usage;
    bool m_inBox = false;
};

} // namespace solvanta
