#pragma once
// The "Scheda dipendente" sheet: one portrait page with the employee's name in a title
// bar, the photo, and the 24 other data items in captioned boxes. The one template and
// fill behind both the card's print and preview screens.
#include "reports/ReportModel.h"

#include <QString>

#include <array>

namespace solvanta::cardreport {

inline constexpr int kTextCount = 25;

// The text objects of the sheet, named after the card's 25 edit fields in record order.
const std::array<QString, kTextCount>& textObjectNames();

// The picture object that receives the photo.
QString photoObjectName();

reports::ReportTemplate cardTemplate();

// Portrait; each text object gets the trimmed text of its card field (texts in record
// order). False when the template lacks one of the objects.
bool fillCardReport(reports::ReportTemplate& report, const std::array<QString, kTextCount>& texts);

} // namespace solvanta::cardreport
