// The picture panels follow the window size; the View menu shows and hides
// them and the parameter group.

#include <algorithm>

#include "app/main_form.h"
#include "display/canvas.h"

namespace vendaro {

namespace {
// A bitmap is never zero or negative in size, not even for a minimised window.
int atLeastOne(int v) { return std::max(1, v); }
}  // namespace

void TfmMain::FormResize() {
    const int W = width;
    const int H = height;
    lbPDA.left = W - initFormWidth + initLbPDALeft;
    imPDA.left = W - initFormWidth + initImPDALeft;
    lbStagePDA1.left = W - initFormWidth + initLbStagePDA1Left;
    lbStagePDA2.left = W - initFormWidth + initLbStagePDA2Left;
    imStagePDA.left = W - initFormWidth + initImStagePDALeft;
    bmPDA->setSize(bmPDA->width(), atLeastOne(H - initFormHeight + initBmPDAHeight));
    bmStagePDA->setSize(bmStagePDA->width(), atLeastOne(H - initFormHeight + initBmStagePDAHeight));
    bmGistogram->setSize(atLeastOne(W - initFormWidth + initBmGistogramWidth),
                         atLeastOne(H - initFormHeight + initBmGistogramHeight));
    DrawAll();
}

void TfmMain::togglePicturePanel(MenuItem& item, std::initializer_list<Control*> controls, MenuItem* other) {
    item.setChecked(!item.checked());
    for (Control* c : controls) c->visible = item.checked();
    // The scale and the histogram are never both hidden through the menu.
    if (other) other->enabled = item.checked();
}

void TfmMain::miPDAClick() { togglePicturePanel(miPDA, {&imPDA, &lbPDA}, &miGistogr); }
void TfmMain::miStagePDAClick() {
    togglePicturePanel(miStagePDA, {&imStagePDA, &lbStagePDA1, &lbStagePDA2}, nullptr);
}
void TfmMain::miGistogrClick() { togglePicturePanel(miGistogr, {&imGistogam, &lbGistogam}, &miPDA); }

void TfmMain::miPanelClick() {
    const int g = gbPanel.height;
    miPanel.setChecked(!miPanel.checked());
    gbPanel.visible = miPanel.checked();
    // Hiding the group gives its height to the histogram and moves the rest
    // of the left column up.
    const int shift = miPanel.checked() ? g : -g;
    initBmGistogramHeight -= shift;
    bmGistogram->setSize(bmGistogram->width(), atLeastOne(bmGistogram->height() - shift));
    for (Control* c : std::initializer_list<Control*>{&imGistogam, &pTime, &pButtons, &lbGistogam})
        c->top += shift;
    FormResize();
}

}  // namespace vendaro
