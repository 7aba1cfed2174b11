#pragma once
// The diary's charts are drawn by Qt Charts, which nothing else in the program
// needs. They live in a module of their own beside the executable, loaded when
// the diary window is built, after the first window is on screen, so the
// program starts without loading Qt Charts and the OpenGL libraries under it.
//
// The module and the program are built together: the entry point's name
// carries the interface's version, so a module left over from another build
// is not taken.

#include <QString>

class QAbstractScrollArea;
class QWidget;

namespace vendaro {

class Chart;

class ChartViews {
  public:
    virtual ~ChartViews() = default;
    // A new chart view, empty until shown.
    virtual QAbstractScrollArea* newView(QWidget* parent) = 0;
    // Draws `chart` afresh in a view this made.
    virtual void show(QAbstractScrollArea* view, const Chart& chart) = 0;
};

// The module's file, beside the executable.
inline constexpr char kChartModuleFile[] = "vendaro-charts.so";
// The module's one entry point, by this name: its chart views, made once.
inline constexpr char kChartViewsEntry[] = "vendaroChartViews2";

// The chart views of the module at `path`, loaded on the first call and kept
// for the process; null when it cannot be loaded, is not this build's or is
// not a whole module (a file cut short is never handed to the loader).
ChartViews* LoadChartViews(const QString& path);
// The same for the module beside the running executable.
ChartViews* ChartViewsBesideProgram();

}  // namespace vendaro
