#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include "ui/MainWindowFixture.h"
#include "platform/qt/shell/HelpViewer.h"

using namespace testing_support;

namespace
{

// Every help context number the program's windows and menus open.
const std::vector<std::uint32_t> kContexts{1103, 1134, 1145, 1146, 1156, 1174, 1176,
                                           1177, 1189, 1204, 1207, 1208, 1209};

QString HelpDirectory()
{
    return QString::fromLocal8Bit(qgetenv("KORBALO_APP_DIR")) + QStringLiteral("/help/");
}

QString ReadTopic(const QString& name)
{
    QFile file(HelpDirectory() + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QSet<QString> Links(const QString& html)
{
    QSet<QString> links;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#]+)\""));
    for (auto it = href.globalMatch(html); it.hasNext();) links.insert(it.next().captured(1));
    return links;
}

TEST(HelpTopics, EveryContextHasATitledTopicAndTheContentsLinkThemAll)
{
    const QSet<QString> contents = Links(ReadTopic(QStringLiteral("index.html")));
    QSet<QString> titles;
    for (std::uint32_t context : kContexts) {
        const QString name = QString::number(context) + QStringLiteral(".html");
        const QString html = ReadTopic(name);
        ASSERT_FALSE(html.isEmpty()) << name.toStdString();
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">"))) << name.toStdString();
        EXPECT_TRUE(contents.contains(name)) << "not on the contents page: " << name.toStdString();
        const auto topics = platform::HelpViewer::FindTopics(HelpDirectory(), {});
        const auto found = std::find_if(topics.begin(), topics.end(), [&](const auto& t) {
            return QFileInfo(t.file).fileName() == name;
        });
        ASSERT_NE(found, topics.end()) << name.toStdString();
        EXPECT_NE(found->title, QString::number(context)) << "a topic without <title>";
        EXPECT_FALSE(titles.contains(found->title)) << "two topics titled " << found->title.toStdString();
        titles.insert(found->title);
    }
}

TEST(HelpTopics, EveryLinkOfEveryTopicLeadsToATopic)
{
    const QStringList files = QDir(HelpDirectory()).entryList({QStringLiteral("*.html")}, QDir::Files);
    ASSERT_GE(files.size(), static_cast<qsizetype>(kContexts.size() + 1));
    for (const QString& file : files)
        for (const QString& link : Links(ReadTopic(file)))
            EXPECT_TRUE(QFileInfo::exists(HelpDirectory() + link))
                << file.toStdString() << " links to a missing " << link.toStdString();
}

// The keyword search of "Inde&x ..." looks in the topics' titles.
struct KeywordCase {
    const char* keyword;
    std::vector<const char*> topics;
};
class HelpKeyword : public ::testing::TestWithParam<KeywordCase>
{
};

TEST_P(HelpKeyword, FindsTheTopicsOfTheWord)
{
    QStringList found;
    for (const auto& topic : platform::HelpViewer::FindTopics(HelpDirectory(), QString::fromUtf8(GetParam().keyword)))
        found << QFileInfo(topic.file).fileName();
    for (const char* wanted : GetParam().topics)
        EXPECT_TRUE(found.contains(QString::fromLatin1(wanted))) << GetParam().keyword << " -> " << wanted;
}

INSTANTIATE_TEST_SUITE_P(Index, HelpKeyword,
                         ::testing::Values(KeywordCase{"Optionen", {"1189.html", "1103.html", "1209.html"}},
                                           KeywordCase{"vorlage", {"1204.html", "1207.html"}},
                                           KeywordCase{"Tasten", {"1134.html"}},
                                           KeywordCase{"Suchen", {"1174.html"}},
                                           KeywordCase{"Eigenschaften", {"1145.html", "1176.html", "1177.html"}},
                                           KeywordCase{"Formatsätze", {"1208.html", "1209.html"}}));

class KeysTopic : public MainWindowFixture
{
};

// "&Funktionstasten" lists every shortcut the main window's menus carry, in German key names.
TEST_F(KeysTopic, ListsEveryShortcutOfTheMenus)
{
    LoadedWindow();
    const QString topic = ReadTopic(QStringLiteral("1134.html"));
    int shortcuts = 0;
    for (QAction* action : window->findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            ++shortcuts;
            QString key = shortcut.toString(QKeySequence::PortableText);
            key.replace(QStringLiteral("Ctrl"), QStringLiteral("Strg"))
                .replace(QStringLiteral("Shift"), QStringLiteral("Umschalt"))
                .replace(QStringLiteral("Del"), QStringLiteral("Entf"));
            if (key == QStringLiteral("Return") || key == QStringLiteral("Enter"))
                key = QStringLiteral("Eingabe");
            EXPECT_TRUE(topic.contains(QStringLiteral("<td>") + key + QStringLiteral("</td>")))
                << key.toStdString() << " (" << action->text().toStdString() << ")";
        }
    }
    // The menu table: Ctrl+N, I, V, C, F3, F, O, E, A, Z, Del and F3; Return, Enter and F2 on the tree.
    EXPECT_EQ(shortcuts, 15);
    for (const char* key : {"Umschalt+F5", "Umschalt+F6", "Alt+Strg+Buchstabe", "Eingabe", "Esc"})
        EXPECT_TRUE(topic.contains(QStringLiteral("<td>%1</td>").arg(QString::fromUtf8(key)))) << key;
}

} // namespace
