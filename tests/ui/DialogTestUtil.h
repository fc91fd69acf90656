// Shared by the directory and file selection tests: a home directory and drive roots of the
// test's own, and lookup of controls by their names.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QListWidget>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "support/TempDir.h"
#include "support/TestDesktop.h"
#include "ui/widgets/FileSystemLists.h"

namespace dialogtest {

template <typename T> T* Child(QWidget& parent, const char* name)
{
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The texts of a list, without the indentation of the directory list.
inline QStringList Entries(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text().trimmed();
    return texts;
}

inline void DoubleClickEntry(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().trimmed() == text) {
            const QRect rect = list->visualItemRect(list->item(i));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            return;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

// A temporary tree: home/ (the user's home) and vol/ (where volumes are mounted, vol/STICK is
// one). The roots are "/", home and vol/STICK.
struct FileSystemFixture {
    testing_support::TestDesktop desktop;
    testing_support::TempDir temp;
    QByteArray savedHome = qgetenv("HOME");
    QString home, vol, stick;

    FileSystemFixture()
    {
        home = QString::fromStdString(temp.file("home"));
        vol = QString::fromStdString(temp.file("vol"));
        stick = vol + QStringLiteral("/STICK");
        std::filesystem::create_directories(home.toStdString());
        std::filesystem::create_directories(stick.toStdString());
        qputenv("HOME", home.toUtf8());
        gFileSystemRootsProvider = [this] {
            FileSystemRoots roots;
            roots.roots = QStringList{QStringLiteral("/"), home, stick};
            roots.volumeBases = QStringList{vol};
            return roots;
        };
    }
    ~FileSystemFixture()
    {
        gFileSystemRootsProvider = nullptr;
        qputenv("HOME", savedHome);
    }
    std::string mkdir(const std::string& relative) const
    {
        const std::string path = temp.file(relative);
        std::filesystem::create_directories(path);
        return path;
    }
};

} // namespace dialogtest
