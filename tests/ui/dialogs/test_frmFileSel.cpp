#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/modMain.h"
#include "platform/qt/shell/ModalSeam.h"
#include "ui/dialogs/CFilters.h"
#include "ui/DialogTestUtil.h"
#include "ui/dialogs/frmFileSel.h"

using dialogtest::Child;
using dialogtest::Entries;
using dialogtest::FileSystemFixture;
using platform::ScopedModalAnswerer;

namespace
{

struct Media : FileSystemFixture {
    std::string dir;
    Media()
    {
        dir = mkdir("home/Klaenge");
        mkdir("home/Klaenge/Alt");
        mkdir("home/Klaenge/.cache");
        mkdir("home/Leer");
        // A sync engine's conflict copy is no file of the user's.
        for (const char* name : {"b.wav", "A.WAV", "c.txt", ".versteckt.wav", "bild.jpg",
                                 "b.sync-conflict-20261219-104500-ABCDEFG.wav"})
            temp.write(std::string("home/Klaenge/") + name, "x");
        temp.write("home/Klaenge/Alt/gong.wav", "x");
    }
};

TEST(frmFileSel, OneFilterListsOnlyItsFilesAndSelectsTheFirst)
{
    Media fs;
    frmFileSel dialog;
    dialog.Path = fs.dir;
    dialog.Filters.Add("Sounds (*.wav)", "*.wav");
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_TRUE(gDialogOpen);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dateiauswahl"));
        auto* filter = Child<QComboBox>(d, "cmb_filter");
        EXPECT_EQ(filter->count(), 1);
        EXPECT_EQ(filter->currentText(), QStringLiteral("Sounds (*.wav)"));
        EXPECT_EQ(Entries(Child<QListWidget>(d, "File1")), (QStringList{"A.WAV", "b.wav"}));
        EXPECT_EQ(Entries(Child<QListWidget>(d, "Dir1")), (QStringList{fs.home, "Klaenge", "Alt"})) << "hidden .cache left out";
        EXPECT_EQ(Child<QLabel>(d, "lb_filename")->text(), QString::fromStdString(fs.dir + "/A.WAV"));
        EXPECT_TRUE(Child<QPushButton>(d, "cb_ok")->isEnabled());

        // Into the subdirectory: its first file is selected at once.
        dialogtest::DoubleClickEntry(Child<QListWidget>(d, "Dir1"), "Alt");
        EXPECT_EQ(Entries(Child<QListWidget>(d, "File1")), (QStringList{"gong.wav"}));
        EXPECT_EQ(Child<QLabel>(d, "lb_filename")->text(), QString::fromStdString(fs.dir + "/Alt/gong.wav"));
        QTest::mouseClick(Child<QPushButton>(d, "cb_ok"), Qt::LeftButton);
        return d.result();
    });
    platform::ExecModal(dialog);
    EXPECT_EQ(dialog.FileName, "gong.wav");
    EXPECT_EQ(dialog.Dir, fs.dir + "/Alt");
    EXPECT_EQ(dialog.FullName, fs.dir + "/Alt/gong.wav");
    EXPECT_FALSE(gDialogOpen);
}

TEST(frmFileSel, EnterWithoutAFileGivesOnlyTheDirectory)
{
    Media fs;
    frmFileSel dialog;
    dialog.Path = fs.temp.file("home/Leer");
    dialog.Filters.Add("Sounds (*.wav)", "*.wav");
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_FALSE(Child<QPushButton>(d, "cb_ok")->isEnabled());
        EXPECT_EQ(Child<QLabel>(d, "lb_filename")->text(), QString());
        QTest::keyClick(Child<QListWidget>(d, "File1"), Qt::Key_Return);
        return d.result();
    });
    platform::ExecModal(dialog);
    EXPECT_EQ(dialog.FileName, "");
    EXPECT_EQ(dialog.Dir, fs.temp.file("home/Leer"));
    EXPECT_EQ(dialog.FullName, fs.temp.file("home/Leer") + "/");
}

