// The language of the windows in the View menu: the choice the services keep
// is checked at the start, and a pick goes to the services, checks its item
// alone and draws the panels again; the settings file open stays as it was.

#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "fake_services.h"
#include "session.h"
#include "test_dir.h"

namespace vendaro {
namespace {

using test::FakeServices;
using test::TempDir;

struct LanguageItem {
    MenuItem MainWindow::*item;
    const char* language;
};
constexpr LanguageItem kItems[] = {
    {&MainWindow::desktopLanguageItem, ""},
    {&MainWindow::russianItem, "ru"},
    {&MainWindow::englishItem, "en"},
};

// Which item is checked, by its language; "none" when none is.
std::string Checked(MainWindow& m) {
    std::string checked = "none";
    for (const LanguageItem& l : kItems)
        if ((m.*l.item).checked()) checked = l.language;
    return checked;
}

TEST(LanguageMenu, TheKeptChoiceIsCheckedAtTheStart) {
    for (const std::string kept : {"", "ru", "en", "de"}) {
        TempDir dir;
        FakeServices svc(dir.dir());
        svc.language = kept;
        Application app(svc);
        EXPECT_EQ(Checked(app.mainWindow()), kept == "de" ? "none" : kept) << "kept: " << kept;
    }
}

TEST(LanguageMenu, APickGoesToTheServicesAndChecksItsItemAlone) {
    TempDir dir;
    FakeServices svc(dir.dir());
    Application app(svc);
    MainWindow& m = app.mainWindow();
    for (const auto& order : {kItems[2], kItems[1], kItems[0], kItems[2]}) {
        svc.calls.clear();
        const std::uint64_t drawn = m.stagePicture.pictureRevision;
        (m.*order.item).onClick();
        EXPECT_GT(m.stagePicture.pictureRevision, drawn) << "the panels' texts drawn in the language";
        EXPECT_EQ(svc.language, order.language);
        ASSERT_FALSE(svc.calls.empty());
        EXPECT_EQ(svc.calls.front(), std::string("choose language ") + order.language);
        EXPECT_EQ(Checked(m), order.language);
        int checked = 0;
        for (const LanguageItem& l : kItems) checked += (m.*l.item).checked();
        EXPECT_EQ(checked, 1);
    }
}

// The language is the person's, kept outside any settings file: choosing one
// leaves the file open unmodified, and Save has nothing new to write.
TEST(LanguageMenu, APickLeavesTheSettingsFileOpenUnmodified) {
    test::Session s;
    MainWindow& m = s.m();
    const std::string path = s.dir.dir() + "anna.pda";
    ASSERT_TRUE(m.saveSettings(path));
    ASSERT_TRUE(m.loadSettings(path));
    ASSERT_EQ(m.caption, "Vendaro - anna.pda");
    const std::string bytes = test::FileBytes(path);
    for (const auto& order : {kItems[2], kItems[1], kItems[0], kItems[2]}) {
        (m.*order.item).onClick();
        EXPECT_EQ(m.caption, "Vendaro - anna.pda") << "after choosing \"" << order.language << "\"";
    }
    EXPECT_EQ(test::FileBytes(path), bytes);
}

}  // namespace
}  // namespace vendaro
