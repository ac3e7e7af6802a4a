/*
 * Helps screen tests in two ways. typeText feeds a widget one key event per character.
 * imageDifference scores how far apart two images are, so a test can accept a near match.
 */
#include "support/GuiHelpers.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <cstdlib>

namespace solvanta::test {

void typeText(QWidget* field, const QString& text)
{
    for (const QChar c : text) {
        // An ASCII character goes through QTest::keyClick. Any other character, such as an
        // accented letter, is sent as a press and release pair that carries the character as its
        // text.
        if (c.unicode() < 128) {
            QTest::keyClick(field, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

double imageDifference(const QImage& a, const QImage& b)
{
    // Images of different sizes get the top score at once, before any pixel is read.
    if (a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // The mean per channel, from 0 to 255. Two 2x1 images that differ by 30 in red in one pixel
    // give 30 / (3*2*1) = 5.
    return sum / (3.0 * x.width() * x.height());
}

} // namespace solvanta::test
