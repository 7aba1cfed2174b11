#pragma once
// A vertical up-down spinner as the core expects it: one step for a click on
// an arrow, further steps while the arrow is held, and a release at the end.
// The up and down keys on the focused spinner give a step and a release.

#include <QTimer>
#include <QWidget>

#include "app/controls.h"

namespace vendaro {

class UpDownWidget : public QWidget {
    Q_OBJECT
  public:
    explicit UpDownWidget(QWidget* parent = nullptr);

    // How long an arrow is held before it repeats, and the repeat interval.
    static void setRepeatTiming(int delayMs, int intervalMs);
    static constexpr int kRepeatDelayMs = 400;
    static constexpr int kRepeatIntervalMs = 60;

    QSize sizeHint() const override { return {17, 22}; }

  signals:
    void stepped(vendaro::SpinArrow button);
    void released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    enum class Arrow { None, Up, Down };
    Arrow arrowAt(const QPoint& p) const;
    void repeat();
    void step(Arrow arrow);

    QTimer repeat_;
    Arrow held_ = Arrow::None;
    bool over_ = false;  // the pointer is over the held arrow
};

}  // namespace vendaro
