#include "app/qt/bindings.h"

#include <QAccessible>
#include <QApplication>
#include <QBackingStore>
#include <QImage>
#include <QKeyEvent>
#include <QWindow>
#include <algorithm>

#include "app/qt/control_bindings.h"
#include "app/qt/form_binding.h"
#include "app/qt/key_codes.h"

namespace vendaro {

Bindings::Bindings() {
    static const bool imagesDescribed = (QAccessible::installFactory(AccessibleImageView),
                                         QAccessible::installFactory(AccessibleNoticeView), true);
    (void)imagesDescribed;
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &Bindings::focusChanged);
}

Bindings::~Bindings() {
    if (qApp) qApp->removeEventFilter(this);
}

void Bindings::run(const std::function<void()>& handler, QWidget* from) {
    if (depth_ == 0 && !syncing_) runPostponed();
    // The window whose control or key started the handler owns the dialogs it opens.
    if (depth_ == 0) asking_ = from ? from->window() : nullptr;
    ++depth_;
    handler();
    --depth_;
    if (depth_ == 0) syncAll();
}

void Bindings::runPostponed() {
    // Not in the middle of a handler or a sync: the work may add bindings.
    if (depth_ != 0 || syncing_) return;
    const std::vector<std::function<void()>> work = std::move(postponed_);
    postponed_.clear();
    for (const auto& w : work) w();
}

void Bindings::syncAll() {
    syncing_ = true;
    // The window itself always follows its form, so it is shown and its
    // controls brought in line in the same pass.
    for (const Step& s : sync_)
        if (!s.waits()) s.binding->sync();
    for (const Step& s : late_)
        if (!s.waits()) s.binding->syncLate();
    showChangedPixels();
    syncing_ = false;
}

bool Bindings::Step::waits() const { return waitsOn && !waitsOn->visible; }

void Bindings::showChanged(QWidget& w, const QImage& pixels, const QRect& area) {
    changed_.push_back({&w, &pixels, area});
}

namespace {

// Formats whose pixels are 0xAARRGGBB words; an opaque picture's are the
// same in all of them.
bool OpaquePixelsCopy(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
           f == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

bool Bindings::copyToBackingStore(QWidget& window, const std::vector<const ChangedPixels*>& parts,
                                  const QRegion& region) {
    QWindow* handle = window.windowHandle();
    QBackingStore* store = window.backingStore();
    if (!handle || !handle->isExposed() || !store || !qFuzzyCompare(handle->devicePixelRatio(), 1.0))
        return false;
    for (const ChangedPixels* part : parts) {
        const QImage& pixels = *part->pixels;
        if (pixels.format() != QImage::Format_RGB32 || !qFuzzyCompare(pixels.devicePixelRatio(), 1.0) ||
            !pixels.rect().contains(part->area) ||
            !(QRegion(part->area) - part->widget->visibleRegion()).isEmpty())
            return false;
    }
    store->beginPaint(region);
    auto* image = store->paintDevice()->devType() == QInternal::Image
                      ? static_cast<QImage*>(store->paintDevice())
                      : nullptr;
    const bool fits = image && OpaquePixelsCopy(image->format()) &&
                      qFuzzyCompare(image->devicePixelRatio(), 1.0) &&
                      image->rect().contains(region.boundingRect());
    if (fits) {
        for (const ChangedPixels* part : parts) {
            const QRect& a = part->area;
            const QPoint at = part->widget->mapTo(&window, QPoint(0, 0));
            for (int y = a.top(); y <= a.bottom(); ++y) {
                const auto* from = reinterpret_cast<const QRgb*>(part->pixels->constScanLine(y)) + a.left();
                std::copy(from, from + a.width(),
                          reinterpret_cast<QRgb*>(image->scanLine(y + at.y())) + a.left() + at.x());
            }
        }
    }
    store->endPaint();
    if (fits) store->flush(region, handle);
    return fits;
}

void Bindings::showChangedPixels() {
    // Window by window, in the order their first change came.
    while (!changed_.empty()) {
        QWidget* window = changed_.front().widget ? changed_.front().widget->window() : nullptr;
        std::vector<const ChangedPixels*> parts;
        QRegion region;
        for (const ChangedPixels& c : changed_)
            if (c.widget && c.widget->window() == window) {
                parts.push_back(&c);
                region += c.area.translated(c.widget->mapTo(window, QPoint(0, 0)));
            }
        if (window && !copyToBackingStore(*window, parts, region)) window->repaint(region);
        std::erase_if(changed_,
                      [window](const ChangedPixels& c) { return !c.widget || c.widget->window() == window; });
    }
}

Binding* Bindings::findByWidget(const QWidget* w) const {
    for (auto& b : list_)
        if (b->control() && b->widget() == w) return b.get();
    return nullptr;
}

Binding* Bindings::findByControl(const Control* c) const {
    for (auto& b : list_)
        if (b->control() == c) return b.get();
    return nullptr;
}

FormBinding* Bindings::findForm(const QWidget* window) const {
    for (auto& b : list_)
        if (auto* fb = dynamic_cast<FormBinding*>(b.get()); fb && fb->widget() == window) return fb;
    return nullptr;
}

void Bindings::focusChanged(QWidget*, QWidget* now) {
    if (syncing_ || !now) return;
    // The user moved the focus: the form's active control follows.
    if (Binding* b = findByWidget(now); b && b->form()) b->form()->setActiveControl(b->control());
}

bool Bindings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    // A key goes first to the focused widget, then up to its parents while
    // they ignore it; the window sees it once, on the way in.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? w != focus : !w->isWindow()) return false;
    QWidget* window = w->window();
    if (FormBinding* fb = findForm(window); fb && window->isActiveWindow())
        if (const int key = VirtualKeyOf(*static_cast<QKeyEvent*>(event))) fb->keyPressed(key);
    return false;
}

}  // namespace vendaro
