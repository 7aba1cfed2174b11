#pragma once
// The fake clock and dialogs with the bitmaps the real services make, so the
// panels hold real pictures painted by the QPainter canvas.

#include <QGuiApplication>
#include <memory>

#include "display/qt/qt_canvas.h"
#include "fake_services.h"

namespace vendaro::test {

class PaintedServices : public FakeServices {
  public:
    using FakeServices::FakeServices;
    std::unique_ptr<Canvas> createBitmap(int width, int height) override {
        return std::make_unique<QtCanvas>(width, height, qGuiApp->devicePixelRatio());
    }
};

}  // namespace vendaro::test
