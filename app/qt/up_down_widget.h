#pragma once
// A vertical up-down spinner as the core expects it: one step for a click on
// an arrow, further steps while the arrow is held, and a release at the end.
// The up and down keys on the focused spinner give a step and a release.
// A screen reader finds one spin button that holds the number the spinner
// steps, says it with its unit and is told of each change.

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

    // The number the spinner steps, its range, and the number in words; a
    // change is told to a screen reader.
    void setSpoken(int value, int min, int max, const QString& text);
    int value() const { return value_; }
    int minimum() const { return min_; }
    int maximum() const { return max_; }
    const QString& spokenValue() const { return spoken_; }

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
    int value_ = 0;
    int min_ = 0;
    int max_ = 0;
    QString spoken_;
};

}  // namespace vendaro
