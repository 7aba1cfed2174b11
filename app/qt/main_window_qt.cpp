#include "app/qt/main_window_qt.h"

#include <QCloseEvent>
#include <QPainter>
#include <QWidget>

#include "app/qt/qt_services.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {
QColor toQColor(Color c) {
    if (c == Label::kWindowText) return QColor(Qt::black);
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}
}  // namespace

// Paints the three panel bitmaps and the time labels where the core placed them.
class PanelsView : public QWidget {
  public:
    explicit PanelsView(TfmMain& main) : main_(main) { setAttribute(Qt::WA_OpaquePaintEvent); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        const auto drawImage = [&](const Image& im, const Canvas* bm) {
            const auto* qc = dynamic_cast<const QtCanvas*>(bm);
            if (!im.visible || !qc) return;
            p.drawImage(im.left, im.top, qc->image());
        };
        drawImage(main_.imPDA, main_.bmPDA.get());
        drawImage(main_.imStagePDA, main_.bmStagePDA.get());
        drawImage(main_.imGistogam, main_.bmGistogram.get());
        const auto drawLabel = [&](const Label& lb, int x, int y, int px) {
            if (!lb.visible) return;
            QFont f = font();
            f.setPixelSize(px);
            p.setFont(f);
            p.setPen(toQColor(lb.fontColor));
            p.drawText(x, y + px, QString::fromStdString(lb.caption));
        };
        drawLabel(main_.lbPDA, main_.lbPDA.left, main_.lbPDA.top, 14);
        drawLabel(main_.lbStagePDA1, main_.lbStagePDA1.left, main_.lbStagePDA1.top, 12);
        drawLabel(main_.lbStagePDA2, main_.lbStagePDA2.left, main_.lbStagePDA2.top, 12);
        drawLabel(main_.lbGistogam, main_.lbGistogam.left + 20, main_.lbGistogam.top, 14);
        drawLabel(main_.lbTime, main_.pTime.left + 8, main_.pTime.top + 8, 17);
        drawLabel(main_.lbTimeTrainCur, main_.pTime.left + 190, main_.pTime.top + 2, 27);
    }

  private:
    TfmMain& main_;
};

MainWindowQt::MainWindowQt(QtServices& services) : services_(services) {
    services_.setDialogParent(this);
    app_ = std::make_unique<Application>(services_);
    TfmMain& m = app_->main();
    view_ = new PanelsView(m);
    setCentralWidget(view_);
    setWindowTitle(QString::fromStdString(m.caption));
    resize(m.width, m.height);
    setMinimumSize(TfmMain::kMinWidth, TfmMain::kMinHeight);
    syncFromCore();
}

MainWindowQt::~MainWindowQt() = default;

void MainWindowQt::syncFromCore() {
    setWindowTitle(QString::fromStdString(app_->main().caption));
    view_->update();
}

void MainWindowQt::closeEvent(QCloseEvent* event) {
    if (!closed_) {
        closed_ = true;
        app_->main().FormClose();
    }
    event->accept();
}

}  // namespace vendaro
