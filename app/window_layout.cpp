// The picture panels follow the window size; the View menu shows and hides
// them and the parameter group.

#include <algorithm>

#include "app/main_window.h"
#include "display/canvas.h"

namespace vendaro {

namespace {
// A bitmap is never zero or negative in size, not even for a minimised window.
int atLeastOne(int v) { return std::max(1, v); }
}  // namespace

void MainWindow::fitToWindowSize() {
    const DesignLayout fit = FitLayout(design_, width, height);
    scaleLabel.left = fit.scaleLabelLeft;
    scalePicture.left = fit.scalePictureLeft;
    stageFirstLineLabel.left = fit.stageFirstLineLeft;
    stageSecondLineLabel.left = fit.stageSecondLineLeft;
    stagePicture.left = fit.stagePictureLeft;
    scaleBitmap_->setSize(scaleBitmap_->width(), fit.scaleBitmapHeight);
    stageBitmap_->setSize(stageBitmap_->width(), fit.stageBitmapHeight);
    histogramBitmap_->setSize(fit.histogramBitmapWidth, fit.histogramBitmapHeight);
    placePlanStatus();
    redraw();
}

void MainWindow::showPicturePanel(MenuItem& item, bool shown, std::initializer_list<Control*> controls,
                                  MenuItem* other) {
    item.setChecked(shown);
    for (Control* c : controls) c->visible = shown;
    // The scale and the histogram are never both hidden through the menu.
    if (other) other->enabled = shown;
}

void MainWindow::setScaleShown(bool shown) {
    showPicturePanel(scaleItem, shown, {&scalePicture, &scaleLabel}, &histogramItem);
}
void MainWindow::setStagePanelShown(bool shown) {
    showPicturePanel(stageItem, shown, {&stagePicture, &stageFirstLineLabel, &stageSecondLineLabel}, nullptr);
}
void MainWindow::setHistogramShown(bool shown) {
    showPicturePanel(histogramItem, shown, {&histogramPicture, &histogramLabel}, &scaleItem);
}

void MainWindow::setParametersShown(bool shown) {
    if (shown == parametersItem.checked()) return;
    const int g = parametersGroup.height;
    parametersItem.setChecked(shown);
    parametersGroup.visible = shown;
    // Hiding the group gives its height to the histogram and moves the rest
    // of the left column up.
    const int shift = parametersItem.checked() ? g : -g;
    design_.histogramBitmapHeight -= shift;
    histogramBitmap_->setSize(histogramBitmap_->width(), atLeastOne(histogramBitmap_->height() - shift));
    for (Control* c :
         std::initializer_list<Control*>{&histogramPicture, &timePanel, &buttonsPanel, &histogramLabel})
        c->top += shift;
    fitToWindowSize();
}

}  // namespace vendaro
