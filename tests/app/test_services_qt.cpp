// The real services offscreen, on a screen of device pixel ratio 2: the
// dialogs as the core asks for them, answered here as a user would, and the
// panel bitmaps at the screen's resolution.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/qt/qt_services.h"
#include "display/qt/qt_canvas.h"
#include "test_dir.h"

namespace vendaro {
namespace {

// Loading the sound library and reaching the session bus wait for the first
// frame: the event loop may run, and the screen saver may be asked to be kept
// away, without either. libpulse in the process tells that the cue player
// reached for the sound server.
TEST(QtServicesAtStart, TheSoundWaitsForTheFirstFrame) {
    const auto libpulseLoaded = [] {
        void* library = dlopen("libpulse.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (library) dlclose(library);
        return library != nullptr;
    };
    ASSERT_FALSE(libpulseLoaded()) << "the test program loads libpulse by itself";
    QtServices services;
    services.keepScreenSaverAway();
    QTest::qWait(50);
    EXPECT_FALSE(libpulseLoaded()) << "loaded before the first frame";
    services.firstFrameShown();
    EXPECT_TRUE(libpulseLoaded()) << "not loaded once the first frame is out";
}

TEST(QtNameFilter, TurnsTheCoresFilterIntoQtNameFilters) {
    const struct {
        const char* core;
        const char* qt;
    } cases[] = {
        {"*.pda|*.pda", "*.pda"},
        {"*.pda", "*.pda"},
        {"Настройки|*.pda", "Настройки (*.pda)"},
        {"Настройки (*.pda)|*.pda", "Настройки (*.pda)"},
        {"Тексты|*.txt;*.log|Все файлы|*.*", "Тексты (*.txt *.log);;Все файлы (*.*)"},
        {"Тексты|*.txt; *.log;", "Тексты (*.txt *.log)"},
        {"|*.pda", "*.pda"},
        {"Пусто||*.pda|*.pda", "*.pda"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(QtNameFilter(c.core).toStdString(), c.qt) << c.core;
}

TEST(QtServicesBitmap, PanelsArePaintedAtTheScreensRatio) {
    ASSERT_DOUBLE_EQ(qGuiApp->devicePixelRatio(), 2.0) << "the test runs at QT_SCALE_FACTOR=2";
    QtServices services;
    const std::unique_ptr<Canvas> bitmap = services.createBitmap(70, 539);
    const auto* canvas = dynamic_cast<const QtCanvas*>(bitmap.get());
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->width(), 70);
    EXPECT_EQ(canvas->height(), 539);
    EXPECT_EQ(canvas->image().size(), QSize(140, 1078));
}

// Answers each modal dialog as a user would. A dialog nobody answers is
// failed and closed, so that a wrong turn cannot hang the test.
class Dialogs : public ::testing::Test {
  protected:
    static constexpr int kPollMs = 10;
    static constexpr int kAnswerAgainMs = 300;
    // Only a safety net against a hang: a loaded machine or a sanitizer build
    // may take seconds to open a file dialog.
    static constexpr int kUnansweredMs = 60000;

    void SetUp() override {
        services.setBeforeModal([this] {
            ++beforeModal;
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the hook runs before the dialog opens";
        });
        QObject::connect(&unanswered, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "a dialog nobody answered: " << modal->metaObject()->className();
                modal->close();
            }
        });
        unanswered.start(kUnansweredMs);
    }

    // Runs `act` on the next modal dialog once it is open. Should that dialog
    // still be open a moment later (an answer given while the dialog was still
    // being shown is lost), it answers again; once the dialog is gone the poll
    // ends without touching the next one.
    template <class Dialog>
    void answer(std::function<void(Dialog&)> act) {
        auto* poll = new QTimer(&services);
        QObject::connect(poll, &QTimer::timeout, poll,
                         [poll, act, actedOn = static_cast<const void*>(nullptr), waited = 0]() mutable {
                             auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
                             if (actedOn) {
                                 if (dialog != actedOn) {
                                     poll->stop();
                                     poll->deleteLater();
                                     return;
                                 }
                                 if (++waited * kPollMs < kAnswerAgainMs) return;
                                 waited = 0;
                             }
                             if (!dialog) return;
                             actedOn = dialog;
                             act(*dialog);
                         });
        poll->start(kPollMs);
    }

    QtServices services;
    QTimer unanswered;
    int beforeModal = 0;
};

TEST_F(Dialogs, MessageBoxHasTheTextCaptionAndOneOkButton) {
    QString caption, text;
    int buttons = 0;
    answer<QMessageBox>([&](QMessageBox& box) {
        caption = box.windowTitle();
        text = box.text();
        buttons = static_cast<int>(box.buttons().size());
        box.button(QMessageBox::Ok)->click();
    });
    services.messageBox("Занятие закончено", "Сообщение");
    EXPECT_EQ(caption.toStdString(), "Сообщение");
    EXPECT_EQ(text.toStdString(), "Занятие закончено");
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(beforeModal, 1);
}

// A dialog belongs to the window that asked for it, so the user comes back to
// that window; with no such window shown, to the main window.
TEST_F(Dialogs, ADialogBelongsToTheWindowThatAskedForIt) {
    QWidget main;
    QWidget diary(nullptr, Qt::Window);
    main.show();
    services.setDialogParent(&main);
    QWidget* asking = nullptr;
    services.setAskingWindow([&] { return asking; });
    const struct {
        QWidget* asking;
        bool diaryShown;
        QWidget* owner;
    } cases[] = {
        {nullptr, true, &main}, {&diary, true, &diary}, {&diary, false, &main}, {&main, true, &main}};
    for (const auto& c : cases) {
        asking = c.asking;
        diary.setVisible(c.diaryShown);
        QWidget* boxParent = nullptr;
        QWidget* fileDialogParent = nullptr;
        answer<QMessageBox>([&](QMessageBox& box) {
            boxParent = box.parentWidget();
            box.button(QMessageBox::Ok)->click();
        });
        services.messageBox("Ошибка записи", "Ошибка");
        answer<QFileDialog>([&](QFileDialog& d) {
            fileDialogParent = d.parentWidget();
            d.reject();
        });
        services.saveFileName("*.csv|*.csv", "csv", ".");
        EXPECT_EQ(boxParent, c.owner) << &c - cases;
        EXPECT_EQ(fileDialogParent, c.owner) << &c - cases;
    }
}

TEST_F(Dialogs, InputBoxGivesTheTextOrOnCancelTheDefault) {
    QString prompt;
    answer<QInputDialog>([&](QInputDialog& d) {
        prompt = d.labelText();
        EXPECT_EQ(d.textValue().toStdString(), "1");
        d.setTextValue(QStringLiteral("Иван"));
        d.accept();
    });
    EXPECT_EQ(services.inputBox("Новый пользователь", "Имя:", "1"), "Иван");
    EXPECT_EQ(prompt.toStdString(), "Имя:");
    answer<QInputDialog>([](QInputDialog& d) {
        d.setTextValue(QStringLiteral("Пётр"));
        d.reject();
    });
    EXPECT_EQ(services.inputBox("Новый пользователь", "Имя:", "1"), "1");
    EXPECT_EQ(beforeModal, 2);
}

TEST_F(Dialogs, ColourDialogOpensWithTheInitialColour) {
    QColor shown;
    answer<QColorDialog>([&](QColorDialog& d) {
        shown = d.currentColor();
        d.accept();
    });
    EXPECT_EQ(services.chooseColor(0x00336699), std::optional<Color>(0x00336699));
    EXPECT_EQ(shown, QColor(0x99, 0x66, 0x33));
    answer<QColorDialog>([](QColorDialog& d) {
        d.setCurrentColor(Qt::green);
        d.reject();
    });
    EXPECT_EQ(services.chooseColor(0x00336699), std::nullopt);
    EXPECT_EQ(beforeModal, 2);
}

class FileDialogs : public Dialogs {
  protected:
    void SetUp() override {
        Dialogs::SetUp();
        const QDir d(QString::fromStdString(dir.path.string()));
        for (const char* name : {"settings.pda", "notes.txt"}) {
            QFile f(d.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        before = QDir::currentPath();
    }
    void TearDown() override { QDir::setCurrent(before); }

    // Types `name` into the dialog and accepts it; notes what the dialog showed.
    void type(const QString& name) {
        answer<QFileDialog>([this, name](QFileDialog& d) {
            filters = d.nameFilters();
            shownDir = d.directory().absolutePath();
            // selectFile() leaves a name field that has the focus as it is,
            // and the dialog gives it the focus soon after it opens.
            if (QWidget* focused = d.focusWidget()) focused->clearFocus();
            d.selectFile(name);
            static_cast<QDialog&>(d).accept();  // QFileDialog's own accept() reads the typed name
        });
    }

    std::string inDir(const std::string& name) const {
        return QDir(QString::fromStdString(dir.path.string())).canonicalPath().toStdString() + "/" + name;
    }

    test::TempDir dir;
    QString before;
    QStringList filters;
    QString shownDir;
};

TEST_F(FileDialogs, OpenAddsTheDefaultExtensionAndStaysInTheFolder) {
    type(QStringLiteral("settings"));
    const std::string chosen = services.openFileName("*.pda|*.pda", "pda", dir.path.string());
    EXPECT_EQ(QFileInfo(QString::fromStdString(chosen)).canonicalFilePath().toStdString(),
              inDir("settings.pda"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("*.pda")});
    EXPECT_EQ(QDir(shownDir).canonicalPath().toStdString() + "/", inDir(""));
    // The next dialog asked to start in "." opens where this one ended.
    EXPECT_EQ(QDir::current().canonicalPath().toStdString() + "/", inDir(""));
    EXPECT_EQ(beforeModal, 1);
}

TEST_F(FileDialogs, SaveReplacesWithoutAsking) {
    type(QStringLiteral("settings"));
    const std::string chosen = services.saveFileName("*.pda|*.pda", "pda", dir.path.string());
    EXPECT_EQ(QFileInfo(QString::fromStdString(chosen)).canonicalFilePath().toStdString(),
              inDir("settings.pda"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("*.pda")});
    EXPECT_EQ(QDir(shownDir).canonicalPath().toStdString() + "/", inDir(""));
    // The next dialog asked to start in "." opens where this one ended.
    EXPECT_EQ(QDir::current().canonicalPath().toStdString() + "/", inDir(""));
    EXPECT_EQ(beforeModal, 1);
}

TEST_F(FileDialogs, CancelGivesNothing) {
    answer<QFileDialog>([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(services.saveFileName("*.pda|*.pda", "pda", dir.path.string()), "");
    EXPECT_EQ(beforeModal, 1);
}

// Takes the documents the desktop would be asked to open.
class DocumentOpener : public QObject {
    Q_OBJECT
  public slots:
    void open(const QUrl& url) { opened << url; }

  public:
    QList<QUrl> opened;
};

// A program is started without waiting for it: its status comes later from
// the event loop, through the handler runner, once; one that hangs is killed
// and gives -1 when its time is up, one that cannot start gives -1.
TEST(QtServicesPrograms, AProgramsStatusComesFromTheEventLoopWithoutWaiting) {
    QtServices services;
    int handlers = 0;
    services.setHandlerRunner([&](const std::function<void()>& handler) {
        ++handlers;
        handler();
    });
    std::vector<int> statuses(3, -2);
    QElapsedTimer started;
    started.start();
    services.startProgram({"sh", "-c", "sleep 1; exit 3"}, [&](int status) { statuses[0] = status; });
    services.startProgram({"sh", "-c", "exec sleep 60"}, [&](int status) { statuses[1] = status; });
    services.startProgram({"no-such-program-of-vendaro"}, [&](int status) { statuses[2] = status; });
    EXPECT_LT(started.elapsed(), 500) << "the window waited for the programs";
    EXPECT_EQ(statuses, std::vector<int>(3, -2)) << "told before the event loop ran";
    EXPECT_TRUE(QTest::qWaitFor([&] { return statuses[0] != -2 && statuses[2] != -2; }, 4000));
    EXPECT_EQ(statuses[0], 3);
    EXPECT_EQ(statuses[2], -1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return statuses[1] != -2; }, 10000))
        << "the hanging one was never told";
    EXPECT_EQ(statuses[1], -1);
    QTest::qWait(100);
    EXPECT_EQ(handlers, 3) << "each told once";
}

// The help page appears in a window of the program's own, titled as the page
// is, and never depends on the desktop's opener; a second request shows the
// same window again.
TEST(QtServicesPage, ThePageIsShownInTheProgramsOwnWindow) {
    test::TempDir dir;
    const std::string help = (dir.path / "help.htm").string();
    std::ofstream(help) << "<html><head><title>Справка</title></head><body><p>Вдох</p></body></html>";
    DocumentOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    QtServices services;
    for (int request = 0; request < 2; ++request) {
        services.showPage(help);
        QWidget* page = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("pageWindow")) {
                EXPECT_EQ(page, nullptr) << "one page window";
                page = w;
            }
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->windowTitle(), QString::fromUtf8("Справка"));
        auto* browser = page->findChild<QTextBrowser*>();
        ASSERT_NE(browser, nullptr);
        EXPECT_TRUE(browser->toPlainText().contains(QString::fromUtf8("Вдох")));
    }
    EXPECT_TRUE(opener.opened.isEmpty()) << "the desktop was asked to open the page";
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace
}  // namespace vendaro

int main(int argc, char** argv) {
    // Runs without a display, also while the tests are being listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

#include "test_services_qt.moc"