TEST(frmFileSel, FilterIndexChoosesTheFilterAndTheComboChangesIt)
{
    Media fs;
    struct Case {
        std::int16_t index;
        QStringList first;
    };
    for (const Case& c : {Case{-1, {"bild.jpg"}}, Case{0, {"A.WAV", "b.wav"}}}) {
        frmFileSel dialog;
        dialog.Path = fs.dir;
        dialog.FilterIndex = c.index;
        dialog.Filters.Add("Sounds (*.wav)", "*.wav");
        dialog.Filters.Add("Bilder (*.bmp;*.jpg)", "*.bmp;*.jpg");
        ScopedModalAnswerer answer([&](QDialog& d) {
            auto* files = Child<QListWidget>(d, "File1");
            EXPECT_EQ(Entries(files), c.first);
            auto* filter = Child<QComboBox>(d, "cmb_filter");
            filter->setCurrentIndex(1 - filter->currentIndex());
            EXPECT_NE(Entries(files), c.first);
            QTest::keyClick(&d, Qt::Key_Escape);
            return d.result();
        });
        platform::ExecModal(dialog);
        EXPECT_EQ(dialog.FileName, "") << "Escape chooses nothing";
        EXPECT_EQ(dialog.FullName, "");
    }
}

TEST(frmFileSel, WithoutFiltersTheDesignPatternStays)
{
    Media fs;
    frmFileSel dialog;
    dialog.Path = fs.dir;
    ScopedModalAnswerer answer([&](QDialog& d) {
        EXPECT_EQ(Child<QComboBox>(d, "cmb_filter")->count(), 0);
        EXPECT_EQ(Entries(Child<QListWidget>(d, "File1")), (QStringList{"bild.jpg"}));
        dialogtest::DoubleClickEntry(Child<QListWidget>(d, "File1"), "bild.jpg");
        return d.result();
    });
    platform::ExecModal(dialog);
    EXPECT_EQ(dialog.FullName, fs.dir + "/bild.jpg") << "a double click chooses";
}

TEST(frmFileSel, SelectFileReturnsThePathOrNothing)
{
    Media fs;
    CFilters filters;
    filters.Add("Alle Dateien (*.*)", "*.*");
    filters.Add("Texte (*.txt)", "*.txt");
    int answer = QDialog::Accepted;
    ScopedModalAnswerer scope([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Klang wählen"));
        if (answer == QDialog::Accepted)
            QTest::keyClick(&d, Qt::Key_Return);
        return answer;
    });
    EXPECT_EQ(SelectFile(nullptr, "Klang wählen", filters, fs.dir), fs.dir + "/c.txt");
    answer = QDialog::Rejected;
    EXPECT_EQ(SelectFile(nullptr, "Klang wählen", filters, fs.dir), "");
}

TEST(CFilters, InOrderByIndexOrKey)
{
    CFilters filters;
    EXPECT_EQ(filters.Count(), 0);
    ASSERT_TRUE(filters.Add("Sounds (*.wav)", "*.wav", "wav"));
    ASSERT_TRUE(filters.Add("Alle (*.*)", "*.*"));
    EXPECT_EQ(filters.Add("Doppelt", "*.x", "wav"), nullptr) << "a key is taken once";
    ASSERT_EQ(filters.Count(), 2);
    EXPECT_EQ(filters.Item(1)->Pattern, "*.wav");
    EXPECT_EQ(filters.Item("wav")->Description, "Sounds (*.wav)");
    EXPECT_EQ(filters.Item(3), nullptr);
    EXPECT_EQ(filters.Item(0), nullptr);
    EXPECT_TRUE(filters.Remove("wav"));
    EXPECT_EQ(filters.Item(1)->Pattern, "*.*");
    EXPECT_EQ(filters.Item("wav"), nullptr);
    EXPECT_FALSE(filters.Remove(2));
}

} // namespace
