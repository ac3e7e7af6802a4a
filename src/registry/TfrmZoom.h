#pragma once
#include "registry/Photo.h"

namespace solvanta {

// The card's photo at the size of the screen; a click closes it.
class TfrmZoom : public PhotoViewer {
    Q_OBJECT
public:
    explicit TfrmZoom(Screens& screens, QWidget* parent = nullptr);
    // The opener copies its photo here before showing the window.
    void setPicture(const QImage& picture);
};

} // namespace solvanta
