#include "app/qt/chart_views.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibrary>
#include <map>

#include "store/shared_object.h"

namespace vendaro {

ChartViews* LoadChartViews(const QString& path) {
    // Each path is tried once: a module that is not there stays away for the
    // process, and one loaded is never unloaded while its views live.
    static std::map<QString, ChartViews*> loaded;
    if (const auto it = loaded.find(path); it != loaded.end()) return it->second;
    // The loader maps the file: one cut short would kill the program with
    // SIGBUS, so a file that is not a whole module of this machine is taken
    // for a missing one.
    if (!IsWholeSharedObjectFile(QFile::encodeName(path).toStdString())) {
        loaded.emplace(path, nullptr);
        return nullptr;
    }
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    using Entry = ChartViews* (*)();
    const auto entry = reinterpret_cast<Entry>(module.resolve(kChartViewsEntry));
    ChartViews* views = entry ? entry() : nullptr;
    loaded.emplace(path, views);
    return views;
}

ChartViews* ChartViewsBesideProgram() {
    return LoadChartViews(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                          QLatin1String(kChartModuleFile));
}

}  // namespace vendaro
