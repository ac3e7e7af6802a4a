/*
 * Builds the card sheet as a report template and fills it. cardTemplate lays out a title bar for
 * the name, a photo area and, from kBoxes, a captioned box for each remaining field.
 * fillCardReport finds the text objects by the names textObjectNames derives from the employee
 * record layout. So txtDipendente and every name in kBoxes must match one of those names, or the
 * fill reports a missing object.
 */
#include "registry/CardReport.h"

#include "storage/EmployeeRecord.h"
#include "storage/Text.h"

namespace solvanta::cardreport {
namespace {

using namespace reports;

constexpr Argb kRoyalBlue = 0xFF4169E1;
constexpr double kHeaderHeight = 4.8;
constexpr double kBoxHeight = 6;

TextStyle arial(double pointSize, bool bold, Argb colour, HAlign h)
{
    return textStyle(QStringLiteral("Arial"), pointSize, h, VAlign::Center, bold, colour);
}

struct DataBox {
    double top;
    const char* caption;
    const char* textObject; // spelled as the sheet spells it
    double left;
    double width;
};

// Rows are 14 apart: a row at 153 ends at 153 + 4.8 + 6 = 163.8, leaving a gap before the next row
// at 167. In each row the last box ends at 189, the right edge of the title bar, e.g. 113 + 76.
constexpr DataBox kBoxes[] = {
    {153, "LUOGO DI NASCITA", "txtLuogoNasc", 1, 58},
    {153, "DATA DI NASCITA", "txtDataNasc", 61, 32},
    {153, "SESSO", "txtSesso", 95, 16},
    {153, "INDIRIZZO", "txtIndirizzo", 113, 76},
    {167, "CITTA'", "txtCitta", 1, 58},
    {167, "CAP", "txtCap", 61, 32},
    {167, "NAZIONE", "txtNazione", 95, 45},
    {167, "CODICE FISCALE", "txtCodFisc", 142, 47},
    {181, "TITOLO DI STUDIO", "txtStudio", 1, 92},
    {181, "LINGUE CONOSCIUTE", "txtlingue", 95, 94},
    {195, "REPARTO", "txtReparto", 1, 92},
    {195, "STATO CIVILE", "txtCivile", 95, 45},
    {195, "CITTADINANZA", "txtCittadinanza", 142, 47},
    {209, "QUALIFICA", "txtQualifica", 1, 92},
    {209, "DISPONIBILITA'", "txtDisponibilita", 95, 94},
    {223, "E-MAIL", "txtEmail", 1, 49},
    {223, "TEL. CASA", "txtTel", 52, 41},
    {223, "TEL. CELLULARE", "txtCel", 95, 45},
    {223, "DATA ASSUNZIONE", "txtDataAss", 142, 47},
    {237, "IBAN", "txtIban", 1, 59},
    {237, "PARTITA IVA", "txtPartitaIva", 62, 31},
    {237, "RETRIBUZIONE", "txtRetribuzione", 95, 94},
    {251, "MANSIONI", "txtMansioni", 1, 188},
    {265, "NOTE", "txtNote", 1, 188},
};

} // namespace

const std::array<QString, kTextCount>& textObjectNames()
{
    // Built once, on the first call, and shared by every later caller.
    static const std::array<QString, kTextCount> names = [] {
        std::array<QString, kTextCount> out;
        for (int i = 0; i < kTextCount; ++i)
            out[std::size_t(i)] = QStringLiteral("txt") + QLatin1String(employeeLayout().name(i));
        return out;
    }();
    return names;
}

QString photoObjectName()
{
    return QStringLiteral("imgLogo");
}

ReportTemplate cardTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("Scheda dipendente");
    t.page.orientation = Orientation::Portrait;
    t.page.margins = QMarginsF(10, 10, 10, 10);
    auto& objects = t.pageObjects;

    const QRectF titleBar(1, 1, 188, 8);
    objects.push_back(rectangle(QStringLiteral("shpTitolo"), titleBar, kRoyalBlue, kNone));
    // The name text is left empty here and set by fillCardReport like any other field.
    objects.push_back(
        memo(QStringLiteral("txtDipendente"), titleBar, QString(), arial(12, false, kWhite, HAlign::Center)));
    // The photo spans 11 to 151, so the first row of boxes at 153 starts just below it.
    objects.push_back(picture(photoObjectName(), QRectF(1, 11, 188, 140)));

    for (const DataBox& box : kBoxes) {
        const QString name = QLatin1String(box.textObject);
        // The caption takes the value's name with "txt" swapped for "lbl": txtLuogoNasc gives
        // lblLuogoNasc.
        const QString suffix = name.mid(3);
        ReportObject caption
            = memo(QStringLiteral("lbl") + suffix, QRectF(box.left, box.top, box.width, kHeaderHeight),
                QLatin1String(box.caption), arial(8, true, kWhite, HAlign::Left));
        caption.fill = kRoyalBlue;
        objects.push_back(caption);
        // Only the sex box is centred.
        const bool centred = name == QLatin1String("txtSesso");
        ReportObject value = memo(name, QRectF(box.left, box.top + kHeaderHeight, box.width, kBoxHeight),
            QString(), arial(8, false, kBlack, centred ? HAlign::Center : HAlign::Left));
        value.border = kBlack;
        objects.push_back(value);
    }
    return t;
}

bool fillCardReport(ReportTemplate& report, const std::array<QString, kTextCount>& texts)
{
    // Portrait is set again on the template being filled, whatever orientation it was given.
    report.page.orientation = Orientation::Portrait;
    bool complete = true;
    for (int i = 0; i < kTextCount; ++i)
        complete
            = report.setText(textObjectNames()[std::size_t(i)], trimText(texts[std::size_t(i)])) && complete;
    return complete;
}

} // namespace solvanta::cardreport
