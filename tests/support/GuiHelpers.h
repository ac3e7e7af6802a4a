#pragma once
// Small helpers shared by the screen tests.
#include <QImage>
#include <QString>

class QWidget;

namespace solvanta::test {

// QTest::keyClicks knows only ASCII; other characters arrive as key events carrying text.
void typeText(QWidget* field, const QString& text);
// Mean absolute difference per channel (255 for different sizes); JPEG round trips are close, not exact.
double imageDifference(const QImage& a, const QImage& b);

} // namespace solvanta::test
