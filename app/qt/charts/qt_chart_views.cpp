// The diary's charts drawn by Qt Charts: the module loaded beside the program
// when the diary window is built. It links Qt Charts and none of the
// program's own libraries.

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>

#include "app/controls.h"
#include "app/qt/chart_views.h"
#include "base/marked_texts.h"
#include "display/qt/qt_canvas.h"

namespace vendaro {

namespace {

// Builds chart views and redraws them from a core Chart, handing them to the program through one C
// entry point. The object holds no state: whatever a redraw needs comes from the Chart or sits in
// the view. Each show clears the old series and axes, then builds both axes, then either a line
// with an optional dashed guide or one bar per day.
class QtChartViews : public ChartViews {
  public:
    QAbstractScrollArea* newView(QWidget* parent) override {
        auto* view = new QChartView(parent);
        view->setRenderHint(QPainter::Antialiasing);
        return view;
    }

    void show(QAbstractScrollArea* view, const Chart& c) override {
        // A view of another class gives null here and is left untouched.
        auto* chartView = qobject_cast<QChartView*>(view);
        if (!chartView) return;
        QChart* chart = chartView->chart();
        // Series go before the axes they are attached to. The chart deletes its series, but
        // removeAxis hands the axis back to the caller, hence the delete below.
        chart->removeAllSeries();
        for (QAbstractAxis* axis : chart->axes()) {
            chart->removeAxis(axis);
            delete axis;
        }
        chart->setTitle(QCoreApplication::translate(kTextContext, c.title.c_str()));
        auto* x = new QCategoryAxis;
        x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        x->setRange(c.xMin, c.xMax);
        // Marks must come in rising x with distinct texts, as the axis drops a category that
        // breaks either rule.
        for (const auto& m : c.xMarks) x->append(QString::fromStdString(m.text), m.x);
        x->setGridLineVisible(false);
        auto* y = new QValueAxis;
        y->setRange(0, c.yMax);
        y->setLabelFormat(QStringLiteral("%d"));
        y->setTickType(QValueAxis::TicksDynamic);
        y->setTickAnchor(0);
        // Ticks count from the anchor: a step of 20 with yMax 90 labels 0, 20, 40, 60 and 80.
        y->setTickInterval(c.yStep);
        y->setTitleText(QCoreApplication::translate(kTextContext, c.yTitle.c_str()));
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        const QColor color = ToQColor(c.color);
        if (c.kind == Chart::Kind::Line) {
            auto* line = new QLineSeries;
            line->setPointsVisible(c.markers);
            line->setMarkerSize(7);
            line->setColor(color);
            QList<QPointF> points;
            points.reserve(static_cast<qsizetype>(c.points.size()));
            for (const auto& p : c.points) points.append(QPointF(p.x, p.y));
            line->replace(points);
            chart->addSeries(line);
            // attachAxis works only once both series and axis belong to the chart, so addAxis and
            // addSeries come first.
            line->attachAxis(x);
            line->attachAxis(y);
            if (!c.guidePoints.empty()) {
                auto* guide = new QLineSeries;
                QPen pen(ToQColor(c.guideColor));
                pen.setStyle(Qt::DashLine);
                pen.setWidth(2);
                guide->setPen(pen);
                QList<QPointF> planned;
                for (const auto& p : c.guidePoints) planned.append(QPointF(p.x, p.y));
                guide->replace(planned);
                chart->addSeries(guide);
                guide->attachAxis(x);
                guide->attachAxis(y);
            }
        } else {
            // Bars stand on whole days: one value a day from the axis's start,
            // laid on a value axis of their own that spans the same days.
            auto* set = new QBarSet(QString());
            set->setColor(color);
            set->setBorderColor(color);
            // With xMin 10 and xMax 17 there are 7 slots, and a point at x 12 fills slot 2. Days
            // without a point stay 0, and a later point of the same day replaces the earlier.
            const int days = std::max(1, static_cast<int>(c.xMax - c.xMin));
            QList<qreal> values(days, 0.0);
            for (const auto& p : c.points) {
                const int day = static_cast<int>(p.x - c.xMin);
                if (day >= 0 && day < days) values[day] = p.y;
            }
            set->append(values);
            auto* bars = new QBarSeries;
            bars->setBarWidth(0.8);
            bars->append(set);
            chart->addSeries(bars);
            auto* dayAxis = new QValueAxis;
            // Bars are centred on their indexes, so half a slot is added at each end: -0.5 to 6.5
            // for 7 days.
            dayAxis->setRange(-0.5, days - 0.5);
            dayAxis->setVisible(false);
            chart->addAxis(dayAxis, Qt::AlignTop);
            bars->attachAxis(dayAxis);
            bars->attachAxis(y);
            // Shifted by the same half day so marks stand under their bars: over 9.5 to 16.5, x 12
            // lies 2.5 days in, as slot 2 does.
            x->setRange(c.xMin - 0.5, c.xMax - 0.5);
        }
        chart->legend()->hide();
    }
};

}  // namespace

}  // namespace vendaro

// The entry point the program looks for by its name, kChartViewsEntry.
extern "C" Q_DECL_EXPORT vendaro::ChartViews* vendaroChartViews2() {
    // Made on the first call and owned by the module, so callers must not delete it.
    static vendaro::QtChartViews views;
    return &views;
}
