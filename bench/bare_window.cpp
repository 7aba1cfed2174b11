// The floor for the program's first window: a bare Qt Widgets program with a
// main window, a menu bar and one button, nothing else. bench/run_first_window.sh
// launches it side by side with the program.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.menuBar()
        ->addMenu(QStringLiteral("Файл"))
        ->addAction(QStringLiteral("Выход"), &app, &QApplication::quit);
    window.setCentralWidget(new QPushButton(QStringLiteral("Старт"), &window));
    window.resize(545, 646);  // the size of the program's window
    window.show();
    return app.exec();
}
