/*
 * Prints or exports the planner screen as a report. plannerSheet copies the planning screen's
 * header texts and per-day booked flags into a reports::PlannerSheet. It marks as shaded the days
 * that are real dates but not working days in the screen's calendar. PlannerReportDialog lays out
 * a picture panel and two buttons. Its action button runs the base class's action, which fills the
 * report through fillReport. fillReport reads the planning screen anew each time and fails when
 * that screen is not open.
 */
#include "planner/PlannerReport.h"

#include "planner/TfrmPlanning.h"
#include "platform/Platform.h"
#include "reports/Report.h"
#include "shell/Screens.h"
#include "shell/Widgets.h"
#include "storage/Text.h"

#include <QLabel>
#include <QPushButton>

namespace solvanta {
namespace {

// Built once, when the program's statics are initialised, and shared by both buttons.
const QString kButtonStyle = dialogButtonStyle(13);

} // namespace

reports::PlannerSheet plannerSheet(const TfrmPlanning& planning)
{
    reports::PlannerSheet sheet;
    sheet.anno = planning.annoText();
    sheet.dipendente = planning.dipendenteText();
    sheet.qualifica = planning.qualificaText();
    sheet.cel = planning.celText();
    // The year comes from the trimmed anno text. A text that is not a number gives 0, and the
    // dates built from it are then invalid, so no day is shaded.
    const int year = trimText(planning.annoText()).toInt();
    for (int i = 0; i < kDaysInPlanner; ++i) {
        sheet.booked[std::size_t(i)] = planning.isDayBooked(i);
        const DayInfo& day = dayTable()[std::size_t(i)];
        const QDate date(year, day.month, day.day);
        // 29 February of a common year is an invalid date, so its tile is never shaded.
        sheet.shaded[std::size_t(i)] = date.isValid() && !planning.workingCalendar().isWorkingDay(date);
    }
    return sheet;
}

PlannerReportDialog::PlannerReportDialog(Screens& screens, QWidget* parent, Output output, const Look& look)
    : ReportActionDialog(screens, parent, output, look.objectName, look.caption, look.failureMessage,
                         reports::plannerTemplate())
    , btnStampa(new QPushButton(look.actionText, this))
    , btnAnnulla(new QPushButton(QStringLiteral("Annulla"), this))
{
    auto* panel = new ShapeWidget(QStringLiteral("panLogo"), QRect(10, 10, 344, 210), Qt::white, this,
                                  QColor(0xFF87A9C9), 6);
    auto* picture = new QLabel(panel);
    picture->setObjectName(look.pictureName);
    picture->setGeometry(10, 10, 324, 190);
    setPictureWhenShown(picture, look.pictureResource);

    btnStampa->setObjectName(QStringLiteral("btnStampa"));
    btnStampa->setGeometry(10, 233, 166, 42);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnAnnulla->setGeometry(188, 233, 166, 42);
    for (QPushButton* b : {btnStampa, btnAnnulla}) {
        b->setStyleSheet(kButtonStyle);
        b->setCursor(Qt::PointingHandCursor);
        // Not auto-default, so Enter in the dialog does not press either button on its own.
        b->setAutoDefault(false);
    }
    connect(btnStampa, &QPushButton::clicked, this, &PlannerReportDialog::btnStampaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &PlannerReportDialog::btnAnnullaClick);
}

bool PlannerReportDialog::fillReport(reports::Report& report)
{
    const TfrmPlanning* planning = screens().frmPlanning();
    // Without an open planning screen there is nothing to print, and false is returned.
    if (!planning)
        return false;
    // The print time comes from the platform clock rather than the system time directly.
    reports::fillPlannerReport(report.design(), plannerSheet(*planning), screens().platform().clock().now());
    return true;
}

void PlannerReportDialog::btnStampaClick()
{
    runAction();
}

void PlannerReportDialog::btnAnnullaClick()
{
    close();
}

} // namespace solvanta
